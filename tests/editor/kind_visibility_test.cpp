// View > Sprites / Generators / Guns: a hidden kind is not picked, a locked one
// is drawn but not picked, by a click, a rubber band or Select All; the other
// kinds stay in reach. The state is the settings', and the status bar names it.
#include "editor/kind_visibility.h"

#include <QAction>
#include <QLabel>

#include "editor_fixture.h"
#include "support/level_records.h"

namespace {

enum class Gesture { Click, Band, SelectAll };
enum class Change { None, Hide, Lock };

struct PickCase {
  const char* name;
  ObjectKind mode;     // the selection mode's kind
  ObjectKind changed;  // the kind hidden or locked
  Change change;
  Gesture gesture;
  bool chosen;  // the object under the gesture ends up chosen
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

int32_t SelectionModeFor(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Sprite:
      return kModeSpriteSelect;
    case ObjectKind::Generator:
      return kModeGeneratorSelect;
    default:
      return kModeGunSelect;
  }
}

QString NameOf(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Sprite:
      return QStringLiteral("Sprites");
    case ObjectKind::Generator:
      return QStringLiteral("Generators");
    default:
      return QStringLiteral("Guns");
  }
}

class KindVisibilityTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    AddCatalogueImage("rock.png", 32, 32);
    AddSprite(level().SpriteSystem, SizedSpriteAt(0, 1, 0.2f, 0.2f, "rock.png"));
    AddGenerator(level().GeneratorSystem, GeneratorAt(0, 1));
    AddGun(level().GunSystem, GunAt(0, 1));
  }
  // The View menu's action, as the designer toggles it.
  QAction* Action(const char* what, ObjectKind kind) {
    auto* action = form->findChild<QAction*>(QString::fromLatin1(what) + NameOf(kind) + "1");
    if (action == nullptr) throw std::logic_error("no View menu action for the kind");
    return action;
  }
  void Apply(ObjectKind kind, Change change) {
    if (change == Change::Hide) Action("Show", kind)->setChecked(false);
    if (change == Change::Lock) Action("Lock", kind)->setChecked(true);
  }
  void Perform(Gesture gesture) {
    switch (gesture) {
      case Gesture::Click:
        FrameAt(0, 1, 1);
        form->PressOnView();
        form->ReleaseOnView(false, true);
        form->CancelAction();  // a click picks up: put it back, the choice stays
        break;
      case Gesture::Band:
        FrameAt(-0.5f, 0.5f);
        form->PressOnView();
        FrameAt(0.5f, 1.5f);
        form->ReleaseOnView(true, true);
        break;
      case Gesture::SelectAll:
        Controls(*form).SelectAll1->trigger();
        break;
    }
  }
};

class KindPickTest : public KindVisibilityTest, public testing::WithParamInterface<PickCase> {};

TEST_P(KindPickTest, OnlyShownUnlockedKindsArePicked) {
  const PickCase& c = GetParam();
  session().EditorMode = SelectionModeFor(c.mode);
  Apply(c.changed, c.change);
  Perform(c.gesture);
  const std::vector<int32_t> expected = c.chosen ? std::vector<int32_t>{1} : std::vector<int32_t>{};
  EXPECT_EQ(selection().Chosen(c.mode), expected);
  EXPECT_EQ(level().SpriteSystem.Count + level().GeneratorSystem.Count + level().GunSystem.Count,
            3);
}

constexpr ObjectKind kS = ObjectKind::Sprite, kG = ObjectKind::Generator, kU = ObjectKind::Gun;

