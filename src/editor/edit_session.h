// One editing session over a level: the mode, a template per kind and what the
// cursor is over (a tool holds what its gesture began). Plain C++ (no window),
// so it can be held, copied and checked on its own; the window's handlers and
// the frame both go through it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "editor/grid_snap.h"
#include "editor/kind_visibility.h"
#include "editor/kinds/object_kind.h"
#include "editor/object_selection.h"
#include "level/level.h"
#include "render/frame_types.h"

// Editing modes (EditorMode): none, then each kind's two (PlaceModeOf,
// SelectModeOf; a kind's description names them, kModeGunPlace).
inline constexpr int32_t kModeNone = 0;

struct EditSession {
  // Each kind's template starts as the kind's first (FirstTemplateOf).
  EditSession();

  int32_t EditorMode = kModeNone;
  CursorReadout Cursor;                   // what the last pick pass (or a click's re-read) found
  bool CursorInView = true;               // false while the pointer is outside the view
  TPoint2f ViewCentre{0, kCameraStartY};  // the level point in the middle of the view
  GridSnap Grid;                          // where new positions land
  bool SnapFlipped = false;  // Ctrl held: a drag snaps as if the grid were the other way
  RowRange DrawnRows{0, kRowCount - 1};  // the rows the last frame drew and picked
  KindVisibility Kinds;                  // which kinds are shown and which locked
  double WorldPerPixel = 0;              // world units a device pixel spans at the level plane

  // The next object of a kind to be placed.
  template <class Record>
  Record& Template() {
    return std::get<Record>(templates_);
  }
  template <class Record>
  const Record& Template() const {
    return std::get<Record>(templates_);
  }

 private:
  OverKinds<std::tuple> templates_;
};

// What the property controls of one kind edit in the current mode: the template of
// the next object while that kind is being placed, the selected object otherwise;
// the sprite bars act only while sprites are placed or selected.
enum class ControlTarget { Template, Selected, Nothing };

// The kind a selection mode picks and moves, and the kind a placing mode places;
// none in other modes.
std::optional<ObjectKind> SelectionKindOf(int32_t mode);
std::optional<ObjectKind> PlacingKindOf(int32_t mode);
ControlTarget ControlTargetOf(const EditSession& session, ObjectKind kind);

// What the view outlines: the chosen objects of `kind` and a rubber band.
SelectionOutline OutlineOf(const ObjectSelection& selection, ObjectKind kind,
                           const RubberBand& band);

// What the pick pass may pick: the white surface while placing or carrying (a
// click anywhere places or drops), the objects of a selection mode's kind
// otherwise (none while that kind is hidden or locked), nothing in mode 0.
PickTarget PickTargetOf(const EditSession& session, bool carrying);

// True when the mode's template follows the cursor (placing).
bool TemplateFollowsCursor(const EditSession& session);

// Moves the template of a placing mode to the world point under the cursor (the
// nearest grid point while the grid is on), which is where a click will put it;
// does nothing in other modes.
void FollowCursor(EditSession& session, const TPoint3f& world);

// The grid a drag snaps to now: the session's, turned on or off while Ctrl is
// held (SnapFlipped).
GridSnap DragGrid(const EditSession& session);

// How far the carried objects move for the cursor at `world`, picked up with the
// cursor at `grab`: as far as the cursor travelled, or, while the grid is on, so
// far that the grabbed one, picked up at `from`, lands on the nearest grid point
// and the others keep their offsets from it. A cursor that has not moved since
// the pick-up moves nothing, so a drop in place changes nothing.
struct CarryShift {
  double x = 0, y = 0, z = 0;  // world units
};
CarryShift CarryShiftFor(const GridSnap& grid, const TPoint3f& from, const TPoint3f& grab,
                         const TPoint3f& world);

// Where a carried object picked up at `from` is shown (exactly at `from` while
// the shift is none).
TPoint3f CarriedPlaceFor(const TPoint3f& from, const CarryShift& shift);

// The numbers of the objects of `system` whose X and Y lie in the band's
// rectangle, in number order; only the rows the rectangle spans are visited.
template <class System>
std::vector<int32_t> ObjectsInBand(const System& system, const RubberBand& band) {
  const float left = std::min(band.from.x, band.to.x), right = std::max(band.from.x, band.to.x);
  const float bottom = std::min(band.from.y, band.to.y), top = std::max(band.from.y, band.to.y);
  std::vector<int32_t> inside;
  for (int32_t row = RowOfY(bottom); row <= RowOfY(top); ++row)
    system.ForEachInRow(row, [&](int32_t i) {
      const auto& item = system.Items[i];
      if (item.X >= left && item.X <= right && item.Y >= bottom && item.Y <= top)
        inside.push_back(i + 1);
    });
  std::sort(inside.begin(), inside.end());
  return inside;
}

// The template of a placing mode, drawn under the cursor while the cursor is over
// the view, with the generator's look taken from the level's icon.
Preview PreviewOf(const EditSession& session);
