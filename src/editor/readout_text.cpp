/*
 * Formats numbers for the window and ties a combo box's entries to stored numbers. ShowChosenValue
 * may append one marked entry that carries its number as item data, and ChosenValue prefers that
 * data to the position, so an unlisted number survives.
 */
#include "editor/readout_text.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>

#include "platform/number_text.h"

namespace {

char SystemDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  // FormatReadout gets a single char, so a longer or non-ASCII separator falls back to a point.
  return point.size() == 1 && point.at(0).unicode() < 0x80 ? char(point.at(0).unicode()) : '.';
}

// Marks an entry a combo box shows for a stored number outside its list.
constexpr int kUnknownEntryRole = Qt::UserRole + 1;

}  // namespace

QString IntText(int64_t value) { return QString::fromStdString(FormatInt(value)); }

QString SingleText(float value) {
  return QString::fromStdString(FormatReadout(value, SystemDecimalSeparator()));
}

void SetReadout(QLabel* label, const QString& text) {
  label->setText(text);
  const int fitted = label->sizeHint().width();
  // Only ever widens; a shorter text leaves the width alone.
  if (fitted > label->width()) label->resize(fitted, label->height());
}

int32_t ChosenValue(const QComboBox* box) {
  if (box->currentIndex() < 0) return -1;
  const QVariant stored = box->currentData();
  return stored.isValid() ? stored.toInt() : box->currentIndex();
}

void ShowChosenValue(QComboBox* box, int32_t value, const QString& unknownText) {
  const int last = box->count() - 1;
  // Must precede the range test: a leftover extra entry would count as a listed one.
  if (last >= 0 && box->itemData(last, kUnknownEntryRole).toBool()) box->removeItem(last);
  if (value >= -1 && value < box->count()) {
    box->setCurrentIndex(value);
    return;
  }
  // With three entries, 7 is added at position 3 but reads back as 7.
  box->addItem(unknownText, value);
  box->setItemData(box->count() - 1, true, kUnknownEntryRole);
  box->setCurrentIndex(box->count() - 1);
}
