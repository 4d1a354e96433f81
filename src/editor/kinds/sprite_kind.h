// Decor sprites: drawn in list order, the later over the earlier.
#pragma once

#include "editor/edit_session.h"
#include "editor/kinds/object_kind.h"

template <>
struct KindOf<TXObject> {
  static constexpr ObjectKind kKind = ObjectKind::Sprite;
  static constexpr const char* kName = "sprite";
  static constexpr const char* kCaption = "Спрайты";  // its tab's, and its count's
  static constexpr const char* kNoun = "Спрайт";      // one of them, in a finding
  static constexpr int32_t kPlaceMode = kModeSpritePlace;
  static constexpr int32_t kSelectMode = kModeSpriteSelect;
  // Whether its controls edit the selected object in the other kinds' modes too.
  static constexpr bool kEditsInOtherModes = false;
  static constexpr PickTarget kPicks = PickTarget::ObjectsOf(ObjectKind::Sprite);
  static T_XObject_System& System(Level& level) { return level.SpriteSystem; }
  static const T_XObject_System& System(const Level& level) { return level.SpriteSystem; }
  static std::vector<TXObject>& Records(MapContents& c) { return c.sprites; }
  static const std::vector<TXObject>& Records(const MapContents& c) { return c.sprites; }
  static void Add(Level& level, const TXObject& sprite) { AddSprite(level.SpriteSystem, sprite); }
  static TXObject& Template(EditSession& session) { return session.SpriteTemplate; }
  static const TXObject& Template(const EditSession& session) { return session.SpriteTemplate; }
};
