/*
 * Presents the objects of one kind as table rows, either directly, with row 0 as object 1, or
 * through listed_, the object numbers that passed the filter, in sort order. The level changes
 * outside the model, so rows_ and countSeen_ hold the counts from the last time the model caught
 * up, and a Refresh or Update has to follow each change. SetKind, SetFilter and sort rebuild the
 * rows within a model reset, while Refresh and Update finish in ShowRowsNow, which reports the
 * difference in row count. A typed cell is passed on by signal and not written here.
 */
#include "editor/object_list_model.h"

#include <algorithm>
#include <cmath>

#include "editor/kinds/kinds.h"
#include "editor/object_names.h"
#include "editor/readout_text.h"

namespace {

// Past this share of the objects touched, matching all again costs no more.
constexpr int32_t kWholeUpdateShare = 4;
// Up to this many changed objects in number order, each is looked up in the
// rows, so an edit of a few costs no pass over all of them.
constexpr size_t kFewChanged = 64;

// NaN (a map can carry one) sorts after every number, so the order is total.
bool KeyLess(double a, double b) {
  // With a = 5 and b = NaN this gives true, the other way round false, and two NaNs count as
  // equal. A plain < would make NaN equal to every number, an order std::sort must not be given.
  const bool nanA = std::isnan(a), nanB = std::isnan(b);
  if (nanA || nanB) return !nanA && nanB;
  return a < b;
}

}  // namespace

// fields_ is filled from kind_ before the body runs, so the class must declare kind_ ahead of
// fields_.
ObjectListModel::ObjectListModel(const Level& level, QObject* parent)
    : QAbstractTableModel(parent), level_(level), fields_(PanelColumnsOf(kind_)) {
  countSeen_ = ObjectCount();
  rows_ = RowsNow();
}

// Gives the count last announced, not the live one: Qt expects it to change only between the begin
// and end calls. A valid parent is a cell, and cells have no children.
int ObjectListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int ObjectListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(fields_.size()) + 3;  // number, X and Y besides
}

ObjectColumn ObjectListModel::ColumnAt(int column) const {
  switch (column) {
    case kNumberColumn:
      return {ObjectColumn::What::Number, nullptr};
    case kXColumn:
      return {ObjectColumn::What::X, nullptr};
    case kYColumn:
      return {ObjectColumn::What::Y, nullptr};
    case kNameColumn:
      return {ObjectColumn::What::Field, fields_.empty() ? nullptr : fields_.front()};
  }
  // The name is fields_[0], so the first column after Y is fields_[1]. A column of -1, from an
  // invalid index, wraps to a huge number and gets no field.
  const size_t field = size_t(column - kYColumn);
  return {ObjectColumn::What::Field, field < fields_.size() ? fields_[field] : nullptr};
}

int32_t ObjectListModel::ObjectCount() const { return CountOf(level_, kind_); }

int ObjectListModel::RowsNow() const { return Listed() ? int(listed_.size()) : int(ObjectCount()); }

int32_t ObjectListModel::NumberAt(int row) const {
  if (row < 0 || row >= rows_) return 0;
  const int32_t number =
      Listed() ? (size_t(row) < listed_.size() ? listed_[size_t(row)] : 0) : row + 1;
  // Between a change and the refresh that follows it, a row may name nothing.
  return number <= ObjectCount() ? number : 0;
}

// The inverse of NumberAt, with -1 for an object that has no row. An ascending list is searched by
// halves; any other order needs the rowOf_ table.
int ObjectListModel::RowOf(int32_t number) const {
  if (number < 1 || number > ObjectCount()) return -1;
  if (!Listed()) return number <= rows_ ? number - 1 : -1;
  int row = -1;
  if (InNumberOrder()) {
    const auto found = std::lower_bound(listed_.begin(), listed_.end(), number);
    if (found != listed_.end() && *found == number) row = int(found - listed_.begin());
  } else {
    // Built at the first question after the rows change, then reused. A list of 7, 3, 9 gives
    // rowOf_[7] = 0, rowOf_[3] = 1 and rowOf_[9] = 2, and -1 elsewhere.
    if (!rowOfValid_) {
      rowOf_.assign(size_t(countSeen_) + 1, -1);
      for (size_t r = 0; r < listed_.size(); ++r)
        if (listed_[r] <= countSeen_) rowOf_[size_t(listed_[r])] = int32_t(r);
      rowOfValid_ = true;
    }
    if (size_t(number) < rowOf_.size()) row = rowOf_[size_t(number)];
  }
  return row < rows_ ? row : -1;
}

QVariant ObjectListModel::data(const QModelIndex& index, int role) const {
  if ((role != Qt::DisplayRole && role != Qt::EditRole) || !index.isValid()) return {};
  const int32_t number = NumberAt(index.row());
  if (number == 0) return {};
  const ObjectColumn column = ColumnAt(index.column());
  return ForRecordKind(kind_, [&]<class Record>(std::type_identity<Record>) -> QVariant {
    const Record& item = KindOf<Record>::System(level_).Items[size_t(number - 1)];
    switch (column.what) {
      case ObjectColumn::What::Number:
        return number;
      case ObjectColumn::What::X:
        return SingleText(item.X);
      case ObjectColumn::What::Y:
        return SingleText(item.Y);
      case ObjectColumn::What::Field:
        if (column.field == nullptr) return {};
        return FieldText(*column.field, &item, lists_);
    }
    return {};
  });
}

