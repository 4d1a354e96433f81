#include "level_range_draw.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/globals.h"
#include "app/startup.h"
#include "level/row_index.h"
#include "render/draw_state.h"
#include "render/font.h"
#include "render/generator_draw.h"
#include "render/gl_context.h"
#include "render/gun_draw.h"
#include "render/primitives.h"
#include "render/sky.h"
#include "render/sprite_draw.h"
#include "render/textures.h"

namespace {
constexpr double kSkySide = 2.0;  // world units, centred on multiples of it
// Sprites without an image: an outline and their name in this colour.
constexpr float kMissingColour[] = {1.0f, 0.3f, 0.3f};
constexpr float kMissingNameSize = 0.05f;  // character height, world units

// The view's drawers read these shared values; a picture sets them here only.
void SetDrawingGlobals(const std::string& dataDir) {
  ProgramDir = dataDir;
  ScrollDirection = kScrollNone;  // so the sky square stays where it is put
}

void DrawSkySquare(float centreY) {
  SkyPosition = {0, centreY, 0};
  Camera.CameraY = centreY;
  DrawSky();
}

void DrawSkySquares(double bottom, double top) {
  const double first = std::ceil((bottom - kSkySide / 2) / kSkySide);
  const double last = std::floor((top + kSkySide / 2) / kSkySide);
  for (double k = first; k <= last; ++k) DrawSkySquare(static_cast<float>(k * kSkySide));
}

void DrawMissingImage(const TXObject& s) {
  const double turn = s.Angle * kDegToRad;
  const double c = std::cos(turn), sn = std::sin(turn);
  glDisable(GL_TEXTURE_2D);
  glBegin(GL_LINE_LOOP);
  for (const auto& [sx, sy] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
    const double x = sx * s.Width / 2.0, y = sy * s.Height / 2.0;
    glVertex2d(s.X + x * c - y * sn, s.Y + x * sn + y * c);
  }
  glEnd();
  DrawString(MainFont, s.FileName, kMissingNameSize, s.X - s.Width / 2, s.Y - s.Height / 2);
}

void DrawMissingImages(const PictureLevel& level, int32_t firstRow, int32_t lastRow) {
  BeginBlendedObjects();
  glColor3fv(kMissingColour);
  for (const TXObject& s : level.missingImages) {
    const int32_t row = RowOfY(s.Y);
    if (row >= firstRow && row <= lastRow) DrawMissingImage(s);
  }
  EndBlendedObjects();
}

// b, b+3, ...: the drawers take three rows from the one they are given.
template <class Draw>
void ForEachRowTriple(int32_t firstRow, int32_t lastRow, Draw&& draw) {
  for (int32_t b = firstRow; b <= lastRow; b += kVisibleRows) draw(b);
}
}  // namespace

bool PrepareDrawing(const std::string& dataDir, PictureLevel& level) {
  SetDrawingGlobals(dataDir);
  if (!InitImageLibrary()) return false;
  InitialGlState();
  InitSky();
  MainFont = CreateBitmapFont(kFontFace, kFontPointSize, kFontAtlasSize);
  LoadSpriteCatalogue(level.sprites);
  InitGenerators(level.generators);
  InitGuns(level.guns);
  return true;
}

void DrawLevelRange(PictureLevel& level, double left, double right, double bottom, double top,
                    bool sky) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(left, right, bottom, top, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  SaveModelView();  // straight down: the billboard's axes are the world's X and Y
  InitialGlState();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glColor4f(1, 1, 1, 1);
  if (sky) DrawSkySquares(bottom, top);

  // Only rows whose objects can reach into the range, so the cost follows the
  // range, not the level.
  const int32_t margin =
      static_cast<int32_t>(std::min<double>(std::ceil(level.reach), kRowCount)) + 1;
  const int32_t firstRow = std::max(level.firstRow, RowOfY(static_cast<float>(bottom)) - margin);
  const int32_t lastRow = std::min(level.lastRow, RowOfY(static_cast<float>(top)) + margin);
  ForEachRowTriple(firstRow, lastRow, [&](int32_t b) { DrawSprites(level.sprites, b); });
  DrawMissingImages(level, firstRow, lastRow);
  ForEachRowTriple(firstRow, lastRow, [&](int32_t b) { DrawGenerators(level.generators, b); });
  ForEachRowTriple(firstRow, lastRow, [&](int32_t b) { DrawGuns(level.guns, b); });
  glFinish();
}
