// The objects of one kind as a table for the objects panel: number, name (a
// sprite's image, a generator's kind, a gun's version), X and Y. It reads the
// level itself, copying no record, so a million sprites cost the rows on show.
//
// A row stands for a position in the list, not for an object: unfiltered, row r
// is object r + 1; filtered, the r-th object the filter keeps (numbers held in
// one vector). After a change to the level (Refresh) the rows at the end come or
// go and every row is repainted: deletes move the last object into the freed
// number, so the numbers behind a row change anyway.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "editor/object_filter.h"
#include "level/level.h"

class ObjectListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kNumberColumn, kNameColumn, kXColumn, kYColumn, kColumnCount };

  explicit ObjectListModel(const Level& level, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  ObjectKind Kind() const { return kind_; }
  void SetKind(ObjectKind kind);
  // The filter box's text (object_filter.h).
  void SetFilter(const QString& text);
  bool Filtered() const { return filter_.by != ObjectFilter::By::Nothing; }
  // The captions generators are named by; Refresh shows them.
  void SetGeneratorKinds(const QStringList& kinds);
  // Follows the level after a change: the filter runs again, rows come or go.
  void Refresh();

  // The object a row shows (0: none), and the row showing an object (-1: none,
  // filtered out or not in the level).
  int32_t NumberAt(int row) const;
  int RowOf(int32_t number) const;
  // How many objects of the kind the level holds.
  int32_t ObjectCount() const;

 private:
  // The rows the level and the filter give now (what Refresh moves the table to).
  int RowsNow() const;
  QString NameOf(int32_t number) const;
  void Rematch();

  const Level& level_;
  ObjectKind kind_ = ObjectKind::Sprite;
  ObjectFilter filter_;
  QStringList generatorKinds_;
  std::vector<int32_t> kept_;  // the numbers the filter keeps, ascending; unused unfiltered
  int rows_ = 0;               // the rows the views were told of
};
