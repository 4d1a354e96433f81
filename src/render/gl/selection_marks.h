// Marks for a choice too large to outline one by one: a filled square in the
// selection's light tone at each object's centre, on a dark rim, so each chosen
// object shows on dark sky and light images alike and none passes for a star.
#pragma once

#include <vector>

#include "level/vector_math.h"

// The selection's two tones: the light line or mark and the dark one under it.
constexpr float kSelectionLight[] = {1.0f, 1.0f, 0.3f};
constexpr float kSelectionDark[] = {0.0f, 0.0f, 0.0f};

// Sides of a mark, in device pixels: the light square and its dark rim around it.
constexpr float kMarkSidePx = 5.0f;
constexpr float kMarkRimSidePx = 7.0f;

// A mark at each centre (level plane, under the current camera matrix). Leaves the
// point size and colour as it found them.
void DrawSelectionMarks(const std::vector<TPoint2f>& centres);
