#include "mapjson/json_text.h"

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace {

constexpr uint32_t kExponentBits = 0x7F800000;
constexpr uint32_t kSignBit = 0x80000000;
constexpr uint32_t kQuietNanBits = 0x7FC00000;
constexpr uint32_t kNegativeQuietNanBits = 0xFFC00000;
// A number v = digits * 10^exponent is written without an exponent when its
// decimal point falls in (kFixedFrom, kFixedTo]: the double printer's bounds.
constexpr int kFixedFrom = -4;
constexpr int kFixedTo = 15;
constexpr size_t kMaxShortestDigits = 9;  // a single's shortest text never needs more
constexpr ptrdiff_t kExponentChars = 4;   // e+38 .. e-45: a single's is always two digits

char* PutZeros(char* out, int count) {
  std::memset(out, '0', static_cast<size_t>(count));
  return out + count;
}

char* WriteNonFinite(char* out, uint32_t bits) {
  if (bits == kQuietNanBits) return WriteRaw(out, "\"nan\"");
  if (bits == kNegativeQuietNanBits) return WriteRaw(out, "\"-nan\"");
  if ((bits & ~kSignBit) == kExponentBits)
    return WriteRaw(out, bits & kSignBit ? "\"-inf\"" : "\"inf\"");
  char text[24];
  const int size = std::snprintf(text, sizeof text, "\"nan(0x%08" PRIX32 ")\"", bits);
  return WriteRaw(out, {text, static_cast<size_t>(size)});
}

// text..end is to_chars's d[.ddd]e±XX for a single: when its decimal point
// falls where the double printer writes no exponent, it is laid out that way
// in place; otherwise to_chars's text is the printer's already.
char* LayOutScientific(char* text, char* end) {
  const char* const mark = end - kExponentChars;
  const int magnitude = (mark[2] - '0') * 10 + (mark[3] - '0');
  const int point = (mark[1] == '-' ? -magnitude : magnitude) + 1;  // digits before the point
  if (point <= kFixedFrom || point > kFixedTo) return end;
  char digits[kMaxShortestDigits];
  size_t count = 0;
  for (const char* p = text; p < mark; ++p)
    if (*p != '.') digits[count++] = *p;
  const std::string_view all(digits, count);
  if (point <= 0) return WriteRaw(PutZeros(WriteRaw(text, "0."), -point), all);
  const auto before = static_cast<size_t>(point);
  if (before >= count)
    return WriteRaw(PutZeros(WriteRaw(text, all), point - static_cast<int>(count)), ".0");
  char* out = WriteRaw(text, all.substr(0, before));
  *out++ = '.';
  return WriteRaw(out, all.substr(before));
}

char* WriteEscapedCodePoint(char* out, char32_t c) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto unit = [&](uint32_t u) {
    const char text[6] = {
        '\\', 'u', kHex[u >> 12 & 15], kHex[u >> 8 & 15], kHex[u >> 4 & 15], kHex[u & 15]};
    out = WriteRaw(out, {text, 6});
  };
  switch (c) {
    case '\b':
      return WriteRaw(out, "\\b");
    case '\t':
      return WriteRaw(out, "\\t");
    case '\n':
      return WriteRaw(out, "\\n");
    case '\f':
      return WriteRaw(out, "\\f");
    case '\r':
      return WriteRaw(out, "\\r");
    case '"':
      return WriteRaw(out, "\\\"");
    case '\\':
      return WriteRaw(out, "\\\\");
    default:
      break;
  }
  if (c >= 0x20 && c < 0x7F) {
    *out++ = static_cast<char>(c);
  } else if (c <= 0xFFFF) {
    unit(c);
  } else {
    unit(0xD7C0 + (c >> 10));
    unit(0xDC00 + (c & 0x3FF));
  }
  return out;
}

}  // namespace

char* WriteJsonFloat(char* out, float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  if ((bits & kExponentBits) == kExponentBits) return WriteNonFinite(out, bits);
  if (bits & kSignBit) *out++ = '-';
  if ((bits & ~kSignBit) == 0) return WriteRaw(out, "0.0");
  // The shortest text that reads back to the single, then laid out as the
  // double it reads as is printed: the same digits, as both are shortest.
  // to_chars picks the shorter of d.ddde±XX and plain digits; the plain form
  // is the printer's as it stands (its point is never where the printer would
  // use an exponent), but for the ".0" a whole number gets.
  char* const text = out;
  char* const end = std::to_chars(text, text + kJsonFloatRoom - 1, std::fabs(value)).ptr;
  const size_t size = static_cast<size_t>(end - text);
  if (size > kExponentChars && end[-kExponentChars] == 'e') {
    return LayOutScientific(text, end);
  }
  for (const char* p = text; p < end; ++p)
    if (*p == '.') return end;
  return WriteRaw(end, ".0");
}

char* WriteJsonString(char* out, std::string_view utf8) {
  *out++ = '"';
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<uint8_t>(utf8[i]);
    if (lead >= 0x20 && lead < 0x7F && lead != '"' && lead != '\\') {
      *out++ = static_cast<char>(lead);  // the common case, taken first
      ++i;
      continue;
    }
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) c = c << 6 | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
    out = WriteEscapedCodePoint(out, c);
    i += static_cast<size_t>(length);
  }
  *out++ = '"';
  return out;
}

char* WriteJsonByteString(char* out, std::string_view bytes) {
  *out++ = '"';
  for (const char b : bytes) out = WriteEscapedCodePoint(out, static_cast<uint8_t>(b));
  *out++ = '"';
  return out;
}

JsonFloatMemo::JsonFloatMemo() { entries_.fill(Entry{{'0', '.', '0'}, 0, 3}); }

char* JsonFloatMemo::Fill(Entry& entry, char* out, float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  if ((bits & kExponentBits) == kExponentBits) return WriteJsonFloat(out, value);
  entry.size = static_cast<uint32_t>(WriteJsonFloat(entry.text, value) - entry.text);
  entry.bits = bits;
  std::memcpy(out, entry.text, kJsonFloatRoom);
  return out + entry.size;
}

void AppendJsonFloat(std::string& out, float value) {
  char text[kJsonFloatRoom];
  out.append(text, WriteJsonFloat(text, value));
}

std::string FloatJsonText(float value) {
  std::string text;
  AppendJsonFloat(text, value);
  return text;
}
