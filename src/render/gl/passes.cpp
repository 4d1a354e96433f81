#include "render/gl/passes.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/number_text.h"
#include "render/gl/draw_state.h"
#include "render/gl/font.h"
#include "render/gl/grid.h"
#include "render/gl/handles.h"
#include "render/gl/kind_draws.h"
#include "render/gl/level_shape.h"
#include "render/gl/mark_draw.h"
#include "render/gl/outline.h"
#include "render/gl/pick_colour.h"
#include "render/gl/preview.h"
#include "render/gl/primitives.h"
#include "render/gl/render_state.h"
#include "render/gl/sky.h"
#include "render/view_geometry.h"

namespace {
// The text lines at actual size on the default view, in world units from the
// camera; elsewhere they keep their pixel size and their place from the view's
// lower left corner.
constexpr float kTextSize = 0.06f;  // character height
constexpr float kTextLeft = -0.8f;
constexpr float kCameraLineBelow = 0.7f;  // the camera line sits this far under the counts
constexpr float kCountsColour[] = {0.8f, 0.8f, 0.0f};
constexpr GLfloat kFarDepth = 1.0f;  // the depth buffer's clear value

void ClearAndLookAtCamera(RenderState& render, const TCamera& camera) {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(camera.CameraX, camera.CameraY, camera.Height, camera.CameraX, camera.CameraY, 0, 0, 1,
            0);
  SaveModelView(render.SavedModelView);
}

// The size of one pixel of the view in the level plane.
float PixelSize(const FrameView& view) { return static_cast<float>(WorldPerPixel(view)); }

void DrawSkyBehindView(const RenderState& render, const FrameView& view) {
  const WorldRect seen = VisibleWorldRect(view);
  DrawSkyShadedBeyondStrip(render.SavedModelView, render.Images.Sky, view.SkyPosition, seen);
}

// Where the text lines stand: their size and place from the camera at actual size
// on the default view, scaled with the zoom and moved with the view's lower left
// corner (exactly the old place on the default view, where the two corners agree).
struct TextPlace {
  float size = 0, left = 0, countsY = 0, cameraLineY = 0;
};

TextPlace TextPlaceFor(const FrameView& view) {
  const TCamera& camera = view.Camera;
  const float zoom = camera.Height / kCameraHeight;
  const WorldRect seen = VisibleWorldRect(view);
  const WorldRect defaultView =
      VisibleWorldRect(camera, int(kViewPanelWidth * view.PixelRatio),
                       int(kViewPanelHeight * view.PixelRatio), view.PixelRatio);
  const double dx = seen.Left - defaultView.Left, dy = seen.Bottom - defaultView.Bottom;
  TextPlace place;
  place.size = kTextSize * zoom;
  place.left = static_cast<float>(camera.CameraX + kTextLeft * zoom + dx);
  place.countsY = static_cast<float>(camera.CameraY + dy);
  place.cameraLineY = static_cast<float>(camera.CameraY - kCameraLineBelow * zoom + dy);
  return place;
}

void DrawGridOverView(const FrameView& view) {
  if (view.GridStep > 0) DrawGrid(view.GridStep, VisibleWorldRect(view), PixelSize(view));
}

// The context's row of the cursor's pixel (panel rows run down, the context's up).
int CursorRow(const FrameView& view) { return view.ViewHeight - 1 - view.MouseY; }

// Twice the view each way: it covers the whole view at any zoom and size.
void DrawPickSurface(const FrameView& view) {
  const WorldRect seen = VisibleWorldRect(view);
  DrawQuad(view.Camera.CameraX, view.Camera.CameraY,
           static_cast<float>(2 * (seen.Right - seen.Left)),
           static_cast<float>(2 * (seen.Top - seen.Bottom)));
}

// Far away the pick pass draws only the rows about the cursor's pixel: the one
// pixel it reads shows nothing else, and the view may hold the whole level.
constexpr double kPickReachPixels = 3;
constexpr double kPickReachUnits = 1;  // an object may reach this far from its row

RowRange PickedRows(const FrameView& view, PickArea area) {
  const RowRange rows = VisibleRows(view);
  if (area != PickArea::CursorPixel || !DrawsObjectsAsMarks(view)) return rows;
  const double y = PlanePointAtPixel(view, view.MouseX, view.MouseY).y;
  const double reach = kPickReachPixels * WorldPerPixel(view) + kPickReachUnits;
  return {std::max(rows.First, RowOfY(float(y - reach))),
          std::min(rows.Last, RowOfY(float(y + reach)))};
}

// Labels keep one pixel of halo, so they read on a dark backdrop too.
LabelStyle LabelsOf(const FrameView& view) { return {view.Font, PixelSize(view)}; }

// The counts line: the sprites drawn over those the level holds.
using CountedRecord = TXObject;
}  // namespace

std::string CameraLine(float cameraY) { return "Camera.Y=" + FormatReadout(cameraY); }

