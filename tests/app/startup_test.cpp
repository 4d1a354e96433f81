// Start-up, the projection and the frame on the real window (Xvfb, Mesa), from a
// temporary program folder holding a copy of the bundled data.
#include "app/startup.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "app/camera_keys.h"
#include "app/frame_clock.h"
#include "app/frame_loop.h"
#include "app/startup_log.h"
#include "app/view_pan.h"
#include "editor/camera_moves.h"
#include "editor/editor_settings.h"
#include "editor/main_window.h"
#include "editor/user_prompts.h"
#include "editor/xi_button.h"
#include "platform/cp1251.h"
#include "platform/tick_clock.h"
#include "platform/x11_input.h"
#include "render/gl/render_state.h"
#include "render/gl_view.h"
#include "render/level_marks.h"
#include "render/view_geometry.h"
#include "support/form_controls.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::array<GLint, 4> Viewport() {
  std::array<GLint, 4> viewport{};
  glGetIntegerv(GL_VIEWPORT, viewport.data());
  return viewport;
}

// Height over width of the current perspective: m[0] = f / aspect, m[5] = f.
double ProjectionAspect() {
  GLdouble m[16];
  glGetDoublev(GL_PROJECTION_MATRIX, m);
  return m[5] / m[0];
}

// Answers for the designer; the question keeps its own event loop running for a
// while, as the real box does, and records how deeply questions were nested.
class SlowQuestionPrompts : public UserPrompts {
 public:
  void ShowMessage(const std::string&) override {}
  void ShowError(const std::string& text) override { errors.push_back(text); }
  UnsavedChoice AskUnsavedChanges() override {
    ++asked;
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    QElapsedTimer open;
    open.start();
    while (open.elapsed() < 300) QApplication::processEvents();
    --depth;
    return UnsavedChoice::Cancel;
  }
  std::optional<std::string> ChooseMapToOpen() override { return std::nullopt; }
  std::optional<std::string> ChooseMapToSave() override { return std::nullopt; }
  int asked = 0, depth = 0, maxDepth = 0;
  std::vector<std::string> errors;
};

// One started editor per test process: a program folder with the bundled data,
// answering for the designer through SlowQuestionPrompts.
class StartedEditor : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    temp_ = std::make_unique<TempFolder>();
    folder_ = temp_->path();
    fs::copy(TARVELON_DATA_DIR, folder_, fs::copy_options::recursive);
    app_ = new AppState;
    app_->ProgramDir = folder_.string() + "/";
    prompts_ = new SlowQuestionPrompts;
    form_ = new TForm1(*prompts_);
    StartUp(*form_, *app_);
    app_->EngineReady = true;
  }
  static void TearDownTestSuite() {
    FormDestroy(*app_);
    delete form_;
    delete prompts_;
    delete app_;
    temp_.reset();
  }
  static inline std::unique_ptr<TempFolder> temp_;
  static inline fs::path folder_;
  static inline AppState* app_ = nullptr;
  static inline SlowQuestionPrompts* prompts_ = nullptr;
  static inline TForm1* form_ = nullptr;
};

