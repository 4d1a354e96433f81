// A carried object stays in the level under its own number and follows the
// cursor, keeping its grab offset; whatever interrupts a carry puts it back
// exactly as it was, and only a drop somewhere else is an edit.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <functional>

#include "editor_fixture.h"
#include "mapfile/map_file.h"

namespace {

class CarryTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    AddCatalogueImage("a.png", 10, 10);
    // Three objects of each kind at Y = 1, 2, 3, and a fourth in row 2, so that a
    // move out of that row and back must keep the row's order.
    for (int i = 1; i <= 4; ++i) {
      const float y = i == 4 ? 2.5f : float(i);
      TXObject sprite;
      sprite.X = 0.1f * i, sprite.Y = y, sprite.FileName = "s" + std::to_string(i);
      AddSprite(level().SpriteSystem, sprite);
      TGenerator generator;
      generator.X = 0.1f * i, generator.Y = y, generator.Frequency = i;
      AddGenerator(level().GeneratorSystem, generator);
      TGun gun;
      gun.X = 0.1f * i, gun.Y = y, gun.Version = 20 + i;
      AddGun(level().GunSystem, gun);
    }
  }

  std::vector<uint8_t> Bytes() const { return EncodeMap(level()); }

  TempFolder folder;
};

struct KindCase {
  const char* kind;
  int32_t selectMode;
  ObjectKind objectKind;
  void (TForm1::*deleteButton)();
};

const KindCase kKinds[] = {
    {"sprite", kModeSpriteSelect, ObjectKind::Sprite, &TForm1::XiButton19Click},
    {"generator", kModeGeneratorSelect, ObjectKind::Generator, &TForm1::XiButton8Click},
    {"gun", kModeGunSelect, ObjectKind::Gun, &TForm1::XiButton15Click},
};

// Object `number` of a kind: its place and count.
struct Seen {
  float x = 0, y = 0;
  int32_t count = 0;
};

Seen SeenOf(const Level& level, ObjectKind kind, int32_t number) {
  const auto of = [number](const auto& system) {
    return Seen{system.Items[number - 1].X, system.Items[number - 1].Y, system.Count};
  };
  switch (kind) {
    case ObjectKind::Sprite:
      return of(level.SpriteSystem);
    case ObjectKind::Generator:
      return of(level.GeneratorSystem);
    default:
      return of(level.GunSystem);
  }
}

struct Interruption {
  const char* what;
  void (*run)(TForm1&, RecordingPrompts&, const TempFolder&);
};

const Interruption kInterruptions[] = {
    {"Выбор спрайта", [](TForm1& f, RecordingPrompts&, const TempFolder&) { f.XiButton2Click(); }},
    {"Режим создания генератора",
     [](TForm1& f, RecordingPrompts&, const TempFolder&) { f.XiButton9Click(); }},
    {"Выбор генератора",
     [](TForm1& f, RecordingPrompts&, const TempFolder&) { f.XiButton7Click(); }},
    {"режим создания пушки",
     [](TForm1& f, RecordingPrompts&, const TempFolder&) { f.XiButton13Click(); }},
    {"Выбор пушки", [](TForm1& f, RecordingPrompts&, const TempFolder&) { f.XiButton14Click(); }},
    {"sprite list", [](TForm1& f, RecordingPrompts&, const TempFolder&) { f.ListBox1Click(); }},
    {"Escape", [](TForm1& f, RecordingPrompts&, const TempFolder&) { f.CancelAction(); }},
    {"undo", [](TForm1& f, RecordingPrompts&, const TempFolder&) { f.Undo1Click(); }},
    {"save",
     [](TForm1& f, RecordingPrompts& p, const TempFolder& dir) {
       p.saveChoices.push_back(dir / "saved.map");
       f.Save1Click();
     }},
    {"load, cancelled",
     [](TForm1& f, RecordingPrompts& p, const TempFolder&) {
       p.answers.push_back(UnsavedChoice::Discard);
       f.Load1Click();
     }},
    {"close, cancelled",
     [](TForm1& f, RecordingPrompts& p, const TempFolder&) {
       p.answers.push_back(UnsavedChoice::Cancel);
       f.close();
     }},
};

