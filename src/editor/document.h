// The level the window edits, as a document: the Level, the file it was last
// loaded from or saved to, the history of its edits (Qt's undo stack) and the
// selection of each kind (editor/object_selection.h). It opens, reloads, saves,
// empties and restores the level (document_file.cpp); the window asks the
// designer and keeps autosave and the file watch in step. Every
// change a designer makes goes through the edit functions below as one undoable
// command, and whether the level differs from its file is decided here alone.
#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor/changed_objects.h"
#include "editor/object_selection.h"
#include "level/level.h"
#include "level/object_moves.h"
#include "level/object_order.h"
#include "mapfile/map_file.h"

class LevelDocument : public QObject {
  Q_OBJECT
 public:
  explicit LevelDocument(QObject* parent = nullptr);
  ~LevelDocument() override;

  Level& Content() { return level_; }
  const Level& Content() const { return level_; }
  QUndoStack& History() { return history_; }
  const QUndoStack& History() const { return history_; }
  // The one selection of the level: current objects and the designer's choice.
  ObjectSelection& Selection() { return selection_; }
  const ObjectSelection& Selection() const { return selection_; }

  // The file the level was last loaded from or saved to; empty for a new level.
  const std::string& FileName() const { return fileName_; }
  // True when the level differs from its file: edits since the save or load that
  // are not undone.
  bool IsModified() const;
  // The level was written to path: this is the saved state.
  void MarkSaved(const std::string& path);
  // The level was just loaded from path, or emptied (path ""): no history, unchanged.
  void StartAfresh(const std::string& path);
  // The level differs from its file without an edit to undo (a restored
  // autosave): modified until the next save.
  void MarkUnsaved();

  // --- The level's file; each replaces or writes the whole level. ---
  // Reads the level at path in place of the current one; a file that cannot be
  // read or is no map changes nothing (the report says why). A damaged file is
  // read up to the damage and, like one with bytes after its map, keeps no file
  // name, so a plain Save (which would drop what was not read) asks for one.
  // After a read the last object of each kind is current and nothing is chosen.
  MapReport Open(const std::string& path);
  // Reads the level's own file again, as Open does, keeping its name.
  MapReport Reload();
  // Writes the level to path, the replaced file kept as its backup; once
  // written, path is the level's file and the level is unchanged.
  MapReport SaveTo(const std::string& path);
  // An empty level with no file: nothing current, nothing chosen.
  void New();
  // The records of a recovery entry as the level of `levelPath` ("" for none),
  // differing from that file until saved.
  void Restore(const MapContents& contents, const std::string& levelPath);

  // --- Edits: each is applied at once and recorded as one command. ---
  template <class Record>
  void Place(const Record& record);
  // Adds every record (the newest of its kind, in order) as one step named
  // "<verb> 3 sprites", or "<verb> 5 objects" when they are of several kinds.
  void Add(const MapContents& records, const char* verb);
  template <class Record>
  void Delete(int32_t number);
  // Deletes several objects as one step.
  template <class Record>
  void Delete(std::vector<int32_t> numbers);
  // Shows carried objects at the moves' `to`, recording nothing; HideMoves, given
  // what ShowMoves returned, takes them back exactly. A carry ends with
  // HideMoves, then Move when the objects land elsewhere.
  template <class Record>
  MovedRows ShowMoves(const std::vector<ObjectMove>& moves);
  template <class Record>
  void HideMoves(const std::vector<ObjectMove>& moves, const MovedRows& rowsBefore);
  // Moves objects from their `from` (where they are) to their `to` as one
  // command; moves to where an object is are left out, and none records nothing.
  template <class Record>
  void Move(std::vector<ObjectMove> moves);
  // Moves objects `numbers` by (dx, dy), each rounded once (grid_snap.h Shifted):
  // one step per key press, the repeats of a held key (repeated) folded into it
  // while it is the newest step.
  template <class Record>
  void Nudge(const std::vector<int32_t>& numbers, double dx, double dy, bool repeated);
  // Moves sprites `numbers` in the drawing order as one step; returns their
  // numbers afterwards (the same when the change moves nothing, and no step).
  std::vector<int32_t> ReorderSprites(const std::vector<int32_t>& numbers, OrderChange change);
  // Commands recorded between these are undone and redone as one (a drop that
  // also sets a gun's version).
  void BeginStep(const QString& text);
  void EndStep();
  // Writes `edited` over object `number` (its row and slot stay). An unchanged
  // object records nothing. Edits of one object from one control merge into one
  // command (a slider drag, typing in a field) until EndEditMerge.
  template <class Record>
  void Edit(int32_t number, const Record& edited, const void* control, const QString& text);
  // The same for several objects at once (the selection), as one step; objects
  // left unchanged are left out.
  template <class Record>
  void Edit(std::vector<std::pair<int32_t, Record>> edits, const void* control,
            const QString& text);
  // Object `number` leaves its place and is added again as the newest of its
  // kind, as `edited` (the gun version edit: a gun is completed as it is added).
  // Successive edits from one control merge as Edit's do.
  template <class Record>
  void Readd(int32_t number, const Record& edited, const void* control, const QString& text);
  // The next edit starts a command of its own (a slider let go, a field left).
  void EndEditMerge() { ++mergeGeneration_; }

  // Undo and redo of whole commands; edits asked for while one is being applied
  // (a control reporting the value the readouts just wrote) are ignored. The
  // choice comes back as it was in the state returned to.
  void Undo();
  void Redo();
  // The text of the command an undo would take back ("" when none).
  QString UndoText() const;

  // For the commands: the level changed, leaving `number` of `kind` as the
  // object to show; fromHistory tells an undo or redo from the first application.
  // changed: the objects left different (level_commands.h), none for any.
  void Applied(ObjectKind kind, int32_t number, bool fromHistory, bool renumbered,
               const std::optional<std::vector<int32_t>>& changed = std::nullopt);
  int MergeGeneration() const { return mergeGeneration_; }

 signals:
  // The level's objects changed (an edit, an undo, a redo, a load).
  void contentChanged();
  // Just before contentChanged, for an edit, undo or redo: which objects it
  // touched. A contentChanged without one may have changed anything.
  void objectsChanged(const ChangedObjects& change);
  // An undo or redo affected object `number` of `kind` (0: none of it is left).
  void objectAffected(ObjectKind kind, int32_t number);
  // Objects of `kind` were added or removed, so numbers may name others now.
  void renumbered(ObjectKind kind);
  // The file name or the modified state changed.
  void stateChanged();

 private:
  // The choice as it stood in each state of the history (by the stack's index),
  // taken when the state is left.
  void KeepChoiceOf(int index) { choiceAt_[index] = selection_; }
  void KeepChoiceBeforeEdit();
  // After the level was replaced: the last object of each kind current, none chosen.
  void CurrentAreTheLast();
  void ReturnToChoiceOf(int index);

  Level level_;
  QUndoStack history_;
  ObjectSelection selection_;
  std::map<int, ObjectSelection> choiceAt_;
  bool stepOpen_ = false;
  std::string fileName_;
  bool applyingHistory_ = false;
  int mergeGeneration_ = 0;
};
