/*
 * Turns align, distribute, typed-position and replace-image requests into edits of the document.
 * An action in progress is cancelled before the selection is read, so the new values are computed
 * from settled content. The moves go through ApplyMoves as one step, while a new image goes to the
 * document as whole edited records. A request that cannot proceed leaves a note with the host and
 * changes no record.
 */
#include "editor/arrange_actions.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "editor/document.h"
#include "editor/edit_actions.h"
#include "editor/kinds/kinds.h"
#include "editor/level_commands.h"
#include "mapfile/map_names.h"

namespace {

constexpr size_t kFewestToAlign = 2;

// The whole of `text` as a number, nullopt when any of it is not.
template <class Number>
std::optional<Number> WholeNumber(const std::string& text) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "2.5x" reads as 2.5 but is refused
  // because stop falls short of end. A value out of range for Number is an error: "1e39" fails as
  // a float yet passes as a double.
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<TypedCoordinate> ReadTypedCoordinate(const QString& text) {
  QString typed = text.trimmed();
  // The system's separator or the point, and a typographic minus, as pasted.
  typed.replace(QLatin1Char(','), QLatin1Char('.')).replace(QChar(0x2212), QLatin1Char('-'));
  bool relative = false;
  // An equals sign makes the sign part of the value: "=-0.5" stays absolute and gives -0.5, while
  // a bare "-0.5" is a shift by that amount.
  if (typed.startsWith(QLatin1Char('=')))
    typed = typed.mid(1).trimmed();
  else
    relative = typed.startsWith(QLatin1Char('+')) || typed.startsWith(QLatin1Char('-'));
  // One sign at most, then digits: no "+-2", "nan" or "inf".
  bool negative = false;
  // from_chars accepts no leading plus, so the sign is taken off here and applied again after
  // parsing.
  if (typed.startsWith(QLatin1Char('+')) || typed.startsWith(QLatin1Char('-'))) {
    negative = typed.front() == QLatin1Char('-');
    typed.remove(0, 1);
  }
  // isDigit also accepts digits of other scripts; those get past this test and are refused by
  // from_chars, which reads ASCII only.
  if (typed.isEmpty() || !(typed.front().isDigit() || typed.front() == QLatin1Char('.')))
    return std::nullopt;
  const std::string digits = typed.toStdString();
  if (relative) {
    // A shift is kept in double, so each object lands after one rounding.
    const std::optional<double> shift = WholeNumber<double>(digits);
    if (!shift) return std::nullopt;
    return TypedCoordinate{true, negative ? -*shift : *shift};
  }
  // The single nearest to the decimal typed: 14.9 is stored as the single 14.9.
  const std::optional<float> value = WholeNumber<float>(digits);
  if (!value) return std::nullopt;
  // Widening a float to double is exact, so the caller receives the single's own value: 14.9
  // arrives as about 14.8999996.
  return TypedCoordinate{false, double(negative ? -*value : *value)};
}

ArrangeActions::ArrangeActions(LevelDocument& document, EditActionHost& host)
    : document_(document), host_(host) {}

// An empty result means the note has already been given, so callers just return. With one object
// chosen and fewest at 2, the note is tooFewNote and the list is cleared.
std::vector<int32_t> ArrangeActions::ChosenAtLeast(size_t fewest, const char* tooFewNote) {
  host_.CancelAction();  // a carried choice goes back to where it was picked up
  const ObjectKind kind = host_.KindInHand();
  std::vector<int32_t> chosen =
      document_.Selection().ChosenOf(kind, CountOf(document_.Content(), kind));
  if (chosen.empty()) {
    host_.Note(QString::fromUtf8(kNothingChosen));
  } else if (chosen.size() < fewest) {
    host_.Note(QString::fromUtf8(tooFewNote));
    chosen.clear();
  }
  return chosen;
}

void ArrangeActions::ApplyMoves(ObjectKind kind, std::vector<ObjectMove> moves, const char* verb) {
  // Returning before BeginStep keeps a request that moves nothing from opening an empty step.
  if (moves.empty()) return;
  ForRecordKind(kind, [&]<class Record>(std::type_identity<Record>) {
    // The name is built before the vector is moved away below, and it counts the moves, which is
    // not necessarily the number of chosen objects.
    document_.BeginStep(CommandText<Record>(verb, moves.size()));
    document_.Move<Record>(std::move(moves));
    document_.EndStep();
  });
}

void ArrangeActions::Align(AlignEdge edge) {
  const std::vector<int32_t> chosen =
      ChosenAtLeast(kFewestToAlign, "Выравнивают два объекта или больше.");
  if (chosen.empty()) return;
  const ObjectKind kind = host_.KindInHand();
  ApplyMoves(kind, AlignMoves(document_.Content(), kind, chosen, edge), "Align");
  host_.ShowResult();
}

void ArrangeActions::Distribute(PlaneAxis axis) {
  const std::vector<int32_t> chosen =
      ChosenAtLeast(kFewestToDistribute, "Распределяют три объекта или больше.");
  if (chosen.empty()) return;
  const ObjectKind kind = host_.KindInHand();
  ApplyMoves(kind, DistributeMoves(document_.Content(), kind, chosen, axis), "Distribute");
  host_.ShowResult();
}

// The result speaks only of the text: false when it cannot be read, true even when there was
// nothing to move.
bool ArrangeActions::TypePosition(ObjectKind kind, PlaneAxis axis, const QString& text) {
  const std::optional<TypedCoordinate> typed = ReadTypedCoordinate(text);
  if (!typed) {
    host_.Note(QString::fromUtf8("Не число: «%1». Введите координату (2.5, =-0.5) "
                                 "или сдвиг (+3, -0.5).")
                   .arg(text.trimmed()));
    return false;
  }
  // Cancelled only once the text has parsed, so a typing mistake leaves an action in progress
  // alone. It must still come before the selection is read.
  host_.CancelAction();
  const Level& level = document_.Content();
  const ObjectSelection& selection = document_.Selection();
  std::vector<int32_t> targets = selection.ChosenOf(kind, CountOf(level, kind));
  const int32_t current = selection.Current(kind);
  // The current object stands in only when nothing of this kind is chosen. Numbers start at 1, so
  // the range test also drops a zero or a number past the end of the list.
  if (targets.empty() && current >= 1 && current <= CountOf(level, kind))
    targets.push_back(current);
  if (targets.empty()) {
    host_.Note(QString::fromUtf8(kNothingChosen));
    return true;
  }
  ApplyMoves(kind,
             typed->relative ? ShiftMoves(level, kind, targets, axis, typed->value)
                             : PlaceOnLineMoves(level, kind, targets, axis, typed->value),
             "Move");
  host_.ShowResult();
  return true;
}

void ArrangeActions::ReplaceImage(int32_t entry) {
  host_.CancelAction();
  Level& level = document_.Content();
  const T_XObject_System& sprites = level.SpriteSystem;
  // Both lists are indexed by entry below, so it is checked against each of them as well as the
  // count. A negative entry, as passed when no row is picked, ends here too.
  if (entry < 0 || entry >= sprites.CatalogueCount ||
      size_t(entry) >= sprites.CatalogueSizes.size() ||
      size_t(entry) >= sprites.CatalogueNames.size()) {
    host_.Note(QString::fromUtf8("Выберите картинку в списке спрайтов."));
    return;
  }
  const std::string& name = sprites.CatalogueNames[size_t(entry)];
  const TPoint2f pixels = sprites.CatalogueSizes[size_t(entry)];
  if (!CanStoreInMap(name)) {
    host_.Note(QString::fromUtf8("Имя файла \"%1\" нельзя записать в карту (кодировка CP1251).")
                   .arg(QString::fromLocal8Bit(name.c_str())));
    return;
  }
  // Written as negated comparisons so that NaN is refused along with zero and negative sizes; the
  // width is the divisor of the aspect below.
  if (!(pixels.x > 0) || !(pixels.y > 0)) {
    host_.Note(QString::fromUtf8("У картинки \"%1\" нет размеров.")
                   .arg(QString::fromLocal8Bit(name.c_str())));
    return;
  }
  // Sprites are asked for directly, whatever kind is in hand.
  const std::vector<int32_t> chosen =
      document_.Selection().ChosenOf(ObjectKind::Sprite, sprites.Count);
  if (chosen.empty()) {
    host_.Note(QString::fromUtf8(kNothingChosen));
    return;
  }
  const SpriteName fileName(MapNameOf(name));
  const float aspect = pixels.y / pixels.x;  // as a sprite placed with it gets
  std::vector<std::pair<int32_t, TXObject>> edits;
  edits.reserve(chosen.size());
  for (const int32_t number : chosen) {
    // Numbers start at 1 and Items at 0. The sprite is a copy, so the level itself changes only
    // through Edit below.
    TXObject sprite = sprites.Items[size_t(number - 1)];
    sprite.CatalogueIndex = entry;
    sprite.FileName = fileName;
    sprite.Aspect = aspect;
    // A 64 by 32 image has aspect 0.5, so a sprite of width 4 gets height 2, whatever its height
    // was before.
    sprite.Height = aspect * sprite.Width;
    edits.emplace_back(number, sprite);
  }
  // The count comes from chosen because edits is moved in the same call, and the order in which
  // arguments are evaluated is not fixed.
  document_.Edit(std::move(edits), nullptr,
                 CommandText<TXObject>("Replace image of", chosen.size()));
  host_.ShowResult();
}
