/*
 * Gives tools that don't override MenuItems their right-click menu, with separators between its
 * groups.
 */
#include "editor/view_tool.h"

std::vector<ToolMenuItem> ViewTool::MenuItems() const {
  using enum ToolMenuItem;
  return {Cut,       Copy,         Paste,        Duplicate,    Separator,  Delete,    SelectAll,
          Separator, BringToFront, BringForward, SendBackward, SendToBack, Separator, Cancel};
}
