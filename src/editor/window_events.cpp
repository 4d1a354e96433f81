// The window's place on the screen and its size, its state changes, its
// closing, and the keys it takes from its line edits.
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QWindowStateChangeEvent>

#include "editor/editor_settings.h"
#include "editor/error_report.h"
#include "editor/main_window.h"
#include "editor/overview_strip.h"
#include "editor/window_layout.h"
#include "editor/xi_button.h"

void TForm1::PlaceGrowingControls() {
  const window_layout::GrowingPlaces places = window_layout::PlacesFor(centralWidget()->size());
  Panel3->setGeometry(places.Panel3);
  XiButton1->setGeometry(places.XiButton1);
  XiButton3->setGeometry(places.XiButton3);
  Panel1->setGeometry(places.Panel1);
  PageControl1->setGeometry(places.PageControl1);
  Overview->setGeometry(places.Overview);
}

void TForm1::RestoreWindowPlace() {
  QList<QRect> screenAreas;
  for (const QScreen* screen : QGuiApplication::screens())
    screenAreas.append(screen->availableGeometry());
  const std::optional<WindowPlace> place = StoredWindowPlace(screenAreas);
  if (!place) {
    resize(minimumSizeHint());
    return;
  }
  setGeometry(place->geometry);
  if (place->maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void TForm1::StoreWindowPlace() {
  ::StoreWindowPlace({normalGeometry(), isMaximized()});
  StoreTab(PageControl1->currentIndex());
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Frames keep running while the question is open and a held Escape asks to
  // close again; Qt delivers no second close event while one is being handled.
  bool mayClose = false;
  Guarded([&] {
    CancelAction();
    mayClose = ConfirmDiscardOrSave();
  });
  if (!mayClose) {
    event->ignore();
    return;
  }
  event->accept();
  Guarded([this] {
    StoreWindowPlace();
    EndLevelSafety();
  });
  if (!destroyingSent_) {
    destroyingSent_ = true;
    emit formDestroying();
  }
}

void TForm1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    emit formActivated();
  } else if (event->type() == QEvent::WindowStateChange) {
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if (windowState() & Qt::WindowMinimized) {
      emit formMinimized();
    } else if (change->oldState() & Qt::WindowMinimized) {
      emit formRestored();
    }
  }
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  emit formResized();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == centralWidget() && event->type() == QEvent::Resize) PlaceGrowingControls();
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* edit = qobject_cast<QLineEdit*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Nothing of its own to undo or redo: the keys reach the level's Edit menu.
    if (edit && ((key->matches(QKeySequence::Undo) && !edit->isUndoAvailable()) ||
                 (key->matches(QKeySequence::Redo) && !edit->isRedoAvailable()))) {
      event->ignore();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}
