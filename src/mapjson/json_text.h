// The pieces of JSON text dump writes, formatted exactly as the level's JSON
// form has always been written (ASCII only, so every reader takes it):
// - a single in the shortest form that reads back to it, as a double would be
//   printed ("1.0", "0.1", "1e-45", "3.4028235e+38"); non-finite ones as
//   strings "inf", "-inf", "nan" (7FC00000), "-nan" (FFC00000), else
//   "nan(0xXXXXXXXX)" with the exact bits;
// - strings with \b \t \n \f \r \" \\ escapes, other control characters and
//   everything from U+007F on as \uxxxx (lowercase hex, surrogate pairs).
//
// The Write functions put the text at a cursor and return its end; the caller
// provides the room named beside each.
#pragma once

#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Room for a single's text: the longest is 18 characters ("-123456790000000.0"),
// the rest lets the memo below copy a whole entry at once.
inline constexpr size_t kJsonFloatRoom = 24;
inline constexpr size_t kJsonIntRoom = 11;  // "-2147483648"
// Room for a string of n bytes: a byte is at most one \u00xx, and four bytes of
// UTF-8 are two of them.
constexpr size_t JsonStringRoom(size_t bytes) { return 6 * bytes + 2; }

// Text that needs no escapes, as it is.
inline char* WriteRaw(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}
char* WriteJsonFloat(char* out, float value);
inline char* WriteJsonInt(char* out, int32_t value) {
  return std::to_chars(out, out + kJsonIntRoom, value).ptr;
}
// True when every byte is a character a JSON string holds as it is: the
// usual file name, whose text is then just the bytes in quotes.
inline bool NeedsNoEscape(std::string_view bytes) {
  // Eight bytes at a time: a byte below 0x20, from 0x7F on, '"' or '\\' sets
  // its top bit in one of the four tests (a borrow or carry it starts only
  // spills into bytes above it, and then the answer is already no).
  constexpr uint64_t kOnes = 0x0101010101010101, kTops = 0x8080808080808080;
  const auto plain = [](uint64_t w) {
    const auto zeroIn = [](uint64_t v) { return (v - kOnes) & ~v; };
    return ((((w - 0x20 * kOnes) & ~w) | ((w + kOnes) | w) | zeroIn(w ^ ('"' * kOnes)) |
             zeroIn(w ^ ('\\' * kOnes))) &
            kTops) == 0;
  };
  const char* p = bytes.data();
  size_t left = bytes.size();
  for (; left >= 8; left -= 8, p += 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    if (!plain(word)) return false;
  }
  for (; left > 0; --left, ++p) {
    const auto c = static_cast<uint8_t>(*p);
    if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') return false;
  }
  return true;
}
// utf8 must be valid UTF-8.
char* WriteJsonString(char* out, std::string_view utf8);
// One character U+0000..U+00FF per byte.
char* WriteJsonByteString(char* out, std::string_view bytes);

// WriteJsonFloat for values that come again: a level repeats most of its
// values (0.0 for Z, one Speed or Width for many records), so the finished
// text of recent ones is kept by their bits, one value to a slot. Every entry
// always holds some finite value's own text (at first 0.0's), so a slot
// another value hashes to only ever matches its own bits.
class JsonFloatMemo {
 public:
  JsonFloatMemo();
  char* Write(char* out, float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    Entry& entry = entries_[Slot(bits)];
    if (entry.bits != bits) return Fill(entry, out, value);  // never matches a non-finite value
    std::memcpy(out, entry.text, kJsonFloatRoom);
    return out + entry.size;
  }

 private:
  static constexpr int kSlotBits = 12;
  static constexpr uint32_t kSpread = 0x9E3779B1;  // 2^32 / golden ratio: nearby bits part
  struct Entry {
    char text[kJsonFloatRoom];
    uint32_t bits;
    uint32_t size;
  };

  static size_t Slot(uint32_t bits) { return (bits * kSpread) >> (32 - kSlotBits); }
  char* Fill(Entry& entry, char* out, float value);

  std::array<Entry, size_t{1} << kSlotBits> entries_;
};

void AppendJsonFloat(std::string& out, float value);
// The float text alone, for tests and messages.
std::string FloatJsonText(float value);
