// A real view for the drawing tests: one shown GlView per test program (Mesa under
// Xvfb), 585 × 538 at the start of every test, its context current, the start-up
// projection set. Tests read back the same back buffer the code under test drew into.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "level/level.h"
#include "level/vector_math.h"
#include "render/renderer.h"

class GlView;
struct RenderState;

constexpr int kPanelWidth = 585;
constexpr int kPanelHeight = 538;

using Rgb = std::array<uint8_t, 3>;

// The one application object of a test program, made on first use.
void EnsureApplication();

class GlFixture : public ::testing::Test {
 protected:
  // Makes the shared view current, starts from a fresh level and view (the start-up
  // camera, the panel size, the cursor at 0, 0) and sets the start-up projection.
  void SetUp() override;

  static GlView& View();
  // The shared view resized to width × height pixels, with the view and the
  // projection for that size and the camera in `view`.
  void UseViewSize(int width, int height);
  // Colour of the window pixel (x, row), row counted from the bottom.
  static Rgb PixelAt(int x, int row);
  // Window position (x, row from the bottom) of a world point under the current
  // matrices and viewport.
  static std::array<double, 2> Project(double x, double y, double z = 0);
  // Colour at a world point of the z = 0 plane.
  static Rgb ColourAt(double x, double y);
  // Identity modelview, look-at from the camera height straight down on (x, y),
  // saved as the renderer's camera.
  void LookDownAt(float x, float y);
  // The whole view as RGBA rows, bottom row first.
  static std::vector<uint8_t> ReadView();
  // How many pixels DrawSprites(level.SpriteSystem, b) draws differently from placing
  // each sprite with its own matrix as a whole quad, over a black view; `covered` gets
  // the number of non-black pixels of that reference picture.
  size_t SpritePixelsUnlikeOneMatrixEach(int32_t b, size_t& covered);

  // The pick pass and the cursor readout of the test's renderer.
  CursorReadout RenderPickPass(const FrameView& frame, const Level& drawn, PickTarget target,
                               PickArea area = PickArea::CursorPixel) {
    return renderer.RenderPickPass(frame, drawn, target, area);
  }
  CursorReadout ReadCursorPixel(const FrameView& frame) { return renderer.ReadCursorPixel(frame); }

  // What the renderer keeps, to draw with its parts and to hand it textures.
  RenderState& State();
  // A font whose every character is a solid cell, so text geometry shows in pixels.
  int32_t SolidFont();
  // A 1 × 1 RGBA texture of one colour.
  uint32_t SolidTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
  // A new catalogue entry of the renderer drawn with texture; returns its index, for
  // a sprite's CatalogueIndex.
  int32_t CatalogueEntryOf(uint32_t texture);

  Level level;        // what the test draws
  FrameView view;     // the view the passes get
  Renderer renderer;  // what draws it, new for each test
};
