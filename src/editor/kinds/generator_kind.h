// Enemy generators: drawn as the level's generator icon with their kind's label.
#pragma once

#include "editor/kinds/object_kind.h"

template <>
struct KindOf<TGenerator> : KindBasics<TGenerator> {
  static constexpr const char* kName = "generator";
  static constexpr const char* kCaption = "Генераторы";  // its tab's, and its count's
  static constexpr const char* kNoun = "Генератор";      // one of them, in a finding
  static constexpr const char* kPlural = "генераторы";   // in the status bar's lists
  // Whether its controls edit the selected object in the other kinds' modes too.
  static constexpr bool kEditsInOtherModes = true;
};

// Its modes by the names the code gives them.
inline constexpr int32_t kModeGeneratorPlace = KindOf<TGenerator>::kPlaceMode;
inline constexpr int32_t kModeGeneratorSelect = KindOf<TGenerator>::kSelectMode;
