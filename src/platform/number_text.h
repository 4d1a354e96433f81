// How numbers are shown in the window: integers in plain decimal, singles
// widened to double in the general format with 15 significant digits, shortest
// form (a stored 0.1 shows 0.100000001490116).
#pragma once

#include <cstdint>
#include <string>

std::string FormatGeneral(double value, char decimalSeparator = '.');
// For the eye: rounded to at most 4 decimals, then as FormatGeneral (a stored
// 0.57 shows 0.57, -0.00001 shows 0). What is stored keeps every bit.
std::string FormatReadout(double value, char decimalSeparator = '.');
std::string FormatInt(int64_t value);