TEST_F(StartedEditor, LeavesCameraListsAndProjectionAsDesigned) {
  EXPECT_EQ(app_->Camera.CameraY, 0.75f);
  EXPECT_EQ(app_->Camera.CameraX, 0.0f);
  EXPECT_EQ(app_->Camera.NearPlane, 0.1f);
  EXPECT_EQ(app_->Camera.FarPlane, 1000.0f);
  EXPECT_EQ(form_->Session().EditorMode, kModeNone);

  ASSERT_EQ(Controls(*form_).ComboBox1->count(), 2);
  EXPECT_EQ(Controls(*form_).ComboBox1->itemText(0), QString::fromUtf8("Корабли"));
  EXPECT_EQ(Controls(*form_).ComboBox1->itemText(1), QString::fromUtf8("Астеройды"));
  ASSERT_EQ(Controls(*form_).ComboBox2->count(), 10);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(Controls(*form_).ComboBox2->itemText(i), QString::number(i + 1));

  ASSERT_EQ(Controls(*form_).ListBox1->count(), form_->Document().SpriteSystem.CatalogueCount);
  EXPECT_GE(form_->Document().SpriteSystem.CatalogueCount, 12) << "the bundled sprites";
  for (int i = 0; i < Controls(*form_).ListBox1->count(); ++i) {
    const QListWidgetItem* item = Controls(*form_).ListBox1->item(i);
    EXPECT_EQ(item->text().toStdString(), form_->Document().SpriteSystem.CatalogueNames[i]);
    // Each beside its thumbnail, made from the pixels start-up decoded.
    const QList<QSize> sizes = item->icon().availableSizes();
    ASSERT_EQ(sizes.size(), 1) << i;
    const int longer = std::max(sizes[0].width(), sizes[0].height());
    EXPECT_LE(longer, kCatalogueThumbnailSide) << i;
    EXPECT_GE(longer, kCatalogueThumbnailSide / 2) << i;
  }

  app_->ViewSurface->MakeCurrent();
  EXPECT_EQ(app_->ViewWidth, 585);
  EXPECT_EQ(app_->ViewHeight, 538);
  EXPECT_EQ(Viewport(), (std::array<GLint, 4>{0, 0, 585, 538}));
  EXPECT_NEAR(ProjectionAspect(), 585.0 / 538.0, 1e-6) << "GL keeps the matrix in singles";
}

TEST_F(StartedEditor, LogHoldsTheModuleLinesInStepOrder) {
  std::vector<std::string> messages;
  std::istringstream lines(ReadBytes(folder_ / "Log_File.txt"));
  for (std::string line; std::getline(lines, line);)
    messages.push_back(Cp1251ToUtf8(line.substr(25, line.size() - 26)));
  ASSERT_EQ(messages.size(), 6u);
  EXPECT_EQ(messages[0], logtext::kImageLibraryOk);
  EXPECT_EQ(messages[1], logtext::kKeyboardOk);
  EXPECT_EQ(messages[2], logtext::kMouseOk);
  EXPECT_EQ(messages[3], logtext::kInputStepOk);
  EXPECT_TRUE(messages[4] == logtext::kSoundOk || messages[4] == logtext::kSoundFalse);
  EXPECT_TRUE(messages[5] == logtext::kOggOk || messages[5] == logtext::kOggFalse);
}

TEST_F(StartedEditor, ResizeRenewsViewportAndAspectFromPanel3) {
  Controls(*form_).Panel3->resize(400, 300);
  FormResize(*form_, *app_);
  app_->ViewSurface->MakeCurrent();
  EXPECT_EQ(Viewport(), (std::array<GLint, 4>{0, 0, 400, 300}));
  EXPECT_NEAR(ProjectionAspect(), 400.0 / 300.0, 1e-6);

  // Before start-up has finished a resize changes nothing.
  app_->EngineReady = false;
  Controls(*form_).Panel3->resize(585, 538);
  FormResize(*form_, *app_);
  app_->EngineReady = true;
  app_->ViewSurface->MakeCurrent();
  EXPECT_EQ(Viewport(), (std::array<GLint, 4>{0, 0, 400, 300}));
  EXPECT_EQ(app_->ViewWidth, 400);
}

TEST_F(StartedEditor, FirstFrameShowsCaptionRowAndSelection) {
  uint32_t tick = 70000;
  SetTickSource([&tick] { return tick; });
  app_->PreviousTick = app_->CurrentTick = tick - 16;
  app_->Fps = FpsCounter{};
  form_->Selection().Current(ObjectKind::Sprite) = 3;
  app_->AppActive = 1;
  RunFrame(*form_, *app_);
  SetTickSource({});
  EXPECT_EQ(form_->windowTitle(), QString("Tarvelon FPS  1"));
  EXPECT_FLOAT_EQ(app_->FrameDelta, 0.016f);
  EXPECT_EQ(Controls(*form_).Edit4->text(), QString("3"));
  EXPECT_EQ(Controls(*form_).Label5->text(), QString("0"));
  EXPECT_EQ(Controls(*form_).Label4->text(), QString::fromUtf8("—")) << "mode 0 picks nothing";
  EXPECT_EQ(app_->AppActive, 1) << "the readout gives the flag back";
  form_->Selection().Current(ObjectKind::Sprite) = 0;
}