INSTANTIATE_TEST_SUITE_P(
    Cases, KindPickTest,
    testing::Values(PickCase{"ClickShown", kS, kS, Change::None, Gesture::Click, true},
                    PickCase{"BandShown", kG, kG, Change::None, Gesture::Band, true},
                    PickCase{"SelectAllShown", kU, kU, Change::None, Gesture::SelectAll, true},
                    PickCase{"ClickLocked", kS, kS, Change::Lock, Gesture::Click, false},
                    PickCase{"BandLocked", kS, kS, Change::Lock, Gesture::Band, false},
                    PickCase{"SelectAllLocked", kS, kS, Change::Lock, Gesture::SelectAll, false},
                    PickCase{"ClickHidden", kG, kG, Change::Hide, Gesture::Click, false},
                    PickCase{"BandHidden", kU, kU, Change::Hide, Gesture::Band, false},
                    PickCase{"SelectAllHidden", kG, kG, Change::Hide, Gesture::SelectAll, false},
                    // Another kind locked or hidden leaves this one in reach.
                    PickCase{"ClickOtherLocked", kG, kS, Change::Lock, Gesture::Click, true},
                    PickCase{"BandOtherHidden", kS, kU, Change::Hide, Gesture::Band, true},
                    PickCase{"SelectAllOtherLocked", kU, kG, Change::Lock, Gesture::SelectAll,
                             true}));

TEST_F(KindVisibilityTest, LockingOrHidingDropsTheKindsChoice) {
  selection().Choose(kS, {1});
  selection().Choose(kG, {1});
  selection().Choose(kU, {1});
  Action("Lock", kS)->setChecked(true);
  Action("Show", kU)->setChecked(false);
  EXPECT_TRUE(selection().Chosen(kS).empty());
  EXPECT_EQ(selection().Chosen(kG), std::vector<int32_t>{1});
  EXPECT_TRUE(selection().Chosen(kU).empty());
  // Chosen again through the objects panel, a hidden kind's choice is not outlined.
  session().EditorMode = kModeGunSelect;
  selection().Choose(kU, {1});
  EXPECT_EQ(form->ViewOutline().number, 0);
  // Delete on the locked kind's tab has nothing chosen to act on.
  session().EditorMode = kModeSpriteSelect;
  Controls(*form).Delete1->trigger();
  EXPECT_EQ(level().SpriteSystem.Count, 1);
}

TEST_F(KindVisibilityTest, KeptInTheSettingsAndNamedInTheStatusBar) {
  auto* label = form->findChild<QLabel*>(QStringLiteral("StatusKinds"));
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->text().isEmpty());
  Action("Lock", kS)->setChecked(true);
  Action("Show", kU)->setChecked(false);
  Action("Lock", kU)->setChecked(true);  // hidden first: named hidden only
  EXPECT_EQ(label->text().toStdString(), "Скрыты: пушки; заблокированы: спрайты");
  // A window opened later starts as this one was left; the level knows nothing of it.
  TForm1 later(prompts);
  EXPECT_FALSE(later.Session().Kinds.Pickable(kS));
  EXPECT_TRUE(later.Session().Kinds.Locked(kS));
  EXPECT_FALSE(later.Session().Kinds.Shown(kU));
  EXPECT_TRUE(later.Session().Kinds.Pickable(kG));
  EXPECT_TRUE(later.findChild<QAction*>(QStringLiteral("LockSprites1"))->isChecked());
  EXPECT_FALSE(later.findChild<QAction*>(QStringLiteral("ShowGuns1"))->isChecked());
}

struct TextCase {
  const char* name;
  std::vector<std::pair<ObjectKind, Change>> changes;
  const char* text;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
class KindTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(KindTextTest, NamesWhatIsHiddenAndLocked) {
  KindVisibility kinds;
  for (const auto& [kind, change] : GetParam().changes) {
    if (change == Change::Hide) kinds.SetShown(kind, false);
    if (change == Change::Lock) kinds.SetLocked(kind, true);
  }
  EXPECT_EQ(KindVisibilityText(kinds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, KindTextTest,
    testing::Values(TextCase{"AllInReach", {}, ""},
                    TextCase{"OneHidden", {{kG, Change::Hide}}, "Скрыты: генераторы"},
                    TextCase{"TwoLocked",
                             {{kS, Change::Lock}, {kU, Change::Lock}},
                             "Заблокированы: спрайты, пушки"},
                    TextCase{"HiddenAndLockedIsHidden",
                             {{kS, Change::Hide}, {kS, Change::Lock}, {kG, Change::Lock}},
                             "Скрыты: спрайты; заблокированы: генераторы"}));

}  // namespace
