#include "picture_level.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "level/row_index.h"
#include "mapfile/map_parse.h"
#include "render/frame_types.h"

namespace {
class PictureSink : public MapRecordSinkOver<PictureSink> {
 public:
  explicit PictureSink(PictureLevel& level) : level_(level) {
    // The last entry of a name wins, as in the editor's lookup.
    const T_XObject_System& catalogue = level.objects.SpriteSystem;
    for (int32_t i = 0; i < catalogue.CatalogueCount; ++i)
      entries_[catalogue.CatalogueNames[i]] = i;
  }

  // A sprite takes its catalogue entry; one whose image is not listed there is
  // drawn apart, as a missing image.
  void TakeRecord(TXObject& sprite) {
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
  // Every other kind is filed as it comes.
  template <class Record>
  void TakeRecord(const Record& record) {
    if (Kept(record.Y))
      RecordKind<Record>::kAdd(level_.objects.*RecordKind<Record>::kSystem, record);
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
  // If the two ends fall in rows 5 and 9, rows 4 to 10 are kept; the clamps hold the range inside
  // 0 to kRowCount - 1.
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
