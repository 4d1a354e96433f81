#include "render/passes.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <string>

#include "app/globals.h"
#include "platform/number_text.h"
#include "render/draw_state.h"
#include "render/font.h"
#include "render/generator_draw.h"
#include "render/gun_draw.h"
#include "render/pick_colour.h"
#include "render/preview.h"
#include "render/primitives.h"
#include "render/sky.h"
#include "render/sprite_draw.h"

namespace {
constexpr float kPickSurfaceSide = 2.0f;  // world units; covers the whole view
constexpr float kTextSize = 0.06f;        // character height, world units
constexpr float kTextLeft = -0.8f;
constexpr float kCameraLineBelow = 0.7f;  // the camera line sits this far under the counts
constexpr float kCountsColour[] = {0.8f, 0.8f, 0.0f};

void ClearAndLookAtCamera() {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(Camera.CameraX, Camera.CameraY, kCameraHeight, 0, Camera.CameraY, 0, 0, 1, 0);
  SaveModelView();
}

// The context's row of the cursor's pixel (panel rows run down, the context's up).
int CursorRow() { return ViewHeight - 1 - MouseY; }

void DrawPickSurface() {
  DrawQuad(Camera.CameraX, Camera.CameraY, kPickSurfaceSide, kPickSurfaceSide);
}
}  // namespace

void RenderPickPass(PickArea area) {
  // Clearing and filling just the pixel that is read back makes the pass cost the
  // same whatever the mode draws; a cursor outside the view leaves no pixel, and
  // the reads outside it deliver none either.
  if (area == PickArea::CursorPixel) {
    glScissor(MouseX, CursorRow(), 1, 1);
    glEnable(GL_SCISSOR_TEST);
  }
  ClearAndLookAtCamera();
  glDisable(GL_TEXTURE_2D);
  glColor3f(1, 1, 1);
  const int32_t b = CameraRow();
  switch (EditorMode) {
    case kModeSpritePlace:
    case kModeGeneratorPlace:
    case kModeGunPlace:
      DrawPickSurface();
      break;
    case kModeSpriteSelect:
      Grabbing ? DrawPickSurface() : DrawSpritesForPicking(SpriteSystem, b);
      break;
    case kModeGeneratorSelect:
      Grabbing ? DrawPickSurface() : DrawGeneratorsForPicking(GeneratorSystem, b);
      break;
    case kModeGunSelect:
      Grabbing ? DrawPickSurface() : DrawGunsForPicking(GunSystem, b);
      break;
    default:
      break;
  }
  glDisable(GL_SCISSOR_TEST);
}

TPoint3f UnprojectCursor(int x, int y) {
  GLint viewport[4] = {};
  GLdouble modelView[16] = {}, projection[16] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  const int row = viewport[3] - y - 1;  // panel rows run down, the context's up
  GLfloat depth = 1.0f;
  glReadPixels(x, row, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  GLdouble wx = 0, wy = 0, wz = 0;
  gluUnProject(x, row, depth, modelView, projection, viewport, &wx, &wy, &wz);
  return Point3f(static_cast<float>(wx), static_cast<float>(wy), static_cast<float>(wz));
}

CursorReadout ReadCursorPixel() {
  CursorReadout readout;
  readout.world = UnprojectCursor(MouseX, MouseY);
  CursorWorld = readout.world;
  // Zeroed first: a read that delivers no pixel (cursor outside) means "nothing".
  GLubyte rgb[4] = {0, 0, 0, 0};
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(MouseX, CursorRow(), 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  glPopClientAttrib();
  readout.picked = DecodePickColour(rgb[0], rgb[1], rgb[2]);
  PickedNumber = readout.picked;
  return readout;
}

void RenderFrame() {
  ClearAndLookAtCamera();
  DrawSky();
  // Hands the cleared view and the sky over now: a software renderer fills them on
  // its own threads while the level's objects are still being sent (about a tenth
  // off a frame with a few hundred sprites; a GPU takes it as a mere hint).
  glFlush();
  const int32_t b = CameraRow();
  DrawSprites(SpriteSystem, b);
  UpdateSprites(SpriteSystem, b, FrameDelta);
  DrawGenerators(GeneratorSystem, b);
  DrawGuns(GunSystem, b);
  if (EditorMode == kModeSpritePlace) DrawSpritePreview();

  static std::string line;  // reused between frames
  glColor3fv(kCountsColour);
  line.clear();
  line += FormatInt(SpriteSystem.DrawnCount);
  line += " / ";
  line += FormatInt(SpriteSystem.Count);
  DrawString(MainFont, line, kTextSize, kTextLeft, Camera.CameraY);

  if (EditorMode == kModeSpriteSelect && Grabbing) DrawSpritePreview();
  if (EditorMode == kModeGeneratorPlace) DrawGeneratorPreview();
  if (EditorMode == kModeGeneratorSelect && Grabbing) DrawGeneratorPreview();
  if (EditorMode == kModeGunPlace) DrawGunPreview();
  if (EditorMode == kModeGunSelect && Grabbing) DrawGunPreview();

  RestoreCameraMatrix();
  line.assign("Camera.Y=");
  line += FormatGeneral(Camera.CameraY);
  DrawString(MainFont, line, kTextSize, kTextLeft, Camera.CameraY - kCameraLineBelow);
  glFinish();
}
