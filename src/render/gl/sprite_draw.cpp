#include "render/gl/sprite_draw.h"

#include <GL/gl.h>

#include "platform/folder_scan.h"
#include "render/gl/draw_state.h"
#include "render/gl/pick_colour.h"
#include "render/gl/primitives.h"
#include "render/gl/textures.h"
#include "render/render.h"

namespace {
constexpr char kSpriteFolder[] = "qirel_resurs/sprites/";
constexpr char kMatchAll[] = "*";
// All JPEG files come before all PNG files.
constexpr const char* kCataloguePatterns[] = {"*.jpg", "*.png"};
}  // namespace

void LoadSpriteCatalogue(T_XObject_System& system, const std::string& programDir,
                         const std::function<void()>& pumpMessages) {
  const std::string folder = programDir + kSpriteFolder;
  for (const char* pattern : kCataloguePatterns)
    ScanSpriteFolder(system, folder, pattern, pumpMessages);
  system.AllocateRows();
}

int32_t CountCatalogueFiles(const std::string& programDir) {
  const std::string folder = programDir + kSpriteFolder;
  int32_t count = 0;
  for (const char* pattern : kCataloguePatterns)
    for (const FolderEntry& entry : ListFolder(folder, pattern))
      if (!entry.isDirectory) ++count;
  return count;
}

void ScanSpriteFolder(T_XObject_System& system, const std::string& folder,
                      const std::string& pattern, const std::function<void()>& pumpMessages) {
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  for (const FolderEntry& entry : ListFolder(prefix, pattern.empty() ? kMatchAll : pattern)) {
    if (pumpMessages) pumpMessages();
    if (entry.isDirectory) continue;
    uint32_t texture = 0;
    TPoint2f size;
    LoadTextureSized(prefix + entry.name, texture, size);
    AddCatalogueEntry(system, entry.name, texture, size);
  }
}

int32_t DrawSprites(const T_XObject_System& system, int32_t b) {
  int32_t drawn = 0;
  if (system.Count <= 0 || b < 0) return drawn;
  BeginBlendedObjects();
  // Modulating by opaque white changes no texel; replacing draws the same pixels
  // and spares a software renderer the colour it would interpolate per pixel.
  GLint textureMode = GL_MODULATE;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &textureMode);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  RestoreCameraMatrix();
  // Runs of sprites with the same image share one primitive; the drawing order,
  // and so what covers what, stays the visiting order. Each is cut to the part of
  // its image that can show (the pick draw keeps the whole quad: it is what a
  // click selects).
  bool open = false;
  uint32_t bound = 0;
  system.ForEachVisible(b, [&](int32_t i) {
    const TXObject& s = system.Items[i];
    if (!open || s.Texture != bound) {
      if (open) EndTurnedQuads();
      glBindTexture(GL_TEXTURE_2D, s.Texture);
      bound = s.Texture;
      BeginTurnedQuads();
      open = true;
    }
    const SpritePose pose = ShownPose(s);
    AddTurnedQuad(pose.X, pose.Y, pose.Angle, s.Width, s.Height, VisiblePart(s.Texture));
    ++drawn;
  });
  if (open) EndTurnedQuads();
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, textureMode);
  EndBlendedObjects();
  return drawn;
}

void DrawSpritesForPicking(const T_XObject_System& system, int32_t b) {
  glColor4f(1, 1, 1, 1);
  if (system.Count <= 0 || b < 0) return;
  // Texturing is off in the pick pass, so every sprite goes into one primitive. A
  // click picks what was authored, as everything that edits the level sees it.
  RestoreCameraMatrix();
  BeginTurnedQuads();
  system.ForEachVisible(b, [&](int32_t i) {
    const TXObject& s = system.Items[i];
    SetPickColour(i + 1);
    AddTurnedQuad(s.X, s.Y, s.Angle, s.Width, s.Height);
  });
  EndTurnedQuads();
}
