/*
 * Turns numbers into readout text and widens, never narrows, the label showing it.
 */
#include "editor/readout_text.h"

#include <QLabel>
#include <QLocale>

#include "platform/number_text.h"

namespace {

char SystemDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  // A separator of several characters or outside ASCII, such as U+066B, becomes a point, since one
  // char carries it.
  return point.size() == 1 && point.at(0).unicode() < 0x80 ? char(point.at(0).unicode()) : '.';
}

}  // namespace

QString IntText(int64_t value) { return QString::fromStdString(FormatInt(value)); }

QString SingleText(float value) {
  return QString::fromStdString(FormatReadout(value, SystemDecimalSeparator()));
}

void SetReadout(QLabel* label, const QString& text) {
  label->setText(text);
  const int fitted = label->sizeHint().width();
  if (fitted > label->width()) label->resize(fitted, label->height());
}
