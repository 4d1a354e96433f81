/*
 * Finds the property rows of a kind or control and uses them to convert between a record's fields
 * and the panel's text. The lookups hand out pointers into the kinds' own tables, not copies.
 * FieldText goes from record to text and ReadFieldText from typed text to a number, both choosing
 * their way by the row's `value`. A refused text comes back as a filled `problem`; no record is
 * changed here, since writing is left to the row's `write`.
 */
#include "editor/property_table.h"

#include <cmath>
#include <cstring>

#include "editor/kinds/kinds.h"
#include "editor/object_names.h"
#include "editor/readout_text.h"
#include "platform/int_conversion.h"
#include "platform/number_text.h"

namespace {

QString ListProblem(const PropertyRow& row, const QString& text, const QStringList& captions) {
  return QString::fromUtf8(
             "«%1»: нет в списке «%2» (%3): выберите из списка или введите номер "
             "от 1 до %4.")
      .arg(text, QString::fromUtf8(row.panelColumn), captions.join(QStringLiteral(", ")))
      .arg(captions.size());
}

// Captions are tried before places, so a caption that is itself a number wins over the place of
// that number. With three captions, typing the second one in any case gives 1, "3" gives 2, and
// "4" is refused.
FieldInput ReadListEntry(const PropertyRow& row, const QString& text, const QStringList& captions) {
  const QString typed = text.trimmed();
  for (qsizetype i = 0; i < captions.size(); ++i)
    if (captions[i].compare(typed, Qt::CaseInsensitive) == 0) return {double(i), {}};
  // Counted from 1, as the lists and the view's labels count.
  if (const std::optional<int32_t> place = TryStrToInt(typed.toStdString()))
    if (*place >= 1 && *place <= captions.size()) return {double(*place - 1), {}};
  return {0, ListProblem(row, text, captions)};
}

FieldInput ReadFlag(const QString& text) {
  const QString typed = text.trimmed();
  for (const char* yes : {"да", "1", "+"})
    if (typed.compare(QString::fromUtf8(yes), Qt::CaseInsensitive) == 0) return {1, {}};
  for (const char* no : {"нет", "0", "-"})
    if (typed.compare(QString::fromUtf8(no), Qt::CaseInsensitive) == 0) return {0, {}};
  return {0, QString::fromUtf8("«%1»: введите «да» или «нет».").arg(text)};
}

// Only the lower bound comes from the row; `maximum` is not consulted, as a typed number's row
// leaves it 0.
FieldInput ReadWhole(const PropertyRow& row, const QString& text) {
  const std::optional<int32_t> value = TryStrToInt(text.trimmed().toStdString());
  if (!value)
    return {0, QString::fromUtf8("«%1» — не целое число: введите целое число без дробной части.")
                   .arg(text)};
  if (*value < row.minimum)
    return {0,
            QString::fromUtf8("«%1» меньше %2: введите число от %2.").arg(text).arg(row.minimum)};
  return {double(*value), {}};
}

// A bar moves in whole positions between its ends: a value between positions
// or beyond an end is no value the bar can take.
FieldInput ReadBar(const PropertyRow& row, const QString& text) {
  const std::optional<double> typed = ReadDecimal(text.toStdString());
  // Built before any check because both refusals below end with it. Positions 10 to 200 at scale
  // 100 read as 0.1 to 2 in steps of 0.01.
  const QString range =
      QString::fromUtf8("введите число от %1 до %2 с шагом %3.")
          .arg(SingleText(float(row.minimum) / row.scale),
               SingleText(float(row.maximum) / row.scale), SingleText(1.0f / row.scale));
  if (!typed) return {0, QString::fromUtf8("«%1» — не число: ").arg(text) + range};
  // At scale 100, 0.57 lands within rounding error of position 57 and is taken; 0.575 lands about
  // half a position from any whole one and is refused.
  const double position = *typed * double(row.scale);
  const double whole = std::round(position);
  // Typed decimals are not exact in binary: 0.29 x 100 is 28.999999999999996.
  constexpr double kSlack = 1e-6;
  // Written as a negated range test so that a NaN, which fails every comparison, is refused too.
  if (!(whole >= row.minimum && whole <= row.maximum) || std::abs(position - whole) > kSlack)
    return {0, QString::fromUtf8("«%1» вне шкалы: ").arg(text) + range};
  // Divides in float, as the size bar's handler does, so a typed value and a dragged one store the
  // same bits.
  return {double(float(whole) / row.scale), {}};
}

}  // namespace

