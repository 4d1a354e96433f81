#include "editor/crowd_pick.h"

#include <cmath>

#include "level/vector_math.h"

// The kinds' quads. A sprite is picked by its authored quad; a generator by the
// level's icon, upright; a gun by its upright Width x Height rectangle.
PickQuad KindOf<TXObject>::PickQuadOf(const T_XObject_System&, const TXObject& sprite) {
  return {sprite.X, sprite.Y, sprite.Angle, sprite.Width, sprite.Height};
}

PickQuad KindOf<TGenerator>::PickQuadOf(const T_Generator_System& system,
                                        const TGenerator& generator) {
  return {generator.X, generator.Y, 0, system.IconWidth, system.IconHeight};
}

PickQuad KindOf<TGun>::PickQuadOf(const TGun_System&, const TGun& gun) {
  return {gun.X, gun.Y, 0, gun.Width, gun.Height};
}

bool Covers(const PickQuad& quad, TPoint2f point) {
  // The point in the quad's own axes: turned back by its angle about its centre.
  const double turn = double(quad.angle) * kDegToRad;
  const double c = std::cos(turn), s = std::sin(turn);
  const double dx = double(point.x) - quad.x, dy = double(point.y) - quad.y;
  const double along = dx * c + dy * s, across = -dx * s + dy * c;
  return std::abs(along) <= std::abs(quad.width) / 2.0 &&
         std::abs(across) <= std::abs(quad.height) / 2.0;
}

std::optional<int32_t> NextInCrowd(const std::vector<int32_t>& under,
                                   const std::vector<int32_t>& chosen) {
  if (under.empty()) return std::nullopt;
  if (chosen.size() == 1) {
    const auto at = std::find(under.begin(), under.end(), chosen.front());
    if (at != under.end()) return std::next(at) == under.end() ? under.front() : *std::next(at);
  }
  return under.front();
}
