// Decor sprites: drawn in list order, the later over the earlier.
#pragma once

#include "editor/kinds/object_kind.h"

template <>
struct KindOf<TXObject> : KindBasics<TXObject> {
  static constexpr const char* kName = "sprite";
  static constexpr const char* kCaption = "Спрайты";  // its tab's, and its count's
  static constexpr const char* kNoun = "Спрайт";      // one of them, in a finding
  static constexpr const char* kPlural = "спрайты";   // in the status bar's lists
  // Whether its controls edit the selected object in the other kinds' modes too.
  static constexpr bool kEditsInOtherModes = false;
};

// Its modes by the names the code gives them.
inline constexpr int32_t kModeSpritePlace = KindOf<TXObject>::kPlaceMode;
inline constexpr int32_t kModeSpriteSelect = KindOf<TXObject>::kSelectMode;
