// The undoable edits of a level, one command class per kind of edit, for the
// three kinds of object alike. A command keeps the object it touches and its
// number, never a copy of the level, so undo and redo cost what the edit did;
// an undo puts every object back at its old number and row slot.
#pragma once

#include <QUndoCommand>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "editor/document.h"

template <class Record>
struct KindOf;

template <>
struct KindOf<TXObject> {
  static constexpr ObjectKind kKind = ObjectKind::Sprite;
  static constexpr const char* kName = "sprite";
  static T_XObject_System& System(Level& level) { return level.SpriteSystem; }
  static void Add(Level& level, const TXObject& sprite) { AddSprite(level.SpriteSystem, sprite); }
};

template <>
struct KindOf<TGenerator> {
  static constexpr ObjectKind kKind = ObjectKind::Generator;
  static constexpr const char* kName = "generator";
  static T_Generator_System& System(Level& level) { return level.GeneratorSystem; }
  static void Add(Level& level, const TGenerator& generator) {
    AddGenerator(level.GeneratorSystem, generator);
  }
};

template <>
struct KindOf<TGun> {
  static constexpr ObjectKind kKind = ObjectKind::Gun;
  static constexpr const char* kName = "gun";
  static TGun_System& System(Level& level) { return level.GunSystem; }
  static void Add(Level& level, const TGun& gun) { AddGun(level.GunSystem, gun); }
};

// Calls act(std::type_identity<Record>{}) with the record type of `kind`, so one
// template serves the three kinds.
template <class Act>
decltype(auto) ForKind(ObjectKind kind, Act&& act) {
  switch (kind) {
    case ObjectKind::Sprite:
      return act(std::type_identity<TXObject>{});
    case ObjectKind::Generator:
      return act(std::type_identity<TGenerator>{});
    case ObjectKind::Gun:
      break;
  }
  return act(std::type_identity<TGun>{});
}

// Puts object `number` at `place` (see RowIndexedList::MoveTo); a sprite shows
// its new place at once and drifts on from there.
template <class System>
void MoveObject(System& system, int32_t number, const TPoint3f& place, const MovedFrom& from) {
  system.MoveTo(number, place.x, place.y, place.z, from.row, from.slot);
  if constexpr (std::is_same_v<System, T_XObject_System>) ResetShownPose(system.Items[number - 1]);
}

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

// "Place sprite", "Move gun", ...
template <class Record>
QString CommandText(const char* verb) {
  return QString::fromLatin1(verb) + QLatin1Char(' ') + QLatin1String(KindOf<Record>::kName);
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

 protected:
  using System = decltype(KindOf<Record>::System(std::declval<Level&>()));
  System system() { return KindOf<Record>::System(document_.Content()); }
  Level& level() { return document_.Content(); }
  // Each returns the number of the object to show afterwards.
  virtual int32_t Apply() = 0;
  virtual int32_t Revert() = 0;

 private:
  void Report(int32_t number, bool fromHistory) {
    document_.Applied(KindOf<Record>::kKind, number, fromHistory);
  }
  LevelDocument& document_;
  bool firstRedo_ = true;
};

// Adds the record as the newest of its kind: placing, and the drop of a move.
template <class Record>
class AddCommand : public LevelCommand<Record> {
 public:
  AddCommand(LevelDocument& document, const Record& record, const QString& text)
      : LevelCommand<Record>(document, text), record_(record) {}

 protected:
  int32_t Apply() override {
    KindOf<Record>::Add(this->level(), record_);
    return this->system().Count;
  }
  int32_t Revert() override {
    this->system().Delete(this->system().Count);
    return this->system().Count;
  }

 private:
  Record record_;
};

// Takes object `number` out: a delete, and the pick-up of a move. The selection
// afterwards is the newest object, as after the delete button.
template <class Record>
class RemoveCommand : public LevelCommand<Record> {
 public:
  RemoveCommand(LevelDocument& document, int32_t number, const QString& text)
      : LevelCommand<Record>(document, text), number_(number) {}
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

// Commands of one kind that merge while the same control edits the same object.
constexpr int kControlEditId = 1;

// Writes a new version of object `number` over it: a property edit.
template <class Record>
class EditCommand : public LevelCommand<Record> {
 public:
  EditCommand(LevelDocument& document, int32_t number, const Record& edited, const void* control,
              const QString& text)
      : LevelCommand<Record>(document, text),
        number_(number),
        before_(this->system().Items[number - 1]),
        after_(edited),
        control_(control),
        generation_(document.MergeGeneration()) {}

  int id() const override { return kControlEditId; }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = dynamic_cast<const EditCommand*>(other);
    if (!next || control_ == nullptr || next->control_ != control_ || next->number_ != number_ ||
        next->generation_ != generation_)
      return false;
    after_ = next->after_;
    // A drag that ends where it began leaves nothing to undo.
    this->setObsolete(WithPlaceOf(after_, before_) == before_);
    return true;
  }

 protected:
  int32_t Apply() override {
    Record& item = this->system().Items[number_ - 1];
    item = WithPlaceOf(after_, item);
    return number_;
  }
  int32_t Revert() override {
    Record& item = this->system().Items[number_ - 1];
    item = WithPlaceOf(before_, item);
    return number_;
  }

 private:
  int32_t number_;
  Record before_, after_;
  const void* control_;
  int generation_;
};

// Nudges of one object by one held key merge into one command.
constexpr int kNudgeId = 2;

// Object `number` moves from where it was picked up to `to`, keeping its number;
// an undo puts it back in its old row slot. A nudge that continues a key hold
// merges into the hold's command, which then ends where the last nudge did.
template <class Record>
class MoveCommand : public LevelCommand<Record> {
 public:
  MoveCommand(LevelDocument& document, int32_t number, const MovedFrom& from, const TPoint3f& to,
              const QString& text, bool nudge = false, bool continuesHold = false)
      : LevelCommand<Record>(document, text),
        number_(number),
        from_(from),
        to_(to),
        nudge_(nudge),
        continuesHold_(continuesHold) {}

  int id() const override { return nudge_ ? kNudgeId : -1; }
  // The nudge hold of object `number` this command records, if it is one.
  const MovedFrom* NudgeHoldOf(int32_t number) const {
    return nudge_ && number == number_ ? &from_ : nullptr;
  }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = dynamic_cast<const MoveCommand*>(other);
    if (!next || !next->continuesHold_ || next->number_ != number_) return false;
    to_ = next->to_;
    this->setObsolete(SameBits(to_.x, from_.place.x) && SameBits(to_.y, from_.place.y) &&
                      SameBits(to_.z, from_.place.z));
    return true;
  }

 protected:
  int32_t Apply() override {
    MoveObject(this->system(), number_, to_, from_);
    return number_;
  }
  int32_t Revert() override {
    MoveObject(this->system(), number_, from_.place, from_);
    return number_;
  }

 private:
  int32_t number_;
  MovedFrom from_;
  TPoint3f to_;
  bool nudge_, continuesHold_;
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