QVariant ObjectListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  const ObjectColumn column = ColumnAt(section);
  switch (column.what) {
    case ObjectColumn::What::Number:
      return QStringLiteral("№");
    case ObjectColumn::What::X:
      return QStringLiteral("X");
    case ObjectColumn::What::Y:
      return QStringLiteral("Y");
    case ObjectColumn::What::Field:
      if (column.field != nullptr) return QString::fromUtf8(column.field->panelColumn);
  }
  return {};
}

Qt::ItemFlags ObjectListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  const ObjectColumn column = ColumnAt(index.column());
  const bool typed = column.what == ObjectColumn::What::X || column.what == ObjectColumn::What::Y ||
                     (column.field != nullptr && column.field->write != nullptr);
  if (typed && NumberAt(index.row()) != 0) flags |= Qt::ItemIsEditable;
  return flags;
}

// Returns false even after emitting cellTyped, because the model itself has stored nothing.
bool ObjectListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  // Unchanged text is no edit (the editor closed without typing).
  if (value.toString() == data(index, Qt::EditRole).toString()) return false;
  emit cellTyped(NumberAt(index.row()), index.column(), value.toString());
  return false;
}

// Sort key of one object, for which a double holds numbers and coordinates exactly. Sprite names
// sort by their rank, so RankNames must have run first; a name without a rank gives 0, which is
// why Update asks Ranked beforehand.
double ObjectListModel::KeyOf(int32_t number) const {
  const ObjectColumn column = ColumnAt(sortColumn_);
  return ForRecordKind(kind_, [&]<class Record>(std::type_identity<Record>) -> double {
    const Record& item = KindOf<Record>::System(level_).Items[size_t(number - 1)];
    switch (column.what) {
      case ObjectColumn::What::Number:
        return number;
      case ObjectColumn::What::X:
        return item.X;
      case ObjectColumn::What::Y:
        return item.Y;
      case ObjectColumn::What::Field:
        break;
    }
    if (column.field == nullptr) return 0;
    if constexpr (std::is_same_v<Record, TXObject>)
      if (column.field->value == FieldValue::Name) {
        const auto rank = nameRank_.find(item.FileName);
        return rank != nameRank_.end() ? rank->second : 0;
      }
    return FieldKey(*column.field, &item);
  });
}

// Descending order swaps the two objects whole, so ties turn round as well: with equal keys,
// objects 2 and 9 stand as 2, 9 ascending and 9, 2 descending. No two objects tie, so each has one
// definite place.
bool ObjectListModel::Before(int32_t a, double keyA, int32_t b, double keyB) const {
  if (sortOrder_ == Qt::DescendingOrder) {
    std::swap(a, b);
    std::swap(keyA, keyB);
  }
  if (KeyLess(keyA, keyB)) return true;
  if (KeyLess(keyB, keyA)) return false;
  return a < b;
}

bool ObjectListModel::Ranked(int32_t number) const {
  if (kind_ != ObjectKind::Sprite) return true;
  const ObjectColumn column = ColumnAt(sortColumn_);
  if (column.field == nullptr || column.field->value != FieldValue::Name) return true;
  return nameRank_.contains(level_.SpriteSystem.Items[size_t(number - 1)].FileName);
}

// Ranks the names of all sprites, not just the listed ones, so a sprite that an edit brings into
// the filter usually has its rank already.
void ObjectListModel::RankNames() {
  nameRank_.clear();
  const ObjectColumn column = ColumnAt(sortColumn_);
  if (kind_ != ObjectKind::Sprite || column.field == nullptr ||
      column.field->value != FieldValue::Name)
    return;
  const T_XObject_System& sprites = level_.SpriteSystem;
  std::vector<std::pair<QString, SpriteName>> names;
  for (int32_t i = 0; i < sprites.Count; ++i)
    if (nameRank_.try_emplace(sprites.Items[size_t(i)].FileName, 0).second)
      names.emplace_back(SpriteImageText(sprites.Items[size_t(i)].FileName),
                         sprites.Items[size_t(i)].FileName);
  // Case decides only between names otherwise equal, so "Bush", "Tree", "tree" get ranks 0, 1, 2.
  std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
    const int order = a.first.compare(b.first, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a.first < b.first;
  });
  for (size_t rank = 0; rank < names.size(); ++rank) nameRank_[names[rank].second] = int32_t(rank);
}

// FilteredNumbers has already delivered number order, so only other orders need work here.
void ObjectListModel::SortListed() {
  rowOfValid_ = false;
  if (InNumberOrder()) return;
  RankNames();
  // Keys read once: the comparisons would read each record many times.
  std::vector<double> keys(size_t(ObjectCount()) + 1);
  for (const int32_t number : listed_) keys[size_t(number)] = KeyOf(number);
  std::sort(listed_.begin(), listed_.end(),
            [&](int32_t a, int32_t b) { return Before(a, keys[size_t(a)], b, keys[size_t(b)]); });
}

