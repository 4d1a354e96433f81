// Working in a crowd of overlapping objects: Alt+click goes down through them,
// Alt+drag draws a band over them, the right-click menu lists them, the one
// under the pointer is outlined; what a click does by the preference, a click
// on empty sky, and Ctrl turning snapping over for a drag.
#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "editor/editor_settings.h"
#include "editor_fixture.h"

namespace {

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

constexpr float kCrowdX = 0.2f, kCrowdY = 2.5f;

class CrowdTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Three of each kind on one spot, numbers 1, 2, 3 (3 drawn on top), and a
    // fourth of each far off.
    level().GeneratorSystem.IconWidth = level().GeneratorSystem.IconHeight = 0.1f;
    for (float x : {kCrowdX, kCrowdX + 0.01f, kCrowdX + 0.02f, -0.6f}) {
      TXObject sprite;
      sprite.X = x, sprite.Y = kCrowdY, sprite.Width = sprite.Height = 0.2f, sprite.FileName = "s";
      AddSprite(level().SpriteSystem, sprite);
      AddGenerator(level().GeneratorSystem, TGenerator{.X = x, .Y = kCrowdY});
      AddGun(level().GunSystem,
             TGun{.X = x, .Y = kCrowdY, .Width = 0.1f, .Height = 0.1f, .Version = 2});
    }
  }
  // A press and release where the pick pass found `picked`, with Alt or not.
  void AltClick(int32_t picked) {
    FrameAt(kCrowdX + 0.01f, kCrowdY, picked);
    form->PressOnView(false, true);
    form->ReleaseOnView(false, true);
  }
  void Click(float x, float y, int32_t picked, float toX, float toY, bool dragged) {
    FrameAt(x, y, picked);
    form->PressOnView();
    FrameAt(toX, toY);
    form->ReleaseOnView(dragged, true);
  }
  std::vector<int32_t> Chosen(ObjectKind kind) { return selection().Chosen(kind); }
  QString StatusText() { return Controls(*form).StatusTool->text(); }
  // Edit > Preferences, the choice made and the box closed with OK.
  void ChoosePreference(const char* button) {
    form->findChild<QAction*>(QStringLiteral("Preferences1"))->trigger();
    auto* box = form->findChild<QDialog*>(QStringLiteral("PreferencesBox"));
    ASSERT_NE(box, nullptr);
    box->findChild<QRadioButton*>(QString::fromLatin1(button))->click();
    box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  }
};

// Alt+click chooses the topmost under the pointer, then each one below it in
// turn and round again; it never picks up or moves anything.
TEST_F(CrowdTest, AltClickCyclesTopmostFirst) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.name);
    SetUp();
    (form.get()->*k.selectMode)();
    for (const int32_t expected : {3, 2, 1, 3}) {
      AltClick(3);
      EXPECT_EQ(Chosen(k.kind), std::vector<int32_t>{expected});
      EXPECT_EQ(selection().Current(k.kind), expected);
      EXPECT_FALSE(selecting().Grabbing());
    }
    EXPECT_EQ(form->LevelDoc().History().count(), 0);
  }
}

