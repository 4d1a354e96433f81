#include "render/gl/selection_marks.h"

#include <GL/gl.h>

#include <utility>

void DrawSelectionMarks(const std::vector<TPoint2f>& centres) {
  if (centres.empty()) return;
  glPushAttrib(GL_POINT_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT);
  // Square points, one primitive per tone: a size or colour change between marks
  // makes a software renderer flush, and a mark is the cheapest filled shape.
  glDisable(GL_POINT_SMOOTH);
  for (const auto& [side, colour] :
       {std::pair{kMarkRimSidePx, kSelectionDark}, {kMarkSidePx, kSelectionLight}}) {
    glPointSize(side);
    glColor3fv(colour);
    glBegin(GL_POINTS);
    for (const TPoint2f& c : centres) glVertex2f(c.x, c.y);
    glEnd();
  }
  glPopAttrib();
}
