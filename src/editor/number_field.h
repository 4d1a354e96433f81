// Whole-number edit boxes that say what is wrong with their text instead of
// interrupting the designer: a text that is no whole number gets a red frame and
// a tooltip with the reason, and is not applied until it is valid again.
#pragma once

#include <cstdint>
#include <optional>

class QLineEdit;

// The box's number, clearing its mark; nullopt (and the box marked) when the text
// is not one.
std::optional<int32_t> ReadNumberField(QLineEdit* edit);
// True while the box is marked.
bool NumberFieldMarked(const QLineEdit* edit);
