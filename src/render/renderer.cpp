/*
 * Forwards the Renderer's calls to the functions and objects that do the work, handing them parts
 * of the one RenderState it owns. The loading calls work on the state's images and textures, and
 * the drawing passes receive the whole state, which is how loaded images reach a frame.
 */
#include "render/renderer.h"

#include "render/gl/level_images.h"
#include "render/gl/level_range.h"
#include "render/gl/passes.h"
#include "render/gl/render_state.h"

Renderer::Renderer() : state_(std::make_unique<RenderState>()) {}

// Defaulted here and not in the header, because unique_ptr needs the complete RenderState to
// delete it and renderer.h only declares the type.
Renderer::~Renderer() = default;

void Renderer::LoadSky(const std::string& programDir) {
  LoadSkyImage(state_->Images, state_->Textures, programDir);
}

std::vector<CatalogueImage> Renderer::LoadSpriteCatalogue(
    const std::string& programDir, const std::function<void()>& pumpMessages) {
  // The leading :: selects the free function; without it the name would find this member, which
  // hides the free one. The other forwarders that share a name with their target need it too.
  return ::LoadSpriteCatalogue(state_->Images, state_->Textures, programDir, pumpMessages);
}

TPoint2f Renderer::LoadGeneratorIcon(const std::string& programDir) {
  return ::LoadGeneratorIcon(state_->Images, state_->Textures, programDir);
}

void Renderer::LoadGunImage(const std::string& programDir) {
  ::LoadGunImage(state_->Images, state_->Textures, programDir);
}

int32_t Renderer::CreateBitmapFont(const std::string& faceName, int pointSize, int atlasSize,
                                   double logicalDpi) {
  return state_->Fonts.Create(faceName, pointSize, atlasSize, logicalDpi, state_->Textures);
}

std::vector<UnreadableImage> Renderer::TakeUnreadableImages() {
  return state_->Textures.TakeUnreadableImages();
}

ImageLoadObserver Renderer::SetImageLoadObserver(ImageLoadObserver observer) {
  return state_->Textures.SetImageLoadObserver(std::move(observer));
}

uint32_t Renderer::PlaceholderTexture() { return state_->Textures.PlaceholderTexture(); }

uint32_t Renderer::CatalogueTexture(int32_t entry) const {
  return state_->Images.CatalogueTexture(entry);
}

uint32_t Renderer::SkyTexture() const { return state_->Images.Sky; }

CursorReadout Renderer::RenderPickPass(const FrameView& view, const Level& level, PickTarget target,
                                       PickArea area) {
  return PickPass(*state_, view, level, target, area);
}

CursorReadout Renderer::ReadCursorPixel(const FrameView& view) const {
  // Takes nothing from state_, unlike the other frame calls: the result rests on the view and on
  // what the current context holds.
  return ::ReadCursorPixel(view);
}

int32_t Renderer::RenderFrame(const FrameView& view, const Level& level, const Preview& preview,
                              const SelectionOutline& outline) {
  return VisiblePass(*state_, view, level, preview, outline);
}

void Renderer::DrawLevelRange(const LevelRangeView& view, const Level& level) {
  ::DrawLevelRange(*state_, view, level);
}
