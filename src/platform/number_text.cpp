#include "platform/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kSignificantDigits = 15;
// The fixed form is used while the decimal exponent (value = 0.ddd x 10^exponent)
// lies in -3..kSignificantDigits; outside it the scientific form is shorter.
constexpr int kSmallestFixedExponent = -3;

struct DecimalDigits {
  bool negative = false;
  std::string digits;  // significant digits, trailing zeros removed, never empty
  int exponent = 0;    // value = 0.digits x 10^exponent
};

DecimalDigits ToDecimalDigits(double value) {
  // "%.14e" rounds to exactly 15 significant digits: d.dddddddddddddde[+-]xx
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, value);
  DecimalDigits result;
  const char* p = buffer;
  if (*p == '-') {
    result.negative = true;
    ++p;
  }
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') result.digits += *p;
  }
  result.exponent = std::atoi(p + 1) + 1;
  while (result.digits.size() > 1 && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

}  // namespace

std::string FormatGeneral(double value, char decimalSeparator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0.0) return "0";

  const DecimalDigits d = ToDecimalDigits(value);
  std::string text = d.negative ? "-" : "";
  const int count = static_cast<int>(d.digits.size());

  if (d.exponent > kSignificantDigits || d.exponent < kSmallestFixedExponent) {
    // Scientific: one digit, the rest after the separator, "E", the exponent
    // with a sign only when negative and no leading zeros.
    text += d.digits[0];
    if (count > 1) {
      text += decimalSeparator;
      text.append(d.digits, 1);
    }
    text += 'E';
    text += std::to_string(d.exponent - 1);
    return text;
  }
  if (d.exponent <= 0) {
    text += '0';
    text += decimalSeparator;
    text.append(static_cast<size_t>(-d.exponent), '0');
    text += d.digits;
    return text;
  }
  if (count <= d.exponent) {
    text += d.digits;
    text.append(static_cast<size_t>(d.exponent - count), '0');
    return text;
  }
  text.append(d.digits, 0, static_cast<size_t>(d.exponent));
  text += decimalSeparator;
  text.append(d.digits, static_cast<size_t>(d.exponent));
  return text;
}

std::string FormatInt(int64_t value) { return std::to_string(value); }

std::string FormatReadout(double value, char decimalSeparator) {
  constexpr double kScale = 1e4;  // 4 decimals
  double shown = std::round(value * kScale) / kScale;
  if (shown == 0) shown = 0;  // no "-0"
  // Beyond what doubles hold in fixed decimals the rounding is a no-op.
  if (!std::isfinite(shown)) shown = value;
  return FormatGeneral(shown, decimalSeparator);
}

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

double OutOfRangeValue(const std::string& number) {
  const auto e = number.find_first_of("eE");
  if (e != std::string::npos && e + 1 < number.size() && number[e + 1] == '-') return 0;
  return number.front() == '-' ? -std::numeric_limits<double>::infinity()
                               : std::numeric_limits<double>::infinity();
}

}  // namespace

std::optional<double> ReadDecimal(const std::string& text) {
  std::string number = Trimmed(text);
  std::replace(number.begin(), number.end(), ',', '.');
  if (number.size() > 1 && number.front() == '+' && number[1] != '-') number.erase(0, 1);
  double value = 0;
  const char* end = number.data() + number.size();
  const auto [stop, error] = std::from_chars(number.data(), end, value);
  const bool whole = !number.empty() && stop == end;
  // "inf" and "nan" read as numbers; to the designer they are not.
  const bool digits = number.find_first_of("0123456789") != std::string::npos &&
                      number.find_first_of("iInN") == std::string::npos;
  if (!whole || !digits || (error != std::errc() && error != std::errc::result_out_of_range))
    return std::nullopt;
  if (error == std::errc::result_out_of_range) return OutOfRangeValue(number);
  return value;
}
