// The view's gestures beyond a click: a drag carries an object to where it is let
// go, the Delete key, the arrow keys' nudges, the right-click menu, and a number
// typed into a tab's number box.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <functional>

#include "editor/number_field.h"
#include "editor_fixture.h"

namespace {

class GestureTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Three objects of each kind at Y = 1, 2, 3.
    for (int i = 1; i <= 3; ++i) {
      TXObject sprite;
      sprite.X = 0.1f * i, sprite.Y = float(i), sprite.FileName = "s";
      AddSprite(level().SpriteSystem, sprite);
      AddGenerator(level().GeneratorSystem, TGenerator{.X = 0.1f * i, .Y = float(i)});
      AddGun(level().GunSystem, TGun{.X = 0.1f * i, .Y = float(i), .Version = 2});
    }
  }
  // The pointer goes down at (x, y) over object `picked`, moves to (toX, toY) and
  // goes up there; dragged when it moved beyond a click's slop.
  void PressAndRelease(float x, float y, int32_t picked, float toX, float toY, bool dragged,
                       bool inside = true) {
    FrameAt(x, y, picked);
    form->PressOnView();
    FrameAt(toX, toY);
    form->ReleaseOnView(dragged, inside);
  }
  TPoint3f PlaceOf(ObjectKind kind, int32_t number) {
    const auto at = [number](const auto& system) {
      const auto& item = system.Items[number - 1];
      return TPoint3f{item.X, item.Y, item.Z};
    };
    if (kind == ObjectKind::Sprite) return at(level().SpriteSystem);
    if (kind == ObjectKind::Generator) return at(level().GeneratorSystem);
    return at(level().GunSystem);
  }
};

struct KindCase {
  const char* name;
  ObjectKind kind;
  void (TForm1::*selectMode)();
};

const KindCase kKinds[] = {
    {"sprite", ObjectKind::Sprite, &TForm1::XiButton2Click},
    {"generator", ObjectKind::Generator, &TForm1::XiButton7Click},
    {"gun", ObjectKind::Gun, &TForm1::XiButton14Click},
};

// A press on an object and a drag carry it to the release, keeping the grab
// offset, as one step; a press and release within the slop is the click that
// picks it up, and the next click drops it.
TEST_F(GestureTest, DragMovesTheObjectAndAClickStillCarriesIt) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.name);
    SetUp();
    (form.get()->*k.selectMode)();
    PressAndRelease(0.25f, 2.0f, 2, 0.75f, 6.0f, true);
    EXPECT_FALSE(selecting().Grabbing());
    EXPECT_FLOAT_EQ(PlaceOf(k.kind, 2).x, 0.7f);
    EXPECT_FLOAT_EQ(PlaceOf(k.kind, 2).y, 6.0f);
    EXPECT_EQ(form->LevelDoc().History().count(), 1);

    PressAndRelease(0.3f, 3.0f, 3, 0.3f, 3.0f, false);  // a click: picked up ...
    EXPECT_TRUE(selecting().Carrying(k.kind));
    PressAndRelease(0.5f, 8.0f, 0, 0.5f, 8.0f, false);  // ... and dropped by the next
    EXPECT_FALSE(selecting().Grabbing());
    EXPECT_FLOAT_EQ(PlaceOf(k.kind, 3).y, 8.0f);
    EXPECT_EQ(form->LevelDoc().History().count(), 2);

    PressAndRelease(0.9f, 9.5f, 0, 0.2f, 1.0f, true);  // a drag over empty space
    EXPECT_FALSE(selecting().Grabbing());
    EXPECT_EQ(form->LevelDoc().History().count(), 2);
  }
}

// Escape while the button is down puts the objects back; the release then drops
// nothing.
TEST_F(GestureTest, EscapeDuringADragPutsBackAndTheReleaseDropsNothing) {
  form->XiButton14Click();
  FrameAt(0.2f, 2.0f, 2);
  form->PressOnView();
  FrameAt(0.6f, 7.0f);
  EXPECT_TRUE(form->CancelAction());
  form->ReleaseOnView(true, true);
  EXPECT_FALSE(selecting().Grabbing());
  EXPECT_FLOAT_EQ(PlaceOf(ObjectKind::Gun, 2).y, 2.0f);
  EXPECT_EQ(form->LevelDoc().History().count(), 0);
}

