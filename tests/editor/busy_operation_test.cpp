// A long edit: the busy pointer and the note in a large level, and the input
// given while it ran dropped instead of acting afterwards.
#include "editor/busy_operation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStatusBar>
#include <QWidget>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// Checks a scope object that marks a long edit as busy and discards input given while it ran. The
// widget here counts the mouse and key events that really reach it. Each test posts events while a
// BusyOperation is alive, sleeps to make it short or long, lets it go out of scope and only then
// runs the event loop, so the counts show what survived. Running the loop inside the scope would
// deliver the events too early.
class PressCounter : public QWidget {
 public:
  int presses = 0, releases = 0, keyPresses = 0, keyReleases = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
  void keyPressEvent(QKeyEvent*) override { ++keyPresses; }
  void keyReleaseEvent(QKeyEvent*) override { ++keyReleases; }
};

struct BusyCase {
  const char* name;
  int64_t levelObjects;
  // Zero stands for a quick operation and 400 ms for a long one; this alone decides whether input
  // is dropped.
  std::chrono::milliseconds runs;  // how long the operation holds the window
  // Depends on the number of objects alone, not on the time taken, so the four cases combine both
  // sizes with both durations.
  bool busyShown;
  bool inputDropped;
};

class BusyOperationTest : public testing::TestWithParam<BusyCase> {};

TEST_P(BusyOperationTest, ShowsItselfInLargeLevelsAndDropsInputGivenDuringALongOne) {
  const BusyCase& c = GetParam();
  PressCounter target;
  QStatusBar status;
  {
    const BusyOperation busy(&status, c.levelObjects);
    // Checked before any time has passed: the constructor must already have set the pointer. Qt
    // returns null when no override cursor is set.
    EXPECT_EQ(QApplication::overrideCursor() != nullptr, c.busyShown);
    if (c.busyShown) {
      EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
      EXPECT_EQ(status.currentMessage(), QString::fromUtf8(kBusyNote));
    }
    // A click the designer gives while the operation holds the window.
    QCoreApplication::postEvent(
        &target, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                                 Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    // Blocks the thread as a real edit would, so the posted click stays queued.
    std::this_thread::sleep_for(c.runs);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(target.presses, c.inputDropped ? 0 : 1);
  // The end of the scope must undo both the pointer and the note, whatever the case.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(status.currentMessage().isEmpty());
}

using std::chrono::milliseconds;
// LargeLevelQuick uses exactly kBusyLevelObjects, which pins the limit as inclusive: a level of
// that size already shows the pointer.
INSTANTIATE_TEST_SUITE_P(
    Operations, BusyOperationTest,
    testing::Values(BusyCase{"SmallLevelQuick", 10, milliseconds(0), false, false},
                    BusyCase{"SmallLevelLong", 10, milliseconds(400), false, true},
                    BusyCase{"LargeLevelQuick", kBusyLevelObjects, milliseconds(0), true, false},
                    BusyCase{"LargeLevelLong", 2 * kBusyLevelObjects, milliseconds(400), true,
                             true}),
    [](const auto& info) { return std::string(info.param.name); });

// A release given during a long operation ends a press given before it (a drag,
// a held pan key): it reaches its receiver, while a click or a key typed wholly
// during the operation is dropped.
TEST(BusyOperationReleases, EndWhatAPressBeforeTheOperationBegan) {
  // The repeated kinds are the release and press pairs Qt sends while a key is held down, flagged
  // as auto-repeat.
  enum class Given { Press, Release, KeyPress, KeyRelease, RepeatedPress, RepeatedRelease };
  struct Case {
    const char* name;
    std::vector<Given> during;
    int presses, releases, keyPresses, keyReleases;  // delivered
  };
  // A release is delivered only if no press of its own came during the operation. In "let go, then
  // a click" the first release passes, while the press and the release after it are dropped: 0
  // presses, 1 release. Of the held key's five events only the last, the real release, arrives.
  const Case cases[] = {
      {"a button pressed before, let go", {Given::Release}, 0, 1, 0, 0},
      {"a click", {Given::Press, Given::Release}, 0, 0, 0, 0},
      {"let go, then a click", {Given::Release, Given::Press, Given::Release}, 0, 1, 0, 0},
      {"a key held from before, let go", {Given::KeyRelease}, 0, 0, 0, 1},
      {"a key typed", {Given::KeyPress, Given::KeyRelease}, 0, 0, 0, 0},
      {"a key held from before repeats, then is let go",
       {Given::RepeatedRelease, Given::RepeatedPress, Given::RepeatedRelease, Given::RepeatedPress,
        Given::KeyRelease},
       0,
       0,
       0,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PressCounter target;
    {
      // Neither a status bar nor a large level is needed: dropping input depends on the duration.
      const BusyOperation busy(nullptr, 0);
      for (const Given given : c.during) {
        // The event is allocated with new because postEvent takes ownership. A release reports no
        // button as held, since Qt gives the state after the event.
        const auto mouse = [&](QEvent::Type type) {
          QCoreApplication::postEvent(
              &target,
              new QMouseEvent(type, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier));
        };
        const auto key = [&](QEvent::Type type, bool repeated) {
          QCoreApplication::postEvent(&target, new QKeyEvent(type, Qt::Key_Space, Qt::NoModifier,
                                                             QStringLiteral(" "), repeated));
        };
        switch (given) {
          case Given::Press:
            mouse(QEvent::MouseButtonPress);
            break;
          case Given::Release:
            mouse(QEvent::MouseButtonRelease);
            break;
          case Given::KeyPress:
            key(QEvent::KeyPress, false);
            break;
          case Given::KeyRelease:
            key(QEvent::KeyRelease, false);
            break;
          case Given::RepeatedPress:
            key(QEvent::KeyPress, true);
            break;
          case Given::RepeatedRelease:
            key(QEvent::KeyRelease, true);
            break;
        }
      }
      // Stays 100 ms past the limit, so the operation counts as long; below it the click would
      // arrive whole.
      std::this_thread::sleep_for(kBusyAfter + std::chrono::milliseconds(100));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(target.presses, c.presses);
    EXPECT_EQ(target.releases, c.releases);
    EXPECT_EQ(target.keyPresses, c.keyPresses);
    EXPECT_EQ(target.keyReleases, c.keyReleases);
  }
}

}  // namespace
