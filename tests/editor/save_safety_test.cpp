// What a save may replace, through the window's real save path onto the real
// file system: another level only when the designer agrees, never a read-only
// file, nothing on a full disk, and every name that can be opened.
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "editor/autosave.h"
#include "editor/open_level_note.h"
#include "editor/recovery_store.h"
#include "editor_fixture.h"
#include "mapfile/map_file.h"

namespace {

std::vector<uint8_t> BytesOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Another designer's level: what must not be lost.
std::vector<uint8_t> OtherLevelBytes() {
  MapContents contents;
  for (int32_t version : {3, 4, 5}) {
    TGun gun;
    gun.Version = version;
    contents.guns.push_back(gun);
  }
  return EncodeMap(contents);
}

// A folder on a tmpfs of its own, so a test can fill it. Mounting needs root.
class SmallDisk {
 public:
  static constexpr const char* kOptions = "size=64k";
  SmallDisk() {
    mounted_ = ::geteuid() == 0 && ::mount("tmpfs", folder_.path().c_str(), "tmpfs",
                                           MS_NOSUID | MS_NODEV, kOptions) == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(folder_.path().c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  const TempFolder& folder() const { return folder_; }
  // Fills what is left with one file, so the next write runs out of space.
  void Fill() const {
    std::ofstream filler(folder_ / "filler", std::ios::binary);
    const std::vector<char> block(4096, 'x');
    while (filler.write(block.data(), std::streamsize(block.size()))) filler.flush();
  }

 private:
  TempFolder folder_;
  bool mounted_ = false;
};

// A file name of exactly `bytes` bytes ending in ".map", in Cyrillic where it
// fits so the temporary and backup names cannot cut a character in two.
std::string NameOfLength(size_t bytes) {
  std::string name;
  const size_t stem = bytes - 4;
  while (name.size() + 2 <= stem) name += "д";
  if (name.size() < stem) name += "x";
  return name + ".map";
}

struct SaveCase {
  const char* what;
  std::string name;            // the file saved to
  bool saveAs;                 // Save As to it; else it is the level's own file and Ctrl+S
  bool existsBefore;           // a level is there already
  mode_t mode;                 // of that file
  bool fullDisk;               // the folder has no space left
  std::optional<bool> answer;  // the answer to the replace question; nullopt: none asked
  bool saved;
};

const SaveCase kSaveCases[] = {
    {"save as onto another level, no", "other.map", true, true, 0644, false, false, false},
    {"save as onto another level, yes", "other.map", true, true, 0644, false, true, true},
    {"save as to a new name", "new.map", true, false, 0644, false, std::nullopt, true},
    {"ctrl+s onto the own file", "own.map", false, true, 0644, false, std::nullopt, true},
    {"ctrl+s onto a read-only own file", "own.map", false, true, 0444, false, std::nullopt, false},
    {"save as onto a read-only file", "other.map", true, true, 0444, false, std::nullopt, false},
    {"owner may not write, group may", "own.map", false, true, 0464, false, std::nullopt, false},
    {"full disk", "own.map", false, true, 0644, true, std::nullopt, false},
    {"240-byte name", NameOfLength(240), false, true, 0644, false, std::nullopt, true},
    {"250-byte name", NameOfLength(250), false, true, 0644, false, std::nullopt, true},
    {"255-byte name", NameOfLength(255), false, true, 0644, false, std::nullopt, true},
    {"255-byte new name", NameOfLength(255), true, false, 0644, false, std::nullopt, true},
};

class SaveSafetyTest : public EditorTest, public ::testing::WithParamInterface<SaveCase> {
 protected:
  std::vector<uint8_t> LevelBytes() const { return EncodeMap(level()); }
  void PlaceGun(float y) {
    session().EditorMode = kModeGunPlace;
    ClickViewAt(0, y);
  }
};

TEST_P(SaveSafetyTest, SaveReplacesOnlyWhatItMay) {
  const SaveCase& c = GetParam();
  SmallDisk disk;
  if (c.fullDisk && !disk.mounted()) GTEST_SKIP() << "a full disk needs a tmpfs: run as root";
  const std::string path = disk.folder() / c.name;
  const std::vector<uint8_t> before = c.existsBefore ? OtherLevelBytes() : std::vector<uint8_t>{};
  if (c.existsBefore) {
    WriteBytes(path, before);
    ASSERT_EQ(BytesOf(path), before) << "the name is too long for this file system";
  }
  if (!c.saveAs) {
    prompts.openChoices.push_back(path);
    form->Load1Click();
    ASSERT_TRUE(prompts.errors.empty());
  }
  if (c.existsBefore) ::chmod(path.c_str(), c.mode);
  if (c.fullDisk) disk.Fill();
  std::vector<std::string> namesBefore = disk.folder().Names();

  PlaceGun(1);
  const std::vector<uint8_t> edited = LevelBytes();
  if (c.answer) prompts.replaceAnswers.push_back(*c.answer);
  if (c.saveAs) {
    prompts.saveChoices.push_back(path);
    form->SaveAs1Click();
  } else {
    form->Save1Click();
  }

  EXPECT_EQ(prompts.replaceQuestions.size(), c.answer ? 1u : 0u);
  EXPECT_EQ(prompts.errors.size(), c.saved || c.answer == false ? 0u : 1u);
  EXPECT_EQ(form->HasUnsavedChanges(), !c.saved);
  EXPECT_EQ(LevelBytes(), edited);  // the work is kept either way
  EXPECT_EQ(BytesOf(path), c.saved ? edited : before);
  if (!c.saved) {
    if (c.existsBefore) {
      struct stat info {};
      ::stat(path.c_str(), &info);
      EXPECT_EQ(info.st_mode & 07777, c.mode);
    }
    std::vector<std::string> names = disk.folder().Names();
    std::sort(names.begin(), names.end());
    std::sort(namesBefore.begin(), namesBefore.end());
    EXPECT_EQ(names, namesBefore) << "nothing left behind";
    if (!c.fullDisk) {
      // Kept work goes elsewhere with Save As.
      prompts.saveChoices.push_back(disk.folder() / "elsewhere.map");
      form->SaveAs1Click();
      EXPECT_EQ(BytesOf(disk.folder() / "elsewhere.map"), edited);
      EXPECT_FALSE(form->HasUnsavedChanges());
    }
  } else if (c.existsBefore) {
    // The replaced version is kept beside it, under a name that fits.
    bool kept = false;
    for (const std::string& name : disk.folder().Names())
      kept = kept || (name != c.name && BytesOf(disk.folder() / name) == before);
    EXPECT_TRUE(kept);
    EXPECT_EQ(disk.folder().Names().size(), 2u) << "only the level and its backup";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveSafetyTest, ::testing::ValuesIn(kSaveCases),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace

namespace {

using AutosaveNoteTest = SaveSafetyTest;

// While the recovery copies fail the status bar says so, after one message,
// and the first copy that works takes the note away.
TEST_F(AutosaveNoteTest, TheStatusBarSaysSoWhileAutosaveFails) {
  const std::string recovery = RecoveryStore::DefaultFolder();
  std::filesystem::create_directories(std::filesystem::path(recovery).parent_path());
  WriteBytes(recovery, {'x'});  // a file where the folder should be
  Autosave& autosave = form->LevelAutosave();
  autosave.SetDelay(std::chrono::milliseconds(50));
  autosave.SetRetryWait(std::chrono::milliseconds(200));
  auto* note = form->findChild<QLabel*>(QStringLiteral("autosaveNote"));
  ASSERT_NE(note, nullptr);
  form->show();
  EXPECT_FALSE(note->isVisible());

  PlaceGun(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return note->isVisible(); }, 10000));
  EXPECT_TRUE(note->text().contains(QString::fromStdString(recovery)));
  EXPECT_EQ(prompts.errors.size(), 1u);
  PlaceGun(2);
  QTest::qWait(500);  // retries fail on
  EXPECT_TRUE(note->isVisible());
  EXPECT_EQ(prompts.errors.size(), 1u);

  std::filesystem::remove(recovery);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !note->isVisible(); }, 10000));
  std::vector<std::vector<uint8_t>> copies;
  for (const auto& entry : std::filesystem::directory_iterator(recovery))
    if (entry.path().extension() == ".map") copies.push_back(BytesOf(entry.path()));
  EXPECT_EQ(copies, std::vector<std::vector<uint8_t>>{LevelBytes()});
}

}  // namespace

