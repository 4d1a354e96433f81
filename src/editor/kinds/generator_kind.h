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
