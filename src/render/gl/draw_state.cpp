#include "render/gl/draw_state.h"

#include <GL/gl.h>

#include "render/gl/primitives.h"

void BeginBlendedObjects() {
  glColor4f(1, 1, 1, 1);
  glEnable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
  glDepthMask(GL_FALSE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void RestoreCameraMatrix() { glLoadMatrixd(SavedModelView); }

void EndBlendedObjects() {
  RestoreCameraMatrix();
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void PlaceObject(float x, float y) {
  RestoreCameraMatrix();
  glTranslatef(x, y, 0);
}

void PlaceObject(float x, float y, float angleDegrees) {
  PlaceObject(x, y);
  glRotatef(angleDegrees, 0, 0, 1);
}
