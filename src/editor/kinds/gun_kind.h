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
  // --- The window's: its tab, its View menu entry, its marks and its property
  // table (editor/panels/, editor/kind_views/) ---
  using Panel = class GunPanel;
  // Builds its tab, a page of `pages`, as the window's kinds' order adds it.
  static class TabPanel* MakePanel(class QTabWidget* pages, const struct PanelContext& context);
  static constexpr const char* kMenu = "G&uns";          // its View submenu, with its key
  static constexpr const char* kMenuName = "Guns";       // in its actions' names: ShowGuns1
  static constexpr uint32_t kOverviewColour = 0xff465a;  // 0xRRGGBB on the overview strip
  // The tab's editable properties, in its order, and those the objects panel only shows.
  static std::span<const struct PropertyRow> Properties();
  static std::span<const struct PropertyRow> ShownProperties();
  // Equal keys, equal names in the lists (the objects panel's filter compares
  // each name once).
  static int32_t NameKey(const TGun& gun) { return gun.Version; }
  // Its tab's X and Y readouts, by object name (typed into: editor/position_fields.h).
  static constexpr const char* kPlaceReadouts[2] = {"Label15", "Label12"};
  // The quad a click picks it by, as the pick pass draws it (editor/crowd_pick.h).
  static struct PickQuad PickQuadOf(const TGun_System& system, const TGun& gun);
};

// Its modes by the names the code gives them.
inline constexpr int32_t kModeGunPlace = KindOf<TGun>::kPlaceMode;
inline constexpr int32_t kModeGunSelect = KindOf<TGun>::kSelectMode;
