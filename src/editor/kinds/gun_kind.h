// Guns: their look follows their version (the standard one has the gun image).
#pragma once

#include "editor/edit_session.h"
#include "editor/kinds/object_kind.h"

template <>
struct KindOf<TGun> {
  static constexpr ObjectKind kKind = ObjectKind::Gun;
  static constexpr const char* kName = "gun";
  static constexpr const char* kCaption = "Пушки";  // its tab's, and its count's
  static constexpr const char* kNoun = "Пушка";     // one of them, in a finding
  static constexpr int32_t kPlaceMode = kModeGunPlace;
  static constexpr int32_t kSelectMode = kModeGunSelect;
  // Whether its controls edit the selected object in the other kinds' modes too.
  static constexpr bool kEditsInOtherModes = true;
  static constexpr PickTarget kPicks = PickTarget::ObjectsOf(ObjectKind::Gun);
  static TGun_System& System(Level& level) { return level.GunSystem; }
  static const TGun_System& System(const Level& level) { return level.GunSystem; }
  static std::vector<TGun>& Records(MapContents& c) { return c.guns; }
  static const std::vector<TGun>& Records(const MapContents& c) { return c.guns; }
  static void Add(Level& level, const TGun& gun) { AddGun(level.GunSystem, gun); }
  static TGun& Template(EditSession& session) { return session.GunTemplate; }
  static const TGun& Template(const EditSession& session) { return session.GunTemplate; }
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
