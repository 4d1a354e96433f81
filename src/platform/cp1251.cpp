/*
 * Converts text between CP1251 bytes and UTF-8, one character at a time by way of its Unicode code
 * point. Towards CP1251, DecodeUtf8 feeds UnicodeToCp1251; the other way, Cp1251ToUnicode feeds
 * AppendUtf8. Each direction has a lenient form that puts a substitute for what it cannot convert,
 * and an Exactly form that returns nothing instead.
 */
#include "platform/cp1251.h"

#include <array>
#include <cstdint>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Bytes 0x80..0xBF; 0xC0..0xFF are the contiguous А..я block.
constexpr std::array<char32_t, 64> kUpperHalf = {
    0x0402,       0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC,       0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452,       0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    kReplacement, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0,       0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401,       0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0,       0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451,       0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
};
// The 64 letters run in the same order in both sets, so an offset is enough: U+044F is 0x3F past
// U+0410 and becomes 0xFF.
constexpr uint8_t kFirstCyrillicLetterCode = 0xC0;
constexpr char32_t kFirstCyrillicLetter = 0x0410;  // А
constexpr char kUnmappable = '?';

// Decodes one UTF-8 sequence at text[pos]; returns U+FFFD for a malformed one
// (cut off, overlong, a surrogate or past U+10FFFF) and advances pos past what
// was consumed: the whole sequence, or the lead byte alone when malformed.
char32_t DecodeUtf8(const std::string& text, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(pos);
  int length = 0;
  char32_t code = 0, least = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    code = lead & 0x1F;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    code = lead & 0x0F;
    least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    code = lead & 0x07;
    least = 0x10000;
  } else {
    ++pos;
    return kReplacement;
  }
  if (pos + length > text.size()) {
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const uint8_t next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      // Only the lead is skipped, so the byte that broke the sequence is read afresh: C3 41 gives
      // U+FFFD, then 'A'.
      ++pos;
      return kReplacement;
    }
    code = (code << 6) | (next & 0x3F);
  }
  // least is the smallest code that needs this length: C0 80 decodes to 0, below 0x80, and is
  // refused as overlong.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++pos;
    return kReplacement;
  }
  pos += length;
  return code;
}

// code must be a valid character, as surrogates are not refused here. U+0410 takes two bytes, 0xC0
// | 0x10 and 0x80 | 0x10, so D0 90.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The code page's byte for a character; false for one it lacks.
bool UnicodeToCp1251(char32_t code, char& byte) {
  if (code < 0x80) {
    byte = static_cast<char>(code);
    return true;
  }
  if (code >= kFirstCyrillicLetter && code < kFirstCyrillicLetter + 64) {
    byte = static_cast<char>(kFirstCyrillicLetterCode + (code - kFirstCyrillicLetter));
    return true;
  }
  // Without this test the scan below would match the table's filler at index 0x18 and turn
  // malformed input into byte 0x98.
  if (code == kReplacement) return false;  // stands for the undefined 0x98 only
  for (size_t i = 0; i < kUpperHalf.size(); ++i) {
    if (kUpperHalf[i] == code) {
      byte = static_cast<char>(0x80 + i);
      return true;
    }
  }
  return false;
}

constexpr uint8_t kUndefinedCode = 0x98;

}  // namespace

char32_t Cp1251ToUnicode(uint8_t code) {
  if (code < 0x80) return code;
  if (code >= kFirstCyrillicLetterCode)
    return kFirstCyrillicLetter + (code - kFirstCyrillicLetterCode);
  return kUpperHalf[code - 0x80];
}

std::string Utf8ToCp1251(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    // UnicodeToCp1251 leaves byte alone when it fails, so this '?' stands. A character the code
    // page lacks gives one '?'; the cut-off sequence E2 82 gives two, one for each byte skipped.
    char byte = kUnmappable;
    UnicodeToCp1251(DecodeUtf8(utf8, pos), byte);
    out += byte;
  }
  return out;
}

std::optional<std::string> Utf8ToCp1251Exactly(const std::string& utf8) {
  // Once this passes, DecodeUtf8 gives U+FFFD only where the text itself holds that character,
  // which is refused below too. Empty text gives an empty string, not nothing.
  if (!IsValidUtf8(utf8)) return std::nullopt;
  std::string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    char byte = 0;
    if (!UnicodeToCp1251(DecodeUtf8(utf8, pos), byte)) return std::nullopt;
    out += byte;
  }
  return out;
}

std::optional<std::string> Cp1251ToUtf8Exactly(const std::string& bytes) {
  for (const char c : bytes) {
    // This byte would come out as U+FFFD, which cannot be turned back; the other bytes survive a
    // round trip through Utf8ToCp1251Exactly.
    if (static_cast<uint8_t>(c) == kUndefinedCode) return std::nullopt;
  }
  return Cp1251ToUtf8(bytes);
}

std::string Cp1251ToUtf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) AppendUtf8(out, Cp1251ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

bool IsValidUtf8(const std::string& bytes) {
  size_t i = 0;
  const size_t n = bytes.size();
  const auto at = [&](size_t k) { return static_cast<uint8_t>(bytes[k]); };
  while (i < n) {
    const uint8_t lead = at(i);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
    // C0 and C1 could start only overlong forms, and F5 upwards only codes past U+10FFFF, so they
    // are no leads here.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;   // no overlong forms
      if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
      return false;
    }
    // The length test comes first so that no byte past the end is read. The second byte's range
    // then rules out bad codes without decoding: ED A0 80 would be U+D800, and A0 is above 9F.
    if (i + length > n) return false;
    if (at(i + 1) < low || at(i + 1) > high) return false;
    for (size_t k = 2; k < length; ++k) {
      if ((at(i + k) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}
