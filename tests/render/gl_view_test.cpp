// The view window: its surface, its projection and the mouse signals the editor
// wires to its handlers.
#include "render/gl_view.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <cmath>

#include "gl_fixture.h"
#include "render/gl/gl_context.h"

namespace {
using GlViewTest = GlFixture;

// The pick pass reads back depth and colour from the buffer it drew in: the surface
// needs a depth buffer and a back buffer that is the read buffer.
TEST_F(GlViewTest, SurfaceHasDepthAndBackBuffer) {
  GLint depthBits = 0, readBuffer = 0;
  GLboolean doubleBuffered = GL_FALSE;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  glGetIntegerv(GL_READ_BUFFER, &readBuffer);
  glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
  EXPECT_GE(depthBits, 24);
  EXPECT_TRUE(doubleBuffered);
  EXPECT_EQ(readBuffer, GL_BACK);
  EXPECT_TRUE(View().HasContext());
  GLint depthFunc = 0;
  glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
  EXPECT_EQ(depthFunc, GL_LEQUAL);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

// The projection takes the panel size and the camera planes as they are at the call.
// Its vertical field keeps a pixel's size on the level plane: 45° on the default
// 538-pixel-high panel, tan(field / 2) = (h / 538) tan 22.5° on any other.
TEST_F(GlViewTest, ProjectionFollowsPanelSizeAndCameraPlanes) {
  struct Case {
    int w, h;
    float nearPlane, farPlane;
  };
  for (const Case& c : {Case{585, 538, 0.1f, 1000.0f}, Case{300, 200, 0.5f, 50.0f}}) {
    view.Camera.NearPlane = c.nearPlane;
    view.Camera.FarPlane = c.farPlane;
    glMatrixMode(GL_TEXTURE);  // SetProjection must leave the modelview selected
    SetProjection(c.w, c.h, view.Camera);
    GLint viewport[4], mode = 0;
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(viewport[2], c.w);
    EXPECT_EQ(viewport[3], c.h);
    GLdouble actual[16], expected[16];
    glGetDoublev(GL_PROJECTION_MATRIX, actual);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double field = 2 * std::atan(c.h / 538.0 * std::tan(22.5 * kDegToRad)) / kDegToRad;
    gluPerspective(field, static_cast<double>(c.w) / c.h, c.nearPlane, c.farPlane);
    glGetDoublev(GL_PROJECTION_MATRIX, expected);
    glMatrixMode(GL_MODELVIEW);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6) << i;
  }
}

// The left button's press and release over the view are signalled, the release
// as a click while the pointer stayed within the slop and as a drag beyond it; a
// release off the view is kept on its edge. The right button asks for the menu.
// Moves report the panel position.
TEST_F(GlViewTest, PressesReleasesAndMovesAreSignalled) {
  struct Case {
    const char* name;
    QPoint press, release;
    QPoint reported;
    bool dragged, inside;
  };
  const Case cases[] = {
      {"click", {10, 20}, {10, 20}, {10, 20}, false, true},
      {"within the slop", {10, 20}, {12, 21}, {12, 21}, false, true},
      {"drag", {10, 20}, {14, 20}, {14, 20}, true, true},
      {"off the view", {10, 20}, {kPanelWidth + 5, 20}, {kPanelWidth - 1, 20}, true, false},
  };
  GlView& view = View();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QSignalSpy presses(&view, &GlView::pressed);
    QSignalSpy releases(&view, &GlView::released);
    QTest::mousePress(&view, Qt::LeftButton, {}, c.press);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, c.release);
    ASSERT_EQ(presses.count(), 1);
    ASSERT_EQ(releases.count(), 1);
    EXPECT_EQ(releases.first().at(0).toInt(), c.reported.x());
    EXPECT_EQ(releases.first().at(1).toInt(), c.reported.y());
    EXPECT_EQ(releases.first().at(2).toBool(), c.dragged);
    EXPECT_EQ(releases.first().at(3).toBool(), c.inside);
  }
  QSignalSpy menus(&view, &GlView::contextMenuAsked);
  QSignalSpy releases(&view, &GlView::released);
  QTest::mouseClick(&view, Qt::RightButton, {}, QPoint(10, 20));
  EXPECT_EQ(menus.count(), 1);
  EXPECT_EQ(releases.count(), 0);
  QSignalSpy moves(&view, &GlView::mouseMoved);
  QTest::mouseMove(&view, QPoint(100, 200));
  ASSERT_FALSE(moves.isEmpty());
  EXPECT_EQ(moves.last().at(0).toInt(), 100);
  EXPECT_EQ(moves.last().at(1).toInt(), 200);
}
// The middle button, or the left one while the pan key is held, pans: its press,
// moves and release are signalled as a pan and are no press or release of the
// tools; otherwise the left press tells Shift and Alt.
TEST_F(GlViewTest, PansAreSignalledInsteadOfPresses) {
  struct Case {
    const char* name;
    Qt::MouseButton button;
    bool panKeyHeld;
    Qt::KeyboardModifiers modifiers;
    bool pans;
  };
  const Case cases[] = {
      {"middle button", Qt::MiddleButton, false, Qt::NoModifier, true},
      {"left with the pan key", Qt::LeftButton, true, Qt::NoModifier, true},
      {"left alone", Qt::LeftButton, false, Qt::NoModifier, false},
      {"left with Alt", Qt::LeftButton, false, Qt::AltModifier, false},
  };
  GlView& view = View();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.SetPanKeyHeld(c.panKeyHeld);
    QSignalSpy started(&view, &GlView::panStarted), moved(&view, &GlView::panMoved),
        ended(&view, &GlView::panEnded), presses(&view, &GlView::pressed),
        releases(&view, &GlView::released);
    QTest::mousePress(&view, c.button, c.modifiers, QPoint(10, 20));
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 60), view.mapToGlobal(QPointF(30, 60)),
                     Qt::NoButton, c.button, c.modifiers);
    QCoreApplication::sendEvent(&view, &move);
    QTest::mouseRelease(&view, c.button, c.modifiers, QPoint(30, 60));
    EXPECT_EQ(started.count(), c.pans ? 1 : 0);
    EXPECT_EQ(ended.count(), c.pans ? 1 : 0);
    EXPECT_EQ(presses.count(), c.pans ? 0 : 1);
    EXPECT_EQ(releases.count(), c.pans ? 0 : 1);
    EXPECT_FALSE(view.Panning());
    if (c.pans) {
      ASSERT_FALSE(moved.isEmpty());  // the release's own move may come too
      EXPECT_EQ(moved.last().at(0).toInt(), 30);
      EXPECT_EQ(moved.last().at(1).toInt(), 60);
    } else {
      EXPECT_EQ(moved.count(), 0);
      EXPECT_EQ(presses.first().at(3).toBool(), bool(c.modifiers & Qt::AltModifier));
    }
  }
  view.SetPanKeyHeld(false);
}

// The wheel reports notches (away from the designer positive) and Shift; a wheel
// that turns Shift+wheel sideways still counts.
TEST_F(GlViewTest, WheelTurnsAreSignalledInNotches) {
  struct Case {
    QPoint eighths;
    Qt::KeyboardModifiers modifiers;
    double notches;
    bool shift;
  };
  GlView& view = View();
  for (const Case& c :
       {Case{{0, 120}, Qt::NoModifier, 1, false}, Case{{0, -240}, Qt::NoModifier, -2, false},
        Case{{0, 60}, Qt::NoModifier, 0.5, false}, Case{{120, 0}, Qt::ShiftModifier, 1, true}}) {
    QSignalSpy turns(&view, &GlView::wheelTurned);
    QWheelEvent wheel(QPointF(10, 10), view.mapToGlobal(QPointF(10, 10)), QPoint(), c.eighths,
                      Qt::NoButton, c.modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &wheel);
    ASSERT_EQ(turns.count(), 1);
    EXPECT_EQ(turns.first().at(0).toDouble(), c.notches);
    EXPECT_EQ(turns.first().at(1).toBool(), c.shift);
  }
}
}  // namespace
