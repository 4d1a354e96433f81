// Snapping to the grid: placing, dragging and nudging land on grid points;
// turning the grid on moves nothing; its step is typed in and kept between runs.
#include <QAction>
#include <cmath>

#include "editor/editor_settings.h"
#include "editor_fixture.h"
#include "level/same_bits.h"

namespace {

constexpr float kStep = 0.05f;

bool OnGrid(float value, float step = kStep) {
  return std::abs(value - std::round(value / step) * step) < 1e-5f;
}

class GridTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Off the grid, so that only what snaps lands on it.
    AddGenerator(level().GeneratorSystem, TGenerator{.X = 0.113f, .Y = 1.017f});
    AddGun(level().GunSystem, TGun{.X = 0.113f, .Y = 1.017f, .Version = 2});
    Controls(*form).SnapToGrid1->setChecked(true);
  }
};

TEST_F(GridTest, PlacingDraggingAndNudgingLandOnGridPoints) {
  form->XiButton9Click();  // generator placement
  ClickViewAt(0.123f, 1.234f);
  ASSERT_EQ(level().GeneratorSystem.Count, 2);
  EXPECT_FLOAT_EQ(level().GeneratorSystem.Items[1].X, 0.10f);
  EXPECT_FLOAT_EQ(level().GeneratorSystem.Items[1].Y, 1.25f);

  // Grabbed away from its centre, dragged: the generator lands on a grid point.
  form->XiButton7Click();
  FrameAt(0.12f, 1.02f, 1);
  form->PressOnView();
  FrameAt(0.337f, 1.561f);
  form->ReleaseOnView(true, true);
  const TGenerator& dragged = level().GeneratorSystem.Items[0];
  EXPECT_TRUE(OnGrid(dragged.X) && OnGrid(dragged.Y)) << dragged.X << ", " << dragged.Y;
  EXPECT_NEAR(dragged.X, 0.35f, 1e-5f);
  EXPECT_NEAR(dragged.Y, 1.55f, 1e-5f);

  // An arrow key takes the gun to the next grid line ahead, then line by line.
  form->XiButton14Click();
  selection().Choose(ObjectKind::Gun, {1});
  form->Nudge(0.01f, 0, false);
  EXPECT_NEAR(level().GunSystem.Items[0].X, 0.15f, 1e-5f);
  form->Nudge(0.01f, 0, false);
  EXPECT_NEAR(level().GunSystem.Items[0].X, 0.20f, 1e-5f);
  // Shift: two lines, from 1.017 the line ahead (1.00) and one more.
  form->Nudge(0, -0.1f, false);
  EXPECT_NEAR(level().GunSystem.Items[0].Y, 0.95f, 1e-5f);
}

