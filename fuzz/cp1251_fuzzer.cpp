// libFuzzer target for the code page conversions: the input read both as CP1251
// bytes and as UTF-8 text. Whatever converts exactly must convert back to the
// same bytes, and the lossy forms must agree with the exact ones where those
// are defined.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/cp1251.h"

namespace {

constexpr uint8_t kUndefinedCode = 0x98;  // the one byte the code page lacks

void CheckAsBytes(const std::string& bytes) {
  const std::string utf8 = Cp1251ToUtf8(bytes);
  if (!IsValidUtf8(utf8)) std::abort();
  const std::optional<std::string> exact = Cp1251ToUtf8Exactly(bytes);
  if (exact.has_value() == (bytes.find(char(kUndefinedCode)) != std::string::npos)) std::abort();
  if (!exact) return;
  if (*exact != utf8) std::abort();
  const std::optional<std::string> back = Utf8ToCp1251Exactly(utf8);
  if (!back || *back != bytes) std::abort();
  if (Utf8ToCp1251(utf8) != bytes) std::abort();
}

// One CP1251 byte per character of well-formed text.
size_t CharacterCount(const std::string& utf8) {
  size_t count = 0;
  for (const char c : utf8) count += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
  return count;
}

void CheckAsText(const std::string& text) {
  const bool valid = IsValidUtf8(text);
  const std::optional<std::string> bytes = Utf8ToCp1251Exactly(text);
  if (bytes && !valid) std::abort();
  const std::string lossy = Utf8ToCp1251(text);
  if (valid && lossy.size() != CharacterCount(text)) std::abort();
  if (!bytes) return;
  if (*bytes != lossy) std::abort();
  if (Cp1251ToUtf8(*bytes) != text) std::abort();
  const std::optional<std::string> back = Cp1251ToUtf8Exactly(*bytes);
  if (!back || *back != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  CheckAsBytes(input);
  CheckAsText(input);
  return 0;
}
