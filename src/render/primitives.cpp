/*
 * Draws squares and rectangles in immediate mode. DrawBillboard turns its square towards the
 * camera using the matrix SaveModelView copied, so that copy must be taken after the camera is set
 * and before the billboards. The flat quads use just the current matrix.
 */
#include "render/primitives.h"

#include <GL/gl.h>

double SavedModelView[16] = {};

void SaveModelView() { glGetDoublev(GL_MODELVIEW_MATRIX, SavedModelView); }

void DrawBillboard(const TPoint3f& position, float halfSize) {
  const double* m = SavedModelView;
  const double h = halfSize;
  // Camera right R = (m0, m4, m8) and up U = (m1, m5, m9).
  auto vertex = [&](float s, float t, double r, double u) {
    glTexCoord2f(s, t);
    // With R = (1, 0, 0), U = (0, 1, 0) and halfSize 0.5 at (2, 3, 0), corner (-1, -1) lands on
    // (1.5, 2.5, 0).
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
// Corners (+x,-y), (-x,-y), (-x,+y), (+x,+y) with t of the -Y edge given.
void QuadVertices(float x, float y, float w, float h, float tBottom) {
  const float tTop = 1.0f - tBottom;
  glBegin(GL_QUADS);
  glTexCoord2f(0, tBottom);
  glVertex2f(x + w / 2, y - h / 2);
  glTexCoord2f(1, tBottom);
  glVertex2f(x - w / 2, y - h / 2);
  glTexCoord2f(1, tTop);
  glVertex2f(x - w / 2, y + h / 2);
  glTexCoord2f(0, tTop);
  glVertex2f(x + w / 2, y + h / 2);
  glEnd();
}
}  // namespace

// Here t is 1 at the -Y edge; DrawTexturedQuad has 0 there, so the two show a texture flipped
// against each other.
void DrawQuad(float x, float y, float w, float h) { QuadVertices(x, y, w, h, 1.0f); }

void DrawTexturedQuad(uint32_t texture, float x, float y, float w, float h) {
  glBindTexture(GL_TEXTURE_2D, texture);
  QuadVertices(x, y, w, h, 0.0f);
}
