/*
 * Turns text typed into a panel cell into one edit of the document for a set of objects of one
 * kind. EditCells checks the numbers, resolves the kind to its record type and goes by the column:
 * coordinates to MoveCells, a field with a writer to WriteCells. Both parse the text before they
 * touch the document, so a refusal leaves the level as it was. An empty result covers success and
 * the cases with nothing to write.
 */
#include "editor/cell_edit.h"

#include <optional>

#include "editor/arrange_actions.h"
#include "editor/kinds/kinds.h"
#include "level/object_arrange.h"

namespace {

// Both parts go in through one arg call, so a %1 typed by the user and quoted in the problem stays
// as it is.
QString Refusal(const char* caption, const QString& problem) {
  return QString::fromUtf8("%1: %2 Ничего не изменено.").arg(QString::fromUtf8(caption), problem);
}

// As the tab's typed position reads it: "2.5" puts there, "+3" or "-0.5" moves
// by, "=-0.5" puts at a negative value.
template <class Record>
QString MoveCells(LevelDocument& document, ObjectKind kind, const std::vector<int32_t>& numbers,
                  PlaneAxis axis, const QString& text) {
  const std::optional<TypedCoordinate> typed = ReadTypedCoordinate(text);
  if (!typed)
    return Refusal(axis == PlaneAxis::X ? "X" : "Y",
                   QString::fromUtf8("«%1» — не координата: введите место (2.5, =-0.5) или "
                                     "сдвиг (+3, -0.5).")
                       .arg(text.trimmed()));
  const Level& level = document.Content();
  // Move drops the moves that end where they began, so typing the present coordinate adds no undo
  // step.
  document.Move<Record>(typed->relative
                            ? ShiftMoves(level, kind, numbers, axis, typed->value)
                            : PlaceOnLineMoves(level, kind, numbers, axis, typed->value));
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
    // A copy, since Edit compares it with the stored record to drop unchanged ones. Numbers count
    // from 1: object 3 is items[2].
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
  // WriteCells indexes by these numbers unchecked. One bad number stops the whole edit: with 5
  // objects, {2, 6} leaves object 2 alone too.
  for (const int32_t number : numbers)
    if (number < 1 || number > count) return {};  // the rows ran ahead of the level
  if (numbers.empty()) return {};
  return ForRecordKind(kind, [&]<class Record>(std::type_identity<Record>) -> QString {
    switch (column.what) {
      case ObjectColumn::What::X:
      case ObjectColumn::What::Y:
        return MoveCells<Record>(document, kind, numbers,
                                 column.what == ObjectColumn::What::X ? PlaneAxis::X : PlaneAxis::Y,
                                 text);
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
