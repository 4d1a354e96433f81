// The undoable edits of a level, one command class per kind of edit, for the
// three kinds of object alike. A command keeps the object it touches and its
// number, never a copy of the level, so undo and redo cost what the edit did;
// an undo puts every object back at its old number and row slot.
#pragma once

#include <QUndoCommand>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "editor/document.h"
#include "editor/grid_snap.h"
#include "editor/kinds/kinds.h"
#include "level/object_moves.h"
#include "level/object_order.h"

// A property edit writes what it edits, never where the object is: an object
// carried while its properties change keeps following the cursor, and its move
// is a command of its own.
template <class Record>
Record WithPlaceOf(Record edited, const Record& current) {
  edited.X = current.X;
  edited.Y = current.Y;
  edited.Z = current.Z;
  edited.Row = current.Row;
  edited.Slot = current.Slot;
  return edited;
}

// "Place sprite", "Move gun", ...; of several: "Move 3 guns".
template <class Record>
QString CommandText(const char* verb, size_t count = 1) {
  const QString kind = QLatin1String(KindOf<Record>::kName);
  return count == 1 ? QString::fromLatin1(verb) + QLatin1Char(' ') + kind
                    : QStringLiteral("%1 %2 %3s").arg(QLatin1String(verb)).arg(count).arg(kind);
}

// Applies and reverts one edit on the document's level; after each, the document
// learns which object to show.
template <class Record>
class LevelCommand : public QUndoCommand {
 public:
  LevelCommand(LevelDocument& document, const QString& text)
      : QUndoCommand(text), document_(document) {}

  void redo() final { Report(Apply(), !std::exchange(firstRedo_, false)); }
  void undo() final { Report(Revert(), true); }
  // Adding or removing objects renumbers them; moves and edits do not.
  virtual bool Renumbers() const { return false; }
  // The objects the last Apply or Revert left different, by their numbers
  // afterwards (those added at the end aside); none: any of them.
  virtual std::optional<std::vector<int32_t>> Changed() const { return std::nullopt; }

 protected:
  using System = decltype(KindOf<Record>::System(std::declval<Level&>()));
  System system() { return KindOf<Record>::System(document_.Content()); }
  Level& level() { return document_.Content(); }
  // Each returns the number of the object to show afterwards.
  virtual int32_t Apply() = 0;
  virtual int32_t Revert() = 0;

 private:
  void Report(int32_t number, bool fromHistory) {
    document_.Applied(KindOf<Record>::kKind, number, fromHistory, Renumbers(), Changed());
  }
  LevelDocument& document_;
  bool firstRedo_ = true;
};

// Adds records as the newest of their kind, in order: placing, pasting, and the
// drop of a move.
template <class Record>
class AddCommand : public LevelCommand<Record> {
 public:
  AddCommand(LevelDocument& document, std::vector<Record> records, const QString& text)
      : LevelCommand<Record>(document, text), records_(std::move(records)) {}
  bool Renumbers() const override { return true; }
  std::optional<std::vector<int32_t>> Changed() const override { return std::vector<int32_t>{}; }

 protected:
  int32_t Apply() override {
    for (const Record& record : records_) KindOf<Record>::Add(this->level(), record);
    return this->system().Count;
  }
  int32_t Revert() override {
    // The newest last: each delete takes the last object, which moves nothing.
    for (size_t i = 0; i < records_.size(); ++i) this->system().Delete(this->system().Count);
    return this->system().Count;
  }

 private:
  std::vector<Record> records_;
};

// Takes object `number` out: a delete, and the pick-up of a move. The selection
// afterwards is the newest object, as after the delete button.
template <class Record>
class RemoveCommand : public LevelCommand<Record> {
 public:
  RemoveCommand(LevelDocument& document, int32_t number, const QString& text)
      : LevelCommand<Record>(document, text), number_(number) {}
  bool Renumbers() const override { return true; }
  // The last object moves into the freed number, and back.
  std::optional<std::vector<int32_t>> Changed() const override {
    return std::vector<int32_t>{number_};
  }
  const Record& Removed() const { return removed_; }

 protected:
  int32_t Apply() override {
    removed_ = this->system().Items[number_ - 1];
    this->system().Delete(number_);
    return this->system().Count;
  }
  int32_t Revert() override {
    this->system().Restore(number_, removed_);
    return number_;
  }

