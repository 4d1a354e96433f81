#include "render/gl/primitives.h"

#include <GL/gl.h>

#include <cmath>

void SaveModelView(ModelViewMatrix& saved) { glGetDoublev(GL_MODELVIEW_MATRIX, saved.m); }

void DrawBillboard(const ModelViewMatrix& camera, const TPoint3f& position, float halfSize) {
  const double* m = camera.m;
  const double h = halfSize;
  // Camera right R = (m0, m4, m8) and up U = (m1, m5, m9).
  auto vertex = [&](float s, float t, double r, double u) {
    glTexCoord2f(s, t);
    glVertex3f(static_cast<float>((r * m[0] + u * m[1]) * h + position.x),
               static_cast<float>((r * m[4] + u * m[5]) * h + position.y),
               static_cast<float>((r * m[8] + u * m[9]) * h + position.z));
  };
  glBegin(GL_TRIANGLE_STRIP);
  vertex(0, 1, -1, -1);
  vertex(1, 1, 1, -1);
  vertex(0, 0, -1, 1);
  vertex(1, 0, 1, 1);
  glEnd();
}

namespace {
// The quad's corners as signs of the half sizes, in drawing order, with s and
// whether t is the -Y edge's value: (+x,-y), (-x,-y), (-x,+y), (+x,+y).
struct QuadCorner {
  float sx, sy, s;
  bool bottomEdge;
};
constexpr QuadCorner kQuadCorners[4] = {
    {1, -1, 0, true}, {-1, -1, 1, true}, {-1, 1, 1, false}, {1, 1, 0, false}};

void QuadVertices(float x, float y, float w, float h, float tBottom) {
  glBegin(GL_QUADS);
  for (const QuadCorner& c : kQuadCorners) {
    glTexCoord2f(c.s, c.bottomEdge ? tBottom : 1.0f - tBottom);
    glVertex2f(x + c.sx * w / 2, y + c.sy * h / 2);
  }
  glEnd();
}
}  // namespace

void DrawQuad(float x, float y, float w, float h) { QuadVertices(x, y, w, h, 1.0f); }

void DrawTexturedQuad(uint32_t texture, float x, float y, float w, float h) {
  glBindTexture(GL_TEXTURE_2D, texture);
  QuadVertices(x, y, w, h, 0.0f);
}

void BeginTurnedQuads() { glBegin(GL_QUADS); }

void AddTurnedQuad(float x, float y, float angleDegrees, float w, float h,
                   const TexturePart& part) {
  // The turn glRotatef(angleDegrees, 0, 0, 1) would make, done here so that many
  // quads go to the driver as one primitive.
  constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
  const float c = std::cos(angleDegrees * kRadiansPerDegree);
  const float sn = std::sin(angleDegrees * kRadiansPerDegree);
  for (const QuadCorner& corner : kQuadCorners) {
    const float s = corner.s == 0 ? part.s0 : part.s1;
    const float t = corner.bottomEdge ? part.t0 : part.t1;
    // s = 0 lies on the +X edge and t = 0 on the -Y edge; the whole part gives
    // exactly the corners ±w/2, ±h/2.
    const float cx = w * (0.5f - s), cy = h * (t - 0.5f);
    glTexCoord2f(s, t);
    glVertex2f(x + cx * c - cy * sn, y + cx * sn + cy * c);
  }
}

void EndTurnedQuads() { glEnd(); }
