#include "picture_level.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "level/row_index.h"
#include "mapfile/map_parse.h"

namespace {
// Below a generator's icon hang its three label lines.
constexpr float kGeneratorLabelReach = 0.25f;

float HalfDiagonal(float width, float height) {
  const float half = std::hypot(width, height) / 2;
  return std::isfinite(half) ? half : 0.0f;
}

class PictureSink : public MapRecordSinkOver<PictureSink> {
 public:
  explicit PictureSink(PictureLevel& level) : level_(level) {
    // The last entry of a name wins, as in the editor's lookup.
    const T_XObject_System& catalogue = level.objects.SpriteSystem;
    for (int32_t i = 0; i < catalogue.CatalogueCount; ++i)
      entries_[catalogue.CatalogueNames[i]] = i;
  }

  void TakeRecord(TXObject& sprite) {
    if (!Kept(sprite.Y)) return;
    Reach(HalfDiagonal(sprite.Width, sprite.Height));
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
  void TakeRecord(const TGenerator& generator) {
    if (!Kept(generator.Y)) return;
    Reach(HalfDiagonal(level_.objects.GeneratorSystem.IconWidth,
                       level_.objects.GeneratorSystem.IconHeight) +
          kGeneratorLabelReach);
    AddGenerator(level_.objects.GeneratorSystem, generator);
  }
  void TakeRecord(const TGun& gun) {
    if (!Kept(gun.Y)) return;
    TGun_System& guns = level_.objects.GunSystem;
    AddGun(guns, gun);
    const TGun& added = guns.Items[guns.Count - 1];  // with its standard look
    Reach(HalfDiagonal(added.Width, added.Height));
  }

 private:
  bool Kept(float y) const {
    const int32_t row = RowOfY(y);
    return row >= level_.firstRow && row <= level_.lastRow;
  }
  void Reach(float distance) { level_.reach = std::max(level_.reach, distance); }

  PictureLevel& level_;
  std::unordered_map<std::string, int32_t> entries_;
  std::unordered_set<SpriteName> named_;
};

class FarthestSink : public MapRecordSinkOver<FarthestSink> {
 public:
  explicit FarthestSink(std::optional<float>& farthest) : farthest_(farthest) {}
  template <class Record>
  void TakeRecord(const Record& record) {
    const float y = record.Y;
    if (std::isfinite(y) && (!farthest_ || y > *farthest_)) farthest_ = y;
  }

 private:
  std::optional<float>& farthest_;
};
}  // namespace

void SetPictureRows(PictureLevel& level, double fromY, double toY) {
  level.firstRow = std::max(RowOfY(static_cast<float>(fromY)) - 1, 0);
  level.lastRow = std::min(RowOfY(static_cast<float>(toY)) + 1, kRowCount - 1);
}

MapReport ReadPictureLevel(std::span<const uint8_t> bytes, const std::string& fileName,
                           PictureLevel& level) {
  Level& objects = level.objects;
  if (!objects.SpriteSystem.RowsAllocated()) objects.SpriteSystem.AllocateRows();
  if (!objects.GeneratorSystem.RowsAllocated()) objects.GeneratorSystem.AllocateRows();
  if (!objects.GunSystem.RowsAllocated()) objects.GunSystem.AllocateRows();
  PictureSink sink(level);
  return ParseMapInto(bytes, fileName, sink);
}

MapReport FarthestObjectY(std::span<const uint8_t> bytes, const std::string& fileName,
                          std::optional<float>& farthest) {
  farthest.reset();
  FarthestSink sink(farthest);
  return ParseMapInto(bytes, fileName, sink);
}
