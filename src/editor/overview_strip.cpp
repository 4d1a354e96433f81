#include "editor/overview_strip.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

#include "editor/kinds/kinds.h"
#include "level/level_extent.h"

double OverviewScale::YAtPixel(double pixel) const {
  // Multiplied first, so a pixel edge that falls on a row edge gives it exactly.
  return height > 0 ? (height - pixel) * double(length) / height : 0.0;
}

int OverviewScale::PixelRowOf(double y) const {
  // Without a height or a length there is no scale: this avoids a division by zero and a clamp
  // with reversed bounds.
  if (height <= 0 || length <= 0) return 0;
  const double pixel = std::floor((length - y) / length * height);
  // With length 10 and height 5, y 10 gives row 0, while y 0 gives 5 and is clamped to 4.
  return int(std::clamp(pixel, 0.0, double(height - 1)));
}

int32_t OverviewScale::FirstRowAt(int pixel) const {
  return int32_t(std::floor(YAtPixel(pixel + 1)));
}

int32_t OverviewScale::LastRowAt(int pixel) const {
  // Every pixel row but the top one ends where the one above begins.
  const double last = pixel == 0 ? std::ceil(length) - 1 : std::floor(YAtPixel(pixel)) - 1;
  // With length 10 and height 5, pixel 0 covers rows 8..9 and pixel 1 rows 6..7. With length 5 and
  // height 10, pixel 1 has first 4 but last 3, so the maximum keeps row 4.
  return std::max(FirstRowAt(pixel), int32_t(last));
}

float OverviewScale::CameraYAt(int pixel) const {
  return float(std::clamp(YAtPixel(pixel + 0.5), 0.0, double(length)));
}

namespace {

// A band with this many objects of a kind is drawn at full strength; fewer fade
// toward a visible minimum, so a single object still shows.
constexpr double kDenseBand = 64;
constexpr double kFaintest = 0.35;

const QColor kBackground(24, 24, 32);
const QColor kCameraFrame(255, 255, 255);
constexpr int kMinFrameHeight = 3;

constexpr size_t kKinds = kRecordKindCount;

// Each kind's marks (its description's colour), in the kinds' order, which is
// also the order of the strip's columns.
std::array<QColor, kKinds> KindColours() {
  std::array<QColor, kKinds> colours;
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    colours[static_cast<size_t>(KindOf<Record>::kKind)] =
        QColor::fromRgb(QRgb(KindOf<Record>::kOverviewColour));
  });
  return colours;
}

// The mark's colour for a band of `count` objects, blended over the background:
// the strength grows with log2 of the count up to a dense band (a table).
QRgb Mark(const QColor& colour, int32_t count) {
  static const auto strengths = [] {
    std::array<double, int(kDenseBand) + 1> table{};
    for (int n = 0; n <= int(kDenseBand); ++n)
      table[n] = kFaintest + (1 - kFaintest) * std::log2(1.0 + n) / std::log2(1.0 + kDenseBand);
    return table;
  }();
  const double a = strengths[std::min<int32_t>(count, int32_t(kDenseBand))];
  const auto blend = [a](int over, int under) {
    return int(std::lround(under + (over - under) * a));
  };
  return qRgb(blend(colour.red(), kBackground.red()), blend(colour.green(), kBackground.green()),
              blend(colour.blue(), kBackground.blue()));
}

}  // namespace

OverviewStrip::OverviewStrip(const Level& level, QWidget* parent) : QWidget(parent), level_(level) {
  // Qt then skips erasing the background, so paintEvent must fill the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::PointingHandCursor);
}

OverviewScale OverviewStrip::Scale() const { return {OccupiedLength(level_), height()}; }

void OverviewStrip::ShowCamera(float cameraY, float visibleHeight) {
  if (cameraY == cameraY_ && visibleHeight == visibleHeight_) return;
  cameraY_ = cameraY;
  visibleHeight_ = visibleHeight;
  update();
}

void OverviewStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBackground);
  const OverviewScale scale = Scale();
  // Written pixel by pixel and drawn in one blit: a band full of objects then
  // costs no more than an empty one.
  QImage bands(width(), std::max(scale.height, 1), QImage::Format_RGB32);
  bands.fill(kBackground);
  const int column = width() / int(kKinds);
  static const std::array<QColor, kKinds> colours = KindColours();
  for (int pixel = 0; pixel < scale.height; ++pixel) {
    const RowBandCounts counts =
        CountInRows(level_, scale.FirstRowAt(pixel), scale.LastRowAt(pixel));
    auto* line = reinterpret_cast<QRgb*>(bands.scanLine(pixel));
    for (size_t kind = 0; kind < kKinds; ++kind)
      if (counts[kind] > 0)
        std::fill_n(line + int(kind) * column, column, Mark(colours[kind], counts[kind]));
  }
  painter.drawImage(0, 0, bands);
  const int top = scale.PixelRowOf(cameraY_ + visibleHeight_ / 2);
  const int bottom = std::max(scale.PixelRowOf(cameraY_ - visibleHeight_ / 2),
                              std::min(top + kMinFrameHeight - 1, scale.height - 1));
  painter.setPen(kCameraFrame);
  painter.drawRect(0, top, width() - 1, bottom - top);
}

void OverviewStrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) RequestCameraAt(event->position().toPoint().y());
}

void OverviewStrip::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) RequestCameraAt(event->position().toPoint().y());
}

void OverviewStrip::RequestCameraAt(int y) {
  const OverviewScale scale = Scale();
  // A drag can go on outside the widget, so y is clamped; the inner maximum keeps the bounds
  // ordered at height 0.
  emit cameraRequested(scale.CameraYAt(std::clamp(y, 0, std::max(scale.height - 1, 0))));
}
