#include "editor/document.h"

#include <QScopedValueRollback>

#include "editor/level_commands.h"

LevelDocument::LevelDocument(QObject* parent) : QObject(parent) {
  connect(&history_, &QUndoStack::cleanChanged, this, &LevelDocument::stateChanged);
}

// The stack announces its own clearing; its listeners read members already gone.
LevelDocument::~LevelDocument() { history_.disconnect(); }

bool LevelDocument::IsModified() const { return moveOpen_ || !history_.isClean(); }

void LevelDocument::MarkSaved(const std::string& path) {
  fileName_ = path;
  history_.setClean();
  emit stateChanged();
}

void LevelDocument::StartAfresh(const std::string& path) {
  fileName_ = path;
  moveOpen_ = false;
  history_.clear();
  emit contentChanged();
  emit stateChanged();
}

void LevelDocument::MarkUnsaved() {
  history_.resetClean();
  emit stateChanged();
}

template <class Record>
void LevelDocument::Place(const Record& record) {
  history_.push(new AddCommand<Record>(*this, record, CommandText<Record>("Place")));
}

template <class Record>
void LevelDocument::Delete(int32_t number) {
  history_.push(new RemoveCommand<Record>(*this, number, CommandText<Record>("Delete")));
}

template <class Record>
Record LevelDocument::PickUp(int32_t number) {
  moveText_ = CommandText<Record>("Move");
  history_.beginMacro(moveText_);
  moveOpen_ = true;
  auto* pickUp = new RemoveCommand<Record>(*this, number, moveText_);
  history_.push(pickUp);
  emit stateChanged();
  return pickUp->Removed();
}

template <class Record>
void LevelDocument::Drop(const Record& record) {
  history_.push(new AddCommand<Record>(*this, record, moveText_));
  moveOpen_ = false;
  history_.endMacro();
  emit stateChanged();
}

template <class Record>
void LevelDocument::Edit(int32_t number, const Record& edited, const void* control,
                         const QString& text) {
  if (applyingHistory_ || edited == KindOf<Record>::System(level_).Items[number - 1]) return;
  history_.push(new EditCommand<Record>(*this, number, edited, control, text));
}

void LevelDocument::ReaddGun(int32_t number, const TGun& edited, const void* control) {
  if (applyingHistory_) return;
  history_.push(
      new ReaddCommand<TGun>(*this, number, edited, control, QStringLiteral("Change gun version")));
}

void LevelDocument::Undo() {
  const QScopedValueRollback applying(applyingHistory_, true);
  history_.undo();
}

void LevelDocument::Redo() {
  const QScopedValueRollback applying(applyingHistory_, true);
  history_.redo();
}

QString LevelDocument::UndoText() const { return moveOpen_ ? moveText_ : history_.undoText(); }

void LevelDocument::Applied(ObjectKind kind, int32_t number, bool fromHistory) {
  emit contentChanged();
  if (fromHistory) emit objectAffected(kind, number);
}

#define TARVELON_DOCUMENT_EDITS(Record)                   \
  template void LevelDocument::Place(const Record&);      \
  template void LevelDocument::Delete<Record>(int32_t);   \
  template Record LevelDocument::PickUp<Record>(int32_t); \
  template void LevelDocument::Drop(const Record&);       \
  template void LevelDocument::Edit(int32_t, const Record&, const void*, const QString&);
TARVELON_DOCUMENT_EDITS(TXObject)
TARVELON_DOCUMENT_EDITS(TGenerator)
TARVELON_DOCUMENT_EDITS(TGun)
