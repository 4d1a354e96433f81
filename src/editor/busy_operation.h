// An operation that may take long (an edit, undo or redo in a large level, a load): the
// busy pointer and a status-bar note while it runs, and the clicks and keys given
// during a long one dropped afterwards, so they never act on a state the designer
// did not see when giving them.
#pragma once

#include <QObject>
#include <chrono>
#include <cstdint>
#include <string>

#include "level/level.h"

class QStatusBar;

// An operation that ran longer than this dropped the input given during it.
inline constexpr std::chrono::milliseconds kBusyAfter{300};
// In a level of this many objects an edit may touch enough of them to take that
// long: the pointer and the note come first, since the window cannot change them
// while the operation holds it.
inline constexpr int64_t kBusyLevelObjects = 100'000;
inline constexpr const char* kBusyNote = "Подождите: идёт правка…";
inline constexpr const char* kBusyLoadNote = "Подождите: идёт загрузка…";

inline int64_t ObjectsOf(const Level& level) { return ObjectTotal(level); }

class BusyOperation {
 public:
  // levelObjects: the objects the operation works on (of the level, or of a file).
  BusyOperation(QStatusBar* status, int64_t levelObjects, const char* note = kBusyNote);
  BusyOperation(QStatusBar* status, const Level& level) : BusyOperation(status, ObjectsOf(level)) {}
  ~BusyOperation();
  BusyOperation(const BusyOperation&) = delete;
  BusyOperation& operator=(const BusyOperation&) = delete;

 private:
  std::chrono::steady_clock::time_point start_;
  QStatusBar* status_;
  const char* note_;
  bool shown_;
};

// The most objects a map file of this size can hold (its size over the smallest
// record's), 0 when it cannot be read: what a load of it may work on.
int64_t MostObjectsInFile(const std::string& path);

// Delivers the events already waiting and swallows the designer's input among them
// (buttons, keys, the wheel): what was given while the program did not answer. The
// release of a button or key pressed before still comes through.
void DropWaitingInput();
