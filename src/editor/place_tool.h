// The tool of the three placing modes: the mode's template follows the cursor,
// and a click on the view places the object the tab describes there, as one undo
// step, making it the selection of its kind.
#pragma once

#include <functional>
#include <optional>
#include <variant>

#include "editor/kinds/object_kind.h"
#include "editor/view_tool.h"
#include "level/level.h"

class LevelDocument;
struct EditSession;

class PlaceTool final : public ViewTool {
 public:
  using Placed = OverKinds<std::variant>;  // one object of any kind
  // The object a click places, as the tab describes it for `kind`: none while a
  // value the tab shows is not valid (the window has said why).
  using NextObject = std::function<std::optional<Placed>(ObjectKind kind)>;

  PlaceTool(LevelDocument& document, EditSession& session, NextObject nextObject);

  void Follow(const TPoint3f& world) override;
  void Release(const ViewPointer& pointer, bool dragged, bool inside) override;
  void Click(const ViewPointer& pointer) override;
  std::string StatusText() const override;

 private:
  LevelDocument& document_;
  EditSession& session_;
  NextObject nextObject_;
};
