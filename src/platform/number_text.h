// How numbers are shown in the window: integers in plain decimal, singles
// widened to double in the general format with 15 significant digits, shortest
// form (a stored 0.1 shows 0.100000001490116).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

std::string FormatGeneral(double value, char decimalSeparator = '.');
// For the eye: rounded to at most 4 decimals, then as FormatGeneral (a stored
// 0.57 shows 0.57, -0.00001 shows 0). What is stored keeps every bit.
std::string FormatReadout(double value, char decimalSeparator = '.');
std::string FormatInt(int64_t value);

// A decimal number as a designer types it: spaces around it, a decimal comma or
// point, a leading + or -, an exponent. None for anything else ("inf", "nan",
// "12abc", ""). A value beyond a double is infinite in its sign's direction; one
// too small for it is 0.
std::optional<double> ReadDecimal(const std::string& text);