TEST_F(CarryTest, InterruptedCarryPutsTheObjectBackAsItWas) {
  for (const KindCase& kind : kKinds) {
    for (const Interruption& interruption : kInterruptions) {
      SCOPED_TRACE(std::string(kind.kind) + " carried, then " + interruption.what);
      prompts = RecordingPrompts{};
      SetUp();
      Controls(*form).ListBox1->setCurrentRow(0);
      session().EditorMode = kind.selectMode;
      ClickViewAt(0.2f, 2.0f, 2);  // object 2 picked up ...
      ClickViewAt(0.7f, 9.5f, 0);  // ... dropped at Y 9.5, still number 2 ...
      const std::vector<uint8_t> afterDrop = Bytes();
      const Level dropped = level();
      ClickViewAt(0.7f, 9.5f, 2);  // ... and picked up again there
      ASSERT_TRUE(selecting().Grabbing());
      FrameAt(0.7f, 7.0f);  // carried along in the level
      EXPECT_FLOAT_EQ(SeenOf(level(), kind.objectKind, 2).y, 7.0f);

      interruption.run(*form, prompts, folder);

      EXPECT_FALSE(selecting().Grabbing());
      EXPECT_TRUE(level() == dropped);
      EXPECT_EQ(Bytes(), afterDrop);
      EXPECT_EQ(form->LevelDoc().History().count(), 1);  // the first move only
      const Seen seen = SeenOf(level(), kind.objectKind, 2);
      EXPECT_EQ(seen.count, 4);
      EXPECT_FLOAT_EQ(seen.y, 9.5f);
    }
  }
}

// A drop where the object was picked up, or after carrying it away and back to
// the grab point, changes nothing: same bytes, no step, nothing unsaved.
TEST_F(CarryTest, DropInPlaceChangesNothing) {
  for (const KindCase& kind : kKinds) {
    SCOPED_TRACE(kind.kind);
    SetUp();
    const std::vector<uint8_t> before = Bytes();
    session().EditorMode = kind.selectMode;
    ClickViewAt(0.631f, 2.154f, 2);
    ClickViewAt(0.631f, 2.154f);
    EXPECT_EQ(Bytes(), before);
    ClickViewAt(0.631f, 2.154f, 2);
    FrameAt(0.9f, 6.3f);          // into another row and ...
    ClickViewAt(0.631f, 2.154f);  // ... back to the grab point
    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(form->HasUnsavedChanges());
    EXPECT_EQ(form->LevelDoc().History().count(), 0);
  }
}

// A carried object keeps the offset at which it was grabbed, its number and its
// row order; the move is one step, undone to the exact former lists.
TEST_F(CarryTest, MoveKeepsTheGrabOffsetTheNumberAndTheOrder) {
  for (const KindCase& kind : kKinds) {
    SCOPED_TRACE(kind.kind);
    SetUp();
    const Level before = level();
    session().EditorMode = kind.selectMode;
    ClickViewAt(0.25f, 2.25f, 2);  // object 2 is at (0.2, 2): grabbed 0.05 right, 0.25 up
    const QLabel* target[] = {Controls(*form).SpriteTarget, Controls(*form).GeneratorTarget,
                              Controls(*form).GunTarget};
    EXPECT_EQ(target[int(kind.objectKind)]->text(), QString::fromUtf8("Переносится № 2"));
    ClickViewAt(1.25f, 5.25f);
    EXPECT_EQ(target[int(kind.objectKind)]->text(), QString::fromUtf8("Выбран № 2"));
    const Seen moved = SeenOf(level(), kind.objectKind, 2);
    EXPECT_FLOAT_EQ(moved.x, 1.2f);
    EXPECT_FLOAT_EQ(moved.y, 5.0f);
    EXPECT_EQ(moved.count, 4);
    EXPECT_FLOAT_EQ(SeenOf(level(), kind.objectKind, 4).y, 2.5f);  // nobody renumbered
    EXPECT_EQ(selection().Current(kind.objectKind), 2);
    form->Undo1Click();
    EXPECT_TRUE(level() == before);
    form->Redo1Click();
    EXPECT_FLOAT_EQ(SeenOf(level(), kind.objectKind, 2).y, 5.0f);
  }
}

// Delete while carrying deletes the carried object, not whatever the number box
// named; one undo brings it back where it was picked up, under its number.
TEST_F(CarryTest, DeleteWhileCarryingDeletesTheCarriedObject) {
  for (const KindCase& kind : kKinds) {
    SCOPED_TRACE(kind.kind);
    SetUp();
    const Level before = level();
    session().EditorMode = kind.selectMode;
    ClickViewAt(0.2f, 2.0f, 2);
    FrameAt(0.5f, 8.0f);
    (form.get()->*kind.deleteButton)();
    EXPECT_FALSE(selecting().Grabbing());
    EXPECT_TRUE(prompts.messages.empty());
    const Seen left = SeenOf(level(), kind.objectKind, 2);
    EXPECT_EQ(left.count, 3);
    EXPECT_FLOAT_EQ(left.y, 2.5f);  // the last took the freed number
    form->Undo1Click();
    EXPECT_TRUE(level() == before);
  }
}