// Whichever way an object comes onto the grid, it is stored as the grid line to
// the bit: the index times the step, rounded once, and +0 on line 0.
TEST_F(GridTest, EveryWayOntoTheGridStoresTheLineExactly) {
  enum class Way { Place, Carry, Nudge, Paste };
  struct Case {
    const char* name;
    Way way;
    TPoint2f at;  // the cursor, or where the nudged gun starts
    TPoint2f expected;
  };
  const Case cases[] = {
      {"placed", Way::Place, {-0.52f, 14.93f}, {-0.5f, 14.9f}},
      {"placed by line 0", Way::Place, {-0.03f, 0.04f}, {0.0f, 0.0f}},
      {"carried", Way::Carry, {-0.51f, 14.91f}, {-0.5f, 14.9f}},
      {"carried to line 0", Way::Carry, {0.003f, 0.01f}, {0.0f, 0.0f}},
      {"nudged", Way::Nudge, {-0.45f, 14.85f}, {-0.5f, 14.9f}},
      {"nudged to line 0", Way::Nudge, {0.02f, -0.05f}, {0.0f, 0.0f}},
      {"pasted", Way::Paste, {-0.52f, 14.93f}, {-0.5f, 14.9f}},
      {"pasted by line 0", Way::Paste, {-0.04f, 0.02f}, {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevelAndSession();
    AddGenerator(level().GeneratorSystem, TGenerator{.X = 0.113f, .Y = 1.017f});
    AddGun(level().GunSystem, TGun{.X = c.at.x, .Y = c.at.y, .Version = 1});
    session().Grid = GridSnap{.On = true, .Step = 0.1};
    const Level before = level();
    float x = 0, y = 0;
    switch (c.way) {
      case Way::Place:
        form->XiButton9Click();  // generator placement
        ClickViewAt(c.at.x, c.at.y);
        x = level().GeneratorSystem.Items[1].X, y = level().GeneratorSystem.Items[1].Y;
        break;
      case Way::Carry:
        form->XiButton7Click();
        FrameAt(0.12f, 1.02f, 1);
        form->PressOnView();
        FrameAt(c.at.x, c.at.y);
        form->ReleaseOnView(true, true);
        x = level().GeneratorSystem.Items[0].X, y = level().GeneratorSystem.Items[0].Y;
        break;
      case Way::Nudge:
        form->XiButton14Click();
        selection().Choose(ObjectKind::Gun, {1});
        form->Nudge(-0.01f, 0, false);
        form->Nudge(0, 0.01f, false);
        x = level().GunSystem.Items[0].X, y = level().GunSystem.Items[0].Y;
        break;
      case Way::Paste:
        form->XiButton7Click();
        selection().Choose(ObjectKind::Generator, {1});
        Controls(*form).Copy1->trigger();
        FrameAt(c.at.x, c.at.y);
        Controls(*form).Paste1->trigger();
        x = level().GeneratorSystem.Items[1].X, y = level().GeneratorSystem.Items[1].Y;
        break;
    }
    EXPECT_TRUE(SameBits(x, c.expected.x)) << x;
    EXPECT_TRUE(SameBits(y, c.expected.y)) << y;
    while (form->LevelDoc().History().canUndo()) form->Undo1Click();
    EXPECT_EQ(level(), before);
  }
}

// The grid changes new positions only: turning it on, or a click that picks an
// object up and drops it where it was, leaves the level as it is.
TEST_F(GridTest, TurningTheGridOnMovesNothing) {
  Controls(*form).SnapToGrid1->setChecked(false);
  const TGenerator before = level().GeneratorSystem.Items[0];
  Controls(*form).SnapToGrid1->setChecked(true);
  form->XiButton7Click();
  ClickViewAt(0.12f, 1.02f, 1);
  ClickViewAt(0.12f, 1.02f);
  EXPECT_EQ(level().GeneratorSystem.Items[0], before);
  EXPECT_EQ(form->LevelDoc().History().count(), 0);
}

TEST_F(GridTest, TheStepIsTypedAndKeptBetweenRuns) {
  struct Case {
    const char* typed;
    float step;  // afterwards
    bool refused;
  };
  const Case cases[] = {
      {"0,1", 0.1f, false}, {" 0.25 ", 0.25f, false}, {"abc", 0.25f, true},
      {"0", 0.25f, true},   {"-0.5", 0.25f, true},    {"0.0001", 0.25f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    prompts.messages.clear();
    prompts.typedTexts.push_back(std::string(c.typed));
    form->GridStep1Click();
    EXPECT_FLOAT_EQ(session().Grid.Step, c.step);
    EXPECT_EQ(prompts.messages.size(), c.refused ? 1u : 0u);
  }
  Controls(*form).SnapToGrid1->setChecked(false);
  const GridSnap stored = StoredGrid();
  EXPECT_FALSE(stored.On);
  EXPECT_FLOAT_EQ(stored.Step, 0.25f);
  // A step kept as a single by an earlier editor reads back as typed.
  EditorSettings().setValue(QStringLiteral("grid/step"), double(0.1f));
  EXPECT_EQ(StoredGrid().Step, 0.1);
}

}  // namespace
