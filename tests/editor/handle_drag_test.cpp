// Dragging the handles of the frame round chosen sprites, through the document
// and through the window: the level holds the true values while the drag goes
// on, the release is one undo step whose undo gives back the exact bytes and
// rows, and a cancel (Escape) or a click on a handle changes nothing.
#include "editor/handle_drag.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "editor/autosave.h"
#include "editor/document.h"
#include "editor/recovery_store.h"
#include "editor_fixture.h"
#include "level/same_bits.h"
#include "mapfile/map_file.h"
#include "support/level_records.h"

namespace {

constexpr double kPixel = 0.01;  // world units a device pixel in these cases

// The level as the map writer sees it, and every row's list.
struct LevelState {
  std::vector<uint8_t> bytes;
  std::vector<std::vector<int32_t>> rows;
  bool operator==(const LevelState&) const = default;
};

LevelState StateOf(const Level& level) {
  LevelState state{EncodeMap(level), {}};
  for (int32_t r = 0; r < kRowCount; ++r) {
    std::vector<int32_t> row{-r - 1};
    level.SpriteSystem.ForEachInRow(r, [&](int32_t i) { row.push_back(i); });
    if (row.size() > 1) state.rows.push_back(row);
  }
  return state;
}

// Sprites 1 at (0, 1) and 2 at (1, 1.5), both 0.5 square, are chosen: their
// frame is (-0.25, 0.75)-(1.25, 1.75) about (0.5, 1.25), its rotate handle at
// (0.5, 1.99). Sprite 3 at (3, 5) is not chosen.
void AddThreeSprites(Level& level) {
  level.SpriteSystem.AllocateRows();
  for (const TXObject& s :
       {SizedSpriteAt(0, 1, 0.5f, 0.5f, "rock.png"), SizedSpriteAt(1, 1.5f, 0.5f, 0.5f, "rock.png"),
        SizedSpriteAt(3, 5, 0.5f, 0.5f, "rock.png")})
    AddSprite(level.SpriteSystem, s);
  level.SpriteSystem.Items[2].Angle = 10;
}

struct Expected {
  float x, y, size, angle;
};

struct DragCase {
  const char* name;
  FrameHandle handle;
  WorldPoint to;
  bool shift;
  const char* undoText;
  Expected first, second;
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

WorldPoint HandlePoint(const HandleFrame& frame, FrameHandle handle) {
  switch (handle) {
    case FrameHandle::LowerLeft:
      return frame.corners[0];
    case FrameHandle::LowerRight:
      return frame.corners[1];
    case FrameHandle::UpperRight:
      return frame.corners[2];
    case FrameHandle::UpperLeft:
      return frame.corners[3];
    default:
      return frame.rotateHandle;
  }
}

void ExpectSprite(const TXObject& s, const Expected& e, const char* which) {
  SCOPED_TRACE(which);
  EXPECT_TRUE(SameBits(s.X, e.x)) << s.X;
  EXPECT_TRUE(SameBits(s.Y, e.y)) << s.Y;
  EXPECT_TRUE(SameBits(s.Width, e.size)) << s.Width;
  EXPECT_TRUE(SameBits(s.Height, e.size)) << s.Height;
  EXPECT_TRUE(SameBits(s.Angle, e.angle)) << s.Angle;
}

class HandleDragTest : public testing::TestWithParam<DragCase> {
 protected:
  void SetUp() override {
    AddThreeSprites(document.Content());
    document.Selection().Choose(ObjectKind::Sprite, {1, 2});
  }
  HandleFrame Frame() const {
    return *FrameAround(document.Content().SpriteSystem, {1, 2}, kPixel);
  }
  const TXObject& Sprite(int32_t n) const { return document.Content().SpriteSystem.Items[n - 1]; }