 private:
  int32_t number_;
  Record removed_;
};

// Takes several objects out as one command (a delete of the selection). One
// command and one report for all, whatever their number: a report per object
// would refresh the window once per object, which at a million objects takes
// minutes. `numbers` highest first, so each delete moves into the freed number
// only an object that stays.
template <class Record>
class RemoveManyCommand : public LevelCommand<Record> {
 public:
  RemoveManyCommand(LevelDocument& document, std::vector<int32_t> numbers, const QString& text)
      : LevelCommand<Record>(document, text), numbers_(std::move(numbers)) {}
  bool Renumbers() const override { return true; }
  std::optional<std::vector<int32_t>> Changed() const override { return numbers_; }

 protected:
  int32_t Apply() override {
    auto& system = this->system();
    removed_.clear();
    removed_.reserve(numbers_.size());
    for (const int32_t number : numbers_) {
      removed_.push_back(system.Items[number - 1]);
      system.Delete(number);
    }
    return system.Count;
  }
  int32_t Revert() override {
    // In the reverse order of the deletes, each on the lists as its delete left them.
    auto& system = this->system();
    for (size_t i = numbers_.size(); i-- > 0;) system.Restore(numbers_[i], removed_[i]);
    removed_.clear();
    removed_.shrink_to_fit();  // the redo takes them again from the level
    return numbers_.front();   // the last restored, as one by one
  }

 private:
  std::vector<int32_t> numbers_;
  std::vector<Record> removed_;
};

// Commands of one kind that merge while the same control edits the same object.
constexpr int kControlEditId = 1;

// Writes new versions of objects over them: a property edit, of one object or of
// every selected one. Edits by one control of the same objects merge.
template <class Record>
class EditCommand : public LevelCommand<Record> {
 public:
  EditCommand(LevelDocument& document, const std::vector<std::pair<int32_t, Record>>& edits,
              const void* control, const QString& text)
      : LevelCommand<Record>(document, text),
        control_(control),
        generation_(document.MergeGeneration()) {
    for (const auto& [number, edited] : edits)
      entries_.push_back({number, this->system().Items[number - 1], edited});
  }

  int id() const override { return kControlEditId; }
  std::optional<std::vector<int32_t>> Changed() const override {
    std::vector<int32_t> numbers;
    numbers.reserve(entries_.size());
    for (const Entry& entry : entries_) numbers.push_back(entry.number);
    return numbers;
  }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = dynamic_cast<const EditCommand*>(other);
    if (!next || control_ == nullptr || next->control_ != control_ ||
        next->generation_ != generation_ || next->entries_.size() != entries_.size())
      return false;
    for (size_t i = 0; i < entries_.size(); ++i)
      if (next->entries_[i].number != entries_[i].number) return false;
    bool unchanged = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
      entries_[i].after = next->entries_[i].after;
      unchanged =
          unchanged && WithPlaceOf(entries_[i].after, entries_[i].before) == entries_[i].before;
    }
    // A drag that ends where it began leaves nothing to undo.
    this->setObsolete(unchanged);
    return true;
  }

 protected:
  int32_t Apply() override {
    for (const Entry& entry : entries_) {
      Record& item = this->system().Items[entry.number - 1];
      item = WithPlaceOf(entry.after, item);
    }
    return entries_.front().number;
  }
  int32_t Revert() override {
    for (const Entry& entry : entries_) {
      Record& item = this->system().Items[entry.number - 1];
      item = WithPlaceOf(entry.before, item);
    }
    return entries_.front().number;
  }

 private:
  struct Entry {
    int32_t number;
    Record before, after;
  };
  std::vector<Entry> entries_;
  const void* control_;
  int generation_;
};

// Objects of one kind move, keeping their numbers; an undo puts them back in
// their old row slots (level/object_moves.h). A key hold's nudges are one
// command, retargeted as the key repeats.
template <class Record>
class MoveCommand : public LevelCommand<Record> {
 public:
  MoveCommand(LevelDocument& document, std::vector<ObjectMove> moves, const QString& text,
              bool nudge = false)
      : LevelCommand<Record>(document, text), moves_(std::move(moves)), nudge_(nudge) {}

