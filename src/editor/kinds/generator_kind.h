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
  // --- The window's: its tab, its View menu entry, its marks and its property
  // table (editor/panels/, editor/kind_views/) ---
  using Panel = class GeneratorPanel;
  // Builds its tab, a page of `pages`, as the window's kinds' order adds it.
  static class TabPanel* MakePanel(class QTabWidget* pages, const struct PanelContext& context);
  static constexpr const char* kMenu = "&Generators";     // its View submenu, with its key
  static constexpr const char* kMenuName = "Generators";  // in its actions' names: ShowGenerators1
  static constexpr uint32_t kOverviewColour = 0xffaa28;   // 0xRRGGBB on the overview strip
  // The tab's editable properties, in its order, and those the objects panel only shows.
  static std::span<const struct PropertyRow> Properties();
  static std::span<const struct PropertyRow> ShownProperties();
  // Equal keys, equal names in the lists (the objects panel's filter compares
  // each name once).
  static int32_t NameKey(const TGenerator& generator) { return generator.Kind; }
  // Its tab's X and Y readouts, by object name (typed into: editor/position_fields.h).
  static constexpr const char* kPlaceReadouts[2] = {"Label9", "Label10"};
  // The quad a click picks it by, as the pick pass draws it (editor/crowd_pick.h).
  static struct PickQuad PickQuadOf(const T_Generator_System& system, const TGenerator& generator);
};

// Its modes by the names the code gives them.
inline constexpr int32_t kModeGeneratorPlace = KindOf<TGenerator>::kPlaceMode;
inline constexpr int32_t kModeGeneratorSelect = KindOf<TGenerator>::kSelectMode;
