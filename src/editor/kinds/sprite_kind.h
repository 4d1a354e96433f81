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
  // --- The window's: its tab, its View menu entry, its marks and its property
  // table (editor/panels/, editor/kind_views/) ---
  using Panel = class SpritePanel;
  // Builds its tab, a page of `pages`, as the window's kinds' order adds it.
  static class TabPanel* MakePanel(class QTabWidget* pages, const struct PanelContext& context);
  static constexpr const char* kMenu = "&Sprites";       // its View submenu, with its key
  static constexpr const char* kMenuName = "Sprites";    // in its actions' names: ShowSprites1
  static constexpr uint32_t kOverviewColour = 0x5ac8ff;  // 0xRRGGBB on the overview strip
  // The tab's editable properties, in its order, and those the objects panel only shows.
  static std::span<const struct PropertyRow> Properties();
  static std::span<const struct PropertyRow> ShownProperties();
  // Equal keys, equal names in the lists (the objects panel's filter compares
  // each name once).
  static const SpriteName& NameKey(const TXObject& sprite) { return sprite.FileName; }
  // Its tab's X and Y readouts, by object name (typed into: editor/position_fields.h).
  static constexpr const char* kPlaceReadouts[2] = {"Label33", "Label34"};
  // The quad a click picks it by, as the pick pass draws it (editor/crowd_pick.h).
  static struct PickQuad PickQuadOf(const T_XObject_System& system, const TXObject& sprite);
};

// Its modes by the names the code gives them.
inline constexpr int32_t kModeSpritePlace = KindOf<TXObject>::kPlaceMode;
inline constexpr int32_t kModeSpriteSelect = KindOf<TXObject>::kSelectMode;