// Escape during a rubber band drops the band, and the release selects nothing and
// picks nothing up.
TEST_F(GestureTest, EscapeDuringARubberBandDropsIt) {
  form->XiButton7Click();
  FrameAt(0.15f, 1.5f, 0);
  form->PressOnView();
  FrameAt(0.35f, 3.5f, 3);
  ASSERT_TRUE(selecting().Band().shown);
  EXPECT_TRUE(form->CancelAction());
  EXPECT_FALSE(selecting().Band().shown);
  form->ReleaseOnView(true, true);
  EXPECT_FALSE(selecting().Grabbing());
  EXPECT_TRUE(selection().Chosen(ObjectKind::Generator).empty());
  EXPECT_FALSE(form->CancelAction()) << "nothing left to cancel";
}

// In a placement mode a click or a drag places at the release over the view; a
// release off the view places nothing.
TEST_F(GestureTest, PlacementHappensWhereTheButtonGoesUpOverTheView) {
  form->XiButton9Click();
  PressAndRelease(0.1f, 5.0f, 0, 0.4f, 5.5f, true);
  ASSERT_EQ(level().GeneratorSystem.Count, 4);
  EXPECT_FLOAT_EQ(level().GeneratorSystem.Items[3].Y, 5.5f);
  PressAndRelease(0.1f, 5.0f, 0, 0.4f, 5.5f, true, false);
  EXPECT_EQ(level().GeneratorSystem.Count, 4);
}

// The Delete key deletes what is in hand: the carried object, else the selected
// one of the selection mode's kind, else of the tab on show.
TEST_F(GestureTest, DeleteKeyDeletesTheObjectInHand) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    int32_t sprites, generators, guns;
  };
  const Case cases[] = {
      {"carried generator",
       [this] {
         form->XiButton7Click();
         selection().Current(ObjectKind::Generator) = 3;
         ClickViewAt(0.1f, 1.0f, 1);
       },
       3, 2, 3},
      {"selected gun",
       [this] {
         form->XiButton14Click();
         selection().Choose(ObjectKind::Gun, {2});
       },
       3, 3, 2},
      {"sprite tab, mode none",
       [this] {
         selection().Choose(ObjectKind::Sprite, {1});
         Controls(*form).PageControl1->setCurrentWidget(Controls(*form).TabSheet1);
       },
       2, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.prepare();
    Controls(*form).Delete1->trigger();
    EXPECT_EQ(level().SpriteSystem.Count, c.sprites);
    EXPECT_EQ(level().GeneratorSystem.Count, c.generators);
    EXPECT_EQ(level().GunSystem.Count, c.guns);
    EXPECT_TRUE(prompts.messages.empty());
  }
}

// Each press of an arrow key is one step; the repeats of a held key merge into it,
// and its undo goes back exactly to where the hold began, row order included.
TEST_F(GestureTest, ArrowKeysNudgeTheSelectedObjectOneStepPerPress) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.name);
    SetUp();
    (form.get()->*k.selectMode)();
    selection().Choose(k.kind, {1});
    const Level before = level();
    form->Nudge(0.01f, 0, false);
    EXPECT_FLOAT_EQ(PlaceOf(k.kind, 1).x, 0.11f);
    EXPECT_EQ(form->LevelDoc().History().count(), 1);
    // A held Shift+Up: across the row boundary at Y 2 and on, then back below it.
    form->Nudge(0, 0.1f, false);
    for (int repeat = 0; repeat < 11; ++repeat) form->Nudge(0, 0.1f, true);
    EXPECT_NEAR(PlaceOf(k.kind, 1).y, 2.2f, 1e-5f);
    for (int repeat = 0; repeat < 4; ++repeat) form->Nudge(0, -0.1f, true);
    EXPECT_EQ(form->LevelDoc().History().count(), 2);
    form->Undo1Click();
    EXPECT_FLOAT_EQ(PlaceOf(k.kind, 1).y, 1.0f);
    EXPECT_FLOAT_EQ(PlaceOf(k.kind, 1).x, 0.11f);
    form->Undo1Click();
    EXPECT_TRUE(level() == before);
    form->Redo1Click();
    form->Redo1Click();
    EXPECT_NEAR(PlaceOf(k.kind, 1).y, 1.8f, 1e-5f);
  }
}

