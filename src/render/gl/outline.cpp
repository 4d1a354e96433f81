#include "render/gl/outline.h"

#include <GL/gl.h>

#include <cmath>
#include <optional>

#include "level/vector_math.h"
#include "render/gl/draw_state.h"
#include "render/gl/gun_draw.h"

namespace {

constexpr float kDarkWidth = 3.0f;  // pixels: the dark line under the light one
constexpr float kLightWidth = 1.0f;
constexpr float kDark[] = {0.0f, 0.0f, 0.0f};
constexpr float kLight[] = {1.0f, 1.0f, 0.3f};

// A quad as drawn: centre, turn in degrees, size along its own axes.
struct DrawnQuad {
  float x = 0, y = 0, angle = 0, width = 0, height = 0;
};

// Object `number` of `kind` as drawn, when it lies in rows b..b+2.
std::optional<DrawnQuad> SelectedQuad(const Level& level, ObjectKind kind, int32_t number,
                                      int32_t b) {
  const auto drawn = [b](const auto* item) {
    return item != nullptr && item->Row >= b && item->Row < b + kVisibleRows;
  };
  switch (kind) {
    case ObjectKind::Sprite:
      if (const TXObject* s = FindObject(level.SpriteSystem, number); drawn(s)) {
        const SpritePose pose = ShownPose(*s);
        return DrawnQuad{pose.X, pose.Y, pose.Angle, s->Width, s->Height};
      }
      break;
    case ObjectKind::Generator:
      if (const TGenerator* g = FindObject(level.GeneratorSystem, number); drawn(g))
        return DrawnQuad{g->X, g->Y, 0, level.GeneratorSystem.IconWidth,
                         level.GeneratorSystem.IconHeight};
      break;
    case ObjectKind::Gun:
      if (const TGun* g = FindObject(level.GunSystem, number); drawn(g))
        return DrawnQuad{g->X, g->Y, DrawnGunTurn(*g), g->Width, g->Height};
      break;
  }
  return std::nullopt;
}

// The preview draws each object turned as it will be placed (render/gl/preview.cpp).
std::optional<DrawnQuad> PreviewQuad(const Level& level, const Preview& preview) {
  struct Quad {
    const Level& level;
    std::optional<DrawnQuad> operator()(std::monostate) const { return std::nullopt; }
    std::optional<DrawnQuad> operator()(const TXObject& s) const {
      return DrawnQuad{s.X, s.Y, s.Angle, s.Width, s.Height};
    }
    std::optional<DrawnQuad> operator()(const TGenerator& g) const {
      return DrawnQuad{g.X, g.Y, 0, level.GeneratorSystem.IconWidth,
                       level.GeneratorSystem.IconHeight};
    }
    std::optional<DrawnQuad> operator()(const TGun& g) const {
      return DrawnQuad{g.X, g.Y, DrawnGunTurn(g), g.Width, g.Height};
    }
  };
  return std::visit(Quad{level}, preview.object);
}

void LineAround(const DrawnQuad& q, float lineWidth, const float* colour) {
  const double turn = q.angle * kDegToRad;
  const double c = std::cos(turn), s = std::sin(turn);
  glLineWidth(lineWidth);
  glColor3fv(colour);
  glBegin(GL_LINE_LOOP);
  for (const auto& [sx, sy] : {std::pair{1, -1}, {-1, -1}, {-1, 1}, {1, 1}}) {
    const double x = sx * q.width / 2.0, y = sy * q.height / 2.0;
    glVertex2d(q.x + x * c - y * s, q.y + x * s + y * c);
  }
  glEnd();
}

void Outline(const DrawnQuad& q) {
  LineAround(q, kDarkWidth, kDark);
  LineAround(q, kLightWidth, kLight);
}

void OutlineBand(const RubberBand& band) {
  const DrawnQuad q{(band.from.x + band.to.x) / 2, (band.from.y + band.to.y) / 2, 0,
                    std::abs(band.to.x - band.from.x), std::abs(band.to.y - band.from.y)};
  Outline(q);
}

}  // namespace

void DrawSelectionOutline(const Level& level, const SelectionOutline& outline,
                          const Preview& preview, int32_t b) {
  const std::optional<DrawnQuad> selected = SelectedQuad(level, outline.kind, outline.number, b);
  const std::optional<DrawnQuad> carried =
      outline.carried ? PreviewQuad(level, preview) : std::nullopt;
  if (!selected && !carried && outline.more.empty() && !outline.band.shown) return;
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  RestoreCameraMatrix();
  if (selected) Outline(*selected);
  for (const int32_t number : outline.more)
    if (const auto quad = SelectedQuad(level, outline.kind, number, b)) Outline(*quad);
  if (carried) Outline(*carried);
  if (outline.band.shown) OutlineBand(outline.band);
  glPopAttrib();
}
