/*
 * Turns a release inside the view into one new object of the placing mode's kind, obtained from
 * the callback and added through the document.
 */
#include "editor/place_tool.h"

#include <utility>

#include "editor/edit_session.h"
#include "editor/level_commands.h"

PlaceTool::PlaceTool(LevelDocument& document, EditSession& session, NextObject nextObject)
    : document_(document), session_(session), nextObject_(std::move(nextObject)) {}

std::string PlaceTool::StatusText() const {
  return PlacingKindOf(session_.EditorMode) ? "Клик ставит новый объект" : "";
}

void PlaceTool::Follow(const TPoint3f& world) { FollowCursor(session_, world); }

void PlaceTool::Release(const ViewPointer& pointer, bool /*dragged*/, bool inside) {
  if (inside) Click(pointer);
}

void PlaceTool::Click(const ViewPointer& /*pointer*/) {
  const auto kind = PlacingKindOf(session_.EditorMode);
  if (!kind) return;
  const std::optional<Placed> next = nextObject_(*kind);
  if (!next) return;
  std::visit(
      [&]<class Record>(const Record& record) {
        document_.Place(record);
        // Read after Place, when the count already includes the new object: with 4 before, it
        // becomes number 5 and current.
        document_.Selection().Current(*kind) = KindOf<Record>::System(document_.Content()).Count;
      },
      *next);
}