TEST_F(GestureTest, ArrowKeysNudgeNothingUnchosenOutsideASelectionModeOrWhileCarrying) {
  selection().Current(ObjectKind::Gun) = 1;
  form->Nudge(0.01f, 0, false);  // mode none
  form->XiButton14Click();
  form->Nudge(0.01f, 0, false);  // gun 1 current, not chosen
  EXPECT_EQ(Controls(*form).StatusBar1->currentMessage(), QString::fromUtf8("Ничего не выбрано."));
  ClickViewAt(0.1f, 1.0f, 1);
  form->Nudge(0.01f, 0, false);  // carrying
  EXPECT_EQ(form->LevelDoc().History().count(), 0);
}

// A number typed into a tab's number box selects that object and moves the camera
// to it; a number that names none is marked and selects nothing.
TEST_F(GestureTest, TypedNumberSelectsAndFocusesTheObject) {
  struct Case {
    const char* text;
    bool marked;
    int32_t selected;
  };
  const Case cases[] = {{"3", false, 3}, {"4", true, 1}, {"0", true, 1}, {"x", true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    selection().Current(ObjectKind::Generator) = 1;
    camera.CameraY = -5;
    QLineEdit* box = Controls(*form).Edit1;
    box->setText(c.text);
    emit box->returnPressed();
    EXPECT_EQ(NumberFieldMarked(box), c.marked);
    EXPECT_EQ(selection().Current(ObjectKind::Generator), c.selected);
    EXPECT_EQ(camera.CameraY, c.marked ? -5.0f : 3.0f);
  }
}

// The right-click menu deletes what is in hand and cancels a carry.
TEST_F(GestureTest, ViewMenuDeletesAndCancels) {
  form->XiButton14Click();
  ClickViewAt(0.1f, 1.0f, 1);
  FrameAt(0.6f, 7.0f);
  form->ShowViewMenu(QPoint(10, 10));
  auto* menu = form->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(menu, nullptr);
  QAction* cancel = nullptr;
  for (QAction* action : menu->actions())
    if (action->text() == "Cancel") cancel = action;
  ASSERT_NE(cancel, nullptr);
  EXPECT_TRUE(cancel->isEnabled());
  EXPECT_TRUE(menu->actions().contains(Controls(*form).Delete1));
  cancel->trigger();
  EXPECT_FALSE(selecting().Grabbing());
  EXPECT_FLOAT_EQ(level().GunSystem.Items[0].Y, 1.0f);
  menu->close();
}

}  // namespace

namespace {

// Several at once: Shift+click adds and takes out, a rubber band selects what it
// spans, Ctrl+A all of the kind; the tab shows the first.
TEST_F(GestureTest, ShiftClickRubberBandAndSelectAllSelectSeveral) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.name);
    SetUp();
    (form.get()->*k.selectMode)();
    FrameAt(0.1f, 1.0f, 1);
    form->PressOnView(true);
    form->ReleaseOnView(false, true);
    FrameAt(0.3f, 3.0f, 3);
    form->PressOnView(true);
    form->ReleaseOnView(false, true);
    EXPECT_EQ(selection().ChosenOf(k.kind, 3), (std::vector<int32_t>{1, 3}));
    EXPECT_FALSE(selecting().Grabbing());
    FrameAt(0.1f, 1.0f, 1);
    form->PressOnView(true);  // taken out again
    form->ReleaseOnView(false, true);
    EXPECT_EQ(selection().ChosenOf(k.kind, 3), (std::vector<int32_t>{3}));

    // A band from empty space around objects 2 and 3 (at X 0.2, 0.3; Y 2, 3).
    PressAndRelease(0.15f, 1.5f, 0, 0.35f, 3.5f, true);
    EXPECT_EQ(selection().ChosenOf(k.kind, 3), (std::vector<int32_t>{2, 3}));
    EXPECT_FALSE(selecting().Band().shown);

    Controls(*form).SelectAll1->trigger();
    EXPECT_EQ(selection().ChosenOf(k.kind, 3), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(form->LevelDoc().History().count(), 0);
  }
}