// Alt+drag from over an object draws a rubber band instead of carrying it.
TEST_F(CrowdTest, AltDragOverObjectsDrawsABand) {
  form->XiButton2Click();
  FrameAt(kCrowdX, kCrowdY, 3);
  form->PressOnView(false, true);
  EXPECT_FALSE(selecting().Grabbing());
  FrameAt(kCrowdX + 0.1f, kCrowdY + 0.1f);
  EXPECT_TRUE(selecting().Band().shown);
  form->ReleaseOnView(true, true);
  // The band spans the centres of 1 to 3, not the fourth.
  FrameAt(kCrowdX - 0.05f, kCrowdY - 0.05f, 3);
  form->PressOnView(false, true);
  FrameAt(kCrowdX + 0.05f, kCrowdY + 0.05f);
  form->ReleaseOnView(true, true);
  EXPECT_EQ(Chosen(ObjectKind::Sprite), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_FLOAT_EQ(level().SpriteSystem.Items[2].X, kCrowdX + 0.02f);
  EXPECT_EQ(form->LevelDoc().History().count(), 0);
}

// The right-click menu lists the objects under the pointer, topmost first and
// the chosen one checked; an entry chooses that object alone.
TEST_F(CrowdTest, ViewMenuListsTheCrowd) {
  form->XiButton7Click();
  FrameAt(kCrowdX + 0.01f, kCrowdY, 3);
  form->ShowViewMenu(QPoint(10, 10));
  auto* menu = form->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(menu, nullptr);
  const QList<QAction*> all = menu->actions();
  ASSERT_GE(all.size(), 4);
  const QList<QAction*> actions = all.mid(all.size() - 4);  // the menu's own entries first
  EXPECT_TRUE(actions[0]->isSeparator());
  EXPECT_TRUE(actions[1]->text().startsWith(QString::fromUtf8("№ 3")));
  EXPECT_TRUE(actions[1]->isChecked()) << "the right click chose the one it found";
  EXPECT_TRUE(actions[2]->text().startsWith(QString::fromUtf8("№ 2")));
  EXPECT_TRUE(actions[3]->text().startsWith(QString::fromUtf8("№ 1")));
  actions[3]->trigger();
  EXPECT_EQ(Chosen(ObjectKind::Generator), std::vector<int32_t>{1});
  menu->close();
}

struct CrowdNamesCase {
  const char* name;
  void (TForm1::*selectMode)();
  void (*name3_2_1)(Level&);  // names the crowd's three objects
  const char* names[3];       // as the menu lists them, topmost (number 3) first
};

void PrintTo(const CrowdNamesCase& c, std::ostream* os) { *os << c.name; }

class CrowdNamesTest : public CrowdTest, public testing::WithParamInterface<CrowdNamesCase> {};

// Each entry names its object as the objects panel does; a generator's kind
// outside the lists is named by its own number, even while the tab's list shows
// another such kind as an extra entry.
TEST_P(CrowdNamesTest, ViewMenuNamesEachObject) {
  form->FillGeneratorLists(
      {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")},
      {QStringLiteral("v1")});
  GetParam().name3_2_1(level());
  ((*form).*GetParam().selectMode)();
  FrameAt(kCrowdX + 0.01f, kCrowdY, 3);
  form->ShowViewMenu(QPoint(10, 10));
  auto* menu = form->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(menu, nullptr);
  const QList<QAction*> all = menu->actions();
  ASSERT_GE(all.size(), 3);
  const QList<QAction*> entries = all.mid(all.size() - 3);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(entries[k]->text().toStdString(), QString::fromUtf8("№ %1  %2")
                                                    .arg(3 - k)
                                                    .arg(QString::fromUtf8(GetParam().names[k]))
                                                    .toStdString());
  menu->close();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CrowdNamesTest,
    testing::Values(CrowdNamesCase{"sprite",
                                   &TForm1::XiButton2Click,
                                   [](Level& level) {
                                     const char* files[] = {"one.png", "two.png", "three.png"};
                                     for (int i = 0; i < 3; ++i)
                                       level.SpriteSystem.Items[i].FileName = files[i];
                                   },
                                   {"three.png", "two.png", "one.png"}},
                    CrowdNamesCase{"generator",
                                   &TForm1::XiButton7Click,
                                   [](Level& level) {
                                     const int32_t kinds[] = {1, 3, 7};
                                     for (int i = 0; i < 3; ++i)
                                       level.GeneratorSystem.Items[i].Kind = kinds[i];
                                   },
                                   {"8 (неизвестный)", "4 (неизвестный)", "Beta"}},
                    CrowdNamesCase{"gun",
                                   &TForm1::XiButton14Click,
                                   [](Level& level) {
                                     const int32_t versions[] = {1, 5, 12};
                                     for (int i = 0; i < 3; ++i)
                                       level.GunSystem.Items[i].Version = versions[i];
                                   },
                                   {"12", "5", "1"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct OutOfReachCase {
  const char* name;
  void (*change)(KindVisibility&);
};

void PrintTo(const OutOfReachCase& c, std::ostream* os) { *os << c.name; }

class OutOfReachTest : public CrowdTest, public testing::WithParamInterface<OutOfReachCase> {};

// A hidden or locked kind is out of reach of Alt+click and of the menu's list,
// though the level plane under the pointer still has its objects.
TEST_P(OutOfReachTest, CrowdOfAHiddenOrLockedKindIsLeftAlone) {
  form->XiButton2Click();
  GetParam().change(session().Kinds);
  AltClick(0);
  EXPECT_TRUE(Chosen(ObjectKind::Sprite).empty());
  FrameAt(kCrowdX + 0.01f, kCrowdY, 0);
  form->ShowViewMenu(QPoint(10, 10));
  auto* menu = form->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(menu, nullptr);
  for (const QAction* action : menu->actions())
    EXPECT_FALSE(action->text().startsWith(QString::fromUtf8("№ ")))
        << action->text().toStdString();
  menu->close();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OutOfReachTest,
    testing::Values(
        OutOfReachCase{"Locked", [](KindVisibility& k) { k.SetLocked(ObjectKind::Sprite, true); }},
        OutOfReachCase{"Hidden", [](KindVisibility& k) { k.SetShown(ObjectKind::Sprite, false); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The object under the pointer is outlined faintly in a selection mode, unless
// it is chosen, something is carried, or the pointer is off the view.
TEST_F(CrowdTest, HoverOutlinesWhatAClickWouldTake) {
  form->XiButton14Click();
  FrameAt(kCrowdX, kCrowdY, 2);
  EXPECT_EQ(form->ViewOutline().hovered, 2);
  session().CursorInView = false;
  EXPECT_EQ(form->ViewOutline().hovered, 0);
  session().CursorInView = true;
  selection().Choose(ObjectKind::Gun, {2});
  EXPECT_EQ(form->ViewOutline().hovered, 0);
  ClickViewAt(kCrowdX, kCrowdY, 3);  // picked up
  ASSERT_TRUE(selecting().Grabbing());
  EXPECT_EQ(form->ViewOutline().hovered, 0);
  form->CancelAction();
  form->XiButton13Click();  // the gun placing mode
  FrameAt(kCrowdX, kCrowdY, 2);
  EXPECT_EQ(form->ViewOutline().hovered, 0);
}

struct ClickCase {
  const char* name;
  const char* preference;  // the button chosen in Edit > Preferences
  bool carries;            // a click on an object picks it up
};

class ClickTest : public CrowdTest, public testing::WithParamInterface<ClickCase> {};

// With either preference a click on empty sky clears the choice and a drag
// moves the object as one step; a click on an object carries it or chooses it
// alone, and the status bar tells of the other preference after the first one.
TEST_P(ClickTest, WhatAClickDoes) {
  const ClickCase& c = GetParam();
  ChoosePreference(c.preference);
  EXPECT_EQ(StoredClickSelects(), !c.carries);
  form->XiButton2Click();
  Click(0.7f, 9.0f, 0, 0.7f, 9.0f, false);
  EXPECT_FALSE(StatusText().contains(QStringLiteral("Edit > Preferences")))
      << "a click on the sky tells nothing of what a click on an object does";
  selection().Choose(ObjectKind::Sprite, {1, 4});
  Click(-0.6f, kCrowdY, 4, -0.6f, kCrowdY, false);
  EXPECT_EQ(selecting().Grabbing(), c.carries);
  EXPECT_TRUE(StatusText().contains(QStringLiteral("Edit > Preferences")));
  if (c.carries) {
    EXPECT_EQ(Chosen(ObjectKind::Sprite), (std::vector<int32_t>{1, 4}));
    Click(-0.5f, 6.0f, 0, -0.5f, 6.0f, false);  // the drop
    EXPECT_FLOAT_EQ(level().SpriteSystem.Items[3].Y, 6.0f);
  } else {
    EXPECT_EQ(Chosen(ObjectKind::Sprite), std::vector<int32_t>{4});
    EXPECT_FLOAT_EQ(level().SpriteSystem.Items[3].Y, kCrowdY);
  }
  const int steps = form->LevelDoc().History().count();
  Click(kCrowdX, kCrowdY, 3, kCrowdX, 7.0f, true);
  EXPECT_FLOAT_EQ(level().SpriteSystem.Items[2].Y, 7.0f);
  EXPECT_EQ(form->LevelDoc().History().count(), steps + 1);
  EXPECT_FALSE(StatusText().contains(QStringLiteral("Edit > Preferences"))) << "once a run";
  Click(0.7f, 9.0f, 0, 0.7f, 9.0f, false);
  EXPECT_TRUE(Chosen(ObjectKind::Sprite).empty());
  ClickViewAt(kCrowdX, 7.0f, 3);
  ClickViewAt(0.7f, 9.0f, 0);
  if (c.carries) ClickViewAt(0.7f, 9.0f, 0);  // dropped by the first
  EXPECT_TRUE(Chosen(ObjectKind::Sprite).empty());
}

INSTANTIATE_TEST_SUITE_P(Preferences, ClickTest,
                         testing::Values(ClickCase{"PicksUp", "ClickPicksUp", true},
                                         ClickCase{"Selects", "ClickSelects", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SnapCase {
  const char* name;
  bool gridOn, ctrlHeld;
  float x;  // where the dragged sprite lands
};

class DragSnapTest : public CrowdTest, public testing::WithParamInterface<SnapCase> {};

// Ctrl held during a drag turns snapping off, or on while the grid is off.
TEST_P(DragSnapTest, CtrlTurnsSnappingOverForTheDrag) {
  const SnapCase& c = GetParam();
  session().Grid = GridSnap{c.gridOn, 0.1};
  form->XiButton2Click();
  FrameAt(-0.6f, kCrowdY, 4);
  form->PressOnView();
  session().SnapFlipped = c.ctrlHeld;
  FrameAt(-0.6f + 0.234f, kCrowdY);
  form->ReleaseOnView(true, true);
  EXPECT_FLOAT_EQ(level().SpriteSystem.Items[3].X, c.x);
}

INSTANTIATE_TEST_SUITE_P(Grid, DragSnapTest,
                         testing::Values(SnapCase{"OnSnaps", true, false, -0.4f},
                                         SnapCase{"OnWithCtrlDoesNot", true, true, -0.366f},
                                         SnapCase{"OffDoesNot", false, false, -0.366f},
                                         SnapCase{"OffWithCtrlSnaps", false, true, -0.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
