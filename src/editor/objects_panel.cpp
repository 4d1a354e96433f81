#include "editor/objects_panel.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/cell_edit.h"
#include "editor/editor_settings.h"

namespace {

constexpr int kNumberColumnWidth = 52;
constexpr int kNameColumnWidth = 120;
constexpr int kPlaceColumnWidth = 60;
constexpr int kRowPadding = 4;  // pixels above and below a row's text together
// Room for the list's frame and its vertical scroll bar beside the columns.
constexpr int kListFrameWidth = 30;

}  // namespace

ObjectsPanel::ObjectsPanel(LevelDocument& document, QWidget* parent)
    : QDockWidget(QString::fromUtf8("Объекты"), parent),
      document_(document),
      selection_(document.Selection()),
      model_(document.Content(), this) {
  setObjectName(QStringLiteral("ObjectsDock"));
  // Right of the client area only: the client area keeps its place in the
  // window, where scripts and the view's pixels expect it.
  setAllowedAreas(Qt::RightDockWidgetArea);
  setFeatures(DockWidgetClosable);
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  filter_ = new QLineEdit(body);
  filter_->setObjectName(QStringLiteral("ObjectsFilter"));
  filter_->setPlaceholderText(QString::fromUtf8("имя или Y: 10..20"));
  filter_->setClearButtonEnabled(true);
  list_ = new QTableView(body);
  list_->setObjectName(QStringLiteral("ObjectsList"));
  list_->setModel(&model_);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // A double click or F2 types into a cell; the keys a list answers stay its own.
  list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  list_->setWordWrap(false);
  // Fixed heights and widths: sizing to the contents would read every row.
  QHeaderView* rows = list_->verticalHeader();
  rows->hide();
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setDefaultSectionSize(list_->fontMetrics().height() + kRowPadding);
  QHeaderView* columns = list_->horizontalHeader();
  columns->setStretchLastSection(true);
  columns->resizeSection(ObjectListModel::kNumberColumn, kNumberColumnWidth);
  columns->resizeSection(ObjectListModel::kNameColumn, kNameColumnWidth);
  columns->resizeSection(ObjectListModel::kXColumn, kPlaceColumnWidth);
  // Number order until a header is clicked.
  columns->setSortIndicator(ObjectListModel::kNumberColumn, Qt::AscendingOrder);
  list_->setSortingEnabled(true);
  layout->addWidget(filter_);
  layout->addWidget(list_);
  setWidget(body);
  setMinimumWidth(kNumberColumnWidth + kNameColumnWidth + 2 * kPlaceColumnWidth + kListFrameWidth);

  refresh_.setSingleShot(true);
  refresh_.setInterval(0);
  connect(&refresh_, &QTimer::timeout, this, &ObjectsPanel::Refresh);
  connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_.SetFilter(text);
    FollowSelection();
  });
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!showingSelection_) ChooseSelectedRows();
  });
  // Sorted rows show the same choice in their new places.
  connect(&model_, &QAbstractItemModel::modelReset, this, &ObjectsPanel::FollowSelection);
  connect(&model_, &ObjectListModel::cellTyped, this, &ObjectsPanel::CellTyped);
  connect(&document_, &LevelDocument::objectsChanged, this, &ObjectsPanel::ObjectsChanged);
  connect(&document_, &LevelDocument::contentChanged, this, &ObjectsPanel::LevelChanged);
  // A panel opened shows the selection made while it was closed.
  connect(toggleViewAction(), &QAction::toggled, this, [this](bool shown) {
    if (shown && staleWhileClosed_) refresh_.start();
    if (shown) FollowSelection();
  });
  // Kept as the designer leaves it: by the menu item or the panel's close
  // button, never by the window closing (which hides the panel with it).
  connect(toggleViewAction(), &QAction::triggered, this, &StoreObjectsPanelShown);
}

void ObjectsPanel::closeEvent(QCloseEvent* event) {
  QDockWidget::closeEvent(event);
  if (event->isAccepted()) StoreObjectsPanelShown(false);
}

void ObjectsPanel::ShowAsStored() {
  const bool shown = StoredObjectsPanelShown();
  setVisible(shown);
  toggleViewAction()->setChecked(shown);
}

void ObjectsPanel::ShowKind(ObjectKind kind) {
  if (kind == model_.Kind()) return;
  model_.SetKind(kind);
  // Another kind's rows come in number order, as the header then says.
  list_->horizontalHeader()->setSortIndicator(ObjectListModel::kNumberColumn, Qt::AscendingOrder);
  FollowSelection();
}

void ObjectsPanel::SetGeneratorLists(const QStringList& kinds, const QStringList& variants) {
  model_.SetGeneratorLists({kinds, variants});
  staleWhileClosed_ = true;  // every generator's name may read differently
  Refresh();
}

