// How the window shows numbers.
#pragma once

#include <QString>
#include <cstdint>

class QComboBox;
class QLabel;

// Integers in plain decimal.
QString IntText(int64_t value);
// Singles widened to double, at most 4 decimals, with the system's decimal
// separator (a stored 0.57 shows 0.57); stored values keep every bit.
QString SingleText(float value);
// Writes a readout label and widens it to fit its text, as an auto-sized label does.
void SetReadout(QLabel* label, const QString& text);
// The number a generator list's chosen entry stands for: its position, or the
// stored number of an entry shown for a number outside the list; -1 for none.
int32_t ChosenValue(const QComboBox* box);
// Chooses the entry of `value` (-1: none); a number outside the list is shown as
// an extra entry with unknownText, so it stays what it was unless changed.
void ShowChosenValue(QComboBox* box, int32_t value, const QString& unknownText);
// While alive, the property controls' change handlers stand still (the flag is
// false); it is set back however the scope is left, an exception included, so
// pauses nest.
class ControlEventsPause {
 public:
  explicit ControlEventsPause(bool& controlEventsOn) : flag_(controlEventsOn), before_(flag_) {
    flag_ = false;
  }
  ~ControlEventsPause() { flag_ = before_; }
  ControlEventsPause(const ControlEventsPause&) = delete;
  ControlEventsPause& operator=(const ControlEventsPause&) = delete;

 private:
  bool& flag_;
  bool before_;
};
