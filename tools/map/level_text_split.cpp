#include "level_text_split.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <future>
#include <string_view>
#include <utility>
#include <vector>

#include "map_json.h"
#include "mapfile/chunked_file_output.h"
#include "mapfile/file_io.h"
#include "mapfile/map_encode.h"

namespace {

// How far past the middle a cut is looked for: many records of any size.
constexpr size_t kCutSearchBytes = 1 << 20;
// A key only sprite records have, so a cut after it is among the sprites.
constexpr std::string_view kSpriteOnlyKey = "\"TargetX\"";
constexpr unsigned kAllSections = (1u << kMapJsonSectionCount) - 1;

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// One part's reads, from begin up to end; whether all of it was handed on.
struct PartText {
  const TextReadAt& readAt;
  size_t offset, end;

  TextRead Reader() {
    return [this](char* to, size_t count) {
      const size_t got = readAt(to, std::min(count, end - offset), offset);
      offset += got;
      return got;
    };
  }
  bool ReadWhole() const { return offset == end; }
};

std::optional<LevelPart> ReadPart(PartText& text, LevelTextPart part, SpriteSink sink,
                                  size_t blockBytes) {
  std::optional<LevelPart> read =
      ReadLevelPart(text.Reader(), blockBytes, text.end - text.offset, part, std::move(sink));
  // A read that failed or a file that shrank ends a part early.
  if (!text.ReadWhole()) return std::nullopt;
  return read;
}

// Where each section of the level comes from: a section begun in the second
// part replaces the first part's, as a later one does in a whole text.
struct JoinedParts {
  bool firstSprites;  // the first part's sprites come before the second's
  const std::vector<TGenerator>* generators;
  const std::vector<TGun>* guns;
};

std::optional<JoinedParts> Join(const LevelPart& first, const LevelPart& second) {
  if ((first.seen | second.seen) != kAllSections) return std::nullopt;
  const auto fromSecond = [&second](int section) { return (second.begun >> section & 1) != 0; };
  return JoinedParts{
      !fromSecond(0),
      fromSecond(1) ? &second.contents.generators : &first.contents.generators,
      fromSecond(2) ? &second.contents.guns : &first.contents.guns,
  };
}

// The sprite count at the start of the image, written last.
class CountOutput : public MapByteOutput {
 public:
  uint8_t* Room(size_t) override { return bytes; }
  uint8_t bytes[kMapCountBytes] = {};
};

// The first part as its thread hands it to the second's.
struct FirstPart {
  const LevelPart* part = nullptr;  // nullptr: declined
  size_t spriteBytes = 0;           // its sprites' bytes in the image, written already
};

struct SecondPart {
  std::optional<LevelPart> part;
  bool written = false;  // both parts read and the second written
  int error = 0;
};

}  // namespace

size_t FindSpriteRecordStart(const TextReadAt& readAt, size_t textBytes, size_t from) {
  if (from >= textBytes) return 0;
  std::vector<char> window(std::min(kCutSearchBytes, textBytes - from));
  window.resize(readAt(window.data(), window.size(), from));
  const std::string_view text(window.data(), window.size());
  // The first closing brace after a sprite's key ends that sprite record: a
  // comma and an opening brace after it begin the next one.
  for (size_t key = text.find(kSpriteOnlyKey); key != std::string_view::npos;
       key = text.find(kSpriteOnlyKey, key + 1)) {
    size_t next = text.find('}', key);
    if (next == std::string_view::npos) return 0;
    ++next;
    while (next < text.size() && IsSpace(text[next])) ++next;
    if (next >= text.size() || text[next] != ',') continue;
    ++next;
    while (next < text.size() && IsSpace(text[next])) ++next;
    if (next < text.size() && text[next] == '{') return from + next;
  }
  return 0;
}

TextReadAt ReadsOf(const std::string& text) {
  return [&text](char* to, size_t count, size_t offset) {
    if (offset >= text.size()) return size_t{0};
    count = std::min(count, text.size() - offset);
    std::memcpy(to, text.data() + offset, count);
    return count;
  };
}

std::optional<int> WriteLevelInTwo(const TextReadAt& readAt, size_t textBytes, size_t cut, int fd,
                                   size_t blockBytes) {
  if (cut == 0 || cut >= textBytes) return std::nullopt;
  PartText firstText{readAt, 0, cut}, secondText{readAt, cut, textBytes};
  std::promise<FirstPart> firstRead;
  std::future<SecondPart> second =
      std::async(std::launch::async, [&, handed = firstRead.get_future()]() mutable {
        SecondPart rest;
        rest.part = ReadPart(secondText, LevelTextPart::FromSpriteRecord, {}, blockBytes);
        const FirstPart first = handed.get();
        if (!rest.part || first.part == nullptr) return rest;
        const std::optional<JoinedParts> join = Join(*first.part, *rest.part);
        // The first part's sprites are written already.
        if (!join || !join->firstSprites) return rest;
        ChunkedFileOutput out(fd, off_t(kMapCountBytes + first.spriteBytes));
        EncodeSpriteRecords(rest.part->contents.sprites, out);
        EncodeGeneratorsAndGuns(*join->generators, *join->guns, out);
        rest.error = out.Finish();
        rest.written = true;
        return rest;
      });
  ChunkedFileOutput out(fd, off_t(kMapCountBytes));
  size_t spriteCount = 0, spriteBytes = 0;
  const SpriteSink sink = [&](std::span<const TXObject> sprites) {
    EncodeSpriteRecords(sprites, out);
    spriteCount += sprites.size();
    spriteBytes += EncodedSpriteRecordBytes(sprites);
    // The disk takes what is written while the rest is read: the save's
    // fsync then waits for less.
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  };
  std::optional<LevelPart> first;
  int error = 0;
  try {
    first = ReadPart(firstText, LevelTextPart::UpToSpriteRecord, sink, blockBytes);
    error = out.Finish();
  } catch (...) {
    firstRead.set_value({});  // or the second thread would wait for ever
    throw;
  }
  firstRead.set_value(first ? FirstPart{&*first, spriteBytes} : FirstPart{});
  const SecondPart rest = second.get();
  if (!first || !rest.written) return std::nullopt;
  if (error == 0) error = rest.error;
  CountOutput count;
  EncodeCount(spriteCount + rest.part->contents.sprites.size(), count);
  if (error == 0) error = WriteAllAt(fd, count.bytes, 0);
  return error;
}

std::optional<MapReport> PackFileInTwo(const std::string& jsonPath, const std::string& mapPath) {
  // Not waiting for a writer when it is a pipe.
  const FileDescriptor json(::open(jsonPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  const int fd = json.get();
  if (fd < 0) return std::nullopt;
  struct stat info {};
  const bool large =
      ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && size_t(info.st_size) >= kSplitTextBytes;
  const TextReadAt readAt = [fd](char* to, size_t count, size_t offset) {
    ssize_t got;
    do {
      got = ::pread(fd, to, count, off_t(offset));
    } while (got < 0 && errno == EINTR);
    return got > 0 ? size_t(got) : size_t{0};
  };
  const size_t size = large ? size_t(info.st_size) : 0;
  const size_t cut = large ? FindSpriteRecordStart(readAt, size, size / 2) : 0;
  bool declined = cut == 0;
  MapReport report;
  if (!declined) {
    report = WriteFileAtomicallyWith(mapPath, [&](int out) {
      const std::optional<int> error = WriteLevelInTwo(readAt, size, cut, out);
      declined = !error;
      return error.value_or(ECANCELED);  // any error: the file is dropped
    });
  }
  if (declined) return std::nullopt;
  return report;
}
