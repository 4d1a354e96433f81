/*
 * Paints a distant view of the level as flat coloured quads: a two-tone backdrop first, then one
 * quad for each non-empty group of raster cells. The raster lives in the render state and is
 * rebuilt only when stale, so a frame normally just sums cells. Both entry points load the saved
 * camera matrix, which must therefore be current before either is called. They leave texturing and
 * blending off and the current colour white.
 */
#include "render/gl/mark_draw.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "render/gl/draw_state.h"
#include "render/gl/kind_draws.h"
#include "render/gl/level_shape.h"
#include "render/gl/render_state.h"
#include "render/gl/sky.h"
#include "render/level_marks.h"
#include "render/view_geometry.h"

namespace {
struct MarkQuad {
  double left, right, bottom, top;
};

// A group of cells with something in it, where its mark goes.
struct Mark {
  MarkQuad quad;
  MarkCell cell;
};

// Widened about its middle to at least `least` each way, so a mark narrower than a
// pixel still covers one.
MarkQuad AtLeast(MarkQuad q, double least) {
  // Each axis is tested alone: with `least` 2, a quad from 5 to 6 across becomes 4.5 to 6.5, while
  // a height of 3 stays as it is.
  const auto widen = [least](double& from, double& to) {
    if (to - from >= least) return;
    const double middle = (from + to) / 2;
    from = middle - least / 2;
    to = middle + least / 2;
  };
  widen(q.left, q.right);
  widen(q.bottom, q.top);
  return q;
}

// Emits vertices only, so the caller must be between glBegin(GL_QUADS) and glEnd.
void AddQuad(const MarkQuad& q) {
  glVertex2d(q.left, q.bottom);
  glVertex2d(q.right, q.bottom);
  glVertex2d(q.right, q.top);
  glVertex2d(q.left, q.top);
}

void BuildMarksIfStale(RenderState& render, const FrameView& view, const Level& level) {
  if (render.Marks.BuiltFor(view.LevelRevision, level)) return;
  std::vector<MarkColour> colours;
  colours.reserve(render.Images.Catalogue.size());
  // Keeps the catalogue's order, so colours[i] is the mean of Catalogue[i].
  for (const uint32_t texture : render.Images.Catalogue)
    colours.push_back(render.Textures.AverageColour(texture));
  render.Marks.Build(level, colours, view.LevelRevision);
}
}  // namespace

void DrawFarSky(const RenderState& render, const FrameView& view) {
  const MarkColour sky = render.Textures.AverageColour(render.Images.Sky);
  const double pixel = WorldPerPixel(view);
  const WorldRect seen = VisibleWorldRect(view);
  const WorldRect strip = LevelStrip();
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  RestoreCameraMatrix(render.SavedModelView);
  glBegin(GL_QUADS);
  const float beyond = kSkyGrey * kBeyondStripShade;
  glColor3f(sky.r * beyond, sky.g * beyond, sky.b * beyond);
  AddQuad({seen.Left - pixel, seen.Right + pixel, seen.Bottom - pixel, seen.Top + pixel});
  const MarkQuad on{
      std::max(strip.Left, seen.Left - pixel), std::min(strip.Right, seen.Right + pixel),
      std::max(strip.Bottom, seen.Bottom - pixel), std::min(strip.Top, seen.Top + pixel)};
  // A view wholly beside the strip makes the clipped edges meet or cross. This has to be tested
  // before AtLeast, which would widen even a crossed pair into a visible quad.
  if (on.left < on.right && on.bottom < on.top) {
    glColor3f(sky.r * kSkyGrey, sky.g * kSkyGrey, sky.b * kSkyGrey);
    AddQuad(AtLeast(on, pixel));
  }
  glEnd();
  glColor4f(1, 1, 1, 1);
}

KindCounts DrawLevelMarks(RenderState& render, const FrameView& view, const Level& level,
                          RowRange rows) {
  if (rows.Last < rows.First) return {};
  BuildMarksIfStale(render, view, level);
  const double pixel = WorldPerPixel(view);
  // Bands of whole rows a pixel or more high, on fixed boundaries so a scroll does
  // not make the marks shimmer; columns grouped in powers of two likewise.
  const int32_t bandRows = std::max(1, int32_t(std::ceil(pixel)));
  const double columnWidth = MarkColumnLeft(1) - MarkColumnLeft(0);
  // Doubles until a group spans a pixel or takes in every column: for a pixel three columns wide
  // it goes 1, 2, 4.
  int32_t groupColumns = 1;
  while (groupColumns < kMarkColumns && groupColumns * columnWidth < pixel) groupColumns *= 2;

  std::vector<Mark> marks;
  // Integer division drops to the band's start: with First 7 and bandRows 3 the first band is 6 to
  // 8.
  for (int32_t band = rows.First / bandRows * bandRows; band <= rows.Last; band += bandRows) {
    const int32_t first = std::max(band, rows.First);
    const int32_t last = std::min(band + bandRows - 1, rows.Last);
    for (int32_t column = 0; column < kMarkColumns; column += groupColumns) {
      // Sums only the rows asked for, though the quad below keeps the band's full height: in that
      // example rows 7 and 8 count, row 6 doesn't.
      const MarkCell cell = render.Marks.Sum(first, last, column, column + groupColumns - 1);
      if (cell.Empty()) continue;
      marks.push_back({AtLeast({MarkColumnLeft(column), MarkColumnLeft(column + groupColumns),
                                double(band), double(band + bandRows)},
                               pixel),
                       cell});
    }
  }

  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  RestoreCameraMatrix(render.SavedModelView);
  KindCounts drawn{};
  glBegin(GL_QUADS);
  // Kind by kind in the drawing order, so the later kinds lie over the sprites.
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    constexpr ObjectKind kind = RecordKind<Record>::kKind;
    if (!view.Shown(kind)) return;
    for (const Mark& mark : marks) {
      const int32_t count = mark.cell.Of(kind);
      if (count == 0) continue;
      // Adds the objects behind the mark, not one per quad, so the totals don't depend on the
      // grouping.
      drawn[RecordIndex<Record>()] += count;
      const MarkColour colour = KindDraw<Record>::MarkColourIn(mark.cell);
      glColor3f(colour.r, colour.g, colour.b);
      AddQuad(mark.quad);
    }
  });
  glEnd();
  glColor4f(1, 1, 1, 1);
  return drawn;
}