// Rebuilds listed_ but leaves rows_ alone: the caller has to announce the new count, by a reset or
// through ShowRowsNow.
void ObjectListModel::Rematch() {
  countSeen_ = ObjectCount();
  rowOfValid_ = false;
  if (!Listed()) {
    listed_ = {};
    return;
  }
  listed_ = FilteredNumbers(level_, kind_, filter_, lists_);
  SortListed();
}

// The filter stays in force and is matched against the new kind.
void ObjectListModel::SetKind(ObjectKind kind) {
  if (kind == kind_) return;
  beginResetModel();
  kind_ = kind;
  fields_ = PanelColumnsOf(kind);
  // A column of another kind's field has no meaning here.
  sortColumn_ = kNumberColumn;
  sortOrder_ = Qt::AscendingOrder;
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

// A negative column, Qt's way of asking for no sorting, leaves the present order.
void ObjectListModel::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= columnCount()) return;
  if (column == sortColumn_ && order == sortOrder_) return;
  beginResetModel();
  sortColumn_ = column;
  sortOrder_ = order;
  Rematch();
  rows_ = RowsNow();
  endResetModel();
}

// Matches nothing again: a name filter keeps its earlier result until a rebuild such as Refresh.
void ObjectListModel::SetGeneratorLists(const GeneratorLists& lists) { lists_ = lists; }

// Reports a change of count at the end of the table, wherever it really happened, and then marks
// every cell as changed. Going from 10 rows to 12 inserts rows 10 and 11. Unlike a reset, this
// lets views keep their state.
void ObjectListModel::ShowRowsNow() {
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
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

void ObjectListModel::Refresh() {
  Rematch();
  ShowRowsNow();
}

void ObjectListModel::Update(const PendingChange& change) {
  const int32_t count = ObjectCount();
  if (!Listed()) {
    countSeen_ = count;
    ShowRowsNow();
    return;
  }
  if (change.all) return Refresh();
  const std::vector<int32_t> changed = change.Numbers(countSeen_, count);
  // With 100 objects, 25 changed ones are still handled singly and 26 cause a full Refresh; with
  // fewer than 4 objects any change does.
  if (changed.size() > size_t(count / kWholeUpdateShare)) return Refresh();
  for (const int32_t number : changed)
    if (!Ranked(number)) return Refresh();  // a name the ranks do not hold
  if (InNumberOrder() && changed.size() <= kFewChanged) {
    // Numbers past the new count stand at the end and go first. With 2, 5, 9 listed and 8 objects
    // left, 9 goes; if 5 no longer passes and 7 now does, the result is 2, 7.
    listed_.erase(std::upper_bound(listed_.begin(), listed_.end(), count), listed_.end());
    for (const int32_t number : changed) {
      const auto at = std::lower_bound(listed_.begin(), listed_.end(), number);
      const bool listed = at != listed_.end() && *at == number;
      const bool kept = FilterKeeps(level_, kind_, filter_, lists_, number);
      if (kept && !listed) listed_.insert(at, number);
      if (!kept && listed) listed_.erase(at);
    }
    countSeen_ = count;
    ShowRowsNow();
    return;
  }
  // The changed leave their rows, then those the filter keeps join again where
  // the order puts them; the other rows keep their order.
  std::vector<char> leaving(size_t(count) + 1, 0);
  for (const int32_t number : changed) leaving[size_t(number)] = 1;
  // The count is tested first because `leaving` has no entry for numbers beyond it.
  std::erase_if(listed_,
                [&](int32_t number) { return number > count || leaving[size_t(number)] != 0; });
  std::vector<std::pair<double, int32_t>> joining;
  for (const int32_t number : changed)
    if (FilterKeeps(level_, kind_, filter_, lists_, number))
      joining.emplace_back(InNumberOrder() ? 0.0 : KeyOf(number), number);
  std::sort(joining.begin(), joining.end(), [this](const auto& a, const auto& b) {
    return Before(a.second, a.first, b.second, b.first);
  });
  std::vector<int32_t> rows;
  rows.reserve(listed_.size() + joining.size());
  auto from = listed_.cbegin();
  // Merges two sorted lists. Each search starts where the last one ended, as `joining` is in row
  // order too: 1, 4, 8 joined by 3 and 9 gives 1, 3, 4, 8, 9.
  for (const auto& [key, number] : joining) {
    const auto at = std::upper_bound(from, listed_.cend(), number, [&](int32_t n, int32_t other) {
      return Before(n, InNumberOrder() ? 0.0 : key, other, InNumberOrder() ? 0.0 : KeyOf(other));
    });
    rows.insert(rows.end(), from, at);
    rows.push_back(number);
    from = at;
  }
  rows.insert(rows.end(), from, listed_.cend());
  listed_ = std::move(rows);
  // Must be settled before ShowRowsNow, whose signals can make views ask for rows at once.
  countSeen_ = count;
  rowOfValid_ = false;
  ShowRowsNow();
}
