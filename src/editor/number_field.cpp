#include "editor/number_field.h"

#include <QLineEdit>

#include "platform/int_conversion.h"

namespace {

constexpr const char* kMarkedProperty = "numberInvalid";
constexpr const char* kMarkedStyle = "QLineEdit { border: 1px solid red; }";
constexpr const char* kEmptyReason = "Поле пустое: введите целое число. Значение не применено.";
constexpr const char* kNotWholeReason =
    "«%1» — не целое число (или вне допустимых пределов): введите целое число без пробелов "
    "и дробной части. Значение не применено.";

void Mark(QLineEdit* edit, bool marked) {
  if (edit->property(kMarkedProperty).toBool() == marked) return;
  edit->setProperty(kMarkedProperty, marked);
  edit->setStyleSheet(marked ? QString::fromLatin1(kMarkedStyle) : QString());
  if (!marked) edit->setToolTip(QString());
}

}  // namespace

std::optional<int32_t> ReadNumberField(QLineEdit* edit) {
  const QString text = edit->text();
  const std::optional<int32_t> value = TryStrToInt(text.toStdString());
  Mark(edit, !value);
  if (!value) {
    edit->setToolTip(text.isEmpty() ? QString::fromUtf8(kEmptyReason)
                                    : QString::fromUtf8(kNotWholeReason).arg(text));
  }
  return value;
}

bool NumberFieldMarked(const QLineEdit* edit) { return edit->property(kMarkedProperty).toBool(); }
