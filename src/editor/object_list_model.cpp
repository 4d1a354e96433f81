#include "editor/object_list_model.h"

#include <algorithm>

#include "editor/kinds/kinds.h"
#include "editor/object_names.h"
#include "editor/property_table.h"
#include "editor/readout_text.h"

ObjectListModel::ObjectListModel(const Level& level, QObject* parent)
    : QAbstractTableModel(parent), level_(level) {
  rows_ = RowsNow();
}

int ObjectListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int ObjectListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

int32_t ObjectListModel::ObjectCount() const { return CountOf(level_, kind_); }

int ObjectListModel::RowsNow() const { return Filtered() ? int(kept_.size()) : int(ObjectCount()); }

int32_t ObjectListModel::NumberAt(int row) const {
  if (row < 0 || row >= rows_) return 0;
  const int32_t number =
      Filtered() ? (size_t(row) < kept_.size() ? kept_[size_t(row)] : 0) : row + 1;
  // Between a change and the refresh that follows it, a row may name nothing.
  return number <= ObjectCount() ? number : 0;
}

int ObjectListModel::RowOf(int32_t number) const {
  if (number < 1 || number > ObjectCount()) return -1;
  if (!Filtered()) return number <= rows_ ? number - 1 : -1;
  const auto found = std::lower_bound(kept_.begin(), kept_.end(), number);
  if (found == kept_.end() || *found != number) return -1;
  const int row = int(found - kept_.begin());
  return row < rows_ ? row : -1;
}

QString ObjectListModel::NameOf(int32_t number) const {
  const size_t i = size_t(number - 1);
  switch (kind_) {
    case ObjectKind::Sprite:
      return SpriteImageText(level_.SpriteSystem.Items[i].FileName);
    case ObjectKind::Generator:
      return GeneratorKindText(generatorKinds_, level_.GeneratorSystem.Items[i].Kind);
    case ObjectKind::Gun:
      break;
  }
  return GunVersionText(level_.GunSystem.Items[i].Version);
}

QVariant ObjectListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  const int32_t number = NumberAt(index.row());
  if (number == 0) return {};
  return ForKind(kind_, [&]<class Record>(std::type_identity<Record>) -> QVariant {
    const Record& item = KindOf<Record>::System(level_).Items[size_t(number - 1)];
    switch (index.column()) {
      case kNumberColumn:
        return number;
      case kNameColumn:
        return NameOf(number);
      case kXColumn:
        return SingleText(item.X);
      case kYColumn:
        return SingleText(item.Y);
    }
    return {};
  });
}

QVariant ObjectListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  switch (section) {
    case kNumberColumn:
      return QStringLiteral("№");
    case kNameColumn:
      return QString::fromUtf8(NameColumnOf(kind_));
    case kXColumn:
      return QStringLiteral("X");
    case kYColumn:
      return QStringLiteral("Y");
  }
  return {};
}

void ObjectListModel::Rematch() {
  if (Filtered()) {
    kept_ = FilteredNumbers(level_, kind_, filter_, generatorKinds_);
  } else {
    kept_ = {};
  }
}

void ObjectListModel::SetKind(ObjectKind kind) {
  if (kind == kind_) return;
  beginResetModel();
  kind_ = kind;
  Rematch();
  rows_ = RowsNow();
  endResetModel();
}

void ObjectListModel::SetFilter(const QString& text) {
  beginResetModel();
  filter_ = ParseObjectFilter(text);
  Rematch();
  rows_ = RowsNow();
  endResetModel();
}

void ObjectListModel::SetGeneratorKinds(const QStringList& kinds) { generatorKinds_ = kinds; }

void ObjectListModel::Refresh() {
  Rematch();
  const int before = rows_, after = RowsNow();
  if (after > before) {
    beginInsertRows({}, before, after - 1);
    rows_ = after;
    endInsertRows();
  } else if (after < before) {
    beginRemoveRows({}, after, before - 1);
    rows_ = after;
    endRemoveRows();
  }
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, kColumnCount - 1));
}
