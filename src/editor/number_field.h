// Whole-number edit boxes that say what is wrong with their text instead of
// interrupting the designer: a text that is no whole number (or one below the
// field's least value) gets a red frame and a tooltip with the reason, and is not
// applied until it is valid again.
#pragma once

#include <QString>
#include <cstdint>
#include <limits>
#include <optional>

class QLineEdit;

// The box's number, clearing its mark; nullopt (and the box marked) when the text
// is not one, or is below `least`.
std::optional<int32_t> ReadNumberField(QLineEdit* edit,
                                       int32_t least = std::numeric_limits<int32_t>::min());
// The same, for a number that must also be at most `most` (an object number).
std::optional<int32_t> ReadNumberField(QLineEdit* edit, int32_t least, int32_t most);
// True while the box is marked.
bool NumberFieldMarked(const QLineEdit* edit);
// Why the marked box's text is not applied, in a sentence ("" when not marked).
QString NumberFieldProblem(const QLineEdit* edit);
