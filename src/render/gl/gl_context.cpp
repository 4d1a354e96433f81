#include "render/gl/gl_context.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "app/globals.h"

namespace {
constexpr double kFieldOfViewDegrees = 45.0;  // vertical
}

void InitialGlState() {
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glShadeModel(GL_SMOOTH);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
}

void SetProjection(int panelWidth, int panelHeight) {
  ViewWidth = panelWidth;
  ViewHeight = panelHeight;
  glViewport(0, 0, ViewWidth, ViewHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // A collapsed panel (height 0) gives an infinite aspect, a floating-point division
  // without a fault; the view shows nothing until the next resize.
  gluPerspective(kFieldOfViewDegrees, static_cast<double>(ViewWidth) / ViewHeight, Camera.NearPlane,
                 Camera.FarPlane);
  glMatrixMode(GL_MODELVIEW);
}
