// The level plane as the view sees it, looking straight down from the camera's
// height: how large one view pixel is on the plane, what part of the plane a view
// shows, and which level rows can show in it. A logical pixel spans as much of the
// plane at actual size whatever the view's size, so a larger view shows more of
// the level rather than a larger picture; the default view (585 × 538, 45° high,
// camera 1.8 above the plane) shows what it always has. The passes, the camera's
// moves and zoom, the overview strip and the benchmarks all work from these.
// Plain values; no GL.
#pragma once

#include <cstdint>

#include "level/row_index.h"
#include "level/vector_math.h"
#include "render/frame_types.h"

// The zoom is the camera's height: kCameraHeight at actual size, from a quarter of
// it (zoomed in) to high enough that the longest level (the whole row table) fits
// the smallest view, a whole number of √2 zoom steps out.
constexpr float kLowestCameraHeight = kCameraHeight / 4;
constexpr float kHighestCameraHeight = kCameraHeight * 8192;
// Up to this height the clip planes are the camera's own; higher, they move out
// with it, so the depth buffer keeps the precision it has there.
constexpr float kFixedClipPlanesUpTo = kCameraHeight * 16;

// An upright rectangle of the level plane, in world units.
struct WorldRect {
  double Left = 0, Right = 0, Bottom = 0, Top = 0;
};

// Half the width of the level as the game shows it: the default view across at
// actual size, in world units (about 0.81).
double LevelHalfWidth();
// How far the camera may go sideways, either way: the level's half width, or when
// the view shows more than that, as far as keeps the level's middle line (X 0)
// in view, for a camera at cameraHeight over a view viewWidth device pixels wide.
double CameraXReach(float cameraHeight, int viewWidth, double pixelRatio = 1);

// World units one device pixel spans on the level plane, seen from cameraHeight
// on a screen of pixelRatio device pixels per logical pixel.
double WorldPerPixel(float cameraHeight, double pixelRatio = 1);
double WorldPerPixel(const FrameView& view);
// The vertical field of view that keeps that pixel size on a view of viewHeight
// device pixels (45° on the default view).
double FieldOfViewDegrees(int viewHeight, double pixelRatio = 1);

// The part of the level plane a view of viewWidth × viewHeight device pixels shows.
WorldRect VisibleWorldRect(const TCamera& camera, int viewWidth, int viewHeight,
                           double pixelRatio = 1);
WorldRect VisibleWorldRect(const FrameView& view);
// The height of that part: what Page Up and Page Down move and the overview frames.
double VisibleHeight(const FrameView& view);
// The level point at the corner of view pixel (x, y), y counted from the top: the
// point the cursor readout gives over empty space.
TPoint2f PlanePointAtPixel(const FrameView& view, int x, int y);

// How far the camera's clip planes are moved out at cameraHeight: 1 up to
// kFixedClipPlanesUpTo, then in proportion to the height.
double ClipPlaneScale(float cameraHeight);

// A level row (one unit) shorter than this many device pixels: the view draws
// each object as a mark of its colour instead of its image (render/level_marks.h).
constexpr double kMarkRowPixels = 4;
bool DrawsObjectsAsMarks(const FrameView& view);

// The rows whose objects a frame draws and picks: those whose objects can reach
// into the view, from trunc(CameraY - reach) to trunc(CameraY + reach), where
// reach is the visible half height and a quarter unit, at least one unit; never
// fewer than three rows. At actual size on the default view, the three rows from
// CameraRow.
RowRange VisibleRows(const FrameView& view);
