#include "drawing_setup.h"

#include "app/startup.h"
#include "render/render.h"

bool PrepareDrawing(const std::string& dataDir, PictureLevel& level) {
  if (!InitImageLibrary()) return false;
  InitialGlState();
  level.skyTexture = LoadSkyTexture(dataDir);
  level.font = CreateBitmapFont(kFontFace, kFontPointSize, kFontAtlasSize);
  LoadSpriteCatalogue(level.objects.SpriteSystem, dataDir);
  InitGenerators(level.objects.GeneratorSystem, dataDir);
  InitGuns(level.objects.GunSystem, dataDir);
  return true;
}
