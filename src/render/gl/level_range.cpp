/*
 * Draws a rectangle of the level through a flat orthographic projection, using the same drawers as
 * the view. DrawLevelRange replaces the viewport, both matrices and the saved camera matrix, then
 * hands one row range and one label style to each record kind. Sprites without their image come
 * from the view's own list and appear as outlines with their file name.
 */
#include "render/gl/level_range.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <type_traits>
#include <utility>

#include "level/row_index.h"
#include "render/gl/draw_state.h"
#include "render/gl/font.h"
#include "render/gl/gl_context.h"
#include "render/gl/kind_draws.h"
#include "render/gl/primitives.h"
#include "render/gl/render_state.h"
#include "render/gl/sky.h"

namespace {
constexpr float kMissingColour[] = {1.0f, 0.3f, 0.3f};
constexpr float kMissingNameSize = 0.05f;  // character height, world units

// Turns the corners itself in world coordinates, so the plain camera matrix must be loaded, not an
// object's placement. With Width 2, Height 1 and Angle 90, corner (1, 0.5) lands at (-0.5, 1) from
// the centre. The name is not turned with the outline.
void DrawMissingImage(const FontTable& fonts, const TXObject& s, int32_t font) {
  const double turn = s.Angle * kDegToRad;
  const double c = std::cos(turn), sn = std::sin(turn);
  glDisable(GL_TEXTURE_2D);
  glBegin(GL_LINE_LOOP);
  for (const auto& [sx, sy] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
    const double x = sx * s.Width / 2.0, y = sy * s.Height / 2.0;
    glVertex2d(s.X + x * c - y * sn, s.Y + x * sn + y * c);
  }
  glEnd();
  DrawString(fonts, font, s.FileName.str(), kMissingNameSize, s.X - s.Width / 2,
             s.Y - s.Height / 2);
}

void DrawMissingImages(const RenderState& render, const LevelRangeView& view, int32_t firstRow,
                       int32_t lastRow) {
  BeginBlendedObjects();
  glColor3fv(kMissingColour);
  for (const TXObject& s : view.MissingImages) {
    const int32_t row = RowOfY(s.Y);
    if (row >= firstRow && row <= lastRow) DrawMissingImage(render.Fonts, s, view.Font);
  }
  EndBlendedObjects(render.SavedModelView);
}

}  // namespace

// The largest distance a drawing extends from its object's position, 0 when there are no objects.
// A 3 × 4 generator icon has a half diagonal of 2.5 and a label reach of 0.25, giving 2.75.
float DrawingReach(const Level& level, std::span<const TXObject> missingImages) {
  float reach = 0;
  const auto take = [&reach]<class Record>(const Record& object, const auto& system) {
    const QuadShape shape = QuadShapeOf(system, object);
    reach =
        std::max(reach, HalfDiagonal(shape.width, shape.height) + KindDraw<Record>::kLabelReach);
  };
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    const auto& system = KindSystem<Record>(level);
    for (int32_t i = 0; i < system.Count; ++i) take(system.Items[i], system);
  });
  for (const TXObject& s : missingImages) take(s, level.SpriteSystem);
  return reach;
}

void DrawLevelRange(RenderState& render, const LevelRangeView& view, const Level& level) {
  glViewport(0, 0, view.Width, view.Height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(view.Left, view.Right, view.Bottom, view.Top, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The drawers place objects from SavedModelView, so it must be saved after the identity is
  // loaded and before anything is drawn.
  SaveModelView(render.SavedModelView);  // straight down: the billboard's axes are X and Y
  InitialGlState();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glColor4f(1, 1, 1, 1);
  if (view.Sky)
    DrawSkyStrip(render.SavedModelView, render.Images.Sky, Point3f(0, 0, 0),
                 WorldRect{view.Left, view.Right, view.Bottom, view.Top});

  // The cap is applied as a double, before the cast, so a huge or infinite reach cannot overflow
  // the integer. A reach of 1.3 gives 2 + 1 = 3 extra rows.
  const int32_t margin =
      static_cast<int32_t>(std::min<double>(std::ceil(view.Reach), kRowCount)) + 1;
  // An object positioned outside the picture can still reach into it, hence the margin;
  // view.FirstRow and view.LastRow stay hard limits.
  const int32_t firstRow =
      std::max(view.FirstRow, RowOfY(static_cast<float>(view.Bottom)) - margin);
  const int32_t lastRow = std::min(view.LastRow, RowOfY(static_cast<float>(view.Top)) + margin);
  const RowRange rows{firstRow, lastRow};
  // Labels get the view's one-pixel halo, or they vanish on the dark sky. Measured
  // across the strip, which every tile of a picture spans whole, so all tiles draw
  // the same halo.
  const float pixel =
      view.Width > 0 ? static_cast<float>((view.Right - view.Left) / view.Width) : 0.0f;
  const LabelStyle labels{view.Font, pixel};
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    KindDraw<Record>::Draw(render, KindSystem<Record>(level), rows, labels);
    // The sprites left out of the level for want of their image go with the sprites.
    if constexpr (std::is_same_v<Record, TXObject>)
      DrawMissingImages(render, view, firstRow, lastRow);
  });
  glFinish();
}
