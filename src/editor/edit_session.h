// One editing session over a level: the mode, the selections, the three templates
// and the object being carried. Plain C++ (no window), so it can be held, copied
// and checked on its own; the window's handlers and the frame both go through it.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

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

// An object picked up in a selection mode: it is out of the level while carried,
// follows the cursor as the template of its kind, and goes back as it was picked
// up (PickedUp) when the carry is abandoned.
struct CarriedObject {
  std::variant<TXObject, TGenerator, TGun> PickedUp;
};

struct EditSession {
  int32_t EditorMode = kModeNone;
  int32_t SelectedSprite = 0, SelectedGenerator = 0, SelectedGun = 0;  // 1-based, 0 none
  TXObject SpriteTemplate;  // the object being placed or carried, per kind
  TGenerator GeneratorTemplate;
  TGun GunTemplate;
  std::optional<CarriedObject> Carried;
  CursorReadout Cursor;  // what the last pick pass (or a click's re-read) found

  bool Grabbing() const { return Carried.has_value(); }
};

// What the property controls of one kind edit in the current mode: the template of
// the next object while that kind is being placed, the selected object otherwise;
// the sprite bars act only while sprites are placed or selected.
enum class ControlTarget { Template, Selected, Nothing };
ControlTarget ControlTargetOf(const EditSession& session, ObjectKind kind);

// What the view outlines: the selected object of the tab on show (`shown`), and the
// carried object at the cursor. The selection of a kind being carried names some
// other object (or none) until the drop, so it is not outlined meanwhile.
SelectionOutline OutlineOf(const EditSession& session, ObjectKind shown);

// What the pick pass may pick: the white surface while placing or carrying, the
// objects of a selection mode's kind otherwise, nothing in mode 0.
PickTarget PickTargetOf(const EditSession& session);

// True when the mode's template follows the cursor (placing, or carrying).
bool TemplateFollowsCursor(const EditSession& session);

// Moves the template of the mode to the world point under the cursor, which is
// where a click will put it; does nothing when no template follows the cursor.
void FollowCursor(EditSession& session, const TPoint3f& world);

// The object the frame shows under the cursor: the template of a placing mode or of
// a carry, with the generator's look taken from the level's icon.
Preview PreviewOf(const EditSession& session);

// Starts carrying `picked`, which the caller has just taken out of the level.
template <class Record>
void StartCarry(EditSession& session, const Record& picked) {
  session.Carried = CarriedObject{picked};
}

// Ends a carry without putting anything back (the carried object was dropped).
void EndCarry(EditSession& session);

// Puts a carried object back into the level as it was when picked up, as the
// newest of its kind, and ends the carry. Selections are left as they are.
void PutBackCarried(EditSession& session, Level& level);
