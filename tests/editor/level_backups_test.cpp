// The versions every save keeps in the data folder, through the window's real
// save path onto the real file system, and File > Backups opening one.
#include "editor/level_backups.h"

#include <unistd.h>

#include <QStatusBar>
#include <filesystem>
#include <fstream>

#include "editor_fixture.h"
#include "mapfile/map_encode.h"
#include "mapfile/map_file.h"

namespace {

std::vector<uint8_t> BytesOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class LevelBackupsTest : public EditorTest {
 protected:
  LevelBackups Store() const { return LevelBackups(LevelBackups::DefaultFolder()); }
  // One more gun, then Save (naming the file the first time): version N holds N guns.
  void PlaceGunAndSave(const std::string& path) {
    session().EditorMode = kModeGunPlace;
    ClickViewAt(0, float(level().GunSystem.Count + 1));
    if (form->LevelPath().empty()) prompts.saveChoices.push_back(path);
    form->Save1Click();
    ASSERT_EQ(form->LevelPath(), path);
    ASSERT_FALSE(form->HasUnsavedChanges());
    saved.push_back(BytesOf(path));
  }
  std::vector<std::vector<uint8_t>> saved;  // the level's bytes after each save
  TempFolder work;
};

struct KeepCase {
  int saves;
  int oldestKept;  // the version (= its gun count) of the oldest backup left
};

class BackupsKeptTest : public LevelBackupsTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(BackupsKeptTest, TheLastTenSavesAreKeptNewestFirst) {
  const KeepCase& c = GetParam();
  const std::string path = work / "level.map";
  for (int i = 0; i < c.saves; ++i) PlaceGunAndSave(path);