// Turns the run-time kind into a record type; type_identity carries the type without a record
// having to be built.
std::span<const PropertyRow> PropertiesOf(ObjectKind kind) {
  return ForRecordKind(
      kind, []<class Record>(std::type_identity<Record>) { return KindOf<Record>::Properties(); });
}

namespace {
// These rows stay apart from Properties(), so PropertyOfControl never finds them.
std::span<const PropertyRow> ShownOnlyOf(ObjectKind kind) {
  return ForRecordKind(kind, []<class Record>(std::type_identity<Record>) {
    return KindOf<Record>::ShownProperties();
  });
}
}  // namespace

// The first match in kind order wins. Names are compared with strcmp, so neither `objectName` nor
// a row's `control` may be null.
const PropertyRow* PropertyOfControl(const char* objectName) {
  const PropertyRow* found = nullptr;
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    for (const PropertyRow& row : KindOf<Record>::Properties())
      if (found == nullptr && std::strcmp(row.control, objectName) == 0) found = &row;
  });
  return found;
}

const PropertyRow* NameRowOf(ObjectKind kind) {
  for (const PropertyRow& row : PropertiesOf(kind))
    if (row.namesObject) return &row;
  return nullptr;
}

// A kind without a name row gives an empty string, not a null pointer.
const char* NameColumnOf(ObjectKind kind) {
  const PropertyRow* row = NameRowOf(kind);
  return row != nullptr ? row->panelColumn : "";
}

namespace {
// A row shows in the panel once it says how to read its field.
bool Shown(const PropertyRow& row) {
  // A Name passes without `read` because its text comes from the row's `text`.
  return row.panelColumn != nullptr && (row.read != nullptr || row.value == FieldValue::Name);
}
}  // namespace

// Two passes over the same rows bring the name to the front while the rest keep their table order.
std::vector<const PropertyRow*> PanelColumnsOf(ObjectKind kind) {
  std::vector<const PropertyRow*> columns;
  for (const PropertyRow& row : PropertiesOf(kind))
    if (row.namesObject && Shown(row)) columns.push_back(&row);
  for (const PropertyRow& row : PropertiesOf(kind))
    if (!row.namesObject && Shown(row)) columns.push_back(&row);
  for (const PropertyRow& row : ShownOnlyOf(kind)) columns.push_back(&row);
  return columns;
}

QString FieldText(const PropertyRow& row, const void* record, const GeneratorLists& lists) {
  switch (row.value) {
    case FieldValue::Name:
    case FieldValue::Size:
      return row.text(record);
    case FieldValue::Flag:
      return QString::fromUtf8(row.read(record) != 0 ? "да" : "нет");
    case FieldValue::ListEntry: {
      const QStringList& captions = lists.*row.list;
      const int32_t entry = int32_t(row.read(record));
      // A stored number outside the list is legal and gets a substitute text instead of an
      // out-of-range index.
      return entry >= 0 && entry < captions.size() ? captions[entry] : UnknownListValueText(entry);
    }
    case FieldValue::Whole:
      return IntText(int64_t(row.read(record)));
    case FieldValue::Bar:
      return SingleText(float(row.read(record)));
  }
  return {};
}

double FieldKey(const PropertyRow& row, const void* record) {
  // Rows without `read` all get the same key, so this number cannot order them.
  return row.read != nullptr ? row.read(record) : 0;
}

FieldInput ReadFieldText(const PropertyRow& row, const QString& text, const GeneratorLists& lists) {
  switch (row.value) {
    case FieldValue::Flag:
      return ReadFlag(text);
    case FieldValue::ListEntry:
      return ReadListEntry(row, text, lists.*row.list);
    case FieldValue::Whole:
      return ReadWhole(row, text);
    case FieldValue::Bar:
      return ReadBar(row, text);
    // Neither can be typed, so both fall through to the refusal below.
    case FieldValue::Name:
    case FieldValue::Size:
      break;
  }
  return {0, QString::fromUtf8("это поле здесь не меняется.")};
}
