// The tools of the level view, registered by the modes they serve: the mode
// picks its tool here, so a new tool is registered, not chosen by the window.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "editor/view_tool.h"

class ToolManager {
 public:
  // `tool` serves `modes`; the first tool registered serves the modes no tool
  // claims (mode 0 among them). Tools outlive the manager's use of them.
  void Register(ViewTool& tool, std::vector<int32_t> modes);
  ViewTool& ToolFor(int32_t mode) const;
  // Cancels what every tool's gesture began; false when none was busy.
  bool CancelAll();

 private:
  std::vector<std::pair<ViewTool*, std::vector<int32_t>>> tools_;
};
