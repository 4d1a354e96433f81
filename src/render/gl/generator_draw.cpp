/*
 * Draws generators as icons with text lines for the visible pass, and as pick-coloured rectangles
 * for selection. Both passes walk the rows through ForEachInRows and reload the camera matrix for
 * each generator, so icon and label offsets are relative to its position. They must keep the same
 * icon size and place, or a click would miss what is seen.
 */
#include "render/gl/generator_draw.h"

#include <GL/gl.h>

#include <charconv>

#include "render/gl/draw_state.h"
#include "render/gl/font.h"
#include "render/gl/pick_colour.h"
#include "render/gl/primitives.h"
#include "render/gl/render_state.h"

namespace {
constexpr float kLabelSize = 0.06f;                          // character height, world units
constexpr float kLabelLeft = -0.1f;                          // from the generator's X
constexpr float kLabelBottoms[] = {-0.04f, -0.08f, -0.12f};  // from its Y, per line
// Must match the entries of kLabelBottoms and the lines GeneratorLabel writes; a larger count
// would read past the array.
constexpr int kLabelLines = 3;

void AppendInt(std::string& out, int64_t value) {
  // An int64_t takes at most 20 characters with its sign, so to_chars cannot run out of room and
  // its error code needs no check.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
  out.append(digits, end);
}
}  // namespace

void GeneratorLabel(const TGenerator& generator, int line, std::string& out) {
  out.clear();
  switch (line) {
    case 0:
      out += "Hz=";
      AppendInt(out, generator.Frequency);
      break;
    case 1:
      out += "Kol=";
      AppendInt(out, generator.Quantity);
      break;
    default:
      out += "Vid=";
      // Kind and Variant are shown one higher than stored: 0 and 2 give "Vid=1-3". Widening before
      // the addition keeps a 32-bit maximum from overflowing.
      AppendInt(out, int64_t{generator.Kind} + 1);
      out += '-';
      AppendInt(out, int64_t{generator.Variant} + 1);
      break;
  }
}

int32_t DrawGenerators(const RenderState& render, const T_Generator_System& system, RowRange rows,
                       int32_t font, float haloWidth) {
  int32_t drawn = 0;
  if (system.Count <= 0 || rows.Last < rows.First) return drawn;
  std::string label;
  BeginBlendedObjects();
  system.ForEachInRows(rows, [&](int32_t i) {
    ++drawn;
    const TGenerator& g = system.Items[i];
    PlaceObject(render.SavedModelView, g.X, g.Y);
    // DrawLabel leaves the colour black, so white is set again for each icon.
    glColor3f(1, 1, 1);
    DrawTexturedQuad(render.Images.GeneratorIcon, 0, 0, system.IconWidth, system.IconHeight);
    for (int line = 0; line < kLabelLines; ++line) {
      GeneratorLabel(g, line, label);
      DrawLabel(render.Fonts, font, label, kLabelSize, kLabelLeft, kLabelBottoms[line], haloWidth);
    }
  });
  EndBlendedObjects(render.SavedModelView);
  return drawn;
}

void DrawGeneratorsForPicking(const RenderState& render, const T_Generator_System& system,
                              RowRange rows) {
  glColor4f(1, 1, 1, 1);
  if (system.Count <= 0 || rows.Last < rows.First) return;
  system.ForEachInRows(rows, [&](int32_t i) {
    const TGenerator& g = system.Items[i];
    SetPickColour(i + 1);
    PlaceObject(render.SavedModelView, g.X, g.Y);
    DrawTexturedQuad(render.Images.GeneratorIcon, 0, 0, system.IconWidth, system.IconHeight);
  });
  RestoreCameraMatrix(render.SavedModelView);
}

void DrawGeneratorPreview(const RenderState& render, const TGenerator& generator,
                          const T_Generator_System& system) {
  DrawBlendedQuad(render.SavedModelView, generator.X, generator.Y, 0, render.Images.GeneratorIcon,
                  system.IconWidth, system.IconHeight);
}
