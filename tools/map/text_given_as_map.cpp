/*
 * Recognises a text file passed as a map from its size and first few bytes. The bytes are read
 * once as the map's sprite count and, if that count is impossible for the size, once more as
 * characters; the message is built only when both tests point to text. The file variant just
 * supplies the size and the bytes.
 */
#include "text_given_as_map.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "mapfile/map_file.h"

namespace {

constexpr std::array<uint8_t, 3> kUtf8Mark = {0xEF, 0xBB, 0xBF};
// The mark and the four characters after it.
constexpr size_t kHeadBytes = kUtf8Mark.size() + kMapCountBytes;

bool IsTextCharacter(uint8_t c) {
  return (c >= 0x20 && c < 0x7F) || c == '\t' || c == '\n' || c == '\r';
}
bool IsJsonSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::optional<std::string> TextGivenAsMap(std::span<const uint8_t> head, uint64_t fileBytes,
                                          const std::string& fileName) {
  // The size test also keeps the unsigned subtraction below from wrapping.
  if (head.size() < kMapCountBytes || fileBytes < kEmptyMapBytes) return std::nullopt;
  uint32_t count = 0;
  // Low byte first, with any UTF-8 mark included, as these are the file's first bytes. An opening
  // brace, newline, space and quote give 0x22200A7B, which is 572525179.
  for (size_t i = 0; i < kMapCountBytes; ++i) count |= uint32_t(head[i]) << (8 * i);
  // Every sprite record takes its fixed bytes at least, after the three counts.
  if (count <= (fileBytes - kEmptyMapBytes) / kSpriteRecordFixedBytes) return std::nullopt;
  std::span<const uint8_t> text = head;
  if (head.size() >= kUtf8Mark.size() &&
      std::equal(kUtf8Mark.begin(), kUtf8Mark.end(), head.begin()))
    text = head.subspan(kUtf8Mark.size());
  if (text.size() < kMapCountBytes) return std::nullopt;
  text = text.first(kMapCountBytes);
  if (!std::all_of(text.begin(), text.end(), IsTextCharacter)) return std::nullopt;
  const auto first = std::find_if_not(text.begin(), text.end(), IsJsonSpace);
  // Only these few characters are searched, so JSON that starts with four blanks is reported as
  // plain text.
  const bool json = first != text.end() && *first == '{';
  return "Файл «" + fileName + "» не является картой: это текст" +
         (json ? " JSON (карту из него делает команда «tarvelon-map pack»)." : ".");
}

std::optional<std::string> TextFileGivenAsMap(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return std::nullopt;
  const std::streamoff size = file.tellg();
  if (size < 0) return std::nullopt;
  std::array<uint8_t, kHeadBytes> head{};
  file.seekg(0);
  file.read(reinterpret_cast<char*>(head.data()), head.size());
  // A file shorter than the buffer is cut to the bytes really read, so the zero padding is not
  // judged.
  return TextGivenAsMap(std::span(head).first(size_t(file.gcount())), uint64_t(size), path);
}
