/*
 * Runs the edits of the level through an undo stack and pairs the stack's states with the choice
 * of objects made in them. An edit keeps the choice under the current index, then pushes a
 * command; the push runs it at once, and that is when the level changes. Undo and Redo keep the
 * choice of the state they leave, let the stack step, then bring back the choice of the state
 * reached. Applied turns a change into signals for the listeners. ShowMoves and HideMoves write to
 * the level outside the stack.
 */
#include "editor/document.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <utility>

#include "editor/grid_snap.h"
#include "editor/level_commands.h"

LevelDocument::LevelDocument(QObject* parent) : QObject(parent) {
  connect(&history_, &QUndoStack::cleanChanged, this, &LevelDocument::stateChanged);
}

// Every edit keeps the choice before it changes anything: the choice of the state
// it leaves. Commands inside one step leave the step's first state only.
void LevelDocument::KeepChoiceBeforeEdit() {
  // The index moves on when a macro ends, not inside it, so a second edit in an open step would
  // overwrite the choice kept at its start.
  if (!applyingHistory_ && !stepOpen_) KeepChoiceOf(history_.index());
}

void LevelDocument::BeginStep(const QString& text) {
  // Has to precede stepOpen_, which switches the keeping off for the rest of the step.
  KeepChoiceBeforeEdit();
  stepOpen_ = true;
  history_.beginMacro(text);
}

void LevelDocument::EndStep() {
  history_.endMacro();
  stepOpen_ = false;
}

// The stack announces its own clearing; its listeners read members already gone.
LevelDocument::~LevelDocument() { history_.disconnect(); }

bool LevelDocument::IsModified() const { return !history_.isClean(); }

void LevelDocument::MarkSaved(const std::string& path) {
  // The name goes first: setClean may emit stateChanged through cleanChanged, and listeners should
  // find the new name. The explicit signal covers a stack that was clean already, for which
  // setClean emits nothing.
  fileName_ = path;
  history_.setClean();
  emit stateChanged();
}

// Does not touch level_: the new content must be in place before the call, as contentChanged goes
// out from here.
void LevelDocument::StartAfresh(const std::string& path) {
  fileName_ = path;
  history_.clear();
  // Kept choices are keyed by history index, and the indexes start again from 0, so old entries
  // would belong to other states.
  choiceAt_.clear();
  selection_.ClearChoices();
  emit contentChanged();
  emit stateChanged();
}

void LevelDocument::MarkUnsaved() {
  // Undoing back to the saved state no longer makes the document clean; that takes MarkSaved or
  // StartAfresh.
  history_.resetClean();
  emit stateChanged();
}

template <class Record>
void LevelDocument::Place(const Record& record) {
  KeepChoiceBeforeEdit();
  history_.push(new AddCommand<Record>(*this, {record}, CommandText<Record>("Place")));
}

void LevelDocument::Add(const MapContents& records, const char* verb) {
  KeepChoiceBeforeEdit();
  size_t kinds = 0;
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    kinds += !KindOf<Record>::Records(records).empty();
  });
  if (kinds == 0) return;
  // One step whatever it holds: a macro only when there is more than one kind.
  size_t total = 0;
  ForEachRecordList(records, [&total](const auto& list) { total += list.size(); });
  // Three sprites and one gun pasted give two commands inside "Paste 4 objects", undone together;
  // four sprites give a single command without a macro.
  if (kinds > 1)
    history_.beginMacro(QStringLiteral("%1 %2 objects").arg(QLatin1String(verb)).arg(total));
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    const std::vector<Record>& added = KindOf<Record>::Records(records);
    if (!added.empty())
      history_.push(new AddCommand<Record>(*this, added, CommandText<Record>(verb, added.size())));
  });
  if (kinds > 1) history_.endMacro();
}

template <class Record>
void LevelDocument::Delete(int32_t number) {
  KeepChoiceBeforeEdit();
  history_.push(new RemoveCommand<Record>(*this, number, CommandText<Record>("Delete")));
}

// With five objects, deleting 2 and 5 runs as 5, then 2. Lowest first, object 5 would move into
// number 2, and 5 would then name nothing.
template <class Record>
void LevelDocument::Delete(std::vector<int32_t> numbers) {
  if (numbers.empty()) return;
  KeepChoiceBeforeEdit();
  if (numbers.size() == 1) return Delete<Record>(numbers.front());
  // Highest first: a delete moves the last object into the freed number, and the
  // last is never one still to be deleted.
  std::sort(numbers.rbegin(), numbers.rend());
  // Built before the push, because numbers is moved from there and its size could no longer be
  // relied on.
  const QString text = CommandText<Record>("Delete", numbers.size());
  history_.push(new RemoveManyCommand<Record>(*this, std::move(numbers), text));
}

