// A carried object is never lost: whatever interrupts a carry puts it back
// where it was picked up, as the newest object of its kind.
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include "editor_fixture.h"
#include "mapfile/map_file.h"

namespace {

class CarryTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    AddCatalogueImage("a.png", 1, 10, 10);
    // Three objects of each kind at Y = 1, 2, 3.
    for (int i = 1; i <= 3; ++i) {
      TXObject sprite;
      sprite.Y = float(i), sprite.FileName = "s" + std::to_string(i);
      AddSprite(level().SpriteSystem, sprite);
      TGenerator generator;
      generator.Y = float(i), generator.Frequency = i;
      AddGenerator(level().GeneratorSystem, generator);
      TGun gun;
      gun.Y = float(i), gun.Version = 20 + i;
      AddGun(level().GunSystem, gun);
    }
  }

  QTemporaryDir folder;
};

struct CarriedCase {
  const char* kind;
  int32_t selectMode;
};

const CarriedCase kCarried[] = {
    {"sprite", kModeSpriteSelect},
    {"generator", kModeGeneratorSelect},
    {"gun", kModeGunSelect},
};

// Y of the newest object of the kind a selection mode works on, and its count.
template <class System>
std::pair<float, int32_t> NewestOf(const System& system) {
  return {system.Items[system.Count - 1].Y, system.Count};
}

std::pair<float, int32_t> Newest(const Level& level, int32_t selectMode) {
  switch (selectMode) {
    case kModeSpriteSelect:
      return NewestOf(level.SpriteSystem);
    case kModeGeneratorSelect:
      return NewestOf(level.GeneratorSystem);
    default:
      return NewestOf(level.GunSystem);
  }
}

struct Interruption {
  const char* what;
  void (*run)(TForm1&, RecordingPrompts&, const QTemporaryDir&);
};

const Interruption kInterruptions[] = {
    {"Выбор спрайта",
     [](TForm1& f, RecordingPrompts&, const QTemporaryDir&) { f.XiButton2Click(); }},
    {"Режим создания генератора",
     [](TForm1& f, RecordingPrompts&, const QTemporaryDir&) { f.XiButton9Click(); }},
    {"Выбор генератора",
     [](TForm1& f, RecordingPrompts&, const QTemporaryDir&) { f.XiButton7Click(); }},
    {"режим создания пушки",
     [](TForm1& f, RecordingPrompts&, const QTemporaryDir&) { f.XiButton13Click(); }},
    {"Выбор пушки",
     [](TForm1& f, RecordingPrompts&, const QTemporaryDir&) { f.XiButton14Click(); }},
    {"sprite list", [](TForm1& f, RecordingPrompts&, const QTemporaryDir&) { f.ListBox1Click(); }},
    {"version edit",
     [](TForm1& f, RecordingPrompts&, const QTemporaryDir&) {
       f.Session().SelectedGun = 1;
       Controls(f).Edit6->setText("5");
     }},
    {"save",
     [](TForm1& f, RecordingPrompts& p, const QTemporaryDir& dir) {
       p.saveChoices.push_back(QFile::encodeName(dir.filePath("saved.map")).toStdString());
       f.Save1Click();
     }},
    {"load, cancelled",
     [](TForm1& f, RecordingPrompts& p, const QTemporaryDir&) {
       p.answers.push_back(UnsavedChoice::Discard);
       f.Load1Click();
     }},
    {"close, cancelled",
     [](TForm1& f, RecordingPrompts& p, const QTemporaryDir&) {
       p.answers.push_back(UnsavedChoice::Cancel);
       f.close();
     }},
};

TEST_F(CarryTest, InterruptedCarryPutsTheObjectBackWhereItWasPickedUp) {
  for (const CarriedCase& carried : kCarried) {
    for (const Interruption& interruption : kInterruptions) {
      SCOPED_TRACE(std::string(carried.kind) + " carried, then " + interruption.what);
      prompts = RecordingPrompts{};
      SetUp();
      Controls(*form).ListBox1->setCurrentRow(0);
      session().EditorMode = carried.selectMode;
      ClickViewAt(0, 0, 2);        // object 2 picked up ...
      ClickViewAt(0.5f, 9.5f, 0);  // ... dropped at Y 9.5 as number 3 ...
      ClickViewAt(0, 0, 3);        // ... and picked up again there
      ASSERT_TRUE(session().Grabbing());
      FrameAt(0.7f, 7.0f);  // the carried object follows the cursor

      interruption.run(*form, prompts, folder);

      EXPECT_FALSE(session().Grabbing());
      const auto [y, count] = Newest(level(), carried.selectMode);
      EXPECT_EQ(count, 3);
      if (std::string(interruption.what) != "version edit" ||
          carried.selectMode != kModeGunSelect) {
        EXPECT_FLOAT_EQ(y, 9.5f);
      }
    }
  }
}

TEST_F(CarryTest, SaveWhileCarryingWritesTheCarriedObject) {
  session().EditorMode = kModeGunSelect;
  ClickViewAt(0, 0, 1);
  const std::string path = QFile::encodeName(folder.filePath("carry.map")).toStdString();
  prompts.saveChoices.push_back(path);
  form->Save1Click();
  MapContents contents;
  ASSERT_TRUE(ReadMapFile(path, contents).ok());
  EXPECT_EQ(contents.guns.size(), 3u);
  EXPECT_EQ(contents.guns.back().Version, 21);
}

// No stale template is dropped as a copy after a switch of mode.
TEST_F(CarryTest, NextClickInAnotherSelectionModePicksUpInsteadOfDroppingAPhantom) {
  session().EditorMode = kModeSpriteSelect;
  ClickViewAt(0, 0, 1);
  form->XiButton7Click();
  ClickViewAt(0, 5, 2);
  EXPECT_EQ(level().SpriteSystem.Count, 3);
  EXPECT_EQ(level().GeneratorSystem.Count, 2);  // generator 2 is now carried
  EXPECT_TRUE(session().Grabbing());
}

TEST_F(CarryTest, VersionEditWhileCarryingEditsTheShownGunAndKeepsTheCarriedOne) {
  form->XiButton14Click();
  ClickViewAt(0, 0, 1);  // gun 1 carried; gun 2 (the last) is selected and shown
  EXPECT_EQ(Controls(*form).Edit6->text(), "22");
  Controls(*form).Edit6->setText("4");
  EXPECT_FALSE(session().Grabbing());
  ASSERT_EQ(level().GunSystem.Count, 3);
  EXPECT_EQ(level().GunSystem.Items[2].Version, 4);
  EXPECT_EQ(session().SelectedGun, 3);
  int32_t versions = 0;
  for (int i = 0; i < 3; ++i) versions += level().GunSystem.Items[i].Version;
  EXPECT_EQ(versions, 21 + 23 + 4);
}

}  // namespace
