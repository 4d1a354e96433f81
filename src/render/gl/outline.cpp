#include "render/gl/outline.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "level/vector_math.h"
#include "render/gl/draw_state.h"
#include "render/gl/kind_draws.h"
#include "render/gl/selection_marks.h"

namespace {

constexpr float kDarkWidth = 3.0f;  // pixels: the dark line under the light one
constexpr float kLightWidth = 1.0f;
// Beyond this many other selected objects in the rows drawn, each is marked at its
// centre (render/gl/selection_marks.h) and all of them are framed together: thousands of outlines
// blur into one patch on screen, and a software renderer pays for every line
// (a frame with 10,000 outlined was twice one without).
constexpr size_t kOutlinedAtMost = 500;
constexpr float kHoverAlpha = 0.5f;  // the hover line's share of the pixel

// The quads of the choice's objects as drawn, of those in the rows given: the
// first chosen, the others, and the hovered one.
struct ChoiceQuads {
  std::optional<DrawnQuad> first, hovered;
  std::vector<DrawnQuad> others;
};

ChoiceQuads ChoiceQuadsOf(const Level& level, const SelectionOutline& outline, RowRange rows) {
  ChoiceQuads quads;
  ForRecordKind(outline.kind, [&]<class Record>(std::type_identity<Record>) {
    const auto& system = KindSystem<Record>(level);
    const auto drawn = [&](int32_t number) -> std::optional<DrawnQuad> {
      const Record* object = FindObject(system, number);
      if (object == nullptr || object->Row < rows.First || object->Row > rows.Last)
        return std::nullopt;
      return KindDraw<Record>::Quad(*object, system);
    };
    quads.first = drawn(outline.number);
    for (const int32_t number : outline.more)
      if (const auto quad = drawn(number)) quads.others.push_back(*quad);
    quads.hovered = drawn(outline.hovered);
  });
  return quads;
}

// The preview's quad: the object as it will be placed (render/gl/preview.h).
std::optional<DrawnQuad> PreviewQuad(const Level& level, const Preview& preview) {
  return std::visit(
      [&]<class Record>(const Record& object) -> std::optional<DrawnQuad> {
        if constexpr (std::is_same_v<Record, std::monostate>)
          return std::nullopt;
        else
          return PlacedQuad(object, KindSystem<Record>(level));
      },
      preview.object);
}

// The four corners of a quad as drawn.
std::array<std::pair<double, double>, 4> CornersOf(const DrawnQuad& q) {
  const double turn = q.angle * kDegToRad;
  const double c = std::cos(turn), s = std::sin(turn);
  std::array<std::pair<double, double>, 4> corners;
  int k = 0;
  for (const auto& [sx, sy] : {std::pair{1, -1}, {-1, -1}, {-1, 1}, {1, 1}}) {
    const double x = sx * q.width / 2.0, y = sy * q.height / 2.0;
    corners[k++] = {q.x + x * c - y * s, q.y + x * s + y * c};
  }
  return corners;
}

// Every quad's outline in one primitive per tone: a line width or colour change
// between outlines makes a software renderer flush, which thousands of selected
// objects turn into most of a frame.
void Outline(const std::vector<DrawnQuad>& quads) {
  for (const auto& [lineWidth, colour] :
       {std::pair{kDarkWidth, kSelectionDark}, {kLightWidth, kSelectionLight}}) {
    glLineWidth(lineWidth);
    glColor3fv(colour);
    glBegin(GL_LINES);
    for (const DrawnQuad& q : quads) {
      const auto corners = CornersOf(q);
      for (int k = 0; k < 4; ++k) {
        glVertex2d(corners[k].first, corners[k].second);
        glVertex2d(corners[(k + 1) % 4].first, corners[(k + 1) % 4].second);
      }
    }
    glEnd();
  }
}

// The hovered object: one thin line in the selection's light tone, half blended
// into the picture, so it reads as "this one" without looking chosen.
void HoverOutline(const DrawnQuad& quad) {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glLineWidth(kLightWidth);
  glColor4f(kSelectionLight[0], kSelectionLight[1], kSelectionLight[2], kHoverAlpha);
  glBegin(GL_LINE_LOOP);
  for (const auto& [x, y] : CornersOf(quad)) glVertex2d(x, y);
  glEnd();
  glDisable(GL_BLEND);
}

void Marks(const std::vector<DrawnQuad>& quads) {
  std::vector<TPoint2f> centres;
  centres.reserve(quads.size());
  for (const DrawnQuad& q : quads) centres.push_back({q.x, q.y});
  DrawSelectionMarks(centres);
}

// The upright box around every quad as drawn.
DrawnQuad FrameAround(const std::vector<DrawnQuad>& quads) {
  double left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
  for (const DrawnQuad& q : quads)
    for (const auto& [x, y] : CornersOf(q)) {
      left = std::min(left, x), right = std::max(right, x);
      bottom = std::min(bottom, y), top = std::max(top, y);
    }
  return DrawnQuad{float((left + right) / 2), float((bottom + top) / 2), 0, float(right - left),
                   float(top - bottom)};
}

DrawnQuad BandQuad(const RubberBand& band) {
  return DrawnQuad{(band.from.x + band.to.x) / 2, (band.from.y + band.to.y) / 2, 0,
                   std::abs(band.to.x - band.from.x), std::abs(band.to.y - band.from.y)};
}

}  // namespace

void DrawSelectionOutline(const ModelViewMatrix& camera, const Level& level,
                          const SelectionOutline& outline, const Preview& preview, RowRange rows) {
  const ChoiceQuads choice = ChoiceQuadsOf(level, outline, rows);
  const std::vector<DrawnQuad>& others = choice.others;
  std::vector<DrawnQuad> quads;
  if (choice.first) quads.push_back(*choice.first);
  const bool marked = others.size() > kOutlinedAtMost;
  if (marked) {
    quads.push_back(FrameAround(others));
  } else {
    quads.insert(quads.end(), others.begin(), others.end());
  }
  if (outline.carried)
    if (const auto carried = PreviewQuad(level, preview)) quads.push_back(*carried);
  if (outline.band.shown) quads.push_back(BandQuad(outline.band));
  const std::optional<DrawnQuad>& hovered = choice.hovered;
  if (quads.empty() && !hovered) return;
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  RestoreCameraMatrix(camera);
  if (hovered) HoverOutline(*hovered);
  Outline(quads);
  if (marked) Marks(others);
  glPopAttrib();
}
