/*
 * Finds the tool for a mode by searching the registered tools in order, and passes a cancel to all
 * of them.
 */
#include "editor/tool_manager.h"

#include <algorithm>

void ToolManager::Register(ViewTool& tool, std::vector<int32_t> modes) {
  tools_.emplace_back(&tool, std::move(modes));
}

ViewTool& ToolManager::ToolFor(int32_t mode) const {
  for (const auto& [tool, modes] : tools_)
    if (std::find(modes.begin(), modes.end(), mode) != modes.end()) return *tool;
  // Needs at least one registered tool: front() of an empty vector is undefined.
  return *tools_.front().first;
}

bool ToolManager::CancelAll() {
  bool cancelled = false;
  // Cancel() stands left of ||, so a tool is still cancelled after an earlier one reported true.
  for (const auto& [tool, modes] : tools_) cancelled = tool->Cancel() || cancelled;
  return cancelled;
}
