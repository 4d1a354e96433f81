// Autosave: while the level has unsaved changes, a copy of it goes to this
// editor's recovery entry (editor/recovery_store.h) kAutosaveDelay after the last
// edit, so a crash after a short pause loses nothing; while edits keep coming,
// at least every kAutosaveLongestWait and at most once every kAutosaveLeastGap.
// Nothing is written while the level matches its file.
//
// The copy is taken on the GUI thread in slices of a few milliseconds, one per
// event loop turn, so the frame loop runs on between them; an edit in between
// starts the copy over. A worker thread writes the copy, one write at a time.
// A write that fails is tried again at kAutosaveRetryWait while the level has
// changes: one message when the writes start failing, a lasting note while they
// fail (failing()), and the first write that works again ends it.
//
// Two hooks tell it about the level, so an undo stack can drive them as well as
// the window's handlers: LevelEdited on every edit (QUndoStack::indexChanged),
// LevelClean when the level matches its file again (saved, loaded, discarded on
// purpose, or QUndoStack::cleanChanged(true)).
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "level/record_kinds.h"
#include "mapfile/map_encode.h"
#include "mapfile/map_file.h"

class RecoveryStore;

constexpr std::chrono::milliseconds kAutosaveDelay{2000};
constexpr std::chrono::milliseconds kAutosaveLongestWait{30000};
constexpr std::chrono::milliseconds kAutosaveLeastGap{1000};
// After a failed write, the next try comes no sooner than this (edits or not):
// a full disk is not hammered with copies of a large level.
constexpr std::chrono::milliseconds kAutosaveRetryWait{10000};
// GUI thread time one slice of the copy may take.
constexpr std::chrono::microseconds kAutosaveSliceBudget{2000};

// "Автосохранение не удалось: …" naming the recovery folder, then the reason.
std::string AutosaveFailedMessage(const std::string& folder, const std::string& reason);
// The status bar's lasting note while the writes fail, naming the folder.
std::string AutosaveFailingNote(const std::string& folder);

class Autosave : public QObject {
  Q_OBJECT
 public:
  // The level's live records, read on the GUI thread only.
  using RecordsSource = std::function<MapRecords()>;
  // The level's own file, "" for a level never saved.
  using PathSource = std::function<std::string()>;
  // Adds to a finished copy what the live records lack: an object the designer
  // has picked up and not yet dropped, so a crash mid-move loses nothing.
  using CopyCompletion = std::function<void(MapContents&)>;

  Autosave(RecoveryStore& store, RecordsSource records, PathSource levelPath,
           QObject* parent = nullptr);
  ~Autosave() override;  // waits for a write in flight

  // The quiet time after an edit before a copy (tests and benchmarks shorten it;
  // the gap between copies is never longer than it).
  void SetDelay(std::chrono::milliseconds delay) { delay_ = delay; }
  void SetLongestWait(std::chrono::milliseconds wait) { longestWait_ = wait; }
  void SetSliceBudget(std::chrono::microseconds budget) { sliceBudget_ = budget; }
  void SetRetryWait(std::chrono::milliseconds wait) { retryWait_ = wait; }
  void SetCopyCompletion(CopyCompletion completion) { completion_ = std::move(completion); }

  bool enabled() const { return enabled_; }
  // The last write failed and none has worked since.
  bool failing() const { return failing_; }
  // A copy is being taken or written.
  bool busy() const { return copying_ || writing_; }
  bool writing() const { return writing_; }
  // The longest GUI thread slice of the copies so far.
  std::chrono::microseconds longestSlice() const { return longestSlice_; }

 public slots:
  void LevelEdited();
  void LevelClean();
  // A clean close: waits for a write in flight, then the entry goes.
  void Finish();

 signals:
  void copyStarted();
  // After each completed write of the recovery entry.
  void written();
  // When writes start failing (not again for each retry); the text is
  // AutosaveFailedMessage.
  void failed(const QString& message);
  // The first write that works after failed ones.
  void recovered();

 private:
  void StartCopy();
  void CopySlice();
  void StartWrite();
  void WriteDone(const MapReport& report);
  // Schedules the next copy: the delay after the last edit, or the longest wait
  // after the oldest edit not yet copied, whichever comes first, and not within
  // the least gap after the last copy began (the retry wait after a failed one).
  void Schedule();
  void JoinWorker();

  RecoveryStore& store_;
  RecordsSource records_;
  PathSource levelPath_;
  CopyCompletion completion_;
  std::chrono::milliseconds delay_ = kAutosaveDelay;
  std::chrono::milliseconds longestWait_ = kAutosaveLongestWait;
  std::chrono::microseconds sliceBudget_ = kAutosaveSliceBudget;
  std::chrono::milliseconds retryWait_ = kAutosaveRetryWait;

  bool enabled_ = true;
  bool failing_ = false;
  bool dirty_ = false;  // the level differs from its file
  QElapsedTimer clock_;
  int64_t oldestUncopiedEditMs_ = -1;  // on clock_; -1: every edit is in a copy
  int64_t lastEditMs_ = 0;             // on clock_
  int64_t lastCopyStartMs_ = -1;       // on clock_; -1: none yet

  QTimer delayTimer_;
  QTimer sliceTimer_;
  bool copying_ = false;
  MapContents copy_;
  std::array<size_t, kRecordKindCount> copied_{};  // of each kind's records, in the kinds' order
  std::chrono::microseconds longestSlice_{0};

  bool writing_ = false;
  std::thread worker_;
};
