// The overview strip: the whole level in a narrow panel, from its start to one
// row past its farthest object, forward at the top. Sprites, generators and guns
// show as three columns of marks, brighter where a band of rows holds more of
// them; the camera's visible window is a frame. A click or a drag asks for the
// camera there, never past the strip's end.
//
// Painting reads the per-row counts of the row index, so its cost follows the
// strip's height, not the number of objects.
#pragma once

#include <QWidget>
#include <cstdint>

struct Level;

// Strip pixel rows against level Y: row 0 at the top is the far end (the level's
// length, one row past its farthest object), the bottom edge is Y 0.
struct OverviewScale {
  float length = 0;  // OccupiedLength of the level shown
  int height = 0;    // pixel rows

  // Y at a pixel edge (0: the top edge, height: the bottom edge); fractions between.
  double YAtPixel(double pixel) const;
  // The pixel row showing y, clamped to the strip.
  int PixelRowOf(double y) const;
  // The rows of the level's row table shown in pixel row `pixel`: first..last.
  // Where a pixel row is shorter than a level row it shows the level row it
  // lies in, so neighbouring pixel rows then show the same one; otherwise they
  // share none. The top pixel row reaches the last row that begins below the end.
  int32_t FirstRowAt(int pixel) const;
  int32_t LastRowAt(int pixel) const;
  // Where a click in pixel row `pixel` sends the camera: the middle of its band.
  float CameraYAt(int pixel) const;
};

constexpr int kOverviewStripWidth = 24;

class OverviewStrip : public QWidget {
  Q_OBJECT
 public:
  OverviewStrip(const Level& level, QWidget* parent);

  // The camera's Y and the height of the strip of level the view shows; repaints
  // only when they change.
  void ShowCamera(float cameraY, float visibleHeight);
  // Call after the level's content changed.
  void LevelChanged() { update(); }

  OverviewScale Scale() const;

 signals:
  void cameraRequested(float cameraY);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void RequestCameraAt(int y);

  const Level& level_;
  float cameraY_ = 0;
  float visibleHeight_ = 0;
};
