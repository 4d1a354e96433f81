/*
 * Makes labels, edits, buttons and tab pages from UTF-8 captions. A control with a rectangle gets
 * fixed geometry inside its parent, so no layout moves it later.
 */
#include "editor/panels/control_factory.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "editor/window_layout.h"
#include "editor/xi_button.h"

namespace {

constexpr const char* kLabelStyle = "QLabel { background-color: lime; }";

}  // namespace

QLabel* MakeLabel(QWidget* parent, const char* text, const QRect& place) {
  auto* label = Place(new QLabel(QString::fromUtf8(text), parent), place);
  label->setStyleSheet(QString::fromLatin1(kLabelStyle));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// Starts with no text and without the lime style, unlike MakeLabel's readouts.
QLabel* MakeTargetLabel(QWidget* tab) {
  auto* label = Place(new QLabel(tab), window_layout::TargetLabel);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

TXiButton* MakeButton(QWidget* parent, const char* caption, const QRect& place) {
  return Place(new TXiButton(QString::fromUtf8(caption), parent), place);
}

QLineEdit* MakeEdit(QWidget* parent, const char* text, const QRect& place) {
  return Place(new QLineEdit(QString::fromUtf8(text), parent), place);
}

QWidget* MakeTab(QTabWidget* pages, const char* caption) {
  // Created without a parent: addTab takes the page into the tab widget, which owns it from then
  // on.
  auto* page = new QWidget;
  pages->addTab(page, QString::fromUtf8(caption));
  return page;
}
