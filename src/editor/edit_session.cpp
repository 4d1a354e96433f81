/*
 * Answers what the current mode means for the view and the controls: what can be picked, what the
 * controls edit, what is outlined or previewed and where moving objects stand. Most answers start
 * from the mode number, decoded by KindOfMode or compared with a kind's own modes. For a drag,
 * CarryShiftFor derives one shift from the grabbed object and CarriedPlaceFor applies a shift to
 * an object's starting place. FollowCursor alone changes the session; the other functions return
 * values.
 */
#include "editor/edit_session.h"

#include <algorithm>

#include "editor/kinds/kinds.h"

namespace {
template <class Record>
void MoveTo(Record& record, const TPoint3f& world) {
  record.X = world.x;
  record.Y = world.y;
  record.Z = world.z;
}

// The kind whose modes include `mode`, which is its placing one when `placing`.
std::optional<ObjectKind> KindOfMode(int32_t mode, bool placing) {
  // Each kind has two modes in a row, counted from 1: odd for placing, even for selecting. Mode 0
  // and numbers past the last kind give none.
  if (mode < 1 || mode > int32_t(2 * kRecordKindCount) || (mode % 2 == 1) != placing)
    return std::nullopt;
  // Modes 3 and 4 both give 1, since (3 - 1) / 2 and (4 - 1) / 2 round down to it. This ties the
  // mode numbers to the order of ObjectKind.
  return static_cast<ObjectKind>((mode - 1) / 2);
}

// OverKinds fills in the record types, as it does for templates_, so the tuple made here matches
// that member.
template <class... Records>
struct FirstTemplates {
  static std::tuple<Records...> Make() { return {FirstTemplateOf<Records>()...}; }
};
}  // namespace

EditSession::EditSession() : templates_(OverKinds<FirstTemplates>::Make()) {}

std::optional<ObjectKind> SelectionKindOf(int32_t mode) { return KindOfMode(mode, false); }

std::optional<ObjectKind> PlacingKindOf(int32_t mode) { return KindOfMode(mode, true); }

ControlTarget ControlTargetOf(const EditSession& session, ObjectKind kind) {
  return ForRecordKind(kind, [&]<class Record>(std::type_identity<Record>) {
    using Kind = KindOf<Record>;
    // Tested first, so a kind that is edited in other modes too still has its template edited
    // while it is being placed.
    if (session.EditorMode == Kind::kPlaceMode) return ControlTarget::Template;
    return session.EditorMode == Kind::kSelectMode || Kind::kEditsInOtherModes
               ? ControlTarget::Selected
               : ControlTarget::Nothing;
  });
}

SelectionOutline OutlineOf(const ObjectSelection& selection, ObjectKind kind,
                           const RubberBand& band) {
  SelectionOutline outline;
  outline.kind = kind;
  const std::vector<int32_t>& chosen = selection.Chosen(kind);
  if (!chosen.empty()) {
    outline.number = chosen.front();
    // A view into the selection's own vector, not a copy: the outline must be used before the
    // choice changes. With 4, 7 and 9 chosen, number is 4 and more holds 7 and 9.
    outline.more = std::span<const int32_t>(chosen).subspan(1);
  }
  outline.band = band;
  return outline;
}

GridSnap DragGrid(const EditSession& session) {
  GridSnap grid = session.Grid;
  // On exactly when the two flags differ: Ctrl turns a grid that is on off, and one that is off
  // on. The session's own grid is left alone.
  grid.On = grid.On != session.SnapFlipped;
  return grid;
}

PickTarget PickTargetOf(const EditSession& session, bool carrying) {
  if (PlacingKindOf(session.EditorMode)) return PickTarget::Surface;
  const auto kind = SelectionKindOf(session.EditorMode);
  if (!kind) return PickTarget::Nothing;
  // Comes before the Pickable test, so an object already being carried can be dropped even if its
  // kind is hidden or locked.
  if (carrying) return PickTarget::Surface;
  if (!session.Kinds.Pickable(*kind)) return PickTarget::Nothing;
  return ForRecordKind(
      *kind, []<class Record>(std::type_identity<Record>) { return KindOf<Record>::kPicks; });
}

bool TemplateFollowsCursor(const EditSession& session) {
  return PlacingKindOf(session.EditorMode).has_value();
}

void FollowCursor(EditSession& session, const TPoint3f& world) {
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    // Uses the session's grid rather than DragGrid, so holding Ctrl does not change where a
    // template lands.
    if (session.EditorMode == KindOf<Record>::kPlaceMode)
      MoveTo(session.Template<Record>(), Snapped(session.Grid, world));
  });
}

CarryShift CarryShiftFor(const GridSnap& grid, const TPoint3f& from, const TPoint3f& grab,
                         const TPoint3f& world) {
  CarryShift travel{ShiftBetween(grab.x, world.x), ShiftBetween(grab.y, world.y),
                    ShiftBetween(grab.z, world.z)};
  // Without this test a grabbed object standing off the grid would jump to a grid point on a click
  // that did not move.
  const bool still = travel.x == 0 && travel.y == 0 && travel.z == 0;
  if (!grid.On || still) return travel;
  // The object's landing place is snapped, not the cursor's. Picked up at x 10 with the cursor
  // going from 12 to 15, it would land at 13; if the nearest grid point is 15, the shift becomes 5
  // instead of 3. The z shift stays as travelled.
  const TPoint3f landed = Snapped(grid, CarriedPlaceFor(from, travel));
  travel.x = ShiftBetween(from.x, landed.x);
  travel.y = ShiftBetween(from.y, landed.y);
  return travel;
}

TPoint3f CarriedPlaceFor(const TPoint3f& from, const CarryShift& shift) {
  return {Shifted(from.x, shift.x), Shifted(from.y, shift.y), Shifted(from.z, shift.z)};
}

Preview PreviewOf(const EditSession& session) {
  Preview preview;
  // With the pointer outside the view the preview stays as constructed, without a template in it.
  if (!session.CursorInView) return preview;
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    if (session.EditorMode == KindOf<Record>::kPlaceMode)
      preview.object = session.Template<Record>();
  });
  // A sprite's preview counts among the sprites under it, as a placed one will.
  preview.underCounts = session.EditorMode == KindOf<TXObject>::kPlaceMode;
  return preview;
}
