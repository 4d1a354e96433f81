// The frame every kind's description fills in (editor/kinds/kinds.h), and the
// calls that run one template for a kind given at run time. The kinds and their
// order are the level's own list (level/record_kinds.h), so the editor holds no
// list of its own.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "level/level.h"
#include "level/record_kinds.h"
#include "mapfile/map_file.h"
#include "render/frame_types.h"

template <class Record>
struct KindOf;

// How many records of each kind, in the kinds' order (indexed by ObjectKind).
using RecordCounts = std::array<int64_t, kRecordKindCount>;

// Each kind has two editing modes (EditorMode), numbered by its place in the
// list after mode 0 (none): placing it, then selecting it.
constexpr int32_t PlaceModeOf(ObjectKind kind) { return 2 * static_cast<int32_t>(kind) + 1; }
constexpr int32_t SelectModeOf(ObjectKind kind) { return 2 * static_cast<int32_t>(kind) + 2; }

// What every kind's description has alike, found from the level's list: its
// ObjectKind, its modes, what the pick pass draws of it, its list in the level, its records in a
// level's contents (a file's, the clipboard's) or in what was saved, how a record joins its list
// (as a load files it), its section's name (kSection: "guns", as the file's sections, the settings
// and the backups' names say it) and the word that counts it ("пушек"). A description derives from
// it.
template <class Record>
struct KindBasics {
  static constexpr ObjectKind kKind = RecordKind<Record>::kKind;
  static constexpr const char* kSection = RecordKind<Record>::kSection;
  static constexpr const char* kCounted = RecordKind<Record>::kInMessages;
  static constexpr int32_t kPlaceMode = PlaceModeOf(kKind);
  static constexpr int32_t kSelectMode = SelectModeOf(kKind);
  static constexpr PickTarget kPicks = PickTarget::ObjectsOf(kKind);  // what picking draws
  static auto& System(Level& level) { return level.*RecordKind<Record>::kSystem; }
  static const auto& System(const Level& level) { return level.*RecordKind<Record>::kSystem; }
  template <class Contents>  // a MapContents or a MapRecords
  static auto& Records(Contents& contents) {
    return RecordsOf<Record>(contents);
  }
  static void Add(Level& level, const Record& record) {
    RecordKind<Record>::kAdd(System(level), record);
  }
};

// The kinds' records in the kinds' order, as the arguments of a template:
// OverKinds<std::variant> holds one object of any kind.
template <template <class...> class Template>
using OverKinds = LevelRecordKinds::Apply<Template>;