namespace {

using OpenElsewhereTest = SaveSafetyTest;

// The level is open in another editor (a child process holding its note): File
// > Load asks, naming that process; no leaves this editor's level as it was,
// yes opens it.
TEST_F(OpenElsewhereTest, OpeningALevelOpenElsewhereAsksFirst) {
  TempFolder levels;
  const std::string path = levels / "shared.map";
  WriteBytes(path, OtherLevelBytes());
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t other = ::fork();
  if (other == 0) {
    ::close(done[1]);
    OpenLevelNote note(RecoveryStore::DefaultFolder());
    note.Hold(path);
    char byte = 1;
    (void)::write(ready[1], &byte, 1);
    (void)::read(done[0], &byte, 1);
    ::_exit(0);
  }
  ::close(done[0]);
  char byte;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);

  PlaceGun(1);
  const std::vector<uint8_t> mine = LevelBytes();
  for (const bool answer : {false, true}) {
    SCOPED_TRACE(answer);
    prompts.openElsewhereAnswers.push_back(answer);
    prompts.answers.push_back(UnsavedChoice::Discard);
    prompts.openChoices.push_back(path);
    form->Load1Click();
    EXPECT_EQ(prompts.openElsewhereQuestions.back(), int64_t(other));
    if (answer) {
      EXPECT_EQ(level().GunSystem.Count, 3);  // the other level's
    } else {
      EXPECT_EQ(LevelBytes(), mine);
    }
    EXPECT_EQ(form->LevelPath(), answer ? path : std::string());
  }
  EXPECT_EQ(prompts.openElsewhereQuestions.size(), 2u);
  EXPECT_EQ(levels.Names().size(), 1u) << "nothing beside the level";
  ::close(done[1]);
  ::waitpid(other, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace

namespace {

using ReloadTest = SaveSafetyTest;

// Another program leaves the open level damaged, or with bytes after its map:
// the editor reloads what it can read and keeps no file name, so Ctrl+S asks
// for one instead of writing the readable part over the file.
TEST_F(ReloadTest, AFileLeftDamagedOrWithBytesAfterItKeepsNoFileName) {
  struct Case {
    const char* what;
    bool damaged;  // else five bytes after the map
  };
  for (const Case& c : {Case{"cut short", true}, Case{"bytes after the map", false}}) {
    SCOPED_TRACE(c.what);
    TempFolder levels;
    const std::string path = levels / "level.map";
    WriteBytes(path, OtherLevelBytes());
    prompts = RecordingPrompts{};
    prompts.answers.push_back(UnsavedChoice::Discard);
    prompts.openChoices.push_back(path);
    form->Load1Click();
    ASSERT_TRUE(prompts.errors.empty());

    std::vector<uint8_t> outside = OtherLevelBytes();
    if (c.damaged)
      outside.resize(outside.size() - 3);
    else
      outside.insert(outside.end(), 5, 0);
    QTest::qWait(1100);  // a later modification time than the one opened
    WriteBytes(path, outside);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !prompts.errors.empty() || !prompts.messages.empty(); }, 10000));

    prompts.saveChoices.push_back(std::nullopt);  // the name asked for: none given
    form->Save1Click();
    EXPECT_EQ(prompts.saveDialogs, 1);
    EXPECT_EQ(BytesOf(path), outside);
  }
}

}  // namespace