// Dragging one of the selected objects moves them all, the grab offset kept; a
// delete deletes them all; a property changed on the tab changes them all; each
// is one step, and undo gives the level back exactly.
TEST_F(GestureTest, ActionsApplyToEverySelectedObjectAsOneStep) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.name);
    SetUp();
    (form.get()->*k.selectMode)();
    const Level before = level();
    selection().Choose(k.kind, {1, 3});
    PressAndRelease(0.3f, 3.0f, 3, 0.8f, 6.0f, true);
    EXPECT_FLOAT_EQ(PlaceOf(k.kind, 3).y, 6.0f);
    EXPECT_FLOAT_EQ(PlaceOf(k.kind, 1).y, 4.0f);
    EXPECT_FLOAT_EQ(PlaceOf(k.kind, 1).x, 0.6f);
    EXPECT_FLOAT_EQ(PlaceOf(k.kind, 2).y, 2.0f);
    EXPECT_EQ(form->LevelDoc().History().count(), 1);
    form->Nudge(0, 0.1f, false);
    EXPECT_FLOAT_EQ(PlaceOf(k.kind, 1).y, 4.1f);
    EXPECT_FLOAT_EQ(PlaceOf(k.kind, 3).y, 6.1f);
    EXPECT_EQ(form->LevelDoc().History().count(), 2);

    switch (k.kind) {
      case ObjectKind::Sprite:
        Controls(*form).TrackBar2->setValue(45);
        EXPECT_EQ(level().SpriteSystem.Items[0].Angle, 45);
        EXPECT_EQ(level().SpriteSystem.Items[2].Angle, 45);
        EXPECT_EQ(level().SpriteSystem.Items[1].Angle, 0);
        break;
      case ObjectKind::Generator:
        Commit(Controls(*form).Edit3, "12");
        EXPECT_EQ(level().GeneratorSystem.Items[0].Quantity, 12);
        EXPECT_EQ(level().GeneratorSystem.Items[2].Quantity, 12);
        EXPECT_EQ(level().GeneratorSystem.Items[1].Quantity, 0);
        break;
      case ObjectKind::Gun:
        Commit(Controls(*form).Edit6, "5");
        EXPECT_EQ(level().GunSystem.Items[0].Version, 5);
        EXPECT_EQ(level().GunSystem.Items[2].Version, 5);
        EXPECT_EQ(level().GunSystem.Items[1].Version, 2);
        break;
    }
    EXPECT_EQ(form->LevelDoc().History().count(), 3);

    Controls(*form).Delete1->trigger();
    EXPECT_EQ(PlaceOf(k.kind, 1).y, 2.0f);  // only object 2 is left
    EXPECT_EQ(form->LevelDoc().History().count(), 4);
    for (int step = 0; step < 4; ++step) form->Undo1Click();
    EXPECT_TRUE(level() == before);
  }
}

// Adding or removing objects renumbers them: the choice goes, and the placed
// object is current.
TEST_F(GestureTest, PlacingLeavesNothingChosenAndThePlacedOneCurrent) {
  form->XiButton7Click();
  selection().Choose(ObjectKind::Generator, {2, 3});
  form->XiButton9Click();
  ClickViewAt(0.5f, 5.0f);
  EXPECT_TRUE(selection().Chosen(ObjectKind::Generator).empty());
  EXPECT_EQ(selection().Current(ObjectKind::Generator), 4);
}

}  // namespace
