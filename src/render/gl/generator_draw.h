// The generator icon's draws in the two passes (the icon's load is in
// render/gl/level_images.h).
#pragma once

#include <cstdint>
#include <string>

#include "level/generators.h"

struct RenderState;

// Icons of the rows given blended, each with three black lines (Hz=, Kol=, Vid=) in
// `font` at its lower left, ringed in a light halo `haloWidth` world units wide (one
// pixel of the view) so they read on a dark backdrop too; 0 draws no halo. Leaves
// the colour black.
void DrawGenerators(const RenderState& render, const T_Generator_System& system, RowRange rows,
                    int32_t font, float haloWidth = 0);

// Icon rectangles of the rows given in their pick colours; no text.
void DrawGeneratorsForPicking(const RenderState& render, const T_Generator_System& system,
                              RowRange rows);

// The text of label line 0, 1 or 2 of a generator, written into out (its storage is
// reused, so drawing allocates nothing once the lines have been seen).
void GeneratorLabel(const TGenerator& generator, int line, std::string& out);
