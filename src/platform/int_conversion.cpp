/*
 * Parses in one pass: blanks, sign, base prefix, then digits checked against a limit as they
 * accumulate. TryStrToInt does the work and reports failure as an empty optional; StrToInt turns
 * that into an exception.
 */
#include "platform/int_conversion.h"

#include <limits>

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<int32_t> TryStrToInt(const std::string& text) {
  size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  bool hex = false;
  if (pos < text.size() && text[pos] == '$') {
    hex = true;
    pos += 1;
  } else if (pos + 1 < text.size() && text[pos] == '0' &&
             (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
    hex = true;
    pos += 2;
  }
  // A lone sign, "$" or "0x" stops here, having no digits.
  if (pos >= text.size()) return std::nullopt;

  // Hexadecimal may fill all 32 bits ("$FFFFFFFF" is -1); decimal stays in int32.
  const uint64_t limit = hex ? std::numeric_limits<uint32_t>::max()
                             : uint64_t(std::numeric_limits<int32_t>::max()) + (negative ? 1 : 0);
  const int base = hex ? 16 : 10;
  uint64_t value = 0;
  for (; pos < text.size(); ++pos) {
    const int digit = HexDigitValue(text[pos]);
    if (digit < 0 || digit >= base) return std::nullopt;
    value = value * base + static_cast<uint64_t>(digit);
    // Checking after each digit keeps value within 32 bits before the next multiply, so the 64-bit
    // product cannot overflow.
    if (value > limit) return std::nullopt;
  }
  // Two's complement negation, cut to 32 bits: "-2147483648" just meets its limit and gives the
  // lowest int32, and "-$1" gives -1.
  const uint32_t bits = static_cast<uint32_t>(negative ? (~value + 1) : value);
  return static_cast<int32_t>(bits);
}

int32_t StrToInt(const std::string& text) {
  if (const auto value = TryStrToInt(text)) return *value;
  throw EConvertError("'" + text + "' is not a valid integer value");
}
