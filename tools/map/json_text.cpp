#include "json_text.h"

#include <bit>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace {

constexpr uint32_t kQuietNanBits = 0x7FC00000;
constexpr uint32_t kNegativeQuietNanBits = 0xFFC00000;
// A number v = digits * 10^exponent is written without an exponent when its
// decimal point falls in (kFixedFrom, kFixedTo]: the double printer's bounds.
constexpr int kFixedFrom = -4;
constexpr int kFixedTo = 15;

void AppendExponent(std::string& out, int e) {
  out += e < 0 ? '-' : '+';
  const int k = e < 0 ? -e : e;
  if (k >= 100) out += static_cast<char>('0' + k / 100);
  out += static_cast<char>('0' + k / 10 % 10);  // at least two digits
  out += static_cast<char>('0' + k % 10);
}

// digits (no leading or trailing zeros) * 10^exponent.
void AppendDecimal(std::string& out, std::string_view digits, int exponent) {
  const int k = static_cast<int>(digits.size());
  const int n = k + exponent;  // position of the decimal point
  if (k <= n && n <= kFixedTo) {
    out += digits;
    out.append(static_cast<size_t>(n - k), '0');
    out += ".0";
  } else if (0 < n && n <= kFixedTo) {
    out += digits.substr(0, static_cast<size_t>(n));
    out += '.';
    out += digits.substr(static_cast<size_t>(n));
  } else if (kFixedFrom < n && n <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-n), '0');
    out += digits;
  } else {
    out += digits[0];
    if (k > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'e';
    AppendExponent(out, n - 1);
  }
}

void AppendEscapedCodePoint(std::string& out, char32_t c) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto unit = [&](uint32_t u) {
    const char text[6] = {
        '\\', 'u', kHex[u >> 12 & 15], kHex[u >> 8 & 15], kHex[u >> 4 & 15], kHex[u & 15]};
    out.append(text, 6);
  };
  switch (c) {
    case '\b':
      out += "\\b";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\r':
      out += "\\r";
      return;
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    default:
      break;
  }
  if (c >= 0x20 && c < 0x7F) {
    out += static_cast<char>(c);
  } else if (c <= 0xFFFF) {
    unit(c);
  } else {
    unit(0xD7C0 + (c >> 10));
    unit(0xDC00 + (c & 0x3FF));
  }
}

}  // namespace

void AppendJsonFloat(std::string& out, float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  if (std::isnan(value)) {
    if (bits == kQuietNanBits) {
      out += "\"nan\"";
    } else if (bits == kNegativeQuietNanBits) {
      out += "\"-nan\"";
    } else {
      char text[24];
      std::snprintf(text, sizeof text, "\"nan(0x%08" PRIX32 ")\"", bits);
      out += text;
    }
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "\"-inf\"" : "\"inf\"";
    return;
  }
  if (std::signbit(value)) out += '-';
  if (value == 0) {
    out += "0.0";
    return;
  }
  // The shortest text that reads back to the single, then laid out as the
  // double it reads as is printed: the same digits, as both are shortest.
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, std::fabs(value)).ptr;
  // text is d.ddd, ddd.dd or d.ddde+XX: value = all its digits * 10^exponent.
  char digits[32];
  int count = 0, beforePoint = -1, exponent = 0;
  const char* p = text;
  for (; p < end && *p != 'e'; ++p) {
    if (*p == '.') {
      beforePoint = count;
    } else {
      digits[count++] = *p;
    }
  }
  if (p < end) std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
  exponent += (beforePoint < 0 ? count : beforePoint) - count;
  int first = 0;
  while (digits[first] == '0') ++first;  // value is not zero: a digit is not 0
  while (digits[count - 1] == '0') {
    --count;
    ++exponent;
  }
  AppendDecimal(out, {digits + first, static_cast<size_t>(count - first)}, exponent);
}

void AppendJsonInt(std::string& out, int32_t value) {
  char text[16];
  out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

void AppendJsonString(std::string& out, std::string_view utf8) {
  out += '"';
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<uint8_t>(utf8[i]);
    if (lead >= 0x20 && lead < 0x7F && lead != '"' && lead != '\\') {
      out += static_cast<char>(lead);  // the common case, taken first
      ++i;
      continue;
    }
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) c = c << 6 | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
    AppendEscapedCodePoint(out, c);
    i += static_cast<size_t>(length);
  }
  out += '"';
}

void AppendJsonByteString(std::string& out, std::string_view bytes) {
  out += '"';
  for (const char b : bytes) AppendEscapedCodePoint(out, static_cast<uint8_t>(b));
  out += '"';
}

std::string FloatJsonText(float value) {
  std::string text;
  AppendJsonFloat(text, value);
  return text;
}
