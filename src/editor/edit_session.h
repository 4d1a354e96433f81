// One editing session over a level: the mode, the selections, the three templates
// and the object being carried. Plain C++ (no window), so it can be held, copied
// and checked on its own; the window's handlers and the frame both go through it.
#pragma once

#include <cstdint>
#include <optional>

#include "level/level.h"
#include "render/render.h"

// Editing modes (EditorMode).
enum : int32_t {
  kModeNone = 0,
  kModeSpritePlace = 1,
  kModeSpriteSelect = 2,
  kModeGeneratorPlace = 3,
  kModeGeneratorSelect = 4,
  kModeGunPlace = 5,
  kModeGunSelect = 6,
};

// An object picked up in a selection mode. It stays in the level under its own
// number and follows the cursor there, keeping the offset at which it was
// grabbed; it is the selection of its kind, so its tab shows and edits it.
struct CarriedObject {
  ObjectKind Kind = ObjectKind::Sprite;
  int32_t Number = 0;  // 1-based
  MovedFrom From;      // where it was picked up
  TPoint3f Grab;       // the cursor's world point at the pick-up
  TPoint3f At;         // where it is shown now
};

struct EditSession {
  int32_t EditorMode = kModeNone;
  int32_t SelectedSprite = 0, SelectedGenerator = 0, SelectedGun = 0;  // 1-based, 0 none
  TXObject SpriteTemplate;  // the next object to be placed, per kind
  TGenerator GeneratorTemplate;
  TGun GunTemplate = StandardSizedGun();
  std::optional<CarriedObject> Carried;
  CursorReadout Cursor;      // what the last pick pass (or a click's re-read) found
  bool CursorInView = true;  // false while the pointer is outside the view

  bool Grabbing() const { return Carried.has_value(); }
  bool Carrying(ObjectKind kind) const { return Carried && Carried->Kind == kind; }
  // The selection number of a kind.
  int32_t& Selected(ObjectKind kind);
  int32_t Selected(ObjectKind kind) const;

 private:
  // A gun of any version is placed with the standard size, so that none is ever
  // placed too small to see or pick, whatever was clicked before.
  static TGun StandardSizedGun() {
    TGun gun;
    gun.Width = kStandardGunWidth;
    gun.Height = kStandardGunHeight;
    return gun;
  }
};

// What the property controls of one kind edit in the current mode: the template of
// the next object while that kind is being placed, the selected object otherwise;
// the sprite bars act only while sprites are placed or selected.
enum class ControlTarget { Template, Selected, Nothing };

// The kind a selection mode picks and moves; none in other modes.
std::optional<ObjectKind> SelectionKindOf(int32_t mode);
ControlTarget ControlTargetOf(const EditSession& session, ObjectKind kind);

// What the view outlines: the carried object, else the selected object of the tab
// on show (`shown`).
SelectionOutline OutlineOf(const EditSession& session, ObjectKind shown);

// What the pick pass may pick: the white surface while placing or carrying, the
// objects of a selection mode's kind otherwise, nothing in mode 0.
PickTarget PickTargetOf(const EditSession& session);

// True when the mode's template follows the cursor (placing).
bool TemplateFollowsCursor(const EditSession& session);

// Moves the template of a placing mode to the world point under the cursor, which
// is where a click will put it; does nothing in other modes.
void FollowCursor(EditSession& session, const TPoint3f& world);

// Where the carried object is shown for the cursor at `world`: where it was picked
// up, moved as far as the cursor moved since (exactly there while it has not).
TPoint3f CarriedPlaceFor(const CarriedObject& carried, const TPoint3f& world);

// The template of a placing mode, drawn under the cursor while the cursor is over
// the view, with the generator's look taken from the level's icon.
Preview PreviewOf(const EditSession& session);