void ObjectsPanel::ObjectsChanged(const ChangedObjects& change) {
  described_ = true;
  // A closed panel matches everything again once opened.
  if (!isHidden()) pending_[size_t(change.kind)].Add(change);
}

// A closed panel does not filter a large level again at every edit.
void ObjectsPanel::LevelChanged() {
  if (!described_)
    for (PendingChange& change : pending_) change.AddAll();
  described_ = false;
  if (isHidden()) {
    staleWhileClosed_ = true;
    return;
  }
  refresh_.start();
}

void ObjectsPanel::Refresh() {
  // Rows that leave take their selection with them; that is no choice of the
  // designer's, so it must not reach the editor's selection.
  {
    const QScopedValueRollback quiet(showingSelection_, true);
    const PendingChange& change = pending_[size_t(model_.Kind())];
    if (staleWhileClosed_) {
      model_.Refresh();
    } else if (change.Any()) {
      model_.Update(change);
    }
    for (PendingChange& kind : pending_) kind = {};
    staleWhileClosed_ = false;
  }
  FollowSelection();
}

void ObjectsPanel::CellTyped(int32_t number, int column, const QString& text) {
  const ObjectKind kind = model_.Kind();
  std::vector<int32_t> numbers{number};
  // A cell of one of several chosen objects is typed for all of them.
  std::vector<int32_t> chosen = selection_.ChosenOf(kind, model_.ObjectCount());
  if (chosen.size() > 1 && std::find(chosen.begin(), chosen.end(), number) != chosen.end())
    numbers = std::move(chosen);
  const QString problem =
      EditCells(document_, kind, numbers, model_.ColumnAt(column), text, model_.Lists());
  if (!problem.isEmpty()) {
    emit noteAsked(problem);
    return;
  }
  emit cellsEdited();
}

void ObjectsPanel::FollowSelection() {
  // A closed panel follows when opened, a stale one when refreshed.
  if (showingSelection_ || isHidden() || refresh_.isActive()) return;
  const QScopedValueRollback showing(showingSelection_, true);
  std::vector<int> rows;
  for (const int32_t number : selection_.ChosenOf(model_.Kind(), model_.ObjectCount()))
    if (const int row = model_.RowOf(number); row >= 0) rows.push_back(row);
  const int firstRow = rows.empty() ? -1 : rows.front();
  std::sort(rows.begin(), rows.end());
  // Runs of rows as one range each: selecting all of a million is one range.
  QItemSelection selection;
  for (size_t i = 0; i < rows.size();) {
    size_t last = i;
    while (last + 1 < rows.size() && rows[last + 1] <= rows[last] + 1) ++last;
    selection.select(model_.index(rows[i], 0), model_.index(rows[last], model_.columnCount() - 1));
    i = last + 1;
  }
  QItemSelectionModel* selecting = list_->selectionModel();
  selecting->select(selection, QItemSelectionModel::ClearAndSelect);
  if (firstRow < 0) {
    selecting->clearCurrentIndex();
    return;
  }
  // The cell keeps its column, so typing goes on along the same field.
  const QModelIndex first = model_.index(firstRow, std::max(selecting->currentIndex().column(), 0));
  selecting->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
  list_->scrollTo(first);
}

void ObjectsPanel::ChooseSelectedRows() {
  const QItemSelectionModel* selecting = list_->selectionModel();
  const QModelIndex current = selecting->currentIndex();
  const int32_t first = current.isValid() && selecting->isRowSelected(current.row())
                            ? model_.NumberAt(current.row())
                            : 0;
  std::vector<int32_t> others;
  for (const QItemSelectionRange& range : selecting->selection())
    for (int row = range.top(); row <= range.bottom(); ++row)
      if (const int32_t number = model_.NumberAt(row); number != 0 && number != first)
        others.push_back(number);
  // A choice that adds to the selection (Ctrl or Shift) keeps what the filter hides.
  if (QGuiApplication::keyboardModifiers() & (Qt::ControlModifier | Qt::ShiftModifier))
    for (const int32_t number : selection_.ChosenOf(model_.Kind(), model_.ObjectCount()))
      if (number != first && model_.RowOf(number) < 0) others.push_back(number);
  std::sort(others.begin(), others.end());
  others.erase(std::unique(others.begin(), others.end()), others.end());
  std::vector<int32_t> numbers;
  numbers.reserve(others.size() + 1);
  if (first != 0) numbers.push_back(first);
  numbers.insert(numbers.end(), others.begin(), others.end());
  // The list shows the choice already.
  const QScopedValueRollback showing(showingSelection_, true);
  emit objectsChosen(model_.Kind(), numbers);
}