  // The nudge hold of exactly these objects this command records, if it is one.
  bool IsNudgeOf(const std::vector<int32_t>& numbers) const {
    if (!nudge_ || numbers.size() != moves_.size()) return false;
    for (size_t i = 0; i < numbers.size(); ++i)
      if (moves_[i].number != numbers[i]) return false;
    return true;
  }
  std::optional<std::vector<int32_t>> Changed() const override {
    std::vector<int32_t> numbers;
    numbers.reserve(moves_.size());
    for (const ObjectMove& move : moves_) numbers.push_back(move.number);
    return numbers;
  }
  // The hold goes on: the same objects, moved on by (dx, dy) from where it began.
  void Retarget(double dx, double dy) {
    Revert();
    for (ObjectMove& move : moves_) {
      move.to.x = Shifted(move.to.x, dx);
      move.to.y = Shifted(move.to.y, dy);
    }
    Apply();
  }

 protected:
  int32_t Apply() override {
    rowsBefore_ = ApplyMoves(this->system(), moves_);
    return moves_.front().number;
  }
  int32_t Revert() override {
    RevertMoves(this->system(), moves_, rowsBefore_);
    return moves_.front().number;
  }

 private:
  std::vector<ObjectMove> moves_;
  MovedRows rowsBefore_;
  bool nudge_;
};

// Objects of one kind take other places in the drawing order, renumbering those
// between; an undo puts the list and the rows back exactly (level/object_order.h).
template <class Record>
class OrderCommand : public LevelCommand<Record> {
 public:
  OrderCommand(LevelDocument& document, std::vector<int32_t> numbers, std::vector<int32_t> order,
               const QString& text)
      : LevelCommand<Record>(document, text),
        numbers_(std::move(numbers)),
        order_(std::move(order)) {
    std::vector<int32_t> newIndex(order_.size());
    for (size_t n = 0; n < order_.size(); ++n) newIndex[size_t(order_[n])] = int32_t(n);
    for (const int32_t number : numbers_) moved_.push_back(newIndex[size_t(number - 1)] + 1);
  }
  bool Renumbers() const override { return true; }
  // The moved objects' numbers after the change, in their order before it.
  const std::vector<int32_t>& MovedNumbers() const { return moved_; }

 protected:
  int32_t Apply() override {
    rowsBefore_ = ApplyOrder(this->system(), order_, numbers_);
    return moved_.front();
  }
  int32_t Revert() override {
    RevertOrder(this->system(), order_, rowsBefore_);
    return numbers_.front();
  }

 private:
  std::vector<int32_t> numbers_, moved_;
  std::vector<int32_t> order_;
  MovedRows rowsBefore_;
};

// Object `number` leaves its place and is added again as the newest, as the
// edited record: the gun version edit. An undo puts the old record back at its
// old number.
template <class Record>
class ReaddCommand : public LevelCommand<Record> {
 public:
  ReaddCommand(LevelDocument& document, int32_t number, const Record& edited, const void* control,
               const QString& text)
      : LevelCommand<Record>(document, text),
        number_(number),
        after_(edited),
        control_(control),
        generation_(document.MergeGeneration()) {}

  bool Renumbers() const override { return true; }
  // Its old number takes the last object, and the last place the edited one.
  std::optional<std::vector<int32_t>> Changed() const override {
    return std::vector<int32_t>{number_, readdedNumber_};
  }
  int id() const override { return kControlEditId; }
  // The next edit works on the object this one re-added, the newest: taking the
  // newest out and adding it again is the same as writing over it, so the two
  // edits are one re-add of the first number.
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = dynamic_cast<const ReaddCommand*>(other);
    if (!next || control_ == nullptr || next->control_ != control_ ||
        next->generation_ != generation_ || next->number_ != readdedNumber_)
      return false;
    after_ = next->after_;
    return true;
  }

 protected:
  int32_t Apply() override {
    before_ = this->system().Items[number_ - 1];
    this->system().Delete(number_);
    KindOf<Record>::Add(this->level(), after_);
    readdedNumber_ = this->system().Count;
    return readdedNumber_;
  }
  int32_t Revert() override {
    this->system().Delete(this->system().Count);
    this->system().Restore(number_, before_);
    return number_;
  }

 private:
  int32_t number_;
  int32_t readdedNumber_ = 0;
  Record before_, after_;
  const void* control_;
  int generation_;
};
