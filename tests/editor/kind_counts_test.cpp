// Where each kind is named by word beside its count or its settings: the texts
// the designer reads, and the names a later editor must find again (backup
// files, recovery sidecars, settings keys).
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTimeZone>
#include <filesystem>
#include <regex>

#include "editor/editor_settings.h"
#include "editor/kind_visibility.h"
#include "editor/kinds/kinds.h"
#include "editor/level_backups.h"
#include "editor/recovery_store.h"
#include "editor/user_prompts.h"
#include "editor_fixture.h"
#include "mapfile/map_encode.h"
#include "mapfile/map_file.h"
#include "support/level_records.h"

namespace {

// Objects of each kind, all counts different so a count under another kind's
// word shows.
MapContents LevelOf(const RecordCounts& counts) {
  MapContents level;
  // The index goes in as the second coordinate, so objects of one kind differ from each other
  // instead of being copies.
  for (int64_t i = 0; i < counts[size_t(ObjectKind::Sprite)]; ++i)
    level.sprites.push_back(SpriteAt(0, float(i), "planet.png"));
  for (int64_t i = 0; i < counts[size_t(ObjectKind::Generator)]; ++i)
    level.generators.push_back(GeneratorAt(0, float(i)));
  for (int64_t i = 0; i < counts[size_t(ObjectKind::Gun)]; ++i)
    level.guns.push_back(GunAt(0, float(i)));
  return level;
}

// Fixed, so the texts can be checked against a known end. A time zone may shift the hour or the
// minute shown, but the seconds stay 26, which is why the expected endings start at ":26".
const QDateTime kSavedAt(QDate(2026, 3, 14), QTime(15, 9, 26), QTimeZone::utc());

struct TextCase {
  const char* name;
  // A plain function pointer, which a lambda without captures converts to: the text is made inside
  // the running test, not while the cases are listed.
  std::string (*text)();
  std::string ending;  // how the text ends after its time
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class KindCountTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(KindCountTextTest, NamesEachKindBesideItsCountInTheKindsOrder) {
  const TextCase& c = GetParam();
  const std::string text = c.text();
  // Without this stop, a text shorter than its ending would make the subtraction below wrap round,
  // and substr would throw instead of showing the text.
  ASSERT_GE(text.size(), c.ending.size()) << text;
  EXPECT_EQ(text.substr(text.size() - c.ending.size()), c.ending) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, KindCountTextTest,
    ::testing::Values(
        TextCase{"RecoveryEntry",
                 [] {
                   return DescribeRecoveryEntry({"1-2", "/r/1-2.map", {"", kSavedAt, {4, 2, 7}}});
                 },
                 ":26, спрайтов: 4, генераторов: 2, пушек: 7"},
        // No sidecar: the counts are not known, and not made up.
        TextCase{"RecoveryEntryWithoutCounts",
                 [] {
                   return DescribeRecoveryEntry({"1-2", "/r/1-2.map", {"", kSavedAt}});
                 },
                 ":26"},
        TextCase{"BackupMenu",
                 [] {
                   return BackupMenuText({"/b/x.map", kSavedAt, {4, 2, 7}, 100});
                 },
                 ":26  sprites 4, generators 2, guns 7"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each kind's word in what is stored, as the editors before wrote and read it.
struct StoredCase {
  ObjectKind kind;
  // One word serves three places: the settings group "view/guns/", the sidecar's JSON key "guns"
  // and the "_guns5_" part of a backup's file name.
  const char* word;
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.word; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// beside the one EditorTest already has.
class KindStoredNameTest : public EditorTest, public ::testing::WithParamInterface<StoredCase> {
 protected:
  // 1 of every kind, 5 of this one.
  RecordCounts Counts() const {
    RecordCounts counts;
    // Filled first, since filling afterwards would wipe out the 5. For guns the result is {1, 1,
    // 5}, so a count stored under another kind's word reads 1.
    counts.fill(1);
    counts[size_t(GetParam().kind)] = 5;
    return counts;
  }
  TempFolder work;
};

TEST_P(KindStoredNameTest, SettingsKeysCarryTheKindsWord) {
  const StoredCase& c = GetParam();
  KindVisibility kinds;
  kinds.SetShown(c.kind, false);
  kinds.SetLocked(c.kind, true);
  StoreKindVisibility(kinds);
  const QString key = QStringLiteral("view/%1/").arg(QLatin1String(c.word));
  {
    const QSettings settings(QStringLiteral("Tarvelon"), QStringLiteral("tarvelon-editor"));
    // Each fallback is the opposite of what was stored, so a missing or renamed key fails here
    // rather than passing by default.
    EXPECT_FALSE(settings.value(key + "shown", true).toBool());
    EXPECT_TRUE(settings.value(key + "locked", false).toBool());
  }
  EXPECT_EQ(StoredKindVisibility(), kinds);

  // Set by an earlier editor: read back under the same keys.
  {
    // The block ends before the next read, and the QSettings destructor writes out what is still
    // pending.
    QSettings settings(QStringLiteral("Tarvelon"), QStringLiteral("tarvelon-editor"));
    settings.setValue(key + "shown", true);
    settings.setValue(key + "locked", false);
  }
  // The other kinds were stored with their defaults above, so putting this one back makes the
  // whole equal to a fresh KindVisibility.
  EXPECT_EQ(StoredKindVisibility(), KindVisibility());
}

TEST_P(KindStoredNameTest, RecoverySidecarCountsEachKindUnderItsWord) {
  const std::string folder = work / "recovery";
  RecoveryStore store(folder);
  const MapContents level = LevelOf(Counts());
  ASSERT_TRUE(store.Write(level, {"/a.map", kSavedAt, CountsIn(level)}).ok());
  std::string sidecar;
  // If no sidecar was written the path stays empty, and the open below stops the test.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".json") sidecar = entry.path().string();
  QFile file(QString::fromStdString(sidecar));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << sidecar;
  const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
  // A missing key gives 0, not 5, so this checks the word as well as the number.
  EXPECT_EQ(object[QLatin1String(GetParam().word)].toInteger(), 5);
  store.Remove();
}

TEST_P(KindStoredNameTest, BackupNamesCountEachKindAfterItsWord) {
  const std::string path = work / "level.map";
  const MapContents level = LevelOf(Counts());
  ASSERT_TRUE(SaveMap(path, level).ok());
  const LevelBackups backups(work / "backups");
  ASSERT_TRUE(backups.Keep(path, ContentsRecords(level)).ok());
  const std::vector<LevelBackup> kept = backups.Of(path);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].counts, Counts());
  const std::string name = std::filesystem::path(kept[0].path).filename().string();
  // The underscores on both sides pin the whole part: "_guns5_" matches neither "_guns50_" nor a
  // longer word ending in "guns".
  EXPECT_TRUE(std::regex_search(name, std::regex(std::string("_") + GetParam().word + "5_")))
      << name;

  // One an earlier editor kept, named by hand: offered with its counts.
  const std::string earlier = backups.FolderFor(path) +
                              "/20200101T000000000Z_sprites2_generators3_guns4_bytes" +
                              std::to_string(std::filesystem::file_size(path)) + ".map";
  // A copy has the same size as the file at path, so the byte count in its name is true. The
  // folder is already there, because Keep put the first backup in it; copy_file would not create
  // it.
  std::filesystem::copy_file(path, earlier);
  const std::vector<LevelBackup> both = backups.Of(path);
  ASSERT_EQ(both.size(), 2u);
  // The 2020 backup comes after the one just kept. Its contents hold 5 of one kind and 1 of the
  // others, so 2, 3 and 4 can only have come from its name.
  EXPECT_EQ(both[1].counts, (RecordCounts{2, 3, 4}));
}

// The word also ends the test's name, where GoogleTest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, KindStoredNameTest,
                         ::testing::Values(StoredCase{ObjectKind::Sprite, "sprites"},
                                           StoredCase{ObjectKind::Generator, "generators"},
                                           StoredCase{ObjectKind::Gun, "guns"}),
                         [](const auto& info) { return std::string(info.param.word); });

}  // namespace
