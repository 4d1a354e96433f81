#include "editor/cell_edit.h"

#include <cmath>
#include <optional>

#include "editor/kinds/kinds.h"
#include "platform/number_text.h"

namespace {

QString Refusal(const char* caption, const QString& problem) {
  return QString::fromUtf8("%1: %2 Ничего не изменено.").arg(QString::fromUtf8(caption), problem);
}

template <class Record>
QString MoveCells(LevelDocument& document, const std::vector<int32_t>& numbers, bool alongX,
                  const QString& text) {
  const std::optional<double> typed = ReadDecimal(text.toStdString());
  // A place must be a number the level can keep: finite as a single.
  if (!typed || !std::isfinite(float(*typed)))
    return Refusal(alongX ? "X" : "Y",
                   QString::fromUtf8("«%1» — не число: введите число, например 1,25.").arg(text));
  const auto& items = KindOf<Record>::System(document.Content()).Items;
  std::vector<ObjectMove> moves;
  moves.reserve(numbers.size());
  for (const int32_t number : numbers) {
    const Record& item = items[size_t(number - 1)];
    ObjectMove move{number, {item.X, item.Y, item.Z}, {item.X, item.Y, item.Z}};
    (alongX ? move.to.x : move.to.y) = float(*typed);
    moves.push_back(move);
  }
  document.Move<Record>(std::move(moves));
  return {};
}

template <class Record>
QString WriteCells(LevelDocument& document, const std::vector<int32_t>& numbers,
                   const PropertyRow& field, const QString& text, const GeneratorLists& lists) {
  const FieldInput input = ReadFieldText(field, text, lists);
  if (!input.problem.isEmpty()) return Refusal(field.panelColumn, input.problem);
  const auto& items = KindOf<Record>::System(document.Content()).Items;
  std::vector<std::pair<int32_t, Record>> edits;
  edits.reserve(numbers.size());
  for (const int32_t number : numbers) {
    Record edited = items[size_t(number - 1)];
    field.write(&edited, input.value);
    edits.emplace_back(number, edited);
  }
  // No control: an edit typed into the panel merges with none.
  document.Edit(std::move(edits), nullptr, QString::fromLatin1(field.undoText));
  return {};
}

}  // namespace

QString EditCells(LevelDocument& document, ObjectKind kind, const std::vector<int32_t>& numbers,
                  const ObjectColumn& column, const QString& text, const GeneratorLists& lists) {
  const int32_t count = CountOf(document.Content(), kind);
  for (const int32_t number : numbers)
    if (number < 1 || number > count) return {};  // the rows ran ahead of the level
  if (numbers.empty()) return {};
  return ForKind(kind, [&]<class Record>(std::type_identity<Record>) -> QString {
    switch (column.what) {
      case ObjectColumn::What::X:
      case ObjectColumn::What::Y:
        return MoveCells<Record>(document, numbers, column.what == ObjectColumn::What::X, text);
      case ObjectColumn::What::Field:
        if (column.field != nullptr && column.field->write != nullptr)
          return WriteCells<Record>(document, numbers, *column.field, text, lists);
        break;
      case ObjectColumn::What::Number:
        break;
    }
    return {};
  });
}
