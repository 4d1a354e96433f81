// The generators' drawing: the icon's draws in the two passes, the preview, the
// quad an outline goes round and their far-view mark (the icon's load is in
// render/gl/level_images.h).
#pragma once

#include <cstdint>
#include <string>

#include "level/generators.h"
#include "render/gl/kind_draw.h"

struct RenderState;

// Icons of the rows given blended, each with three black lines (Hz=, Kol=, Vid=) in
// `font` at its lower left, ringed in a light halo `haloWidth` world units wide (one
// pixel of the view) so they read on a dark backdrop too; 0 draws no halo. Leaves
// the colour black. Returns how many it drew.
int32_t DrawGenerators(const RenderState& render, const T_Generator_System& system, RowRange rows,
                       int32_t font, float haloWidth = 0);

// Icon rectangles of the rows given in their pick colours; no text.
void DrawGeneratorsForPicking(const RenderState& render, const T_Generator_System& system,
                              RowRange rows);

// The generator icon at the generator's place, at the system's icon size.
void DrawGeneratorPreview(const RenderState& render, const TGenerator& generator,
                          const T_Generator_System& system);

// The text of label line 0, 1 or 2 of a generator, written into out (its storage is
// reused, so drawing allocates nothing once the lines have been seen).
void GeneratorLabel(const TGenerator& generator, int line, std::string& out);

template <>
struct KindDraw<TGenerator> {
  static int32_t Draw(const RenderState& render, const T_Generator_System& system, RowRange rows,
                      const LabelStyle& labels) {
    return DrawGenerators(render, system, rows, labels.font, labels.haloWidth);
  }
  static void DrawForPicking(const RenderState& render, const T_Generator_System& system,
                             RowRange rows) {
    DrawGeneratorsForPicking(render, system, rows);
  }
  static void DrawPreview(const RenderState& render, const TGenerator& generator,
                          const T_Generator_System& system, const LabelStyle&) {
    DrawGeneratorPreview(render, generator, system);
  }
  static DrawnQuad Quad(const TGenerator& g, const T_Generator_System& system) {
    return PlacedQuad(g, system);
  }
  static MarkColour MarkColourIn(const MarkCell&) { return {1.0f, 0.55f, 0.1f}; }
  // The three lines below the icon.
  static constexpr float kLabelReach = 0.25f;
};
