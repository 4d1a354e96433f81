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
};