CursorReadout PickPass(RenderState& render, const FrameView& view, const Level& level,
                       PickTarget target, PickArea area) {
  // Clearing and filling just the pixel that is read back makes the pass cost the
  // same whatever it draws; a cursor outside the view leaves no pixel, and the
  // reads outside it deliver none either.
  if (area == PickArea::CursorPixel) {
    glScissor(view.MouseX, CursorRow(view), 1, 1);
    glEnable(GL_SCISSOR_TEST);
  }
  ClearAndLookAtCamera(render, view.Camera);
  glDisable(GL_TEXTURE_2D);
  glColor3f(1, 1, 1);
  const RowRange rows = PickedRows(view, area);
  if (target == PickTarget::Surface) {
    DrawPickSurface(view);
  } else if (const std::optional<ObjectKind> kind = target.Objects()) {
    ForRecordKind(*kind, [&]<class Record>(std::type_identity<Record>) {
      KindDraw<Record>::DrawForPicking(render, KindSystem<Record>(level), rows);
    });
  }
  glDisable(GL_SCISSOR_TEST);
  return ReadCursorPixel(view);
}

TPoint3f UnprojectCursor(int x, int y) {
  GLint viewport[4] = {};
  GLdouble modelView[16] = {}, projection[16] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  const int row = viewport[3] - y - 1;  // panel rows run down, the context's up
  // A read that delivers no pixel (cursor outside) leaves the far value: nothing there.
  GLfloat depth = kFarDepth;
  glReadPixels(x, row, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  GLdouble wx = 0, wy = 0, wz = 0;
  gluUnProject(x, row, depth, modelView, projection, viewport, &wx, &wy, &wz);
  const auto point = [](double px, double py, double pz) {
    return Point3f(static_cast<float>(px), static_cast<float>(py), static_cast<float>(pz));
  };
  if (depth < kFarDepth) return point(wx, wy, wz);
  // Nothing drawn there: the far-plane point means nothing to a designer, the point
  // of the level plane on the cursor's ray does.
  GLdouble nx = 0, ny = 0, nz = 0;
  gluUnProject(x, row, 0.0, modelView, projection, viewport, &nx, &ny, &nz);
  const double dz = wz - nz;
  if (dz == 0 || !std::isfinite(dz)) return point(wx, wy, wz);  // a ray along the plane
  const double t = -nz / dz;
  return point(nx + t * (wx - nx), ny + t * (wy - ny), 0);
}

CursorReadout ReadCursorPixel(const FrameView& view) {
  CursorReadout readout;
  readout.world = UnprojectCursor(view.MouseX, view.MouseY);
  // Zeroed first: a read that delivers no pixel (cursor outside) means "nothing".
  GLubyte rgb[4] = {0, 0, 0, 0};
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(view.MouseX, CursorRow(view), 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  glPopClientAttrib();
  readout.picked = DecodePickColour(rgb[0], rgb[1], rgb[2]);
  return readout;
}

int32_t VisiblePass(RenderState& render, const FrameView& view, const Level& level,
                    const Preview& preview, const SelectionOutline& outline) {
  const TCamera& camera = view.Camera;
  ClearAndLookAtCamera(render, camera);
  const bool far = DrawsObjectsAsMarks(view);
  if (far)
    DrawFarSky(render, view);
  else
    DrawSkyBehindView(render, view);
  DrawGridOverView(view);
  DrawLevelShape(VisibleWorldRect(view), WorldPerPixel(view));
  // Hands the cleared view and the sky over now: a software renderer fills them on
  // its own threads while the level's objects are still being sent (about a tenth
  // off a frame with a few hundred sprites; a GPU takes it as a mere hint).
  glFlush();
  const RowRange rows = VisibleRows(view);
  const LabelStyle labels = LabelsOf(view);
  KindCounts drawn{};
  if (far) {
    drawn = DrawLevelMarks(render, view, level, rows);
  } else {
    ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
      if (view.Shown(RecordKind<Record>::kKind))
        drawn[RecordIndex<Record>()] =
            KindDraw<Record>::Draw(render, KindSystem<Record>(level), rows, labels);
    });
  }
  if (preview.underCounts) DrawPreview(render, preview, level, labels);

  const TextPlace text = TextPlaceFor(view);
  std::string line;
  glColor3fv(kCountsColour);
  line += FormatInt(drawn[RecordIndex<CountedRecord>()]);
  line += " / ";
  line += FormatInt(KindSystem<CountedRecord>(level).Count);
  DrawString(render.Fonts, view.Font, line, text.size, text.left, text.countsY);

  if (!preview.underCounts) DrawPreview(render, preview, level, labels);
  DrawSelectionOutline(render.SavedModelView, level, outline, preview, rows);
  DrawTransformHandles(render.SavedModelView, outline.handles);

  RestoreCameraMatrix(render.SavedModelView);
  DrawString(render.Fonts, view.Font, CameraLine(camera.CameraY), text.size, text.left,
             text.cameraLineY);
  glFinish();
  return drawn[RecordIndex<CountedRecord>()];
}