TEST_F(StartedEditor, ShownWindowRunsFramesWithoutAWindowManager) {
  app_->AppActive = 0;
  FrameLoop loop(*form_, *app_);
  form_->show();
  QElapsedTimer waited;
  waited.start();
  while (!loop.Running() && waited.elapsed() < 10000) QApplication::processEvents();
  EXPECT_EQ(app_->AppActive, 1);
  EXPECT_TRUE(loop.Running());
  // Minimizing stops the frames.
  app_->AppActive = 0;
  loop.Update();
  EXPECT_FALSE(loop.Running());
  form_->hide();
}

// Left alone, the editor draws one frame per display refresh, not as many as it
// can; the unpaced loop (for measurements) is not held back. Counts, not times:
// a slow machine only draws fewer.
TEST_F(StartedEditor, PacedFramesComeAtTheRefreshRate) {
  struct Case {
    FramePacing pacing;
    bool capped;
  };
  for (const Case c : {Case{FramePacing::Display, true}, Case{FramePacing::Unpaced, false}}) {
    SCOPED_TRACE(c.capped ? "paced" : "unpaced");
    app_->AppActive = 1;
    FrameLoop loop(*form_, *app_, c.pacing);
    form_->show();
    loop.Update();
    constexpr int kWatchMs = 1000;
    QElapsedTimer watched;
    watched.start();
    QEventLoop watch;
    QTimer::singleShot(kWatchMs, &watch, &QEventLoop::quit);
    watch.exec();
    const double seconds = watched.elapsed() / 1000.0;
    const double perPeriod = std::chrono::duration<double>(loop.FramePeriod()).count();
    EXPECT_GT(loop.FramesRun(), 0);
    if (c.capped) {
      EXPECT_LE(loop.FramesRun(), seconds / perPeriod + 2);
    }
    app_->AppActive = 0;
    loop.Update();
    form_->hide();
  }
}

// The benchmark and soak modes run their own frames: a shown, active window starts
// no idle frames beside them.
TEST_F(StartedEditor, ManualFramesStartNoIdleFrames) {
  app_->AppActive = 0;
  FrameLoop loop(*form_, *app_);
  loop.RunFramesManually();
  form_->show();
  QElapsedTimer waited;
  waited.start();
  while (app_->AppActive == 0 && waited.elapsed() < 10000) QApplication::processEvents();
  EXPECT_EQ(app_->AppActive, 1);
  loop.Update();
  EXPECT_FALSE(loop.Running());
  form_->hide();
}

