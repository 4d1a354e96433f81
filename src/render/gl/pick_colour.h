// The flat colour an object is drawn in for picking: its 1-based number as
// base-255 digits (red + 255·green + 65025·blue), so black decodes to "nothing".
#pragma once

#include <cstdint>

void SetPickColour(int32_t number);

// The number a pick colour read back from the framebuffer stands for.
int32_t DecodePickColour(uint8_t red, uint8_t green, uint8_t blue);
