// An edit that may take long (undo, redo, delete or paste in a large level): the
// busy pointer and a status-bar note while it runs, and the clicks and keys given
// during a long one dropped afterwards, so they never act on a state the designer
// did not see when giving them.
#pragma once

#include <QObject>
#include <chrono>
#include <cstdint>

#include "level/level.h"

class QStatusBar;

// An operation that ran longer than this dropped the input given during it.
inline constexpr std::chrono::milliseconds kBusyAfter{300};
// In a level of this many objects an edit may touch enough of them to take that
// long: the pointer and the note come first, since the window cannot change them
// while the operation holds it.
inline constexpr int64_t kBusyLevelObjects = 100'000;
inline constexpr const char* kBusyNote = "Подождите: идёт правка…";

class BusyOperation {
 public:
  // levelObjects: the objects of the level the operation works on.
  BusyOperation(QStatusBar* status, int64_t levelObjects);
  BusyOperation(QStatusBar* status, const Level& level)
      : BusyOperation(status, ObjectTotal(level)) {}
  ~BusyOperation();
  BusyOperation(const BusyOperation&) = delete;
  BusyOperation& operator=(const BusyOperation&) = delete;

 private:
  std::chrono::steady_clock::time_point start_;
  QStatusBar* status_;
  bool shown_;
};

// Delivers the events already waiting and swallows the designer's input among them
// (buttons, keys, the wheel): what was given while the program did not answer.
void DropWaitingInput();
