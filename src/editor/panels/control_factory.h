// The window's controls as they are made: at their places (editor/window_layout.h),
// with their captions and their object names, so the window and its tabs build
// them alike.
#pragma once

#include <QRect>

class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;
class TXiButton;

template <class W>
W* Place(W* widget, const QRect& place) {
  widget->setGeometry(place);
  return widget;
}

// A readout or caption on the lime background the window's labels have.
QLabel* MakeLabel(QWidget* parent, const char* text, const QRect& place);
// Which object a tab's controls change, beside its position readouts.
QLabel* MakeTargetLabel(QWidget* tab);
TXiButton* MakeButton(QWidget* parent, const char* caption, const QRect& place);
QLineEdit* MakeEdit(QWidget* parent, const char* text, const QRect& place);
QWidget* MakeTab(QTabWidget* pages, const char* caption);
