#include "render/gl/gl_context.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "render/view_geometry.h"

void InitialGlState() {
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glShadeModel(GL_SMOOTH);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
}

void SetProjection(int panelWidth, int panelHeight, const TCamera& camera, double pixelRatio) {
  glViewport(0, 0, panelWidth, panelHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // A collapsed panel (height 0) gives no field and an infinite aspect, floating-point
  // results without a fault that GLU declines; the view shows nothing until the next
  // resize.
  const double planes = ClipPlaneScale(camera.Height);
  gluPerspective(FieldOfViewDegrees(panelHeight, pixelRatio),
                 static_cast<double>(panelWidth) / panelHeight, camera.NearPlane * planes,
                 camera.FarPlane * planes);
  glMatrixMode(GL_MODELVIEW);
}