// After any action the tab shows the object its next edit changes, and an edit of
// one control changes that one field of that object only.
TEST_F(CarryTest, TheTabShowsTheObjectItsNextEditChanges) {
  struct Action {
    const char* name;
    std::function<void(const KindCase&)> run;
  };
  const Action actions[] = {
      {"delete",
       [this](const KindCase& k) {
         selection().Current(k.objectKind) = 2;
         (form.get()->*k.deleteButton)();
       }},
      {"pick-up", [this](const KindCase&) { ClickViewAt(0.2f, 2.0f, 2); }},
      {"drop",
       [this](const KindCase&) {
         ClickViewAt(0.2f, 2.0f, 2);
         ClickViewAt(0.6f, 7.0f);
       }},
      {"put-back",
       [this](const KindCase&) {
         ClickViewAt(0.2f, 2.0f, 2);
         FrameAt(0.6f, 7.0f);
         form->CancelAction();
       }},
      {"step",
       [this](const KindCase& k) {
         selection().Current(k.objectKind) = 2;
         k.objectKind == ObjectKind::Sprite      ? form->XiButton17Click()
         : k.objectKind == ObjectKind::Generator ? form->XiButton5Click()
                                                 : form->XiButton10Click();
       }},
  };
  for (const KindCase& kind : kKinds) {
    for (const Action& action : actions) {
      SCOPED_TRACE(std::string(kind.kind) + " after " + action.name);
      SetUp();
      session().EditorMode = kind.selectMode;
      action.run(kind);
      const QLineEdit* numberBox[] = {Controls(*form).Edit4, Controls(*form).Edit1,
                                      Controls(*form).Edit5};
      const int32_t shown = numberBox[int(kind.objectKind)]->text().toInt();
      ASSERT_EQ(shown, selection().Current(kind.objectKind));
      const Level before = level();
      switch (kind.objectKind) {
        case ObjectKind::Sprite: {
          Controls(*form).TrackBar3->setValue(77);
          TXObject expected = before.SpriteSystem.Items[shown - 1];
          expected.Spin = 77;
          EXPECT_TRUE(level().SpriteSystem.Items[shown - 1] == expected);
          break;
        }
        case ObjectKind::Generator: {
          Commit(Controls(*form).Edit3, "55");
          TGenerator expected = before.GeneratorSystem.Items[shown - 1];
          expected.Quantity = 55;
          EXPECT_TRUE(level().GeneratorSystem.Items[shown - 1] == expected);
          break;
        }
        case ObjectKind::Gun: {
          Commit(Controls(*form).Edit6, "9");
          if (selecting().Grabbing())
            ClickViewAt(0.2f, 2.0f);  // a carried gun takes it on its drop
          int32_t edited = 0;
          for (int32_t i = 0; i < level().GunSystem.Count; ++i)
            if (level().GunSystem.Items[i].Version == 9) edited = i + 1;
          ASSERT_NE(edited, 0);
          EXPECT_FLOAT_EQ(level().GunSystem.Items[edited - 1].Y,
                          before.GunSystem.Items[shown - 1].Y);
          break;
        }
      }
      // Every other object of the kind is as it was.
      const int32_t count = SeenOf(level(), kind.objectKind, 1).count;
      for (int32_t n = 1; n <= count; ++n) {
        if (n == shown || kind.objectKind == ObjectKind::Gun) continue;
        const Seen now = SeenOf(level(), kind.objectKind, n);
        const Seen was = SeenOf(before, kind.objectKind, n);
        EXPECT_FLOAT_EQ(now.y, was.y) << "object " << n;
      }
    }
  }
}

TEST_F(CarryTest, SaveWhileCarryingWritesTheCarriedObjectWhereItWas) {
  session().EditorMode = kModeGunSelect;
  ClickViewAt(0, 0, 1);
  FrameAt(0.4f, 6.0f);
  const std::string path = folder / "carry.map";
  prompts.saveChoices.push_back(path);
  form->Save1Click();
  MapContents contents;
  ASSERT_TRUE(ReadMapFile(path, contents).ok());
  ASSERT_EQ(contents.guns.size(), 4u);
  EXPECT_EQ(contents.guns[0].Version, 21);
  EXPECT_FLOAT_EQ(contents.guns[0].Y, 1.0f);
}