  const std::vector<LevelBackup> backups = Store().Of(path);
  ASSERT_EQ(backups.size(), size_t(c.saves - c.oldestKept + 1));
  for (size_t i = 0; i < backups.size(); ++i) {
    const int version = c.saves - int(i);
    SCOPED_TRACE(version);
    EXPECT_EQ(backups[i].counts[RecordIndex<TGun>()], version);
    EXPECT_EQ(backups[i].counts[RecordIndex<TXObject>()], 0);
    EXPECT_EQ(backups[i].counts[RecordIndex<TGenerator>()], 0);
    EXPECT_EQ(BytesOf(backups[i].path), saved[version - 1]);
    EXPECT_EQ(backups[i].bytes, int64_t(saved[version - 1].size()));
    if (i > 0) {
      EXPECT_LT(backups[i].savedAt, backups[i - 1].savedAt);
    }
  }
  // Only the backups in their folder: the dropped ones and every temporary are gone.
  EXPECT_EQ(NamesIn(Store().FolderFor(path)).size(), backups.size());
  // The one backup beside the level is as before: the version the last save replaced.
  const std::vector<std::string> beside = work.Names();
  EXPECT_EQ(beside.size(), c.saves > 1 ? 2u : 1u);
  if (c.saves > 1) {
    EXPECT_EQ(BytesOf(path + kBackupSuffix), saved[c.saves - 2]);
  }
}

INSTANTIATE_TEST_SUITE_P(Saves, BackupsKeptTest,
                         ::testing::Values(KeepCase{1, 1}, KeepCase{10, 1}, KeepCase{11, 2},
                                           KeepCase{12, 3}),
                         [](const auto& info) { return std::to_string(info.param.saves); });

// Files in the folder that are not what their name says, or no backups at
// all, are neither offered nor removed, and the saves go on.
TEST_F(LevelBackupsTest, FilesThatAreNoBackupsAreLeftAloneAndNeverOffered) {
  const std::string path = work / "level.map";
  PlaceGunAndSave(path);
  const std::string folder = Store().FolderFor(path);
  const std::string kCutShort = "20200101T000000000Z_sprites0_generators0_guns1_bytes9999.map";
  const std::string kNoDate = "20201301T000000000Z_sprites0_generators0_guns1_bytes16.map";
  const std::string kFolder = "20200101T000000001Z_sprites0_generators0_guns1_bytes16.map";
  const std::string kForeign = "notes.txt";
  const std::string kNegative = "20200101T000000002Z_sprites-1_generators0_guns1_bytes16.map";
  for (const std::string& name : {kCutShort, kNoDate, kForeign, kNegative})
    WriteText(folder + "/" + name, "0123456789abcdef");
  std::filesystem::create_directory(folder + "/" + kFolder);

  for (int i = 0; i < 11; ++i) PlaceGunAndSave(path);
  EXPECT_TRUE(prompts.errors.empty());
  const std::vector<LevelBackup> backups = Store().Of(path);
  ASSERT_EQ(backups.size(), kBackupsKept);
  EXPECT_EQ(backups.front().counts[RecordIndex<TGun>()], 12);
  EXPECT_EQ(backups.back().counts[RecordIndex<TGun>()], 3);
  for (const std::string& name : {kCutShort, kNoDate, kFolder, kForeign, kNegative})
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
}

// Levels are told apart by their real path: one name in two folders keeps two
// sets, and one file reached two ways keeps one.
TEST_F(LevelBackupsTest, LevelsAreToldApartByTheirRealPath) {
  std::filesystem::create_directory(work / "a");
  std::filesystem::create_directory(work / "b");
  const std::string a = work / "a/level.map", b = work / "b/level.map";
  PlaceGunAndSave(a);
  PlaceGunAndSave(a);
  FreshLevelAndSession();
  saved.clear();
  PlaceGunAndSave(b);

  EXPECT_NE(Store().FolderFor(a), Store().FolderFor(b));
  ASSERT_EQ(Store().Of(a).size(), 2u);
  ASSERT_EQ(Store().Of(b).size(), 1u);
  EXPECT_EQ(Store().Of(b).front().counts[RecordIndex<TGun>()], 1);
  std::filesystem::create_symlink(work / "a", work / "link");
  EXPECT_EQ(Store().FolderFor(work / "link/level.map"), Store().FolderFor(a));
  EXPECT_EQ(Store().FolderFor(work / "b/../a/level.map"), Store().FolderFor(a));
}

// A backup that cannot be kept never fails the save: the level is written and
// the status bar says why there is no backup.
TEST_F(LevelBackupsTest, ABackupThatFailsLeavesTheSaveDone) {
  const std::string folder = LevelBackups::DefaultFolder();
  std::filesystem::create_directories(std::filesystem::path(folder).parent_path());
  WriteText(folder, "x");  // a file where the folder should be
  const std::string path = work / "level.map";
  PlaceGunAndSave(path);

  EXPECT_TRUE(prompts.errors.empty());
  EXPECT_EQ(saved.back(), EncodeMap(level()));
  const QString note = form->statusBar()->currentMessage();
  EXPECT_TRUE(note.contains(QString::fromUtf8("Уровень сохранён"))) << note.toStdString();
  EXPECT_TRUE(note.contains(QString::fromUtf8("Резервная копия не сделана"))) << note.toStdString();
  EXPECT_TRUE(Store().Of(path).empty());
}

// A level file that no longer holds what was saved (another program wrote it
// since) is not kept as that save's version.
TEST_F(LevelBackupsTest, AFileChangedSinceTheSaveIsNotKept) {
  const std::string path = work / "level.map";
  PlaceGunAndSave(path);
  const MapRecords records = LiveRecords(level());
  WriteText(path, std::string(records.guns.size() * kGunRecordBytes + 100, 'x'));  // longer
  const MapReport kept = Store().Keep(path, records);
  EXPECT_FALSE(kept.ok());
  EXPECT_NE(kept.message.find(path), std::string::npos) << kept.message;
  EXPECT_EQ(Store().Of(path).size(), 1u);
}

// File > Backups: newest first; choosing one opens it as a new level with no
// file, changed, so Save asks for a name and closing asks first.
TEST_F(LevelBackupsTest, ABackupOpensAsANewUnsavedLevel) {
  const std::string path = work / "level.map";
  QMenu* menu = Controls(*form).Backups1;
  emit menu->aboutToShow();
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_FALSE(menu->actions().front()->isEnabled()) << "an untitled level has none";

  for (int i = 0; i < 3; ++i) PlaceGunAndSave(path);
  session().EditorMode = kModeGunPlace;
  ClickViewAt(0, 10);  // unsaved work: choosing a backup asks about it first
  emit menu->aboutToShow();
  const QList<QAction*> items = menu->actions();
  ASSERT_EQ(items.size(), 3);
  EXPECT_TRUE(items[0]->text().endsWith("guns 3")) << items[0]->text().toStdString();
  EXPECT_TRUE(items[2]->text().endsWith("guns 1")) << items[2]->text().toStdString();

  prompts.answers.push_back(UnsavedChoice::Discard);
  items[1]->trigger();
  EXPECT_EQ(prompts.questionsAsked, 1);
  EXPECT_TRUE(prompts.errors.empty());
  EXPECT_EQ(level().GunSystem.Count, 2);
  EXPECT_TRUE(form->LevelPath().empty());
  EXPECT_TRUE(form->HasUnsavedChanges());
  EXPECT_EQ(BytesOf(path), saved[2]) << "the level's own file is untouched";

  const std::string elsewhere = work / "elsewhere.map";
  prompts.saveChoices.push_back(elsewhere);
  form->Save1Click();
  EXPECT_EQ(prompts.saveDialogs, 2) << "Save asked for a name";
  EXPECT_EQ(BytesOf(elsewhere), saved[1]);
}

// A backup damaged after it was kept says so when chosen and leaves the level as it is.
TEST_F(LevelBackupsTest, ADamagedBackupLeavesTheLevelAlone) {
  const std::string path = work / "level.map";
  PlaceGunAndSave(path);
  const LevelBackup backup = Store().Of(path).front();
  WriteText(backup.path, std::string(size_t(backup.bytes), 'x'));
  QMenu* menu = Controls(*form).Backups1;
  emit menu->aboutToShow();
  ASSERT_EQ(menu->actions().size(), 1);
  menu->actions().front()->trigger();
  EXPECT_EQ(prompts.errors.size(), 1u);
  EXPECT_EQ(form->LevelPath(), path);
  EXPECT_EQ(level().GunSystem.Count, 1);
  EXPECT_FALSE(form->HasUnsavedChanges());
}

}  // namespace
