// The renderer's one public header: what a frame draws comes in as arguments, and
// render writes no level, editing or application state. Everything that talks to
// OpenGL lives in render/gl/ and is private to render.
//
// Each call draws into the current GL context (a window's or an offscreen one) and
// leaves the fixed-function state as the passes expect it.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "level/level.h"
#include "level/vector_math.h"

struct TCamera {
  float CameraX = 0;  // never changes
  float CameraY = 0;  // position along the level
  float NearPlane = 0;
  float FarPlane = 0;
};

constexpr float kCameraStartY = 0.75f;
constexpr float kCameraHeight = 1.8f;  // eye above the level plane

// The view: a vertical field of view over the panel of the window layout.
constexpr double kFieldOfViewDegrees = 45.0;
constexpr int kViewPanelWidth = 585, kViewPanelHeight = 538;  // pixels

// CameraY - 1 truncated toward zero: the base row the systems draw from.
int32_t CameraRow(const TCamera& camera);

// Everything about the view a pass needs besides the level.
struct FrameView {
  TCamera Camera;
  int32_t ViewWidth = 0, ViewHeight = 0;  // panel size in pixels at the last projection
  int32_t MouseX = 0, MouseY = 0;         // cursor over the panel (client px, origin top left)
  int32_t Font = 0;                       // font index (CreateBitmapFont)
  TPoint3f SkyPosition;                   // centre of one sky square; the rest follow on in Y
  uint32_t SkyTexture = 0;
};

// What the pick pass draws: nothing, the white surface (a click anywhere places),
// or one system's objects in their pick colours.
enum class PickTarget { Nothing, Surface, Sprites, Generators, Guns };

// Where the pick pass draws: the pixel under the cursor, the only one it reads back,
// or the whole view.
enum class PickArea { CursorPixel, WholeView };

struct CursorReadout {
  TPoint3f world;      // the point under the cursor; the level plane's where nothing is drawn
  int32_t picked = 0;  // the object number under the cursor, 0 for none
};

// The object being placed or carried, drawn blended at its own position. A sprite
// being placed goes under the counts line, everything else over it.
struct Preview {
  std::variant<std::monostate, TXObject, TGenerator, TGun> object;
  bool underCounts = false;
};

// A rubber band being dragged on the view: the level-plane corners it spans.
struct RubberBand {
  bool shown = false;
  TPoint2f from, to;
};

// What the visible pass outlines, over everything else: object `number` (1-based,
// 0 for none) of `kind` and the objects `more` of that kind where they are drawn
// (those in the rows the frame draws), the preview when `carried`, and the band.
struct SelectionOutline {
  ObjectKind kind = ObjectKind::Sprite;
  int32_t number = 0;
  bool carried = false;
  std::span<const int32_t> more;
  RubberBand band;
};

// A range of the level seen from straight above, as a picture of the level strip
// shows it: world X [Left, Right] and Y [Bottom, Top] fill a viewport of Width ×
// Height pixels at the framebuffer's origin.
struct LevelRangeView {
  double Left = 0, Right = 0, Bottom = 0, Top = 0;
  int32_t Width = 0, Height = 0;
  bool Sky = true;  // the dimmed sky squares laid end to end along the strip
  uint32_t SkyTexture = 0;
  int32_t Font = 0;  // font index (CreateBitmapFont)
  // Rows that hold the level's objects, and the farthest any object's drawing
  // reaches from its Y (world units): only rows that can reach into the range
  // are visited, so the cost follows the range, not the level.
  int32_t FirstRow = 0, LastRow = -1;
  float Reach = 0;
  // Sprites whose image is not in the catalogue: drawn as an outline and their name.
  std::span<const TXObject> MissingImages;
};

// --- Start-up (needs a current context) ---
// Clear colour black, smooth shading, clear depth 1, depth test with GL_LEQUAL.
void InitialGlState();
// The viewport and a 45° vertical perspective with the camera's near and far
// planes; leaves the modelview stack selected.
void SetProjection(int panelWidth, int panelHeight, const TCamera& camera);
// Starts the image library and its utility library; false when either fails.
bool InitImageLibrary();
// programDir + "qirel_resurs/sky/g.jpg" as a texture.
uint32_t LoadSkyTexture(const std::string& programDir);
// Every "*.jpg" of programDir + "qirel_resurs/sprites/", then every "*.png", into the
// catalogue, then the row tables. pumpMessages runs before each folder entry.
void LoadSpriteCatalogue(T_XObject_System& system, const std::string& programDir,
                         const std::function<void()>& pumpMessages = {});
// How many files LoadSpriteCatalogue would load now (for its progress).
int32_t CountCatalogueFiles(const std::string& programDir);
// Row tables and the generator icon (programDir + "qirel_resurs/editor/G.png").
void InitGenerators(T_Generator_System& system, const std::string& programDir);
// Row tables and the gun image (programDir + "qirel_resurs/gun/p1.png").
void InitGuns(TGun_System& system, const std::string& programDir);

// A bitmap font of faceName; always returns a valid index (see gl/font.h).
constexpr double kDefaultLogicalDpi = 96;
int32_t CreateBitmapFont(const std::string& faceName, int pointSize, int atlasSize,
                         double logicalDpi = kDefaultLogicalDpi);

// --- Images that do not load ---
// Every image that cannot be decoded draws as this one texture: a magenta and black
// checker that no picture of the game looks like, reported as kPlaceholderSide
// pixels square so the placed object keeps a sane shape. Made once per GL context.
inline constexpr int kPlaceholderSide = 64;
uint32_t PlaceholderTexture();

// A file the loader could not read whole, with the image library's reason (in its
// own words) for the file itself.
struct UnreadableImage {
  std::string fileName;
  std::string reason;
};
// The files recorded since the last call, in load order; the record is emptied.
std::vector<UnreadableImage> TakeUnreadableImages();

// Runs with each file name just before the loader decodes it (not again for the
// JPEG retry): start-up shows its progress through it, tests slow the loader down.
// Returns the observer it replaces, so observers can chain.
using ImageLoadObserver = std::function<void(const std::string& fileName)>;
ImageLoadObserver SetImageLoadObserver(ImageLoadObserver observer);

// --- Frames ---
// Clears, sets the camera, draws what `target` names within `area`, then reads depth
// and colour under the cursor. Does not swap.
CursorReadout RenderPickPass(const FrameView& view, const Level& level, PickTarget target,
                             PickArea area = PickArea::CursorPixel);
// Reads the cursor pixel of whatever the bound buffer holds (after a swap: the last
// frame's), through the current matrices.
CursorReadout ReadCursorPixel(const FrameView& view);
// The visible picture: sky, sprites, generators, guns, the preview, the outlines
// and the two text lines, then glFinish. The caller swaps. Returns the number of
// sprites drawn.
int32_t RenderFrame(const FrameView& view, const Level& level, const Preview& preview,
                    const SelectionOutline& outline = {});
// Clears and draws the range: the sky (when asked), the sprites, the missing images,
// the generators and the guns, with their saved motion state, then glFinish.
void DrawLevelRange(const LevelRangeView& view, const Level& level);
