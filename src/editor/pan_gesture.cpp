#include "editor/pan_gesture.h"

#include "editor/camera_moves.h"
#include "render/view_geometry.h"

TCamera CameraAfterPan(const PanStart& start, int x, int y) {
  // Worked from the press each time, not frame to frame, so a long pan gathers
  // no rounding and coming back to the press's pixel gives the press's camera.
  const double pixel = WorldPerPixel(start.view);
  const TCamera& from = start.view.Camera;
  TCamera camera = from;
  camera.CameraX =
      ClampCameraX(float(from.CameraX - (x - start.x) * pixel), start.view, from.Height);
  // Panel rows run down, the level's Y up: dragging down shows more ahead.
  camera.CameraY = ClampToLevelStart(float(from.CameraY + (y - start.y) * pixel));
  return camera;
}
