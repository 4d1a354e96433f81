#include "picture_level.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "level/row_index.h"
#include "mapfile/map_parse.h"
#include "render/frame_types.h"

namespace {
class PictureSink : public MapRecordSink {
 public:
  explicit PictureSink(PictureLevel& level) : level_(level) {
    // The last entry of a name wins, as in the editor's lookup.
    const T_XObject_System& catalogue = level.objects.SpriteSystem;
    for (int32_t i = 0; i < catalogue.CatalogueCount; ++i)
      entries_[catalogue.CatalogueNames[i]] = i;
  }

  void Sprite(TXObject& sprite) override {
    if (!Kept(sprite.Y)) return;
    const auto found = entries_.find(sprite.FileName.str());
    if (found == entries_.end()) {
      if (named_.insert(sprite.FileName).second)
        level_.missingNames.push_back(sprite.FileName.str());
      level_.missingImages.push_back(std::move(sprite));
      return;
    }
    sprite.CatalogueIndex = found->second;
    AddSprite(level_.objects.SpriteSystem, sprite);
  }
  void Generator(const TGenerator& generator) override {
    if (!Kept(generator.Y)) return;
    AddGenerator(level_.objects.GeneratorSystem, generator);
  }
  void Gun(const TGun& gun) override {
    if (!Kept(gun.Y)) return;
    AddGun(level_.objects.GunSystem, gun);
  }

 private:
  bool Kept(float y) const {
    const int32_t row = RowOfY(y);
    return row >= level_.firstRow && row <= level_.lastRow;
  }

  PictureLevel& level_;
  std::unordered_map<std::string, int32_t> entries_;
  std::unordered_set<SpriteName> named_;
};

class FarthestSink : public MapRecordSink {
 public:
  explicit FarthestSink(std::optional<float>& farthest) : farthest_(farthest) {}
  void Sprite(TXObject& sprite) override { Take(sprite.Y); }
  void Generator(const TGenerator& generator) override { Take(generator.Y); }
  void Gun(const TGun& gun) override { Take(gun.Y); }

 private:
  void Take(float y) {
    if (std::isfinite(y) && (!farthest_ || y > *farthest_)) farthest_ = y;
  }
  std::optional<float>& farthest_;
};
}  // namespace

void SetPictureRows(PictureLevel& level, double fromY, double toY) {
  level.firstRow = std::max(RowOfY(static_cast<float>(fromY)) - 1, 0);
  level.lastRow = std::min(RowOfY(static_cast<float>(toY)) + 1, kRowCount - 1);
}

MapReport ReadPictureLevel(std::span<const uint8_t> bytes, const std::string& fileName,
                           PictureLevel& level) {
  ForEachSystem(level.objects, [](auto& system) {
    if (!system.RowsAllocated()) system.AllocateRows();
  });
  PictureSink sink(level);
  const MapReport report = ParseMapInto(bytes, fileName, sink);
  // Of what was kept, as each kind draws it (a version-1 gun with its standard look).
  level.reach = std::max(level.reach, DrawingReach(level.objects, level.missingImages));
  return report;
}

MapReport FarthestObjectY(std::span<const uint8_t> bytes, const std::string& fileName,
                          std::optional<float>& farthest) {
  farthest.reset();
  FarthestSink sink(farthest);
  return ParseMapInto(bytes, fileName, sink);
}
