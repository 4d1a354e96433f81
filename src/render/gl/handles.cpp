/*
 * Draws the transform frame as dark shapes with narrower light ones on top, over whatever is
 * already on screen. The lines come first and the squares after, so the squares cover the line
 * ends. Attributes are pushed and popped, but the modelview is left holding the camera matrix.
 */
#include "render/gl/handles.h"

#include <GL/gl.h>

#include <utility>

#include "render/gl/draw_state.h"
#include "render/gl/selection_marks.h"

namespace {
constexpr float kDarkWidth = 3.0f;  // pixels, as the selection outline's
constexpr float kLightWidth = 1.0f;
constexpr float kHandleRimSidePx = kHandleSidePx + 2;  // the dark rim round the light square
}  // namespace

void DrawTransformHandles(const ModelViewMatrix& camera, const TransformHandles& handles) {
  if (!handles.shown) return;
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  // Smoothed points would come out round; the handles rely on plain points being square.
  glDisable(GL_POINT_SMOOTH);
  RestoreCameraMatrix(camera);
  // Corners 2 and 3 are taken as the upper edge, so the order of the corners matters here.
  const TPoint2f& upperRight = handles.corners[2];
  const TPoint2f& upperLeft = handles.corners[3];
  const TPoint2f topMiddle{(upperRight.x + upperLeft.x) / 2, (upperRight.y + upperLeft.y) / 2};
  for (const auto& [lineWidth, colour] :
       {std::pair{kDarkWidth, kSelectionDark}, {kLightWidth, kSelectionLight}}) {
    glLineWidth(lineWidth);
    glColor3fv(colour);
    glBegin(GL_LINES);
    for (int k = 0; k < 4; ++k) {
      glVertex2f(handles.corners[k].x, handles.corners[k].y);
      // The remainder closes the frame: for k = 3 the line runs from corner 3 back to corner 0.
      glVertex2f(handles.corners[(k + 1) % 4].x, handles.corners[(k + 1) % 4].y);
    }
    glVertex2f(topMiddle.x, topMiddle.y);
    glVertex2f(handles.rotateHandle.x, handles.rotateHandle.y);
    glEnd();
  }
  for (const auto& [side, colour] :
       {std::pair{kHandleRimSidePx, kSelectionDark}, {kHandleSidePx, kSelectionLight}}) {
    glPointSize(side);
    glColor3fv(colour);
    glBegin(GL_POINTS);
    for (const TPoint2f& corner : handles.corners) glVertex2f(corner.x, corner.y);
    glVertex2f(handles.rotateHandle.x, handles.rotateHandle.y);
    glEnd();
  }
  glPopAttrib();
}
