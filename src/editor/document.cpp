#include "editor/document.h"

#include <QScopedValueRollback>

#include "editor/level_commands.h"

LevelDocument::LevelDocument(QObject* parent) : QObject(parent) {
  connect(&history_, &QUndoStack::cleanChanged, this, &LevelDocument::stateChanged);
}

// The stack announces its own clearing; its listeners read members already gone.
LevelDocument::~LevelDocument() { history_.disconnect(); }

bool LevelDocument::IsModified() const { return !history_.isClean(); }

void LevelDocument::MarkSaved(const std::string& path) {
  fileName_ = path;
  history_.setClean();
  emit stateChanged();
}

void LevelDocument::StartAfresh(const std::string& path) {
  fileName_ = path;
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
void LevelDocument::ShowAt(int32_t number, const TPoint3f& place, const MovedFrom& from) {
  MoveObject(KindOf<Record>::System(level_), number, place, from);
}

template <class Record>
void LevelDocument::Move(int32_t number, const MovedFrom& from, const TPoint3f& to) {
  // Back where it was picked up, so the command's first application is its redo.
  MoveObject(KindOf<Record>::System(level_), number, from.place, from);
  if (SameBits(from.place.x, to.x) && SameBits(from.place.y, to.y) && SameBits(from.place.z, to.z))
    return;
  history_.push(new MoveCommand<Record>(*this, number, from, to, CommandText<Record>("Move")));
}

template <class Record>
void LevelDocument::Nudge(int32_t number, float dx, float dy, bool repeated) {
  const Record& item = KindOf<Record>::System(level_).Items[number - 1];
  MovedFrom from{{item.X, item.Y, item.Z}, item.Row, item.Slot};
  // A repeat continues the hold only while its command is the newest one.
  const auto* last =
      history_.index() > 0
          ? dynamic_cast<const MoveCommand<Record>*>(history_.command(history_.index() - 1))
          : nullptr;
  const MovedFrom* hold = repeated && last != nullptr ? last->NudgeHoldOf(number) : nullptr;
  if (hold != nullptr) from = *hold;
  const TPoint3f to{item.X + dx, item.Y + dy, item.Z};
  history_.push(new MoveCommand<Record>(*this, number, from, to, CommandText<Record>("Move"), true,
                                        hold != nullptr));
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

QString LevelDocument::UndoText() const { return history_.undoText(); }

void LevelDocument::Applied(ObjectKind kind, int32_t number, bool fromHistory) {
  emit contentChanged();
  if (fromHistory) emit objectAffected(kind, number);
}

#define TARVELON_DOCUMENT_EDITS(Record)                                                    \
  template void LevelDocument::Place(const Record&);                                       \
  template void LevelDocument::Delete<Record>(int32_t);                                    \
  template void LevelDocument::ShowAt<Record>(int32_t, const TPoint3f&, const MovedFrom&); \
  template void LevelDocument::Move<Record>(int32_t, const MovedFrom&, const TPoint3f&);   \
  template void LevelDocument::Nudge<Record>(int32_t, float, float, bool);                 \
  template void LevelDocument::Edit(int32_t, const Record&, const void*, const QString&);
TARVELON_DOCUMENT_EDITS(TXObject)
TARVELON_DOCUMENT_EDITS(TGenerator)
TARVELON_DOCUMENT_EDITS(TGun)
