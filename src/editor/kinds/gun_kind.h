// Guns: their look follows their version (the standard one has the gun image).
#pragma once

#include "editor/kinds/object_kind.h"

template <>
struct KindOf<TGun> : KindBasics<TGun> {
  static constexpr const char* kName = "gun";
  static constexpr const char* kCaption = "Пушки";  // its tab's, and its count's
  static constexpr const char* kNoun = "Пушка";     // one of them, in a finding
  static constexpr const char* kPlural = "пушки";   // in the status bar's lists
  // Whether its controls edit the selected object in the other kinds' modes too.
  static constexpr bool kEditsInOtherModes = true;
  // The first template: a gun of any version is placed with the standard size,
  // so that none is ever placed too small to see or pick, whatever was clicked
  // before.
  static TGun FirstTemplate() {
    TGun gun;
    gun.Width = kStandardGunWidth;
    gun.Height = kStandardGunHeight;
    return gun;
  }
};

// Its modes by the names the code gives them.
inline constexpr int32_t kModeGunPlace = KindOf<TGun>::kPlaceMode;
inline constexpr int32_t kModeGunSelect = KindOf<TGun>::kSelectMode;
