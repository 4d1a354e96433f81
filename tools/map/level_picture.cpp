/*
 * Draws a level strip as a stack of tiles, from the top down, and passes each pixel row to the
 * caller's sink. The area fixes the pixel grid first; rendering then checks it against the
 * context, sizes one framebuffer for all tiles and repeats draw, read back and hand over.
 */
#include "level_picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/offscreen_gl.h"
#include "render/renderer.h"
#include "render/view_geometry.h"

namespace {
constexpr int kLargestTile = 4096;  // rows; bounds the framebuffer's memory
}  // namespace

PictureArea PictureAreaOf(double fromY, double toY, int pxPerUnit) {
  PictureArea area;
  area.pxPerUnit = pxPerUnit;
  area.width = static_cast<int>(std::lround(2 * LevelHalfWidth() * pxPerUnit));
  // Taken from the rounded width, so the strip stays centred on X = 0 and each pixel spans 1 /
  // pxPerUnit.
  area.left = -static_cast<double>(area.width) / 2 / pxPerUnit;
  area.bottom = fromY;
  const double rows = std::ceil((toY - fromY) * pxPerUnit);
  // An empty range, a NaN or a height too large for int becomes 0, which RenderLevelPicture
  // refuses.
  area.height = rows > 0 && rows < 2147483647.0 ? static_cast<int>(rows) : 0;
  return area;
}

bool RenderLevelPicture(OffscreenGl& gl, Renderer& renderer, const PictureLevel& level,
                        const PictureArea& area, const PictureOptions& options,
                        const PictureRowSink& row, std::string& error) {
  if (area.width <= 0 || area.height <= 0) {
    error = "the picture has no pixels";
    return false;
  }
  // Tiles divide only the height, so the whole width must fit in one framebuffer.
  if (area.width > gl.MaxSide()) {
    error = "the picture is wider than this OpenGL allows (" + std::to_string(gl.MaxSide()) +
            " pixels)";
    return false;
  }
  int tile = std::min(gl.MaxSide(), kLargestTile);
  if (options.tileHeight > 0) tile = std::min(tile, options.tileHeight);
  tile = std::min(tile, area.height);
  if (!gl.UseFramebuffer(area.width, tile)) {
    error = "the OpenGL driver refused a framebuffer of " + std::to_string(area.width) + " x " +
            std::to_string(tile);
    return false;
  }
  const size_t rowBytes = static_cast<size_t>(area.width) * 3;
  std::vector<uint8_t> rgb;
  LevelRangeView view{.Left = area.left,
                      .Right = area.Right(),
                      .Width = area.width,
                      .Sky = options.sky,
                      .Font = level.font,
                      .FirstRow = level.firstRow,
                      .LastRow = level.lastRow,
                      .Reach = level.reach,
                      .MissingImages = level.missingImages};
  for (int done = 0; done < area.height; done += tile) {
    const int rows = std::min(tile, area.height - done);
    // Both edges come from whole pixel counts, not a running sum, so one tile's bottom equals the
    // next one's top. Height 10000 with tile 4096 gives tiles of 4096, 4096 and 1808 rows.
    view.Top = area.bottom + static_cast<double>(area.height - done) / area.pxPerUnit;
    view.Bottom = area.bottom + static_cast<double>(area.height - done - rows) / area.pxPerUnit;
    view.Height = rows;
    renderer.DrawLevelRange(view, level.objects);
    gl.ReadRows(rows, rgb);
    for (int r = rows - 1; r >= 0; --r) {  // the framebuffer's rows run upward
      if (!row(&rgb[static_cast<size_t>(r) * rowBytes])) {
        error = "the picture's rows could not be written";
        return false;
      }
    }
  }
  return true;
}
