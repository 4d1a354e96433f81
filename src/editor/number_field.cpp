/*
 * Reads a whole number out of a line edit and records the verdict on the widget itself. Each read
 * parses the text, checks it against the limits and hands the reason, empty for a good number, to
 * one helper that sets the tooltip, the frame and two dynamic properties. The two queries at the
 * end look only at those properties, so they tell of the last read, not of text typed since.
 */
#include "editor/number_field.h"

#include <QLineEdit>
#include <limits>

#include "platform/int_conversion.h"

namespace {

constexpr const char* kMarkedProperty = "numberInvalid";
constexpr const char* kProblemProperty = "numberProblem";
constexpr const char* kMarkedStyle = "QLineEdit { border: 1px solid red; }";
constexpr const char* kEmptyReason = "поле пустое: введите целое число.";
constexpr const char* kNotWholeReason =
    "«%1» — не целое число (или вне допустимых пределов): введите целое число без пробелов "
    "и дробной части.";
constexpr const char* kBelowLeastReason = "«%1» меньше %2: введите число от %2.";
constexpr const char* kAboveMostReason = "«%1» больше %2: введите число до %2.";
constexpr const char* kNoneToChoose = "объектов этого вида нет.";
constexpr const char* kNotApplied = " Значение не применено.";

void Mark(QLineEdit* edit, const QString& problem) {
  const bool marked = !problem.isEmpty();
  edit->setProperty(kProblemProperty, problem);
  if (!marked) edit->setToolTip(QString());
  if (marked) {
    QString tip = problem;
    tip[0] = tip[0].toUpper();
    edit->setToolTip(tip + QString::fromUtf8(kNotApplied));
  }
  // Setting a style sheet makes Qt restyle the widget, so that happens only when the mark goes on
  // or off; the reason and the tooltip are already up to date here.
  if (edit->property(kMarkedProperty).toBool() == marked) return;
  edit->setProperty(kMarkedProperty, marked);
  edit->setStyleSheet(marked ? QString::fromLatin1(kMarkedStyle) : QString());
}

}  // namespace

std::optional<int32_t> ReadNumberField(QLineEdit* edit, int32_t least) {
  return ReadNumberField(edit, least, std::numeric_limits<int32_t>::max());
}

std::optional<int32_t> ReadNumberField(QLineEdit* edit, int32_t least, int32_t most) {
  const QString text = edit->text();
  std::optional<int32_t> value = TryStrToInt(text.toStdString());
  QString problem;
  if (!value) {
    problem = text.isEmpty() ? QString::fromUtf8(kEmptyReason)
                             : QString::fromUtf8(kNotWholeReason).arg(text);
  } else if (most < least) {
    // An empty range, such as least 1 and most 0, is caught before the limits are compared;
    // otherwise a typed 1 would be reported as greater than 0.
    problem = QString::fromUtf8(kNoneToChoose);
    value.reset();
  } else if (*value < least) {
    problem = QString::fromUtf8(kBelowLeastReason).arg(text).arg(least);
    value.reset();
  } else if (*value > most) {
    problem = QString::fromUtf8(kAboveMostReason).arg(text).arg(most);
    value.reset();
  }
  Mark(edit, problem);
  return value;
}

// A box that was not read yet has no such property, which counts as false.
bool NumberFieldMarked(const QLineEdit* edit) { return edit->property(kMarkedProperty).toBool(); }

QString NumberFieldProblem(const QLineEdit* edit) {
  return edit->property(kProblemProperty).toString();
}
