#include "editor/busy_operation.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QStatusBar>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "mapfile/map_records.h"

namespace {
class InputSwallower : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
        return true;
      default:
        return QObject::eventFilter(watched, event);
    }
  }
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
  const size_t smallest = std::min(
      {FixedRecordBytes<TXObject>(), FixedRecordBytes<TGenerator>(), FixedRecordBytes<TGun>()});
  return int64_t(bytes / smallest);
}
