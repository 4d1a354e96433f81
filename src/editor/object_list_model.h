// The objects of one kind as a table for the objects panel: number, name (a
// sprite's image, a generator's kind, a gun's version), X, Y, then a column per
// field of the kind's property table (editor/property_table.h). It reads the
// level itself, copying no record, so a million sprites cost the rows on show.
//
// A row stands for a position in the list, not for an object. Unfiltered and
// in number order, row r is object r + 1; otherwise the rows are the numbers
// the filter keeps, in the order of the sorted column (one vector of numbers,
// never of records). After a change to the level the rows at the end come or
// go and every row is repainted: deletes move the last object into the freed
// number, so the numbers behind a row change anyway.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "editor/changed_objects.h"
#include "editor/object_filter.h"
#include "editor/property_table.h"
#include "level/level.h"

// What a column of the table shows.
struct ObjectColumn {
  enum class What { Number, X, Y, Field };
  What what = What::Number;
  const PropertyRow* field = nullptr;  // for Field
};

class ObjectListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // The kind's fields follow these, the name column being the first field.
  enum Column { kNumberColumn, kNameColumn, kXColumn, kYColumn };

  explicit ObjectListModel(const Level& level, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // A typed cell is handed on (cellTyped); the level changes, if at all,
  // through the document, and the rows follow that.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  ObjectKind Kind() const { return kind_; }
  void SetKind(ObjectKind kind);
  ObjectColumn ColumnAt(int column) const;
  // The filter box's text (object_filter.h).
  void SetFilter(const QString& text);
  bool Filtered() const { return filter_.by != ObjectFilter::By::Nothing; }
  // The captions generators are shown with; Refresh shows them.
  void SetGeneratorLists(const GeneratorLists& lists);
  const GeneratorLists& Lists() const { return lists_; }
  // Follows the level after any change: the filter and the sort run again.
  void Refresh();
  // Follows the level after the changes of the kind on show: only the objects
  // they touched are filtered and placed again.
  void Update(const PendingChange& change);

  // The object a row shows (0: none), and the row showing an object (-1: none,
  // filtered out or not in the level).
  int32_t NumberAt(int row) const;
  int RowOf(int32_t number) const;
  // How many objects of the kind the level holds.
  int32_t ObjectCount() const;

 signals:
  void cellTyped(int32_t number, int column, const QString& text);

 private:
  bool InNumberOrder() const {
    return sortColumn_ == kNumberColumn && sortOrder_ == Qt::AscendingOrder;
  }
  // Rows are listed numbers, not the identity.
  bool Listed() const { return Filtered() || !InNumberOrder(); }
  // The rows the level and the filter give now (what the views are moved to).
  int RowsNow() const;
  // The numbers, filtered and sorted afresh.
  void Rematch();
  void SortListed();
  // Ranks the sprites' names when the name column sorts them.
  void RankNames();
  bool Ranked(int32_t number) const;
  double KeyOf(int32_t number) const;
  // Row order: by the sorted column's key, then by number.
  bool Before(int32_t a, double keyA, int32_t b, double keyB) const;
  void ShowRowsNow();

  const Level& level_;
  ObjectKind kind_ = ObjectKind::Sprite;
  std::vector<const PropertyRow*> fields_;  // the columns from kNameColumn on, but X and Y
  ObjectFilter filter_;
  GeneratorLists lists_;
  int sortColumn_ = kNumberColumn;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
  std::vector<int32_t> listed_;         // the rows' numbers when Listed()
  mutable std::vector<int32_t> rowOf_;  // row by number, built when first asked after a change
  mutable bool rowOfValid_ = false;
  std::unordered_map<SpriteName, int32_t> nameRank_;  // while sorting by a sprite's name
  int32_t countSeen_ = 0;  // the kind's count the rows were last matched with
  int rows_ = 0;           // the rows the views were told of
};