  LevelDocument document;
};

TEST_P(HandleDragTest, AppliesLiveRecordsOneStepAndUndoesExactly) {
  const DragCase& c = GetParam();
  const LevelState before = StateOf(document.Content());
  const TXObject third = Sprite(3);
  const HandleFrame frame = Frame();
  HandleDrag drag(document, {1, 2}, frame, c.handle, HandlePoint(frame, c.handle));
  // Half way first: each move starts again from the sprites as at the press.
  drag.Follow({(c.to.x + frame.centre.x) / 2 + 0.01, c.to.y + 0.2}, c.shift, kPixel);
  drag.Follow(c.to, c.shift, kPixel);
  // The level holds the true values while the drag goes on, and nothing is recorded.
  ExpectSprite(Sprite(1), c.first, "first, live");
  ExpectSprite(Sprite(2), c.second, "second, live");
  EXPECT_EQ(document.History().count(), 0);

  drag.Finish();
  ExpectSprite(Sprite(1), c.first, "first");
  ExpectSprite(Sprite(2), c.second, "second");
  EXPECT_EQ(Sprite(3), third);
  EXPECT_EQ(document.History().count(), 1);
  EXPECT_EQ(document.UndoText().toStdString(), c.undoText);
  const LevelState after = StateOf(document.Content());
  // A sprite whose Y changed rows is filed where a load would file it.
  for (int32_t n : {1, 2}) EXPECT_EQ(Sprite(n).Row, RowOfY(Sprite(n).Y));

  document.Undo();
  EXPECT_EQ(StateOf(document.Content()), before);
  EXPECT_EQ(document.Selection().Chosen(ObjectKind::Sprite), (std::vector<int32_t>{1, 2}));
  document.Redo();
  EXPECT_EQ(StateOf(document.Content()), after);
}

// The frame's centre is (0.5, 1.25); the sprites lie (∓0.5, ∓0.25) from it.
INSTANTIATE_TEST_SUITE_P(
    Drags, HandleDragTest,
    testing::Values(DragCase{"UpperRightDoubles",
                             FrameHandle::UpperRight,
                             {2, 2.25},
                             false,
                             "Scale 2 sprites",
                             {-0.5f, 0.75f, 1, 0},
                             {1.5f, 1.75f, 1, 0}},
                    DragCase{"LowerLeftHalves",
                             FrameHandle::LowerLeft,
                             {0.125, 1},
                             false,
                             "Scale 2 sprites",
                             {0.25f, 1.125f, 0.25f, 0},
                             {0.75f, 1.375f, 0.25f, 0}},
                    // Shift does not step a scale.
                    DragCase{"ShiftScalesFreely",
                             FrameHandle::LowerRight,
                             {1.625, 0.5},
                             true,
                             "Scale 2 sprites",
                             {-0.25f, 0.875f, 0.75f, 0},
                             {1.25f, 1.625f, 0.75f, 0}},
                    // From straight up to straight left: a quarter turn counter-clockwise.
                    DragCase{"QuarterTurn",
                             FrameHandle::Rotate,
                             {-0.5, 1.25},
                             false,
                             "Rotate 2 sprites",
                             {0.75f, 0.75f, 0.5f, 90},
                             {0.25f, 1.75f, 0.5f, 90}},
                    // With Shift 97° turns 90°, and 178° turns 180°: the two swap places.
                    DragCase{"ShiftSnapsToQuarter",
                             FrameHandle::Rotate,
                             {0.5 + std::cos(187 * kDegToRad), 1.25 + std::sin(187 * kDegToRad)},
                             true,
                             "Rotate 2 sprites",
                             {0.75f, 0.75f, 0.5f, 90},
                             {0.25f, 1.75f, 0.5f, 90}},
                    DragCase{"ShiftSnapsToHalfTurn",
                             FrameHandle::Rotate,
                             {0.5 + std::cos(268 * kDegToRad), 1.25 + std::sin(268 * kDegToRad)},
                             true,
                             "Rotate 2 sprites",
                             {1, 1.5f, 0.5f, 180},
                             {0, 1, 0.5f, 180}}));

TEST_F(HandleDragTest, CancelAndDragBackRecordNothing) {
  const LevelState before = StateOf(document.Content());
  const HandleFrame frame = Frame();
  {
    HandleDrag drag(document, {1, 2}, frame, FrameHandle::UpperRight, frame.corners[2]);
    drag.Follow({3, 3}, false, kPixel);
    drag.Cancel();
    EXPECT_EQ(StateOf(document.Content()), before);
    drag.Finish();  // after a cancel there is nothing left to record
  }
  {
    HandleDrag drag(document, {1, 2}, frame, FrameHandle::Rotate, frame.rotateHandle);
    drag.Follow({-1, 1}, false, kPixel);
    drag.Follow({frame.rotateHandle.x, frame.rotateHandle.y + 0.5}, false, kPixel);
    drag.Finish();
  }
  EXPECT_EQ(StateOf(document.Content()), before);
  EXPECT_EQ(document.History().count(), 0);
}

// The same drag through the window's view events and the select tool.
class HandleWindowTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    AddCatalogueImage("rock.png", 32, 32);
    AddThreeSprites(level());
    session().EditorMode = kModeSpriteSelect;
    session().WorldPerPixel = kPixel;
    selection().Choose(ObjectKind::Sprite, {1, 2});
  }
  void PressAt(float x, float y, int32_t picked = 0) {
    FrameAt(x, y, picked);
    form->PressOnView();
  }
};