// Changes the level without a command or a signal, so undo knows nothing of it. The caller keeps
// the returned rows and hands them to HideMoves with the same moves.
template <class Record>
MovedRows LevelDocument::ShowMoves(const std::vector<ObjectMove>& moves) {
  return ApplyMoves(KindOf<Record>::System(level_), moves);
}

template <class Record>
void LevelDocument::HideMoves(const std::vector<ObjectMove>& moves, const MovedRows& rowsBefore) {
  RevertMoves(KindOf<Record>::System(level_), moves, rowsBefore);
}

namespace {
bool SamePlace(const TPoint3f& a, const TPoint3f& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
}  // namespace

template <class Record>
void LevelDocument::Move(std::vector<ObjectMove> moves) {
  KeepChoiceBeforeEdit();
  // Filtered before the text is built, so its count covers the objects that really move: three
  // moves with one staying put count as 2.
  std::erase_if(moves, [](const ObjectMove& move) { return SamePlace(move.from, move.to); });
  if (moves.empty()) return;
  const QString text = CommandText<Record>("Move", moves.size());
  history_.push(new MoveCommand<Record>(*this, std::move(moves), text));
}

// The numbers must name present objects, since they index Items unchecked.
template <class Record>
void LevelDocument::Nudge(const std::vector<int32_t>& numbers, double dx, double dy,
                          bool repeated) {
  KeepChoiceBeforeEdit();
  // A repeat goes on with the hold only while the hold's command is the newest.
  auto* last =
      history_.index() > 0
          ? dynamic_cast<const MoveCommand<Record>*>(history_.command(history_.index() - 1))
          : nullptr;
  // Retargeting bypasses the stack, whose index stays put. If the level was saved at this index,
  // the clean mark has to go, or the changed level would still count as saved.
  if (repeated && last != nullptr && last->IsNudgeOf(numbers)) {
    // Retargeted in place, so the hold stays one step that undoes exactly.
    if (history_.cleanIndex() == history_.index()) history_.resetClean();
    const_cast<MoveCommand<Record>*>(last)->Retarget(dx, dy);
    // Nothing is pushed on this path, so the change is announced here.
    emit objectsChanged(
        {KindOf<Record>::kKind, false, numbers, KindOf<Record>::System(level_).Count});
    emit contentChanged();
    emit stateChanged();
    return;
  }
  const auto& items = KindOf<Record>::System(level_).Items;
  std::vector<ObjectMove> moves;
  moves.reserve(numbers.size());
  for (const int32_t number : numbers) {
    const Record& item = items[number - 1];
    moves.push_back(
        {number, {item.X, item.Y, item.Z}, {Shifted(item.X, dx), Shifted(item.Y, dy), item.Z}});
  }
  const QString text = CommandText<Record>("Move", numbers.size());
  history_.push(new MoveCommand<Record>(*this, std::move(moves), text, true));
}

template <class Record>
void LevelDocument::Edit(int32_t number, const Record& edited, const void* control,
                         const QString& text) {
  Edit(std::vector<std::pair<int32_t, Record>>{{number, edited}}, control, text);
}

template <class Record>
void LevelDocument::Edit(std::vector<std::pair<int32_t, Record>> edits, const void* control,
                         const QString& text) {
  // A listener may answer a signal of undo or redo with an edit; pushing it then would alter the
  // stack in the middle of its own step.
  if (applyingHistory_) return;
  KeepChoiceBeforeEdit();
  const auto& items = KindOf<Record>::System(level_).Items;
  // Numbers must be within the count. When no edit is left nothing is pushed, which also spares
  // the commands waiting for redo, since a push discards them.
  std::erase_if(edits, [&items](const auto& edit) { return edit.second == items[edit.first - 1]; });
  if (edits.empty()) return;
  history_.push(new EditCommand<Record>(*this, edits, control, text));
}

// Returns the numbers the sprites have afterwards, or the given ones when nothing moves, so the
// caller can go on naming the same sprites.
std::vector<int32_t> LevelDocument::ReorderSprites(const std::vector<int32_t>& numbers,
                                                   OrderChange change) {
  if (applyingHistory_ || numbers.empty()) return numbers;
  KeepChoiceBeforeEdit();
  std::vector<int32_t> order = ChangedOrder(level_.SpriteSystem, numbers, change);
  bool moves = false;
  // The order holds indexes from 0, and one equal to its own position stays: {0, 1, 2} makes no
  // step, {0, 2, 1} does.
  for (size_t n = 0; n < order.size() && !moves; ++n) moves = order[n] != int32_t(n);
  if (!moves) return numbers;
  static constexpr const char* kVerbs[] = {"Bring to front", "Send to back", "Bring forward",
                                           "Send backward"};  // in OrderChange's order
  auto* command = new OrderCommand<TXObject>(
      *this, numbers, std::move(order), CommandText<TXObject>(kVerbs[int(change)], numbers.size()));
  // Read before the push, which hands the command over to the stack; from then on the stack
  // decides how long it lives.
  std::vector<int32_t> moved = command->MovedNumbers();
  history_.push(command);
  return moved;
}

// Unlike Edit, this does not compare the record with the present one: equal fields still push a
// command.
template <class Record>
void LevelDocument::Readd(int32_t number, const Record& edited, const void* control,
                          const QString& text) {
  if (applyingHistory_) return;
  KeepChoiceBeforeEdit();
  history_.push(new ReaddCommand<Record>(*this, number, edited, control, text));
}

void LevelDocument::Undo() {
  // Also refuses while a step is open, since the stack reports canUndo as false inside a macro.
  if (!history_.canUndo()) return;
  // Undoing from index 3 to 2 keeps the choice under 3 and restores that of 2; a redo then does
  // the reverse.
  KeepChoiceOf(history_.index());
  {
    // The block lowers the flag as soon as the stack is done, even if a command throws.
    const QScopedValueRollback applying(applyingHistory_, true);
    history_.undo();
  }
  // Comes after the stack's step because Applied clears the choice of a renumbered kind, which
  // would wipe out one restored earlier.
  ReturnToChoiceOf(history_.index());
}

void LevelDocument::Redo() {
  if (!history_.canRedo()) return;
  KeepChoiceOf(history_.index());
  {
    const QScopedValueRollback applying(applyingHistory_, true);
    history_.redo();
  }
  ReturnToChoiceOf(history_.index());
}

// A state left by undo or redo always has its choice kept, and a state reached
// by them was left before; without one nothing is chosen.
void LevelDocument::ReturnToChoiceOf(int index) {
  const auto kept = choiceAt_.find(index);
  if (kept == choiceAt_.end()) {
    selection_.ClearChoices();
    return;
  }
  selection_.RestoreChoices(kept->second, CountsOf(level_));
}

QString LevelDocument::UndoText() const { return history_.undoText(); }

void LevelDocument::Applied(ObjectKind kind, int32_t number, bool fromHistory, bool renumbered,
                            const std::optional<std::vector<int32_t>>& changed) {
  // Numbers may name other objects now: no stale choice stays behind.
  if (renumbered) {
    selection_.ClearChoice(kind);
    // Needs this->, as the parameter of the same name hides the signal.
    emit this->renumbered(kind);
  }
  // No list at all means that every object may differ; an empty list names none. The count is read
  // after the change, as ChangedObjects expects.
  emit objectsChanged(
      {kind, !changed, changed.value_or(std::vector<int32_t>{}), CountOf(level_, kind)});
  emit contentChanged();
  if (fromHistory) emit objectAffected(kind, number);
}

// Every kind's edits are defined here alone, for the callers elsewhere.
#define TARVELON_DOCUMENT_EDITS(Record)                                                          \
  template void LevelDocument::Place(const Record&);                                             \
  template void LevelDocument::Delete<Record>(int32_t);                                          \
  template void LevelDocument::Delete<Record>(std::vector<int32_t>);                             \
  template MovedRows LevelDocument::ShowMoves<Record>(const std::vector<ObjectMove>&);           \
  template void LevelDocument::HideMoves<Record>(const std::vector<ObjectMove>&,                 \
                                                 const MovedRows&);                              \
  template void LevelDocument::Move<Record>(std::vector<ObjectMove>);                            \
  template void LevelDocument::Nudge<Record>(const std::vector<int32_t>&, double, double, bool); \
  template void LevelDocument::Edit(int32_t, const Record&, const void*, const QString&);        \
  template void LevelDocument::Edit(std::vector<std::pair<int32_t, Record>>, const void*,        \
                                    const QString&);                                             \
  template void LevelDocument::Readd(int32_t, const Record&, const void*, const QString&);
// The template bodies are in this .cpp, so an edit method added for callers elsewhere needs its
// line in the macro, or they fail to link.
TARVELON_EACH_RECORD_TYPE(TARVELON_DOCUMENT_EDITS)
#undef TARVELON_DOCUMENT_EDITS
