/*
 * Styles a push button and reports presses and releases of every mouse button through its own
 * signals. Both handlers emit first, then give only left-button events to QPushButton, so the
 * pressed look and clicked() remain left-button behaviour.
 */
#include "editor/xi_button.h"

#include <QMouseEvent>

namespace {

// Sand-coloured vertical gradient; lighter under the mouse, inverted while pressed.
constexpr const char* kButtonStyle = R"(
QPushButton {
  color: black;
  border: 1px solid #8c6d3f;
  border-radius: 2px;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbeccb, stop:1 #d6b173);
}
QPushButton:hover {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff7e4, stop:1 #e6c68c);
}
QPushButton:pressed {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #d6b173, stop:1 #fbeccb);
}
)";

}  // namespace

TXiButton::TXiButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setStyleSheet(QString::fromLatin1(kButtonStyle));
  // Clicking the button leaves keyboard focus with the widget that had it.
  setFocusPolicy(Qt::NoFocus);
}

void TXiButton::mousePressEvent(QMouseEvent* event) {
  emit mouseDown();
  if (event->button() == Qt::LeftButton) {
    QPushButton::mousePressEvent(event);
  } else {
    // Accepted so that the matching release comes back to this button.
    event->accept();
  }
}

void TXiButton::mouseReleaseEvent(QMouseEvent* event) {
  emit mouseUp();
  if (event->button() == Qt::LeftButton) {
    QPushButton::mouseReleaseEvent(event);
  } else {
    // Accepting the event keeps it from travelling on to the parent widget.
    event->accept();
  }
}
