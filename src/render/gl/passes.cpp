#include "render/gl/passes.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <string>
#include <variant>

#include "platform/number_text.h"
#include "render/gl/draw_state.h"
#include "render/gl/font.h"
#include "render/gl/generator_draw.h"
#include "render/gl/grid.h"
#include "render/gl/gun_draw.h"
#include "render/gl/outline.h"
#include "render/gl/pick_colour.h"
#include "render/gl/preview.h"
#include "render/gl/primitives.h"
#include "render/gl/render_state.h"
#include "render/gl/sky.h"
#include "render/gl/sprite_draw.h"

namespace {
constexpr float kPickSurfaceSide = 2.0f;  // world units; covers the whole view
constexpr float kTextSize = 0.06f;        // character height, world units
constexpr float kTextLeft = -0.8f;
constexpr float kCameraLineBelow = 0.7f;  // the camera line sits this far under the counts
constexpr float kCountsColour[] = {0.8f, 0.8f, 0.0f};
constexpr GLfloat kFarDepth = 1.0f;  // the depth buffer's clear value

void ClearAndLookAtCamera(RenderState& render, const TCamera& camera) {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(camera.CameraX, camera.CameraY, kCameraHeight, 0, camera.CameraY, 0, 0, 1, 0);
  SaveModelView(render.SavedModelView);
}

// How much of the level plane the view shows along Y, from the camera height.
double VisibleHeight() {
  return 2.0 * kCameraHeight * std::tan(kFieldOfViewDegrees / 2.0 * kDegToRad);
}

// The size of one pixel of the view in the level plane.
float WorldPerPixel(const FrameView& view) {
  return view.ViewHeight > 0 ? static_cast<float>(VisibleHeight() / view.ViewHeight) : 0.0f;
}

void DrawSkyBehindView(const RenderState& render, const FrameView& view) {
  const double half = VisibleHeight() / 2;
  DrawSkyStrip(render.SavedModelView, render.Images.Sky, view.SkyPosition,
               view.Camera.CameraY - half, view.Camera.CameraY + half);
}

void DrawGridOverView(const FrameView& view) {
  if (view.GridStep <= 0 || view.ViewHeight <= 0) return;
  const float halfHeight = static_cast<float>(VisibleHeight() / 2);
  const float halfWidth = halfHeight * static_cast<float>(view.ViewWidth) / view.ViewHeight;
  DrawGrid(view.GridStep, view.Camera.CameraX, view.Camera.CameraY, halfWidth, halfHeight,
           WorldPerPixel(view));
}

// The context's row of the cursor's pixel (panel rows run down, the context's up).
int CursorRow(const FrameView& view) { return view.ViewHeight - 1 - view.MouseY; }

void DrawPickSurface(const TCamera& camera) {
  DrawQuad(camera.CameraX, camera.CameraY, kPickSurfaceSide, kPickSurfaceSide);
}

void DrawPreview(const RenderState& render, const Preview& preview, const Level& level,
                 const FrameView& view) {
  struct Draw {
    const RenderState& render;
    const Level& level;
    const FrameView& view;
    void operator()(std::monostate) const {}
    void operator()(const TXObject& s) const { DrawSpritePreview(render, s); }
    void operator()(const TGenerator& g) const {
      DrawGeneratorPreview(render, g, level.GeneratorSystem);
    }
    void operator()(const TGun& g) const {
      DrawGunPreview(render, g, view.Font, WorldPerPixel(view));
    }
  };
  std::visit(Draw{render, level, view}, preview.object);
}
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
  const int32_t b = CameraRow(view.Camera);
  switch (target) {
    case PickTarget::Surface:
      DrawPickSurface(view.Camera);
      break;
    case PickTarget::Sprites:
      DrawSpritesForPicking(render, level.SpriteSystem, b);
      break;
    case PickTarget::Generators:
      DrawGeneratorsForPicking(render, level.GeneratorSystem, b);
      break;
    case PickTarget::Guns:
      DrawGunsForPicking(render, level.GunSystem, b);
      break;
    case PickTarget::Nothing:
      break;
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
  DrawSkyBehindView(render, view);
  DrawGridOverView(view);
  // Hands the cleared view and the sky over now: a software renderer fills them on
  // its own threads while the level's objects are still being sent (about a tenth
  // off a frame with a few hundred sprites; a GPU takes it as a mere hint).
  glFlush();
  const int32_t b = CameraRow(camera);
  const int32_t drawn = DrawSprites(render, level.SpriteSystem, b);
  DrawGenerators(render, level.GeneratorSystem, b, view.Font, WorldPerPixel(view));
  DrawGuns(render, level.GunSystem, b, view.Font, WorldPerPixel(view));
  if (preview.underCounts) DrawPreview(render, preview, level, view);

  std::string line;
  glColor3fv(kCountsColour);
  line += FormatInt(drawn);
  line += " / ";
  line += FormatInt(level.SpriteSystem.Count);
  DrawString(render.Fonts, view.Font, line, kTextSize, kTextLeft, camera.CameraY);

  if (!preview.underCounts) DrawPreview(render, preview, level, view);
  DrawSelectionOutline(render.SavedModelView, level, outline, preview, b);

  RestoreCameraMatrix(render.SavedModelView);
  DrawString(render.Fonts, view.Font, CameraLine(camera.CameraY), kTextSize, kTextLeft,
             camera.CameraY - kCameraLineBelow);
  glFinish();
  return drawn;
}
