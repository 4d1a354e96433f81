#include "editor/busy_operation.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QStatusBar>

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

BusyOperation::BusyOperation(QStatusBar* status, int64_t levelObjects)
    : start_(std::chrono::steady_clock::now()),
      status_(status),
      shown_(levelObjects >= kBusyLevelObjects) {
  if (!shown_) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (status_ != nullptr) {
    status_->showMessage(QString::fromUtf8(kBusyNote));
    status_->repaint();  // now: no event is handled until the operation ends
  }
}

BusyOperation::~BusyOperation() {
  const bool tookLong = std::chrono::steady_clock::now() - start_ > kBusyAfter;
  if (tookLong) DropWaitingInput();
  if (!shown_) return;
  if (status_ != nullptr && status_->currentMessage() == QString::fromUtf8(kBusyNote))
    status_->clearMessage();
  QApplication::restoreOverrideCursor();
}
