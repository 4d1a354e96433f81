// The level's images as one renderer draws them: a texture for each entry of the
// sprite catalogue, the generator icon, the gun image and the sky. The level holds
// only what it knows of them (catalogue entries, sizes); the textures stay here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "render/frame_types.h"

class TextureStore;

struct LevelImages {
  std::vector<uint32_t> Catalogue;  // texture of each catalogue entry
  uint32_t GeneratorIcon = 0;
  uint32_t Gun = 0;  // what version-1 guns show
  uint32_t Sky = 0;

  // The texture of catalogue entry `entry`; none (0) for kNotInCatalogue and for an
  // entry not loaded here.
  uint32_t CatalogueTexture(int32_t entry) const {
    return entry >= 0 && static_cast<size_t>(entry) < Catalogue.size() ? Catalogue[entry] : 0;
  }
};

// Every "*.jpg" of programDir + "qirel_resurs/sprites/", then every "*.png", loaded
// as the catalogue (replacing the one before): image i of the result is entry i.
// pumpMessages runs before each folder entry.
std::vector<CatalogueImage> LoadSpriteCatalogue(LevelImages& images, TextureStore& textures,
                                                const std::string& programDir,
                                                const std::function<void()>& pumpMessages);

// Appends each file of folder matching pattern (case-insensitive, by name; an empty
// pattern matches all) to the catalogue; subfolders are skipped, and a file that
// does not load is added all the same, as the placeholder (see LoadTextureSized).
void ScanSpriteFolder(LevelImages& images, TextureStore& textures, const std::string& folder,
                      const std::string& pattern, const std::function<void()>& pumpMessages,
                      std::vector<CatalogueImage>& found);

// How many files LoadSpriteCatalogue would load now (for its progress).
int32_t CountCatalogueFiles(const std::string& programDir);

// programDir + "qirel_resurs/editor/G.png" as the generator icon; returns its size
// in pixels.
TPoint2f LoadGeneratorIcon(LevelImages& images, TextureStore& textures,
                           const std::string& programDir);

// programDir + "qirel_resurs/gun/p1.png" as the gun image.
void LoadGunImage(LevelImages& images, TextureStore& textures, const std::string& programDir);

// programDir + "qirel_resurs/sky/g.jpg" as the sky.
void LoadSkyImage(LevelImages& images, TextureStore& textures, const std::string& programDir);
