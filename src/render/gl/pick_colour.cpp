/*
 * Sets the current GL colour from an object number and turns the bytes of a colour back into a
 * number.
 */
#include "render/gl/pick_colour.h"

#include <GL/gl.h>

#include "level/vector_math.h"

namespace {
constexpr float kByteScale = 255.0f;
constexpr int32_t kGreenWeight = 255;
constexpr int32_t kBlueWeight = 65025;
}  // namespace

void SetPickColour(int32_t number) {
  uint8_t red = 0, green = 0, blue = 0;
  SplitColour(number, red, green, blue);
  glColor3f(red / kByteScale, green / kByteScale, blue / kByteScale);
}

// Red 5, green 2 and blue 1 give 5 + 510 + 65025 = 65540.
int32_t DecodePickColour(uint8_t red, uint8_t green, uint8_t blue) {
  return red + kGreenWeight * green + kBlueWeight * blue;
}
