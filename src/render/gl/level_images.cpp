/*
 * Loads the level's pictures from fixed paths under the program folder and stores their textures
 * in LevelImages. The catalogue is built by one ScanSpriteFolder call per pattern, which extends
 * the texture list and the returned descriptions together. The paths are appended directly to
 * programDir, so it must end with a slash unless it is empty.
 */
#include "render/gl/level_images.h"

#include <utility>

#include "platform/folder_scan.h"
#include "render/gl/textures.h"

namespace {
constexpr char kSpriteFolder[] = "qirel_resurs/sprites/";
constexpr char kIconImage[] = "qirel_resurs/editor/G.png";
constexpr char kGunImage[] = "qirel_resurs/gun/p1.png";
constexpr char kSkyImage[] = "qirel_resurs/sky/g.jpg";
constexpr char kMatchAll[] = "*";
// All JPEG files come before all PNG files.
constexpr const char* kCataloguePatterns[] = {"*.jpg", "*.png"};
}  // namespace

std::vector<CatalogueImage> LoadSpriteCatalogue(LevelImages& images, TextureStore& textures,
                                                const std::string& programDir,
                                                const std::function<void()>& pumpMessages) {
  // Clearing first keeps texture i and result i the same image; leftover entries would shift the
  // new textures.
  images.Catalogue.clear();
  std::vector<CatalogueImage> found;
  const std::string folder = programDir + kSpriteFolder;
  for (const char* pattern : kCataloguePatterns)
    ScanSpriteFolder(images, textures, folder, pattern, pumpMessages, found);
  return found;
}

int32_t CountCatalogueFiles(const std::string& programDir) {
  const std::string folder = programDir + kSpriteFolder;
  int32_t count = 0;
  // Uses the same folder, patterns and directory test as the load, so the total agrees with it as
  // long as the folder does not change in between.
  for (const char* pattern : kCataloguePatterns)
    for (const FolderEntry& entry : ListFolder(folder, pattern))
      if (!entry.isDirectory) ++count;
  return count;
}

void ScanSpriteFolder(LevelImages& images, TextureStore& textures, const std::string& folder,
                      const std::string& pattern, const std::function<void()>& pumpMessages,
                      std::vector<CatalogueImage>& found) {
  // Adds a slash only where one is missing: "a" and "a/" both give "a/", while an empty folder
  // stays empty instead of becoming the root.
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  for (const FolderEntry& entry : ListFolder(prefix, pattern.empty() ? kMatchAll : pattern)) {
    // Runs ahead of the directory test, so subfolders count as calls too and the number of calls
    // can exceed the number of images.
    if (pumpMessages) pumpMessages();
    if (entry.isDirectory) continue;
    CatalogueImage image{entry.name, {}, {}};
    uint32_t texture = 0;
    textures.LoadTextureSized(prefix + entry.name, texture, image.pixelSize, &image.thumbnail);
    // Both lists grow in the same step, whatever the load gave, so that their indices stay
    // matched.
    images.Catalogue.push_back(texture);
    found.push_back(std::move(image));
  }
}

TPoint2f LoadGeneratorIcon(LevelImages& images, TextureStore& textures,
                           const std::string& programDir) {
  TPoint2f pixels;
  textures.LoadTextureSized(programDir + kIconImage, images.GeneratorIcon, pixels);
  return pixels;
}

void LoadGunImage(LevelImages& images, TextureStore& textures, const std::string& programDir) {
  textures.LoadTexture(programDir + kGunImage, images.Gun);
}

void LoadSkyImage(LevelImages& images, TextureStore& textures, const std::string& programDir) {
  textures.LoadTexture(programDir + kSkyImage, images.Sky);
}