TEST_F(HandleWindowTest, ShowsTheFrameAndScalesByACorner) {
  const SelectionOutline outline = form->ViewOutline();
  ASSERT_TRUE(outline.handles.shown);
  EXPECT_EQ(outline.handles.corners[2].x, 1.25f);
  EXPECT_EQ(outline.handles.corners[2].y, 1.75f);
  // On the corner, over sprite 2: the handle wins over picking the sprite up.
  PressAt(1.25f, 1.75f, 2);
  EXPECT_TRUE(selecting().Transforming());
  EXPECT_FALSE(selecting().Grabbing());
  FrameAt(2, 2.25f);
  form->ReleaseOnView(true, true);
  EXPECT_EQ(level().SpriteSystem.Items[1].X, 1.5f);
  EXPECT_EQ(level().SpriteSystem.Items[1].Width, 1.0f);
  EXPECT_EQ(form->LevelDoc().UndoText().toStdString(), "Scale 2 sprites");
  Controls(*form).Undo1->trigger();
  EXPECT_EQ(level().SpriteSystem.Items[1].X, 1.0f);
  EXPECT_EQ(level().SpriteSystem.Items[1].Width, 0.5f);
}

TEST_F(HandleWindowTest, EscapeOrAClickOnAHandleChangesNothing) {
  const LevelState before = StateOf(level());
  PressAt(0.5f, 1.99f);
  FrameAt(-1, 1.25f);
  EXPECT_EQ(level().SpriteSystem.Items[0].Angle, 90.0f) << "live while dragged";
  form->Nudge(0.1f, 0, false);  // no move under the drag: its rows are kept to put back
  EXPECT_EQ(form->LevelDoc().History().count(), 0);
  EXPECT_TRUE(form->CancelAction());
  EXPECT_EQ(StateOf(level()), before);
  form->ReleaseOnView(true, true);  // the release after Escape finishes nothing
  EXPECT_EQ(StateOf(level()), before);

  PressAt(-0.25f, 0.75f);
  FrameAt(-0.24f, 0.75f);
  form->ReleaseOnView(false, true);
  EXPECT_EQ(StateOf(level()), before);
  EXPECT_EQ(form->LevelDoc().History().count(), 0);
  EXPECT_EQ(selection().Chosen(ObjectKind::Sprite), (std::vector<int32_t>{1, 2}));
}

// A crash in the middle of a drag loses nothing and invents no edit: a recovery
// file written meanwhile holds the sprites as they were at the press.
TEST_F(HandleWindowTest, ARecoveryFileWrittenWhileScalingHoldsTheSpritesAsBefore) {
  Autosave& autosave = form->LevelAutosave();
  autosave.SetDelay(std::chrono::milliseconds(0));
  QSignalSpy written(&autosave, &Autosave::written);
  form->LevelDoc().Place(SizedSpriteAt(5, 7, 0.5f, 0.5f, "rock.png"));  // something to keep
  selection().Choose(ObjectKind::Sprite, {1, 2});
  PressAt(1.25f, 1.75f);
  FrameAt(2, 2.25f);
  ASSERT_EQ(level().SpriteSystem.Items[1].Width, 1.0f);
  written.clear();
  autosave.LevelEdited();
  ASSERT_TRUE(QTest::qWaitFor([&] { return written.count() >= 1 && !autosave.busy(); }, 10000))
      << "no autosave while scaling";
  const QDir recovery(QString::fromStdString(RecoveryStore::DefaultFolder()));
  const QStringList files = recovery.entryList({"*.map"}, QDir::Files);
  ASSERT_EQ(files.size(), 1);
  QFile file(recovery.filePath(files.front()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  MapContents saved;
  ASSERT_TRUE(ParseMap({reinterpret_cast<const uint8_t*>(bytes.data()), size_t(bytes.size())},
                       "recovery", saved)
                  .ok());
  ASSERT_EQ(saved.sprites.size(), 4u);
  for (int i : {0, 1}) {
    EXPECT_EQ(saved.sprites[i].X, float(i));
    EXPECT_EQ(saved.sprites[i].Width, 0.5f);
  }
  form->CancelAction();
}

TEST_F(HandleWindowTest, NoHandlesWhereTheyCannotBeUsed) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
  };
  const Case cases[] = {
      {"generator mode", [this] { session().EditorMode = kModeGeneratorSelect; }},
      {"placing sprites", [this] { session().EditorMode = kModeSpritePlace; }},
      {"nothing chosen", [this] { selection().ClearChoices(); }},
      {"sprites locked", [this] { session().Kinds.SetLocked(ObjectKind::Sprite, true); }},
      {"sprites hidden", [this] { session().Kinds.SetShown(ObjectKind::Sprite, false); }},
      {"pixel size unknown", [this] { session().WorldPerPixel = 0; }},
      // 1.5 units across at 0.2 a pixel: handles would cover the whole choice.
      {"frame under 14 pixels", [this] { session().WorldPerPixel = 0.2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    session().EditorMode = kModeSpriteSelect;
    session().Kinds = KindVisibility{};
    session().WorldPerPixel = kPixel;
    selection().Choose(ObjectKind::Sprite, {1, 2});
    c.setUp();
    EXPECT_FALSE(form->ViewOutline().handles.shown);
    PressAt(1.25f, 1.75f);
    EXPECT_FALSE(selecting().Transforming());
    form->CancelAction();
  }
}

}  // namespace
