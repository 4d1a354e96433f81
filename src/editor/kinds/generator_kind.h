// Enemy generators: drawn as the level's generator icon with their kind's label.
#pragma once

#include "editor/edit_session.h"
#include "editor/kinds/object_kind.h"

template <>
struct KindOf<TGenerator> {
  static constexpr ObjectKind kKind = ObjectKind::Generator;
  static constexpr const char* kName = "generator";
  static constexpr const char* kCaption = "Генераторы";  // its tab's, and its count's
  static constexpr const char* kNoun = "Генератор";      // one of them, in a finding
  static constexpr int32_t kPlaceMode = kModeGeneratorPlace;
  static constexpr int32_t kSelectMode = kModeGeneratorSelect;
  // Whether its controls edit the selected object in the other kinds' modes too.
  static constexpr bool kEditsInOtherModes = true;
  static constexpr PickTarget kPicks = PickTarget::ObjectsOf(ObjectKind::Generator);
  static T_Generator_System& System(Level& level) { return level.GeneratorSystem; }
  static const T_Generator_System& System(const Level& level) { return level.GeneratorSystem; }
  static std::vector<TGenerator>& Records(MapContents& c) { return c.generators; }
  static const std::vector<TGenerator>& Records(const MapContents& c) { return c.generators; }
  static void Add(Level& level, const TGenerator& generator) {
    AddGenerator(level.GeneratorSystem, generator);
  }
  static TGenerator& Template(EditSession& session) { return session.GeneratorTemplate; }
  static const TGenerator& Template(const EditSession& session) {
    return session.GeneratorTemplate;
  }
};