TEST_F(StartedEditor, ClickOnTheWindowOutsideControlsReadsTheCursor) {
  FrameLoop loop(*form_, *app_);
  Controls(*form_).Label4->setText("stale");
  const QPointF empty(795, 630);  // bottom right of the client area: no control there
  QMouseEvent release(QEvent::MouseButtonRelease, empty, form_->centralWidget()->mapToGlobal(empty),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(form_->centralWidget(), &release);
  EXPECT_NE(Controls(*form_).Label4->text(), QString("stale"));
  EXPECT_EQ(app_->AppActive, 1);
}

// A page: the strip the default view shows, 45° high from 1.8 units above the level.
const float kPageOfTheDefaultView =
    float(2 * kCameraHeight * std::tan(kFieldOfViewDegrees / 2 * kDegToRad));

// The world point under view pixel (x, y) of a camera looking straight down: the
// click's own point, worked out from the projection rather than read back.
TPoint3f WorldUnderPixel(const AppState& app, int x, int y) {
  const double halfHeight = kCameraHeight * std::tan(kFieldOfViewDegrees / 2 * kDegToRad);
  const double unitsPerPixel = 2 * halfHeight / app.ViewHeight;
  return {float((x + 0.5 - app.ViewWidth / 2.0) * unitsPerPixel),
          float(app.Camera.CameraY + (app.ViewHeight / 2.0 - y - 0.5) * unitsPerPixel), 0};
}

// A click acts where it was, even when no frame has seen the cursor there: the
// last frame's cursor sits in a corner, the click lands elsewhere at once.
TEST_F(StartedEditor, ClickOnTheViewPlacesUnderTheClickNotTheLastFramesCursor) {
  struct Case {
    const char* name;
    int x, y;
  };
  form_->show();
  QElapsedTimer waited;
  waited.start();
  while (!app_->ViewSurface->isExposed() && waited.elapsed() < 10000) QApplication::processEvents();
  FormResize(*form_, *app_);  // the projection of the panel as it is now
  ASSERT_EQ(app_->ViewHeight, 538);
  Controls(*form_).ListBox1->setCurrentRow(0);
  form_->ListBox1Click();
  ASSERT_EQ(form_->Session().EditorMode, kModeSpritePlace);
  app_->AppActive = 1;
  const double pixel = 2 * kCameraHeight * std::tan(kFieldOfViewDegrees / 2 * kDegToRad) / 538;
  for (const Case& c :
       {Case{"centre", 292, 269}, Case{"upper left", 40, 30}, Case{"lower right", 560, 520}}) {
    app_->MouseX = app_->MouseY = 3;
    RunFrame(*form_, *app_);
    PickAtClick(*form_, *app_, c.x, c.y);
    form_->Panel3Click();
    const TXObject& placed =
        form_->Document().SpriteSystem.Items[form_->Document().SpriteSystem.Count - 1];
    const TPoint3f expected = WorldUnderPixel(*app_, c.x, c.y);
    EXPECT_NEAR(placed.X, expected.x, pixel) << c.name;
    EXPECT_NEAR(placed.Y, expected.y, pixel) << c.name;
  }
  form_->Session().EditorMode = kModeNone;
  form_->Document().Clear();
  form_->hide();
}

// Ctrl+wheel over the view at two window sizes: each notch keeps the level point
// under the pointer (the camera moves sideways as well), and a click then places under the pointer.
// Worked by hand: a view pixel spans p = 2 h tan 22.5 / (538 r) at camera height h on a screen of r
// device pixels per logical pixel, at any view size; the view counts device pixels (its second run,
// app_window_hidpi, has r = 2).
TEST_F(StartedEditor, ZoomKeepsThePointUnderThePointerAndClicksPlaceUnderIt) {
  struct Zoom {
    const char* name;
    double notches;  // from actual size
  };
  struct Pointer {
    const char* name;
    double x, y;  // fractions of the view
  };
  CameraKeys keys(*form_, *app_);
  form_->show();
  QElapsedTimer waited;
  waited.start();
  while (!app_->ViewSurface->isExposed() && waited.elapsed() < 10000) QApplication::processEvents();
  Controls(*form_).ListBox1->setCurrentRow(0);
  form_->ListBox1Click();
  app_->AppActive = 1;
  const QSize defaultSize = form_->size();
  for (const QSize growth : {QSize(0, 0), QSize(300, 200)}) {
    form_->resize(defaultSize + growth);
    waited.restart();
    while (form_->ViewPanel()->size() != QSize(kViewPanelWidth, kViewPanelHeight) + growth &&
           waited.elapsed() < 10000)
      QApplication::processEvents();
    for (const Zoom& zoom : {Zoom{"in three", 3}, Zoom{"out", -1}, Zoom{"out six", -6}}) {
      for (const Pointer& pointer : {Pointer{"upper left", 0.1, 0.1}, Pointer{"lower", 0.6, 0.9}}) {
        SCOPED_TRACE(testing::Message()
                     << growth.width() << " wider, zoom " << zoom.name << ", " << pointer.name);
        app_->Camera = {0, 60, app_->Camera.NearPlane, app_->Camera.FarPlane, kCameraHeight};
        RunFrame(*form_, *app_);
        ASSERT_EQ(QSize(app_->ViewWidth, app_->ViewHeight),
                  form_->ViewPanel()->size() * form_->devicePixelRatioF());
        const int x = int(pointer.x * app_->ViewWidth), y = int(pointer.y * app_->ViewHeight);
        app_->MouseX = x;
        app_->MouseY = y;
        RunFrame(*form_, *app_);
        const TPoint3f before = form_->Session().Cursor.world;
        keys.ZoomAt(zoom.notches, x, y);
        RunFrame(*form_, *app_);
        const TPoint3f after = form_->Session().Cursor.world;
        const double pixel = 2 * app_->Camera.Height * std::tan(22.5 * kDegToRad) /
                             (538 * form_->devicePixelRatioF());
        const double ratio = std::pow(std::sqrt(2.0), -zoom.notches);
        EXPECT_NEAR(app_->Camera.Height, kCameraHeight * ratio, 1e-5);
        EXPECT_NEAR(after.y, before.y, pixel / 30);
        EXPECT_NEAR(after.x, before.x, pixel / 30);
        PickAtClick(*form_, *app_, x, y);
        form_->Panel3Click();
        const TXObject& placed =
            form_->Document().SpriteSystem.Items[form_->Document().SpriteSystem.Count - 1];
        EXPECT_NEAR(placed.X, app_->Camera.CameraX + (x - app_->ViewWidth / 2.0) * pixel, pixel);
        EXPECT_NEAR(
            placed.Y,
            app_->Camera.CameraY + (app_->ViewHeight - 1 - y - app_->ViewHeight / 2.0) * pixel,
            pixel);
      }
    }
  }
  // Back in the default view, a camera far aside comes within its reach.
  app_->Camera = {2, kCameraStartY, app_->Camera.NearPlane, app_->Camera.FarPlane, kCameraHeight};
  form_->resize(defaultSize);
  waited.restart();
  while (form_->ViewPanel()->size() != QSize(kViewPanelWidth, kViewPanelHeight) &&
         waited.elapsed() < 10000)
    QApplication::processEvents();
  app_->ViewSurface->MakeCurrent();
  FollowViewSize(*form_, *app_);
  EXPECT_NEAR(app_->Camera.CameraX, LevelHalfWidth(), 1e-6);
  app_->Camera.CameraX = 0;
  app_->MouseX = kViewPanelWidth / 2;
  app_->MouseY = kViewPanelHeight / 2;
  form_->Session().EditorMode = kModeNone;
  form_->Document().Clear();
  form_->hide();
}

// View > Zoom In / Zoom Out keep the view's centre, the camera brought within the
// narrower reach of a lower height; Actual Size goes back to the game's view over
// the level's middle line. The zoom reaches the settings once it rests, or when
// the keys go.
TEST_F(StartedEditor, MenuZoomKeepsTheCentreAndActualSizeComesBackToTheMiddle) {
  const TCamera before = app_->Camera;
  const float halfWidth = float(LevelHalfWidth());
  {
    CameraKeys keys(*form_, *app_);
    app_->Camera = {0.5f, 40, before.NearPlane, before.FarPlane, kCameraHeight};
    keys.ZoomAboutCentre(-2);  // twice as high: the view reaches 1.62 aside
    EXPECT_FLOAT_EQ(app_->Camera.Height, 2 * kCameraHeight);
    EXPECT_EQ(app_->Camera.CameraX, 0.5f);
    EXPECT_EQ(app_->Camera.CameraY, 40);
    app_->Camera.CameraX = 1.5f;
    keys.ZoomAboutCentre(2);
    EXPECT_FLOAT_EQ(app_->Camera.Height, kCameraHeight);
    EXPECT_FLOAT_EQ(app_->Camera.CameraX, halfWidth) << "within the level's half width again";
    keys.ZoomAboutCentre(-1);
    keys.ZoomToActualSize();
    EXPECT_EQ(app_->Camera.Height, kCameraHeight);
    EXPECT_EQ(app_->Camera.CameraX, 0);
    EXPECT_EQ(app_->Camera.CameraY, 40);
    keys.ZoomAboutCentre(-3);
  }
  EXPECT_FLOAT_EQ(StoredCameraHeight(), kCameraHeight * std::pow(2.0f, 1.5f));
  app_->Camera = before;
}

// Page Up, Page Down, Home and End move the camera while the window or a button
// has the focus; a line edit, a list or a slider keeps the keys for itself.
TEST_F(StartedEditor, NavigationKeysMoveTheCameraUnlessAControlTakesThem) {
  struct Case {
    const char* name;
    QWidget* focus;  // nullptr: the window itself
    Qt::Key key;
    float camera;  // from 5
  };
  CameraKeys keys(*form_, *app_);
  form_->show();
  form_->activateWindow();
  QElapsedTimer waited;
  waited.start();
  while (!form_->isActiveWindow() && waited.elapsed() < 10000) QApplication::processEvents();
  ASSERT_TRUE(form_->isActiveWindow());
  for (const Case& c :
       {Case{"window", nullptr, Qt::Key_Home, 0.75f},
        Case{"button", Controls(*form_).XiButton18, Qt::Key_PageDown, 5 - kPageOfTheDefaultView},
        Case{"line edit", Controls(*form_).Edit2, Qt::Key_Home, 5},
        Case{"list", Controls(*form_).ListBox1, Qt::Key_End, 5},
        Case{"slider", Controls(*form_).TrackBar1, Qt::Key_PageUp, 5}}) {
    app_->Camera.CameraY = 5;
    if (c.focus != nullptr) {
      c.focus->setFocus();
    } else if (QWidget* focused = QApplication::focusWidget()) {
      focused->clearFocus();
    }
    QWidget* receiver = QApplication::focusWidget() ? QApplication::focusWidget() : form_;
    QTest::keyClick(receiver, c.key);
    EXPECT_FLOAT_EQ(app_->Camera.CameraY, c.camera) << c.name;
  }
  Controls(*form_).TrackBar1->setValue(100);  // as the slider's own keys may have left it
  form_->hide();
}

// A wheel turn or a zoom in the middle of a pan stays: the pan goes on from the
// view that move left, with the pointer where it was.
TEST_F(StartedEditor, PanKeepsAMoveOfTheViewMadeDuringIt) {
  struct Case {
    const char* name;
    void (*move)(TCamera&);
  };
  ViewPan pan(*form_, *app_);
  pan.Connect(*app_->ViewSurface);
  for (const Case& c : {Case{"scroll", [](TCamera& camera) { camera.CameraY += 2; }},
                        Case{"zoom", [](TCamera& camera) { camera.Height /= 2; }}}) {
    SCOPED_TRACE(c.name);
    app_->Camera = TCamera{};
    app_->Camera.CameraY = 5;
    emit app_->ViewSurface->panStarted(100, 100);
    emit app_->ViewSurface->panMoved(100, 110);
    c.move(app_->Camera);
    const TCamera expected = CameraAfterPan(PanStart{app_->View(), 100, 110}, 100, 130);
    emit app_->ViewSurface->panMoved(100, 130);
    emit app_->ViewSurface->panEnded();
    EXPECT_FLOAT_EQ(app_->Camera.Height, expected.Height);
    EXPECT_FLOAT_EQ(app_->Camera.CameraY, expected.CameraY);
  }
  app_->Camera = TCamera{};
}

TEST_F(StartedEditor, HeldEscapeAsksAboutUnsavedChangesOneQuestionAtATime) {
  SlowQuestionPrompts& prompts = *prompts_;
  prompts = SlowQuestionPrompts{};
  form_->Session().EditorMode = kModeSpritePlace;
  form_->Panel3Click();
  form_->Session().EditorMode = kModeNone;
  ASSERT_TRUE(form_->HasUnsavedChanges());
  FrameLoop loop(*form_, *app_);
  form_->show();
  app_->AppActive = 1;
  loop.Update();
  ASSERT_EQ(std::system("xdotool keydown Escape"), 0);
  QElapsedTimer held;
  held.start();
  while (held.elapsed() < 1000) QApplication::processEvents();
  ASSERT_EQ(std::system("xdotool keyup Escape"), 0);
  EXPECT_GE(prompts.asked, 1) << "Escape asks about the unsaved level";
  EXPECT_EQ(prompts.maxDepth, 1) << "a frame ran inside the open question";
  EXPECT_TRUE(form_->isVisible()) << "cancelled: the editor stays";
  EXPECT_TRUE(prompts.errors.empty());
  form_->hide();
}

// Escape while an object is carried puts it back where it was picked up and
// leaves the editor open; the next Escape clears the choice the pick-up made,
// and only the one after closes the editor.
TEST_F(StartedEditor, EscapeWhileCarryingPutsTheObjectBackAndDoesNotClose) {
  TGun gun;
  gun.Y = 1.25f, gun.Version = 3;
  AddGun(form_->Document().GunSystem, gun);
  form_->Session().EditorMode = kModeGunSelect;
  form_->Session().Cursor = CursorReadout{TPoint3f{0, 1.25f, 0}, 1};
  form_->Panel3Click();
  form_->Session().Cursor = CursorReadout{TPoint3f{0.5f, 4.75f, 0}, 0};
  form_->FollowCursor();
  ASSERT_TRUE(form_->Selecting().Grabbing());
  FrameLoop loop(*form_, *app_);
  form_->show();
  app_->AppActive = 1;
  loop.Update();
  // Escape held on the real keyboard until the frames have acted on it (or 10 s:
  // a loaded machine draws slowly), then let go and seen let go.
  const auto holdEscapeUntil = [](const std::function<bool()>& done) {
    EXPECT_EQ(std::system("xdotool keydown Escape"), 0);
    QElapsedTimer held;
    held.start();
    while (!done() && held.elapsed() < 10000) QApplication::processEvents();
    EXPECT_EQ(std::system("xdotool keyup Escape"), 0);
    held.restart();
    while (held.elapsed() < 300) QApplication::processEvents();
  };
  holdEscapeUntil([this] { return !form_->Selecting().Grabbing(); });
  EXPECT_FALSE(form_->Selecting().Grabbing());
  EXPECT_TRUE(form_->isVisible()) << "Escape ended the carry, not the editor";
  EXPECT_FLOAT_EQ(form_->Document().GunSystem.Items[0].Y, 1.25f);
  EXPECT_FALSE(form_->HasUnsavedChanges());
  ASSERT_TRUE(form_->Selection().IsChosen(ObjectKind::Gun, 1));
  holdEscapeUntil([this] { return form_->Selection().Chosen(ObjectKind::Gun).empty(); });
  EXPECT_TRUE(form_->Selection().Chosen(ObjectKind::Gun).empty());
  EXPECT_TRUE(form_->isVisible()) << "Escape cleared the choice, not the editor";
  holdEscapeUntil([this] { return !form_->isVisible(); });
  EXPECT_FALSE(form_->isVisible()) << "with nothing carried Escape closes";
}

// From far away objects are marks; a carry shows them where the cursor takes
// them, and once it is put back the marks show them where they are again.
TEST_F(StartedEditor, FarMarksFollowACarryAndItsPutBack) {
  form_->CancelAction();
  form_->Document().Clear();
  TGun gun;
  gun.Y = 1.25f;
  AddGun(form_->Document().GunSystem, gun);
  form_->Session().EditorMode = kModeGunSelect;
  form_->Session().Cursor = CursorReadout{TPoint3f{0, 1.25f, 0}, 1};
  form_->Panel3Click();
  ASSERT_TRUE(form_->Selecting().Grabbing());
  const TCamera camera = app_->Camera;
  app_->Camera.CameraY = 5000;
  app_->Camera.Height = kHighestCameraHeight;
  app_->MouseX = app_->MouseY = 3;  // far from the gun's row at this height
  app_->AppActive = 1;
  const auto gunsInItsRow = [] {
    return app_->Render.State().Marks.Sum(1, 1, 0, kMarkColumns - 1).Of(ObjectKind::Gun);
  };
  RunFrame(*form_, *app_);
  ASSERT_TRUE(DrawsObjectsAsMarks(app_->View()));
  EXPECT_EQ(gunsInItsRow(), 0) << "carried away from its row";
  ASSERT_TRUE(form_->CancelAction());
  RunFrame(*form_, *app_);
  EXPECT_EQ(gunsInItsRow(), 1) << "back in its row";
  app_->Camera = camera;
  form_->Session().EditorMode = kModeNone;
  form_->Document().Clear();
}

TEST_F(StartedEditor, MissingConfigurationEndsStartUpAndLeavesTheLog) {
  const fs::path other = folder_ / "other";
  fs::create_directories(other);
  std::ofstream(other / "Log_File.txt") << "previous\r\n";
  const std::string saved = app_->ProgramDir;
  app_->ProgramDir = other.string() + "/";
  app_->EngineReady = false;
  try {
    StartUp(*form_, *app_);
    ADD_FAILURE() << "start-up went on without the configuration file";
  } catch (const EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find(other.string() + "//Engine/config.ini"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(ReadBytes(other / "Log_File.txt"), "previous\r\n");
  // Closing after the failed start-up keeps the context and touches no music.
  FormDestroy(*app_);
  EXPECT_TRUE(app_->ViewSurface->HasContext());
  EXPECT_FALSE(app_->Input.KeyboardDevice);
  app_->ProgramDir = saved;
  app_->EngineReady = true;
}

}  // namespace
