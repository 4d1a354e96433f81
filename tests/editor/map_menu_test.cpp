// File menu Save and Load, and the unsaved-changes question on load and close.
#include <sys/resource.h>
#include <unistd.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

#include "editor_fixture.h"
#include "mapfile/map_file.h"

namespace {

class MapMenuTest : public EditorTest {
 protected:
  std::string PathOf(const std::string& name) const { return folder / name; }
  // One object of each kind, placed through the window so the level is changed.
  void PlaceOneOfEach() {
    AddCatalogueImage("rock.png", 32, 64);
    ChooseSprite(0);
    ClickViewAt(0.25f, 1.5f);
    form->XiButton9Click();
    ClickViewAt(-0.5f, 2.5f);
    form->XiButton13Click();
    ClickViewAt(0.75f, 3.5f);
  }
  std::vector<uint8_t> LevelBytes() const { return EncodeMap(level()); }
  void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
    QFile file(QString::fromStdString(PathOf(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
  }
  bool Exists(const std::string& name) const {
    return QFile::exists(QString::fromStdString(PathOf(name)));
  }

  // Each test has a fixture of its own and so its own folder, but the cases looped over inside one
  // test share it.
  TempFolder folder;
};

TEST_F(MapMenuTest, SaveAppendsTheExtensionOnlyWhenTheNameLacksIt) {
  struct Case {
    const char *chosen, *written;
  };
  for (const Case& c : {Case{"level", "level.map"}, Case{"level.MAP", "level.MAP.map"},
                        Case{"level.map.old", "level.map.old.map"},
                        Case{"test.mapping", "test.mapping.map"}, Case{"ok.map", "ok.map"}}) {
    SCOPED_TRACE(c.chosen);
    prompts.saveChoices.push_back(PathOf(c.chosen));
    form->SaveAs1Click();
    EXPECT_TRUE(Exists(c.written));
    EXPECT_EQ(QFile(QString::fromStdString(PathOf(c.written))).size(), 12);  // three zero counts
  }
  EXPECT_FALSE(Exists("level.MAP"));
  EXPECT_FALSE(Exists("test.mapping"));
  EXPECT_TRUE(prompts.errors.empty());
}

// A file that cannot be opened gives an empty vector. That never equals an encoded level, which
// has at least the 12 bytes of its counts, so a missing file still fails the comparisons.
std::vector<uint8_t> FileBytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return {bytes.begin(), bytes.end()};
}

// Once the level has a file, Save writes to it without asking; Save As asks and
// the level then belongs to the new file.
TEST_F(MapMenuTest, SaveWritesToTheLevelsFileOnceItHasOne) {
  PlaceOneOfEach();
  prompts.saveChoices.push_back(PathOf("first"));
  form->Save1Click();
  EXPECT_EQ(prompts.saveDialogs, 1);
  EXPECT_TRUE(
      form->statusBar()->currentMessage().startsWith(QString::fromUtf8("Уровень сохранён")));
  EXPECT_TRUE(form->statusBar()->currentMessage().contains(QStringLiteral("first.map")));

  ClickViewAt(0.5f, 4.5f);
  form->Save1Click();
  EXPECT_EQ(prompts.saveDialogs, 1);
  EXPECT_EQ(FileBytes(PathOf("first.map")), LevelBytes());
  EXPECT_FALSE(form->HasUnsavedChanges());

  // Taken before the next click, while the level still equals first.map; later it proves that
  // saving to second.map left the first file alone.
  const std::vector<uint8_t> firstBytes = LevelBytes();
  prompts.saveChoices.push_back(PathOf("second"));
  ClickViewAt(0.5f, 5.5f);
  form->SaveAs1Click();
  EXPECT_EQ(prompts.saveDialogs, 2);
  // Makes the level differ from what Save As just wrote, so the Save below has something new to
  // put into second.map.
  form->XiButton15Click();  // delete the selected gun
  form->Save1Click();
  EXPECT_EQ(prompts.saveDialogs, 2);
  EXPECT_EQ(FileBytes(PathOf("second.map")), LevelBytes());
  EXPECT_EQ(FileBytes(PathOf("first.map")), firstBytes);

  // A loaded level is saved back into its file, also when the question saves it.
  prompts.openChoices.push_back(PathOf("first.map"));
  // Nothing is unsaved here, so no answer is queued. Loading selects the last gun, which the next
  // click deletes to make a change.
  form->Load1Click();
  form->XiButton15Click();
  prompts.answers.push_back(UnsavedChoice::Save);
  prompts.openChoices.push_back(PathOf("second.map"));
  form->Load1Click();
  EXPECT_EQ(prompts.saveDialogs, 2);
  // The question's Save wrote the level with one gun fewer into first.map before second.map
  // replaced it in memory.
  EXPECT_LT(FileBytes(PathOf("first.map")).size(), firstBytes.size());
  EXPECT_TRUE(prompts.errors.empty());
}

// A cancelled or failed save leaves the level's file as it was.
TEST_F(MapMenuTest, CancelledSaveAsKeepsTheLevelsFile) {
  PlaceOneOfEach();
  prompts.saveChoices.push_back(PathOf("kept"));
  form->Save1Click();
  form->SaveAs1Click();  // cancelled
  prompts.saveChoices.push_back(PathOf("no such folder/level.map"));
  form->SaveAs1Click();  // fails
  EXPECT_EQ(prompts.errors.size(), 1u);
  ClickViewAt(0.5f, 4.5f);
  form->Save1Click();
  // Three dialogs: the first Save, the cancelled Save As and the failed one. The last Save adds
  // none, since the level still belongs to kept.map.
  EXPECT_EQ(prompts.saveDialogs, 3);
  EXPECT_EQ(FileBytes(PathOf("kept.map")), LevelBytes());
}

TEST_F(MapMenuTest, CancelledSaveWritesNothingAndKeepsTheChangesUnsaved) {
  PlaceOneOfEach();
  form->Save1Click();
  EXPECT_EQ(prompts.saveDialogs, 1);
  EXPECT_TRUE(form->HasUnsavedChanges());
}

TEST_F(MapMenuTest, FailedSaveShowsTheErrorAndKeepsTheChangesUnsaved) {
  PlaceOneOfEach();
  prompts.saveChoices.push_back(PathOf("no such folder/level.map"));
  form->Save1Click();
  EXPECT_EQ(prompts.errors.size(), 1u);
  EXPECT_TRUE(form->HasUnsavedChanges());
}

TEST_F(MapMenuTest, SaveThenLoadGivesBackTheLevelAndSelectsTheLastObjects) {
  PlaceOneOfEach();
  ClickViewAt(0.5f, 4.5f);  // a second gun
  prompts.saveChoices.push_back(PathOf("round"));
  form->Save1Click();
  EXPECT_FALSE(form->HasUnsavedChanges());
  const std::vector<uint8_t> saved = LevelBytes();

  selection().Current(ObjectKind::Sprite) = selection().Current(ObjectKind::Generator) =
      selection().Current(ObjectKind::Gun) = 0;
  form->XiButton15Click();  // delete nothing: message only
  selection().Current(ObjectKind::Gun) = 1;
  form->XiButton15Click();  // a change after saving
  prompts.answers.push_back(UnsavedChoice::Discard);
  prompts.openChoices.push_back(PathOf("round.map"));
  form->Load1Click();

  EXPECT_EQ(prompts.questionsAsked, 1);
  EXPECT_EQ(LevelBytes(), saved);
  EXPECT_EQ(level().SpriteSystem.Items[0].CatalogueIndex, 0);  // found again by file name
  EXPECT_EQ(selection().Current(ObjectKind::Sprite), 1);
  EXPECT_EQ(selection().Current(ObjectKind::Generator), 1);
  EXPECT_EQ(selection().Current(ObjectKind::Gun), 2);
  EXPECT_EQ(Controls(*form).Edit5->text(), "2");
  EXPECT_EQ(Controls(*form).Label12->text(), "4.5");
  EXPECT_FALSE(form->HasUnsavedChanges());
  EXPECT_TRUE(prompts.errors.empty());
}

// Discard alone does not empty the level; it is replaced only once a file has been chosen and
// read.
TEST_F(MapMenuTest, CancelledLoadKeepsTheLevel) {
  PlaceOneOfEach();
  const std::vector<uint8_t> before = LevelBytes();
  prompts.answers.push_back(UnsavedChoice::Discard);
  form->Load1Click();
  EXPECT_EQ(prompts.openDialogs, 1);
  EXPECT_EQ(LevelBytes(), before);
}

TEST_F(MapMenuTest, FileThatCannotBeReadAsAMapKeepsTheLevel) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;  // empty: no file at all
  };
  const Case cases[] = {{"missing", {}}, {"too short for three counts", {0, 0, 0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshLevelAndSession();
    TGun gun;
    gun.Version = 7;
    AddGun(level().GunSystem, gun);
    selection().Current(ObjectKind::Gun) = 1;
    prompts.errors.clear();
    if (!c.bytes.empty()) WriteFile("bad.map", c.bytes);
    prompts.openChoices.push_back(PathOf(c.bytes.empty() ? "missing.map" : "bad.map"));
    form->Load1Click();
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_EQ(level().GunSystem.Count, 1);
    EXPECT_EQ(level().GunSystem.Items[0].Version, 7);
    EXPECT_EQ(selection().Current(ObjectKind::Gun), 1);
  }
}

// Two windows in one process: each asks, and reports a failure to, the prompts
// it was made with, never the other's.
TEST_F(MapMenuTest, EachWindowAsksAndReportsThroughItsOwnPrompts) {
  RecordingPrompts otherPrompts;
  TForm1 other(otherPrompts);
  otherPrompts.openChoices.push_back(PathOf("missing.map"));
  other.Load1Click();
  EXPECT_EQ(otherPrompts.openDialogs, 1);
  EXPECT_EQ(otherPrompts.errors.size(), 1u);
  EXPECT_EQ(prompts.openDialogs, 0);
  EXPECT_TRUE(prompts.errors.empty());

  prompts.openChoices.push_back(PathOf("missing.map"));
  form->Load1Click();
  EXPECT_EQ(prompts.errors.size(), 1u);
  EXPECT_EQ(otherPrompts.errors.size(), 1u) << "the first window's failure stays its own";
}

TEST_F(MapMenuTest, DamagedMapLoadsItsCompleteRecordsAndSaysSo) {
  MapContents contents;
  for (int32_t version : {2, 3}) {
    TGun gun;
    gun.Version = version;
    contents.guns.push_back(gun);
  }
  std::vector<uint8_t> bytes = EncodeMap(contents);
  bytes.resize(bytes.size() - 5);  // the second gun is cut short
  WriteFile("cut.map", bytes);
  AddGun(level().GunSystem, TGun{});
  AddGun(level().GunSystem, TGun{});
  AddGun(level().GunSystem, TGun{});
  prompts.openChoices.push_back(PathOf("cut.map"));
  form->Load1Click();
  ASSERT_EQ(level().GunSystem.Count, 1);
  EXPECT_EQ(level().GunSystem.Items[0].Version, 2);
  EXPECT_EQ(selection().Current(ObjectKind::Gun), 1);
  EXPECT_EQ(prompts.errors.size(), 1u);
  // Saving does not overwrite the damaged file without asking.
  form->Save1Click();
  EXPECT_EQ(prompts.saveDialogs, 1);
  EXPECT_EQ(FileBytes(PathOf("cut.map")), bytes);
}

// Bytes after a map: a few are noted and the level loads; a file far longer
// than its map (here 2 GB of zeros, sparse) is refused at once, the level kept,
// without reading the zeros into memory.
TEST_F(MapMenuTest, BytesAfterTheMapAreNotedOrTheFileRefused) {
  MapContents contents;
  contents.guns.push_back(TGun{});
  contents.guns.back().Version = 2;
  std::vector<uint8_t> bytes = EncodeMap(contents);
  for (char c : std::string("tail!")) bytes.push_back(static_cast<uint8_t>(c));
  WriteFile("tail.map", bytes);
  prompts.openChoices.push_back(PathOf("tail.map"));
  form->Load1Click();
  ASSERT_EQ(level().GunSystem.Count, 1);
  EXPECT_EQ(level().GunSystem.Items[0].Version, 2);
  EXPECT_TRUE(prompts.errors.empty());
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_NE(prompts.messages[0].find("ещё 5 байт"), std::string::npos) << prompts.messages[0];
  // A plain save would drop the bytes it did not read: it asks for a name.
  form->Save1Click();
  EXPECT_EQ(prompts.saveDialogs, 1);
  EXPECT_EQ(FileBytes(PathOf("tail.map")), bytes);

  const std::string zeros = PathOf("zeros.map");
  WriteFile("zeros.map", {});
  ASSERT_EQ(::truncate(zeros.c_str(), off_t(2) << 30), 0);
  struct rusage before {};
  ::getrusage(RUSAGE_SELF, &before);
  prompts.openChoices.push_back(zeros);
  form->Load1Click();
  struct rusage after {};
  ::getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 << 10);  // KiB: far below the file's 2 GB
  ASSERT_EQ(prompts.errors.size(), 1u);
  EXPECT_NE(prompts.errors[0].find("не является картой"), std::string::npos) << prompts.errors[0];
  EXPECT_EQ(level().GunSystem.Count, 1);
}

// One row serves both the load and the close test, as both ask the same question before the level
// is lost.
struct QuestionCase {
  const char* what;
  bool changed;
  std::optional<UnsavedChoice> answer;  // nullopt: no question expected
  bool saveChosen;                      // the save dialog gets a name
  bool goesOn;                          // the load or close goes ahead
};

// In the last row the designer wants to save but names no file; going on would lose the changes,
// so the load or close must stop as for Cancel.
const QuestionCase kQuestionCases[] = {
    {"unchanged level", false, std::nullopt, false, true},
    {"cancel", true, UnsavedChoice::Cancel, false, false},
    {"discard", true, UnsavedChoice::Discard, false, true},
    {"save", true, UnsavedChoice::Save, true, true},
    {"save, dialog cancelled", true, UnsavedChoice::Save, false, false},
};

TEST_F(MapMenuTest, LoadAsksAboutUnsavedChanges) {
  WriteFile("empty.map", std::vector<uint8_t>(12, 0));
  for (const QuestionCase& c : kQuestionCases) {
    SCOPED_TRACE(c.what);
    FreshLevelAndSession();
    form = std::make_unique<TForm1>(prompts);
    prompts = RecordingPrompts{};
    AddGun(level().GunSystem, TGun{});
    if (c.changed) {
      selection().Current(ObjectKind::Gun) = 1;
      Commit(Controls(*form).Edit6, "4");
    }
    if (c.answer) prompts.answers.push_back(*c.answer);
    if (c.saveChosen) prompts.saveChoices.push_back(PathOf("kept"));
    prompts.openChoices.push_back(PathOf("empty.map"));
    form->Load1Click();
    EXPECT_EQ(prompts.questionsAsked, c.answer ? 1 : 0);
    EXPECT_EQ(level().GunSystem.Count, c.goesOn ? 0 : 1);
    if (c.saveChosen) {
      EXPECT_EQ(QFile(QString::fromStdString(PathOf("kept.map"))).size(), 12 + 32);
    }
  }
}

TEST_F(MapMenuTest, ClosingAsksAboutUnsavedChanges) {
  for (const QuestionCase& c : kQuestionCases) {
    SCOPED_TRACE(c.what);
    FreshLevelAndSession();
    form = std::make_unique<TForm1>(prompts);
    prompts = RecordingPrompts{};
    int destroying = 0;
    QObject::connect(form.get(), &TForm1::formDestroying, [&] { ++destroying; });
    form->show();
    if (c.changed) {
      session().EditorMode = kModeGunPlace;
      ClickViewAt(0, 1);
    }
    if (c.answer) prompts.answers.push_back(*c.answer);
    if (c.saveChosen) prompts.saveChoices.push_back(PathOf("closing"));
    EXPECT_EQ(form->close(), c.goesOn);
    EXPECT_EQ(form->isVisible(), !c.goesOn);
    EXPECT_EQ(prompts.questionsAsked, c.answer ? 1 : 0);
    EXPECT_EQ(destroying, c.goesOn ? 1 : 0);
    if (c.saveChosen) {
      EXPECT_TRUE(Exists("closing.map"));
    }
  }
}

}  // namespace

namespace {

// A held Escape closes again while the question is open: still one question.
TEST_F(MapMenuTest, CloseDuringTheQuestionAsksOnlyOnce) {
  form->show();
  session().EditorMode = kModeGunPlace;
  ClickViewAt(0, 1);
  // Runs while the question is open, so this close is nested in the outer one. Only one answer is
  // queued, and it settles the outer close.
  prompts.whileAsking = [&] { form->close(); };
  prompts.answers.push_back(UnsavedChoice::Discard);
  EXPECT_TRUE(form->close());
  EXPECT_EQ(prompts.questionsAsked, 1);
}

}  // namespace
