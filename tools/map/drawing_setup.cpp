/*
 * Sets the GL state, then has the renderer load its images and stores the resulting font,
 * catalogue entries and icon size in the level.
 */
#include "drawing_setup.h"

#include "render/renderer.h"
#include "render/view_font.h"

bool PrepareDrawing(const std::string& dataDir, Renderer& renderer, PictureLevel& level) {
  // Tried first, so a failure leaves renderer and level untouched.
  if (!InitImageLibrary()) return false;
  InitialGlState();
  renderer.LoadSky(dataDir);
  level.font = renderer.CreateBitmapFont(kFontFace, kFontPointSize, kFontAtlasSize);
  Level& objects = level.objects;
  objects.AllocateRows();
  for (const CatalogueImage& image : renderer.LoadSpriteCatalogue(dataDir))
    AddCatalogueEntry(objects.SpriteSystem, image.name, image.pixelSize);
  SetIconSize(objects.GeneratorSystem, renderer.LoadGeneratorIcon(dataDir));
  renderer.LoadGunImage(dataDir);
  return true;
}
