/*
 * Sets up and ends the blended drawing state, and places objects by reloading the camera matrix
 * each time, so no placement builds on the one before.
 */
#include "render/gl/draw_state.h"

#include <GL/gl.h>

void BeginBlendedObjects() {
  glColor4f(1, 1, 1, 1);
  glEnable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
  glDepthMask(GL_FALSE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void RestoreCameraMatrix(const ModelViewMatrix& camera) { glLoadMatrixd(camera.m); }

void EndBlendedObjects(const ModelViewMatrix& camera) {
  RestoreCameraMatrix(camera);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void PlaceObject(const ModelViewMatrix& camera, float x, float y) {
  RestoreCameraMatrix(camera);
  glTranslatef(x, y, 0);
}

void PlaceObject(const ModelViewMatrix& camera, float x, float y, float angleDegrees) {
  PlaceObject(camera, x, y);
  // Fixed-function transforms apply the last call first: vertices are turned about their own
  // origin, then moved, so the object turns in place at (x, y).
  glRotatef(angleDegrees, 0, 0, 1);
}

void DrawBlendedQuad(const ModelViewMatrix& camera, float x, float y, float angleDegrees,
                     uint32_t texture, float w, float h) {
  BeginBlendedObjects();
  PlaceObject(camera, x, y, angleDegrees);
  DrawTexturedQuad(texture, 0, 0, w, h);
  EndBlendedObjects(camera);
}