TEST_F(CarryTest, NextClickInAnotherSelectionModePicksUpInsteadOfDroppingAPhantom) {
  session().EditorMode = kModeSpriteSelect;
  ClickViewAt(0, 0, 1);
  form->XiButton7Click();
  ClickViewAt(0, 5, 2);
  EXPECT_EQ(level().SpriteSystem.Count, 4);
  EXPECT_FLOAT_EQ(level().SpriteSystem.Items[0].Y, 1.0f);
  EXPECT_EQ(level().GeneratorSystem.Count, 4);
  ASSERT_TRUE(selecting().Carrying(ObjectKind::Generator));
  EXPECT_EQ(selecting().Carried()->Number, 2);
}

// The view outlines the selection of the kind in hand: the carried objects', else
// the selection mode's, else the tab on show's.
TEST_F(CarryTest, TheOutlineShowsTheKindInHand) {
  Controls(*form).PageControl1->setCurrentIndex(0);  // the sprite tab
  selection().Choose(ObjectKind::Sprite, {3});
  selection().Choose(ObjectKind::Gun, {4});
  EXPECT_EQ(form->ViewOutline().kind, ObjectKind::Sprite);
  EXPECT_EQ(form->ViewOutline().number, 3);
  session().EditorMode = kModeGunSelect;
  EXPECT_EQ(form->ViewOutline().kind, ObjectKind::Gun);
  EXPECT_EQ(form->ViewOutline().number, 4);
  ClickViewAt(0, 0, 2);
  ASSERT_TRUE(selecting().Carrying(ObjectKind::Gun));
  session().EditorMode = kModeNone;  // as no button can while carrying: the carry rules
  EXPECT_EQ(form->ViewOutline().kind, ObjectKind::Gun);
  EXPECT_EQ(form->ViewOutline().number, 2);
}

// The gun tab shows the carried gun, so a move keeps its version, whatever the
// other guns have; a version typed while carrying is the dropped gun's, as part of
// the move's one step; a typed version that is no valid one keeps the gun carried.
TEST_F(CarryTest, AMovedGunKeepsItsVersionUnlessAnotherIsTyped) {
  struct Case {
    const char* name;
    int32_t version;    // the carried gun's own
    const char* typed;  // nullptr: nothing typed
    bool drops;
    int32_t dropped;
  };
  const Case cases[] = {
      {"version 3 among others", 3, nullptr, true, 3},
      {"version -1", -1, nullptr, true, -1},
      {"typed 5", 3, "5", true, 5},
      {"typed 1: the standard look", 3, "1", true, 1},
      {"typed v2", 3, "v2", false, 3},
      {"typed -4", 3, "-4", false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    level().GunSystem.Items[1].Version = c.version;
    form->XiButton14Click();
    ClickViewAt(0.2f, 2.0f, 2);
    EXPECT_EQ(Controls(*form).Edit6->text(), QString::number(c.version));
    if (c.typed) Commit(Controls(*form).Edit6, c.typed);
    EXPECT_EQ(level().GunSystem.Items[1].Version, c.version);  // not before the drop
    ClickViewAt(0.2f, 8.0f);
    EXPECT_EQ(selecting().Grabbing(), !c.drops);
    const TGun& gun = level().GunSystem.Items[1];
    EXPECT_EQ(gun.Version, c.dropped);
    if (!c.drops) {
      EXPECT_TRUE(form->statusBar()->currentMessage().contains(QString::fromUtf8("Версия пушки")))
          << form->statusBar()->currentMessage().toStdString();
      continue;
    }
    EXPECT_FLOAT_EQ(gun.Y, 8.0f);
    if (c.dropped == kStandardGunVersion) {
      EXPECT_EQ(gun.Width, kStandardGunWidth);
    }
    EXPECT_EQ(form->LevelDoc().History().count(), 1);
    EXPECT_EQ(Controls(*form).Undo1->text(), "Undo Move gun");
    form->Undo1Click();
    EXPECT_EQ(level().GunSystem.Items[1].Version, c.version);
    EXPECT_FLOAT_EQ(level().GunSystem.Items[1].Y, 2.0f);
  }
}

}  // namespace
