// A long edit: the busy pointer and the note in a large level, and the input
// given while it ran dropped instead of acting afterwards.
#include "editor/busy_operation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QStatusBar>
#include <QWidget>
#include <chrono>
#include <thread>

namespace {

class PressCounter : public QWidget {
 public:
  int presses = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

struct BusyCase {
  const char* name;
  int64_t levelObjects;
  std::chrono::milliseconds runs;  // how long the operation holds the window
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
    EXPECT_EQ(QApplication::overrideCursor() != nullptr, c.busyShown);
    if (c.busyShown) {
      EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
      EXPECT_EQ(status.currentMessage(), QString::fromUtf8(kBusyNote));
    }
    // A click the designer gives while the operation holds the window.
    QCoreApplication::postEvent(
        &target, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                                 Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    std::this_thread::sleep_for(c.runs);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(target.presses, c.inputDropped ? 0 : 1);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(status.currentMessage().isEmpty());
}

using std::chrono::milliseconds;
INSTANTIATE_TEST_SUITE_P(
    Operations, BusyOperationTest,
    testing::Values(BusyCase{"SmallLevelQuick", 10, milliseconds(0), false, false},
                    BusyCase{"SmallLevelLong", 10, milliseconds(400), false, true},
                    BusyCase{"LargeLevelQuick", kBusyLevelObjects, milliseconds(0), true, false},
                    BusyCase{"LargeLevelLong", 2 * kBusyLevelObjects, milliseconds(400), true,
                             true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
