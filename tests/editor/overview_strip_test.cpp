// The overview strip: pixel rows against level Y at both ends, what it draws, and
// the camera a click, a drag or "Go to Y…" asks for.
#include "editor/overview_strip.h"

#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include "editor_fixture.h"
#include "level/level_extent.h"
#include "support/level_records.h"

namespace {

// One level length in Y units set against one strip height in pixels. The name becomes part of the
// generated test name, so each must be unique and use only letters and digits.
struct ScaleCase {
  const char* name;
  float length;
  int height;
};

class OverviewScaleTest : public testing::TestWithParam<ScaleCase> {};

// Needs no window, since the mapping depends on the two numbers alone. Y grows up the strip while
// pixel rows count down, so row 0 is the far end, and Y values outside the level are held to the
// nearest end row.
TEST_P(OverviewScaleTest, PixelRowsAndYMapBothWaysAtBothEnds) {
  const OverviewScale scale{GetParam().length, GetParam().height};
  const int last = scale.height - 1;
  EXPECT_EQ(scale.YAtPixel(0), scale.length) << "the top edge is the far end";
  // YAtPixel takes pixel edges, not rows, so height itself is a valid argument: the lower edge of
  // the last row.
  EXPECT_EQ(scale.YAtPixel(scale.height), 0.0) << "the bottom edge is the start";
  EXPECT_EQ(scale.PixelRowOf(scale.length), 0);
  EXPECT_EQ(scale.PixelRowOf(0), last);
  EXPECT_EQ(scale.PixelRowOf(-50), last) << "behind the start: the bottom row";
  EXPECT_EQ(scale.PixelRowOf(scale.length * 3), 0) << "past the end: the top row";
  // The end rows, their neighbours and the middle are where rounding could push a camera Y into
  // the next row.
  for (int pixel : {0, 1, last / 2, last - 1, last}) {
    EXPECT_EQ(scale.PixelRowOf(scale.CameraYAt(pixel)), pixel) << "there and back, row " << pixel;
    EXPECT_GE(scale.CameraYAt(pixel), 0);
    EXPECT_LE(scale.CameraYAt(pixel), scale.length);
  }
  // The Y one pixel row covers. For 10000 over 1000 it is 10, and a click aims at mid-band: 5 at
  // the foot, 9995 at the top.
  const double band = scale.length / scale.height;
  EXPECT_NEAR(scale.CameraYAt(last), band / 2, 1e-3) << "a click at the foot goes near the start";
  // The tolerance is wider than at the foot because floats near 123456 are 1/128 apart.
  EXPECT_NEAR(scale.CameraYAt(0), scale.length - band / 2, 1e-2);
}

// Every level row shows in some pixel row, in order up the strip, and none past
// the end: taller bands share out their rows, smaller ones show the row they lie in.
TEST_P(OverviewScaleTest, PixelRowsShowEveryLevelRowInOrder) {
  const OverviewScale scale{GetParam().length, GetParam().height};
  EXPECT_EQ(scale.FirstRowAt(scale.height - 1), 0);
  // A partly covered last row counts: length 123456.5 rounds up to 123457 rows, so the last is
  // 123456.
  EXPECT_EQ(scale.LastRowAt(0), int32_t(std::ceil(scale.length)) - 1)
      << "the top row reaches the level's last row and no further";
  // Equal sizes take the other branch, where each pixel row holds exactly one level row.
  const bool pixelsShorterThanRows = scale.length < scale.height;
  for (int pixel = 1; pixel < scale.height; ++pixel) {
    const int32_t first = scale.FirstRowAt(pixel), last = scale.LastRowAt(pixel);
    const int32_t above = scale.FirstRowAt(pixel - 1);
    if (pixelsShorterThanRows) {
      ASSERT_EQ(first, last) << pixel;
      // With 41 rows over 593 pixels a level row spans about 14 pixels, so the pixel above shows
      // the same row or the next; a bigger step would skip one.
      ASSERT_TRUE(above == last || above == last + 1) << pixel;
    } else {
      ASSERT_LE(first, last) << pixel;
      // Bands must meet with no gap or overlap: at 10 rows a pixel, pixel row 999 holds level rows
      // 0 to 9 and pixel row 998 starts at 10.
      ASSERT_EQ(above, last + 1) << pixel;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, OverviewScaleTest,
                         testing::Values(ScaleCase{"EmptyLevel", kShortestOccupiedRows, 593},
                                         ScaleCase{"FortyUnitLevel", 41, 593},
                                         ScaleCase{"WholeRowTable", kRowCount + 1, 593},
                                         ScaleCase{"LongLevel", 123456.5f, 593},
                                         ScaleCase{"RoundNumbers", 10000, 1000},
                                         ScaleCase{"OneRowAPixel", 593, 593}),
                         [](const auto& info) { return std::string(info.param.name); });

class OverviewStripTest : public EditorTest {
 protected:
  // Renders the widget straight into an image, so the window need not be shown first.
  QImage Painted() {
    QImage image(Controls(*form).Overview->size(), QImage::Format_ARGB32);
    Controls(*form).Overview->render(&image);
    return image;
  }
  // Whether anything but the background shows in column `column` of pixel row y.
  bool Marked(const QImage& image, int column, int y) {
    // Samples one pixel inside the column's left edge. The background is read from the same x just
    // below mid-height, so a test using this must keep its objects away from there.
    const int x = column * (image.width() / 3) + 1;
    return image.pixelColor(x, y) != image.pixelColor(x, image.height() / 2 + 7);
  }
};

TEST_F(OverviewStripTest, DrawsEachKindInItsColumnAtItsPlace) {
  AddSprite(level().SpriteSystem, SpriteAt(0, 2500));
  AddGun(level().GunSystem, GunAt(0, 7500));
  // The objects went straight into the level's systems, so the test itself tells the strip before
  // reading the scale and painting.
  Controls(*form).Overview->LevelChanged();
  const OverviewScale scale = Controls(*form).Overview->Scale();
  const QImage image = Painted();
  EXPECT_TRUE(Marked(image, 0, scale.PixelRowOf(2500)));
  EXPECT_FALSE(Marked(image, 1, scale.PixelRowOf(2500)));
  EXPECT_FALSE(Marked(image, 2, scale.PixelRowOf(2500)));
  EXPECT_TRUE(Marked(image, 2, scale.PixelRowOf(7500)));
  EXPECT_FALSE(Marked(image, 0, scale.PixelRowOf(7500)));
}

// All 500 sprites share one Y and so one pixel row, in the same column as the single sprite;
// strength is compared as lightness.
TEST_F(OverviewStripTest, DenseBandsDrawStronger) {
  AddSprite(level().SpriteSystem, SpriteAt(0, 2000));
  for (int i = 0; i < 500; ++i) AddSprite(level().SpriteSystem, SpriteAt(0, 8000));
  const OverviewScale scale = Controls(*form).Overview->Scale();
  const QImage image = Painted();
  const QColor one = image.pixelColor(1, scale.PixelRowOf(2000));
  const QColor many = image.pixelColor(1, scale.PixelRowOf(8000));
  EXPECT_GT(many.lightness(), one.lightness());
}

// A 40-unit level fills the strip: each object marks its own place, the row
// past the farthest one is the top, and no click sends the camera beyond it.
TEST_F(OverviewStripTest, AShortLevelSpansTheStrip) {
  AddSprite(level().SpriteSystem, SpriteAt(0, 0.5f));
  AddGenerator(level().GeneratorSystem, GeneratorAt(0, 10.25f));
  AddGun(level().GunSystem, GunAt(0, 39.5f));
  Controls(*form).Overview->LevelChanged();
  OverviewStrip* strip = Controls(*form).Overview;
  const OverviewScale scale = strip->Scale();
  // The gun at 39.5 lies in row 39, which ends at 40; one empty row above makes 41.
  EXPECT_EQ(scale.length, 41);
  const QImage image = Painted();
  EXPECT_TRUE(Marked(image, 0, scale.PixelRowOf(0.5f)));
  EXPECT_TRUE(Marked(image, 1, scale.PixelRowOf(10.25f)));
  EXPECT_TRUE(Marked(image, 2, scale.PixelRowOf(39.5f)));
  // The gun is 1.5 of 41 units from the top, under 4% of the height, so a twentieth leaves some
  // room.
  EXPECT_LT(scale.PixelRowOf(39.5f), scale.height / 20) << "the gun near the top";
  EXPECT_FALSE(Marked(image, 1, scale.PixelRowOf(39.5f)));
  for (int column = 0; column < 3; ++column)
    EXPECT_FALSE(Marked(image, column, 0)) << "the row past the gun is empty, " << column;

  std::vector<float> asked;
  QObject::connect(form.get(), &TForm1::cameraFocus, [&](float y) { asked.push_back(y); });
  QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(10, 0));
  // A move event has no button of its own; the held left button in the next argument makes it a
  // drag. It ends 40 pixels above the strip, so the request must be held to the level's end.
  QMouseEvent drag(QEvent::MouseMove, QPointF(10, -40), strip->mapToGlobal(QPointF(10, -40)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(strip, &drag);
  QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(10, -40));
  // The press and the move each ask once; the release asks for nothing.
  ASSERT_EQ(asked.size(), 2u);
  for (const float y : asked) {
    EXPECT_GT(y, 40);
    EXPECT_LE(y, scale.length);
  }
}

TEST_F(OverviewStripTest, ClickAndDragAskForTheCameraThere) {
  std::vector<float> asked;
  QObject::connect(form.get(), &TForm1::cameraFocus, [&](float y) { asked.push_back(y); });
  const OverviewScale scale = Controls(*form).Overview->Scale();
  const int last = scale.height - 1;
  QTest::mousePress(Controls(*form).Overview, Qt::LeftButton, {}, QPoint(10, last));
  QMouseEvent drag(QEvent::MouseMove, QPointF(10, 0),
                   Controls(*form).Overview->mapToGlobal(QPointF(10, 0)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Controls(*form).Overview, &drag);
  QTest::mouseRelease(Controls(*form).Overview, Qt::LeftButton, {}, QPoint(10, 0));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], scale.CameraYAt(last));
  EXPECT_EQ(asked[1], scale.CameraYAt(0));
  // The camera ends where the last request put it, so the signal does reach it.
  EXPECT_EQ(camera.CameraY, scale.CameraYAt(0));
}

struct GoToCase {
  const char* name;
  std::optional<std::string> typed;  // nullopt: the designer cancels
  float camera;                      // where the camera ends (it starts at -1)
  bool message;
};

// EditorTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class GoToYTest : public EditorTest, public testing::WithParamInterface<GoToCase> {};

TEST_P(GoToYTest, MovesTheCameraOrSaysWhyNot) {
  // No accepted entry can leave the camera below 0, so a final -1 proves that it was not moved.
  camera.CameraY = -1;
  // Queued first, because the command asks its question and acts on the answer within the one
  // call.
  prompts.typedTexts.push_back(GetParam().typed);
  form->GoToY1Click();
  ASSERT_EQ(prompts.textQuestions.size(), 1u);
  EXPECT_EQ(camera.CameraY, GetParam().camera);
  EXPECT_EQ(prompts.messages.size(), GetParam().message ? 1u : 0u);
  EXPECT_TRUE(prompts.errors.empty());
}

// Numbers out of range are held to 0 or 10000 without a message, and a decimal comma is accepted.
// Text that is no number gets a message, while cancelling is silent; both leave the camera alone.
INSTANTIATE_TEST_SUITE_P(Typed, GoToYTest,
                         testing::Values(GoToCase{"Number", "1234,5", 1234.5f, false},
                                         GoToCase{"Negative", "-3", 0, false},
                                         GoToCase{"Huge", "1e12", 10000, false},
                                         GoToCase{"NotANumber", "далеко", -1, true},
                                         GoToCase{"Cancelled", std::nullopt, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
