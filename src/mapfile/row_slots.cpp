/*
 * Works out the Row and Slot a load would give each record and compares them with the stored ones.
 * Both public functions share one walk over the record kinds, differing only in whether left-out
 * values are filled in. A given value that disagrees is reported, not changed.
 */
#include "mapfile/row_slots.h"

#include <charconv>

#include "mapfile/map_records.h"

namespace {

// The shortest text that reads back to the same single.
std::string SingleText(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

template <class Record>
void Settle(std::vector<Record>& records, int section, bool fill,
            std::vector<RowSlotMismatch>& out) {
  std::vector<int32_t> filed(size_t(kRowCount), 0);  // records seen in each row so far
  for (size_t i = 0; i < records.size(); ++i) {
    Record& record = records[i];
    const int32_t row = RowOfY(record.Y);
    // Counted by the row of Y, whatever Row is stored, and separately for each kind: records in
    // rows 6, 2, 6 get slots 0, 0, 1.
    const int32_t slot = filed[size_t(row)]++;
    const std::string where = MapRecordPath(section, i);
    // Without fill, a left-out value is neither set nor reported.
    if (record.Row == kRowSlotLeftOut) {
      if (fill) record.Row = row;
    } else if (record.Row != row) {
      out.push_back({section, i, "Row", record.Row, row,
                     where + ".Row: " + std::to_string(record.Row) + ", but Y " +
                         SingleText(record.Y) + " is row " + std::to_string(row)});
    }
    if (record.Slot == kRowSlotLeftOut) {
      if (fill) record.Slot = slot;
    } else if (record.Slot != slot) {
      out.push_back({section, i, "Slot", record.Slot, slot,
                     where + ".Slot: " + std::to_string(record.Slot) + ", but it is slot " +
                         std::to_string(slot) + " of row " + std::to_string(row) +
                         " in list order"});
    }
  }
}

std::vector<RowSlotMismatch> SettleAll(MapContents& contents, bool fill) {
  std::vector<RowSlotMismatch> out;
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    Settle(RecordsOf<Record>(contents), static_cast<int>(RecordIndex<Record>()), fill, out);
  });
  return out;
}

}  // namespace

std::vector<RowSlotMismatch> FillRowsAndSlots(MapContents& contents) {
  return SettleAll(contents, true);
}

std::vector<RowSlotMismatch> RowSlotMismatches(const MapContents& contents) {
  // With fill false Settle assigns to no record, so the contents stay unchanged despite the cast.
  return SettleAll(const_cast<MapContents&>(contents), false);
}
