// The renderer: every GL object the level is drawn with (its images as textures, the
// fonts, the placeholder) and the state its passes share (the saved camera), in one
// object. The editor's application state and the picture tool each own one. What a
// frame draws comes in as arguments; render writes no level, editing or application
// state, and hands back what start-up writes into the level (sizes, the catalogue).
//
// Each call draws into the current GL context (a window's or an offscreen one) and
// leaves the fixed-function state as the passes expect it. Textures live until the
// context goes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/frame_types.h"

struct RenderState;

// --- A new context (no renderer needed) ---
// Clear colour black, smooth shading, clear depth 1, depth test with GL_LEQUAL.
void InitialGlState();
// The viewport over a panel of device pixels and the perspective with the
// camera's near and far planes whose vertical field keeps a pixel's size on the
// level plane (render/view_geometry.h: 45° on the default view); leaves the
// modelview stack selected.
void SetProjection(int panelWidth, int panelHeight, const TCamera& camera, double pixelRatio = 1);
// Starts the image library and its utility library (once per process); false when
// either fails.
bool InitImageLibrary();
// How many files Renderer::LoadSpriteCatalogue would load now (for its progress).
int32_t CountCatalogueFiles(const std::string& programDir);

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // --- Start-up (needs a current context and the image library) ---
  // programDir + "qirel_resurs/sky/g.jpg" as the sky.
  void LoadSky(const std::string& programDir);
  // Every "*.jpg" of programDir + "qirel_resurs/sprites/", then every "*.png", as the
  // catalogue, replacing the one loaded before: image i of the result is catalogue
  // entry i, and a sprite whose CatalogueIndex is i draws with its texture. A file
  // that does not load is an entry all the same (the placeholder). pumpMessages runs
  // before each folder entry.
  std::vector<CatalogueImage> LoadSpriteCatalogue(const std::string& programDir,
                                                  const std::function<void()>& pumpMessages = {});
  // programDir + "qirel_resurs/editor/G.png" as the generator icon; returns its
  // size in pixels.
  TPoint2f LoadGeneratorIcon(const std::string& programDir);
  // programDir + "qirel_resurs/gun/p1.png" as the look of version-1 guns.
  void LoadGunImage(const std::string& programDir);
  // A bitmap font of faceName at pointSize on a screen of logicalDpi; always returns
  // a valid index (a face that cannot be found gives an empty atlas).
  int32_t CreateBitmapFont(const std::string& faceName, int pointSize, int atlasSize,
                           double logicalDpi = kDefaultLogicalDpi);

  // --- Images that do not load ---
  // The files this renderer could not read since the last call, in load order; the
  // record is emptied.
  std::vector<UnreadableImage> TakeUnreadableImages();
  // Installs the observer every load calls first; returns the one it replaces, so
  // observers can chain.
  ImageLoadObserver SetImageLoadObserver(ImageLoadObserver observer);
  // What every image that cannot be decoded draws as: a magenta and black checker
  // that no picture of the game looks like. Made once per GL context.
  uint32_t PlaceholderTexture();
  // The textures a catalogue entry and the sky are drawn with (0: none).
  uint32_t CatalogueTexture(int32_t entry) const;
  uint32_t SkyTexture() const;

  // --- Frames ---
  // Clears, sets the camera, draws what `target` names within `area`, then reads
  // depth and colour under the cursor. Does not swap.
  CursorReadout RenderPickPass(const FrameView& view, const Level& level, PickTarget target,
                               PickArea area = PickArea::CursorPixel);
  // Reads the cursor pixel of whatever the bound buffer holds (after a swap: the
  // last frame's), through the current matrices.
  CursorReadout ReadCursorPixel(const FrameView& view) const;
  // The visible picture: sky, the grid (FrameView::GridStep), the objects kind by kind in the
  // drawing order, the preview, the outlines and the two text lines, then glFinish. The caller
  // swaps. Returns the number of sprites drawn.
  int32_t RenderFrame(const FrameView& view, const Level& level, const Preview& preview,
                      const SelectionOutline& outline = {});
  // Clears and draws the range: the sky (when asked), then the objects kind by kind
  // in the drawing order (the missing images after the sprites), with their saved
  // motion state, then glFinish.
  void DrawLevelRange(const LevelRangeView& view, const Level& level);

  // What the renderer keeps, for render's own code and its tests (render/gl/).
  RenderState& State() { return *state_; }
  const RenderState& State() const { return *state_; }

 private:
  std::unique_ptr<RenderState> state_;
};
