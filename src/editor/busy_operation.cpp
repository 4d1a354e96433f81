#include "editor/busy_operation.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStatusBar>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <system_error>

#include "level/record_kinds.h"
#include "mapfile/map_records.h"

namespace {
// Drops what the designer gave while the program did not answer, but lets
// through the release of a button or key pressed before: it ends a drag, a
// handle's drag or a held pan key begun on a state the designer saw, which would
// otherwise go on with nothing held.
class InputSwallower : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        droppedButtons_ |= static_cast<QMouseEvent*>(event)->button();
        return true;
      case QEvent::MouseButtonRelease: {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (!(droppedButtons_ & button)) return QObject::eventFilter(watched, event);
        droppedButtons_ &= ~Qt::MouseButtons(button);
        return true;
      }
      case QEvent::KeyPress: {
        // A repeat comes of a key held from before: its release still ends the hold.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat()) droppedKeys_.insert(key->key());
        return true;
      }
      case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat() || droppedKeys_.erase(key->key()) != 0) return true;
        return QObject::eventFilter(watched, event);
      }
      case QEvent::MouseButtonDblClick:
      case QEvent::ShortcutOverride:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
        return true;
      default:
        return QObject::eventFilter(watched, event);
    }
  }

 private:
  Qt::MouseButtons droppedButtons_;  // pressed while not answering: their releases go too
  std::set<int> droppedKeys_;
};
}  // namespace

void DropWaitingInput() {
  InputSwallower swallower;
  qApp->installEventFilter(&swallower);
  // Twice: the first pass also turns what the display sent meanwhile into events.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  qApp->removeEventFilter(&swallower);
}

BusyOperation::BusyOperation(QStatusBar* status, int64_t levelObjects, const char* note)
    : start_(std::chrono::steady_clock::now()),
      status_(status),
      note_(note),
      shown_(levelObjects >= kBusyLevelObjects) {
  if (!shown_) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (status_ != nullptr) {
    status_->showMessage(QString::fromUtf8(note_));
    status_->repaint();  // now: no event is handled until the operation ends
  }
}

BusyOperation::~BusyOperation() {
  const bool tookLong = std::chrono::steady_clock::now() - start_ > kBusyAfter;
  if (tookLong) DropWaitingInput();
  if (!shown_) return;
  if (status_ != nullptr && status_->currentMessage() == QString::fromUtf8(note_))
    status_->clearMessage();
  QApplication::restoreOverrideCursor();
}

int64_t MostObjectsInFile(const std::string& path) {
  std::error_code error;
  const auto bytes = std::filesystem::file_size(path, error);
  if (error) return 0;
  size_t smallest = SIZE_MAX;
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    smallest = std::min(smallest, FixedRecordBytes<Record>());
  });
  return int64_t(bytes / smallest);
}
