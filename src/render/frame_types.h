// What the renderer is handed and hands back, as plain values: the camera, the
// view of a frame, what the passes draw and read, and what start-up learns from
// the images it loads. No GL here; the renderer itself is in render/renderer.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "level/level.h"
#include "level/record_kinds.h"
#include "level/vector_math.h"

constexpr float kCameraStartY = 0.75f;
constexpr float kCameraHeight = 1.8f;  // eye above the level plane at actual size

struct TCamera {
  float CameraX = 0;  // sideways: 0 unless a zoom or a focus moved it (editor/camera_moves.h)
  float CameraY = 0;  // position along the level
  float NearPlane = 0;
  float FarPlane = 0;
  float Height = kCameraHeight;  // above the level plane: the zoom
};

// The view: a vertical field of view over the panel; the panel's size in the
// window's default layout (it grows with the window).
constexpr double kFieldOfViewDegrees = 45.0;
constexpr int kViewPanelWidth = 585, kViewPanelHeight = 538;  // pixels

// CameraY - 1 truncated toward zero: the base row the systems draw from.
int32_t CameraRow(const TCamera& camera);

// A flag per kind, by ObjectKind, each set: what a view shows until told otherwise.
constexpr std::array<bool, kRecordKindCount> EveryKindShown() {
  std::array<bool, kRecordKindCount> shown{};
  shown.fill(true);
  return shown;
}

// Everything about the view a pass needs besides the level.
struct FrameView {
  TCamera Camera;
  int32_t ViewWidth = 0, ViewHeight = 0;  // panel size in device pixels at the last projection
  double PixelRatio = 1;                  // device pixels per logical pixel of the screen
  int32_t MouseX = 0, MouseY = 0;         // cursor over the panel (device px, origin top left)
  int32_t Font = 0;                       // font index (Renderer::CreateBitmapFont)
  TPoint3f SkyPosition;                   // centre of one sky square; the rest follow on in Y
  float GridStep = 0;                     // world units between grid lines; 0: no grid drawn
  // By ObjectKind: a kind the designer hid (View menu) is neither drawn nor outlined.
  std::array<bool, kRecordKindCount> KindShown = EveryKindShown();
  bool Shown(ObjectKind kind) const { return KindShown[static_cast<size_t>(kind)]; }
  void SetShown(ObjectKind kind, bool shown) { KindShown[static_cast<size_t>(kind)] = shown; }
  // Changes whenever the level's objects may have changed: what the view keeps
  // of the level between frames (its marks) is made again then.
  uint64_t LevelRevision = 0;
};

// What the pick pass draws: nothing, the white surface (a click anywhere places),
// or the objects of one kind in their pick colours.
class PickTarget {
 public:
  static const PickTarget Nothing;
  static const PickTarget Surface;
  static constexpr PickTarget ObjectsOf(ObjectKind kind) { return PickTarget(false, kind); }

  constexpr PickTarget() = default;  // Nothing
  // The kind whose objects it draws; none for Nothing and Surface.
  constexpr std::optional<ObjectKind> Objects() const { return objects_; }
  bool operator==(const PickTarget&) const = default;

 private:
  constexpr PickTarget(bool surface, std::optional<ObjectKind> objects)
      : surface_(surface), objects_(objects) {}
  bool surface_ = false;
  std::optional<ObjectKind> objects_;
};
inline constexpr PickTarget PickTarget::Nothing{};
inline constexpr PickTarget PickTarget::Surface{true, std::nullopt};

// Where the pick pass draws: the pixel under the cursor, the only one it reads back,
// or the whole view.
enum class PickArea { CursorPixel, WholeView };

struct CursorReadout {
  TPoint3f world;      // the point under the cursor; the level plane's where nothing is drawn
  int32_t picked = 0;  // the object number under the cursor, 0 for none
};

// No object, or one of any kind.
template <class... Records>
using NoneOrOneOf = std::variant<std::monostate, Records...>;

// The object being placed or carried, drawn blended at its own position. A sprite
// being placed goes under the counts line, everything else over it.
struct Preview {
  LevelRecordKinds::Apply<NoneOrOneOf> object;
  bool underCounts = false;
};

// A rubber band being dragged on the view: the level-plane corners it spans.
struct RubberBand {
  bool shown = false;
  TPoint2f from, to;
};

// The frame round chosen sprites with its handles: four corners (level plane)
// and the rotate handle above the top edge, each drawn as a square of
// kHandleSidePx device pixels.
constexpr float kHandleSidePx = 7.0f;
struct TransformHandles {
  bool shown = false;
  TPoint2f corners[4];
  TPoint2f rotateHandle;
};

// What the visible pass outlines, over everything else: object `number` (1-based,
// 0 for none) of `kind` and the objects `more` of that kind where they are drawn
// (those in the rows the frame draws), the preview when `carried`, the band and
// the handles.
struct SelectionOutline {
  ObjectKind kind = ObjectKind::Sprite;
  int32_t number = 0;
  bool carried = false;
  std::span<const int32_t> more;
  RubberBand band;
  int32_t hovered = 0;  // object of `kind` under the pointer, outlined faintly; 0 for none
  TransformHandles handles{};
};

// A range of the level seen from straight above, as a picture of the level strip
// shows it: world X [Left, Right] and Y [Bottom, Top] fill a viewport of Width ×
// Height pixels at the framebuffer's origin.
struct LevelRangeView {
  double Left = 0, Right = 0, Bottom = 0, Top = 0;
  int32_t Width = 0, Height = 0;
  bool Sky = true;   // the dimmed sky squares laid end to end along the strip
  int32_t Font = 0;  // font index (Renderer::CreateBitmapFont)
  // Rows that hold the level's objects, and the farthest any object's drawing
  // reaches from its Y (world units): only rows that can reach into the range
  // are visited, so the cost follows the range, not the level.
  int32_t FirstRow = 0, LastRow = -1;
  float Reach = 0;
  // Sprites whose image is not in the catalogue: drawn as an outline and their name.
  std::span<const TXObject> MissingImages;
};

// The farthest the drawing of any object of the level, or of the sprites
// missingImages, reaches from its place, in world units (finite sizes only):
// LevelRangeView::Reach for a range of them.
float DrawingReach(const Level& level, std::span<const TXObject> missingImages);

// The longer side of a catalogue thumbnail, in pixels.
inline constexpr int kCatalogueThumbnailSide = 24;

// A small picture of an image, RGBA rows top row first (the placeholder's
// checker for an image that cannot be decoded); empty when there is none.
struct ThumbnailPixels {
  std::vector<uint8_t> rgba;
  int width = 0;
  int height = 0;
};

// One image of the sprite catalogue as loaded: its file name (without the folder),
// its size in pixels as the file has it and its thumbnail (at most
// kCatalogueThumbnailSide on either side, the aspect kept).
struct CatalogueImage {
  std::string name;
  TPoint2f pixelSize;
  ThumbnailPixels thumbnail;
};

// Every image that cannot be decoded draws as one placeholder texture, reported as
// this many pixels square so the placed object keeps a sane shape.
inline constexpr int kPlaceholderSide = 64;

// A file the loader could not read whole, with the image library's reason (in its
// own words) for the file itself.
struct UnreadableImage {
  std::string fileName;
  std::string reason;
};

// Runs with each file name just before the loader decodes it (not again for the
// JPEG retry): start-up shows its progress through it, tests slow the loader down.
using ImageLoadObserver = std::function<void(const std::string& fileName)>;

// The screen the font is sized for when the caller knows no other.
constexpr double kDefaultLogicalDpi = 96;
