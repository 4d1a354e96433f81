#include "editor/clipboard_records.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "editor/kinds/kinds.h"
#include "mapfile/map_records.h"
#include "mapjson/map_json.h"
#include "mapjson/record_json.h"

MapContents CopyOfObjects(const Level& level, ObjectKind kind,
                          const std::vector<int32_t>& numbers) {
  MapContents copy;
  ForRecordKind(kind, [&]<class Record>(std::type_identity<Record>) {
    std::vector<Record>& records = KindOf<Record>::Records(copy);
    records.reserve(numbers.size());
    for (const int32_t number : numbers)
      if (const Record* object = FindObject(KindOf<Record>::System(level), number))
        records.push_back(*object);
  });
  return copy;
}

std::string RecordsText(const MapContents& records) { return DumpMapJson(records); }

namespace {

// The first record whose place is not a finite point, as messages name it.
std::string FirstRecordWithoutPlace(const MapContents& records) {
  std::string where;
  int section = 0;
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    const std::vector<Record>& list = KindOf<Record>::Records(records);
    for (size_t i = 0; i < list.size() && where.empty(); ++i)
      if (!std::isfinite(list[i].X) || !std::isfinite(list[i].Y) || !std::isfinite(list[i].Z))
        where = MapJsonRecordPath(section, i);
    ++section;
  });
  return where;
}

// Sizes and angles: a pasted object with none that is finite could not be
// drawn, picked or turned (a spin rate turns the angle).
bool IsSizeOrAngle(std::string_view field) {
  return field == "Width" || field == "Height" || field == "Angle" || field == "Spin";
}

struct NonFiniteSizeOrAngle {
  const char* field = nullptr;  // the first found
  void Float(const char* name, float v) {
    if (!field && !std::isfinite(v) && IsSizeOrAngle(name)) field = name;
  }
  void Int(const char*, int32_t) {}
  void Flag(const char*, bool) {}
  void Name(const char*, const SpriteName&) {}
};

// The first record with a size or angle that is not finite, as messages name
// it, and that field's name.
std::pair<std::string, std::string> FirstRecordWithoutSizeOrAngle(const MapContents& records) {
  std::pair<std::string, std::string> found;
  int section = 0;
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    const std::vector<Record>& list = KindOf<Record>::Records(records);
    for (size_t i = 0; i < list.size() && found.first.empty(); ++i) {
      NonFiniteSizeOrAngle check;
      VisitFields(list[i], check);
      if (check.field) found = {MapJsonRecordPath(section, i), check.field};
    }
    ++section;
  });
  return found;
}

template <class Act>
void ForEachRecord(MapContents& records, Act&& act) {
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    for (Record& record : KindOf<Record>::Records(records)) act(record);
  });
}

}  // namespace

std::variant<MapContents, PasteRefusal> ReadRecordsText(const std::string& text) {
  MapContents records;
  try {
    records = ParseMapJson(text);
  } catch (const MapJsonError& error) {
    return PasteRefusal{"Вставка отменена: в буфере обмена не объекты уровня (" +
                        std::string(error.what()) + ")."};
  }
  bool empty = true;
  ForEachRecordList(records, [&empty](const auto& list) { empty = empty && list.empty(); });
  if (empty) return PasteRefusal{"Вставка отменена: в буфере обмена нет объектов."};
  if (const std::string where = FirstRecordWithoutPlace(records); !where.empty())
    return PasteRefusal{"Вставка отменена: у объекта " + where +
                        " координаты X, Y, Z не конечные числа."};
  if (const auto [where, field] = FirstRecordWithoutSizeOrAngle(records); !where.empty())
    return PasteRefusal{"Вставка отменена: у объекта " + where + " поле " + field +
                        " не конечное число."};
  return records;
}

TPoint2f GroupCentre(const MapContents& records) {
  // The box starts inside out, so the first record sets all four sides, and with no records left
  // stays above right.
  float left = std::numeric_limits<float>::infinity(), right = -left;
  float bottom = left, top = -left;
  // The cast lets the non-const helper be shared; this lambda takes each record as const and only
  // reads it.
  ForEachRecord(const_cast<MapContents&>(records), [&](const auto& record) {
    left = std::min(left, record.X), right = std::max(right, record.X);
    bottom = std::min(bottom, record.Y), top = std::max(top, record.Y);
  });
  if (left > right) return {};
  // In double: the halves of two large singles of one sign do not overflow.
  return {float((double(left) + right) / 2), float((double(bottom) + top) / 2)};
}

void MoveGroup(MapContents& records, float dx, float dy, const GridSnap& grid) {
  bool first = true;
  double shiftX = dx, shiftY = dy;
  ForEachRecord(records, [&](auto& record) {
    if (first && grid.On) {
      // The lead record's landing point decides the shift of all of them.
      const TPoint3f landed =
          Snapped(grid, {Shifted(record.X, shiftX), Shifted(record.Y, shiftY), record.Z});
      shiftX = ShiftBetween(record.X, landed.x), shiftY = ShiftBetween(record.Y, landed.y);
    }
    first = false;
    record.X = Shifted(record.X, shiftX);
    record.Y = Shifted(record.Y, shiftY);
  });
}

void FindCatalogueEntries(std::vector<TXObject>& sprites, const T_XObject_System& catalogue) {
  // Copies mostly repeat a few images: equal names are one stored name, so the
  // last one looked up is checked first.
  std::optional<SpriteName> lastName;
  int32_t lastEntry = kNotInCatalogue;
  for (TXObject& sprite : sprites) {
    // Names A, A, B, A cost three lookups. The optional starts empty, so the first sprite is
    // looked up whatever its name.
    if (!lastName || !(*lastName == sprite.FileName)) {
      lastEntry = FindCatalogueEntry(catalogue, sprite.FileName.str());
      lastName = sprite.FileName;
    }
    sprite.CatalogueIndex = lastEntry;
  }
}
