#include "mapjson/fast_level_reader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "mapfile/file_io.h"
#include "mapfile/map_records.h"
#include "mapfile/row_slots.h"
#include "mapjson/record_json.h"
#include "platform/cp1251.h"

namespace {

// Reads up to count bytes of the text into to; 0 at its end.
using TextRead = std::function<size_t(char* to, size_t count)>;

// Zero bytes kept after the text: a scan stops at the first, and a key or a
// literal may be compared whole where the text ends sooner.
constexpr size_t kPaddingBytes = 64;
// A record is begun with this share of a block ahead, so few need a second try.
constexpr size_t kLookaheadShare = 16;
// Longer records (a name of many megabytes) are left to the general reader.
constexpr size_t kLongestRecordBytes = 16 << 20;
// More than a level's key; a longer one is none of its sections.
constexpr size_t kSectionKeyBytes = 64;
// Integer tokens this long always fit an int64.
constexpr ptrdiff_t kExactIntegerDigits = 18;
constexpr ptrdiff_t kInt32Digits = 10;
// Decimal digits that always fit a uint64.
constexpr ptrdiff_t kMantissaDigits = 19;
// Exponents are counted up to this; larger ones go to from_chars.
constexpr int kLargeExponent = 10000;
// A double holds every integer up to 2^53 and every power of ten up to 10^22
// exactly, so one product or quotient of the two is the double nearest the
// decimal, as the parser's strtod gives it.
constexpr uint64_t kExactMantissa = uint64_t(1) << 53;
constexpr int kExactPowerOfTen = 22;
constexpr double kPowersOfTen[kExactPowerOfTen + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr char32_t kHighSurrogates = 0xD800, kLowSurrogates = 0xDC00, kSurrogatesEnd = 0xE000;

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Characters a JSON string holds as they are; from 0x80 on the parser checks
// UTF-8, which is left to it.
bool IsPlain(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
}

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The four hex digits at p, or -1.
int32_t Hex4(const char* p) {
  int32_t unit = 0;
  for (int i = 0; i < 4; ++i) {
    const int digit = HexDigit(p[i]);
    if (digit < 0) return -1;
    unit = unit << 4 | digit;
  }
  return unit;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Where the JSON object or array at p ends (after its closing bracket), by
// counting brackets outside strings; null when the text ends first.
const char* ValueEnd(const char* p, const char* end) {
  size_t depth = 0;
  for (; p < end; ++p) {
    switch (*p) {
      case '"':
        for (++p; p < end && *p != '"'; ++p) {
          if (*p == '\\') ++p;
        }
        if (p >= end) return nullptr;
        break;
      case '{':
      case '[':
        ++depth;
        break;
      case '}':
      case ']':
        if (--depth == 0) return p + 1;
        break;
      default:
        break;
    }
  }
  return nullptr;
}

// The unread text in one buffer, read a block at a time; zero bytes follow it.
class TextWindow {
 public:
  TextWindow(TextRead read, size_t blockBytes)
      : read_(std::move(read)), blockBytes_(blockBytes), buffer_(2 * blockBytes + kPaddingBytes) {}

  const char* begin() const { return buffer_.data() + begin_; }
  const char* end() const { return buffer_.data() + end_; }
  size_t size() const { return end_ - begin_; }
  bool exhausted() const { return exhausted_; }
  // Bytes of the text before begin().
  size_t position() const { return dropped_ + begin_; }
  void ConsumeTo(const char* at) { begin_ = static_cast<size_t>(at - buffer_.data()); }

  // Reads on until count bytes are unread or the text ends; whether they are.
  // Moves the unread text, so pointers into it are taken again after.
  bool Ensure(size_t count) {
    while (size() < count && !exhausted_) {
      std::memmove(buffer_.data(), begin(), size());
      dropped_ += begin_;
      end_ -= begin_;
      begin_ = 0;
      // A whole block at least per read: a stream hands that on without
      // copying it through its own buffer.
      const size_t room = std::max(count, end_ + blockBytes_);
      const size_t capacity = buffer_.size() - kPaddingBytes;
      if (room > capacity) buffer_.resize(std::max(room, 2 * capacity) + kPaddingBytes);
      const size_t got = read_(buffer_.data() + end_, buffer_.size() - kPaddingBytes - end_);
      exhausted_ = got == 0;
      end_ += got;
      std::memset(buffer_.data() + end_, 0, kPaddingBytes);
    }
    return size() >= count;
  }

 private:
  TextRead read_;
  size_t blockBytes_;
  std::vector<char> buffer_;
  size_t begin_ = 0, end_ = 0;
  size_t dropped_ = 0;
  bool exhausted_ = false;
};

// The fewest bytes a record's text can have with all its fields, and a comma
// after it: no level has more records than its text's bytes over this.
struct ShortestRecordText {
  size_t bytes = 2;  // the braces
  // Quotes, colon and a comma after each field: the last field's is the comma
  // after the record.
  void Field(const char* name, size_t value) { bytes += std::strlen(name) + 4 + value; }
  void Float(const char* name, float) { Field(name, 1); }
  void Int(const char* name, int32_t) { Field(name, 1); }
  void Flag(const char* name, bool) { Field(name, 4); }
  void Name(const char* name, const SpriteName&) { Field(name, 2); }
};

template <class Record>
size_t ShortestRecordTextBytes() {
  static const size_t bytes = [] {
    Record record;
    ShortestRecordText counter;
    VisitFields(record, counter);
    return counter.bytes;
  }();
  return bytes;
}

// How far a record's text was read.
enum class Scan {
  Read,   // the record is read
  Other,  // a form left to the general reader
  Short,  // the text in the window ends inside it
};

// The text the dump writes before a field's value: a comma (but before the
// first field), a new line, the indent, the quoted name, a colon and a space.
// Compared a word at a time, masked to its length.
struct FieldLead {
  static constexpr size_t kWords = 3;
  uint64_t words[kWords] = {};
  uint64_t masks[kWords] = {};
  size_t length = 0;  // 0: longer than the words, never matched

  bool At(const char* p) const {
    uint64_t differ = 0;
    for (size_t i = 0; i < kWords; ++i) {
      uint64_t word;
      std::memcpy(&word, p + i * sizeof word, sizeof word);
      differ |= (word ^ words[i]) & masks[i];
    }
    return length > 0 && differ == 0;
  }
};

struct FieldLeadList {
  std::vector<FieldLead> leads;
  void Add(const char* name) {
    std::string text = leads.empty() ? "" : ",";
    text += "\n   \"";
    text += name;
    text += "\": ";
    FieldLead& lead = leads.emplace_back();
    if (text.size() > sizeof lead.words) return;
    char bytes[sizeof lead.words] = {}, mask[sizeof lead.words] = {};
    std::memcpy(bytes, text.data(), text.size());
    std::memset(mask, 0xFF, text.size());
    std::memcpy(lead.words, bytes, sizeof bytes);
    std::memcpy(lead.masks, mask, sizeof mask);
    lead.length = text.size();
  }
  void Float(const char* name, float) { Add(name); }
  void Int(const char* name, int32_t) { Add(name); }
  void Flag(const char* name, bool) { Add(name); }
  void Name(const char* name, const SpriteName&) { Add(name); }
};

template <class Record>
const FieldLead* FieldLeadsOf() {
  static const std::vector<FieldLead> leads = [] {
    Record record;
    FieldLeadList list;
    VisitFields(record, list);
    return list.leads;
  }();
  return leads.data();
}

// One record's text from p to end (zero bytes after end), read field by field
// in the order the dump writes them: a visitor of level/stored_fields.h.
class RecordScanner {
 public:
  RecordScanner(const char* p, const char* end, std::string& scratch, SpriteNameCache& names)
      : p_(p), end_(end), scratch_(scratch), names_(names) {}

  template <class Record>
  Scan Read(Record& record) {
    first_ = lead_ = FieldLeadsOf<Record>();
    if (*p_ != '{') {
      StopAt(p_);
    } else {
      ++p_;
      VisitFields(record, *this);
      if (Expect('}')) ++p_;
    }
    return result_;
  }
  const char* position() const { return p_; }

  void Float(const char* name, float& v) {
    if (!Key(name)) return;
    std::optional<float> single;
    if (*p_ == '"') {
      if (!String(scratch_)) return;
      single = SingleFromJsonString(scratch_);
    } else {
      double number = 0;
      if (!Number(number)) return;
      single = SingleFromJsonNumber(number);
    }
    if (!single) return Refuse();
    v = *single;
  }

  void Int(const char* name, int32_t& v) {
    if (!Key(name)) return;
    const char* q = p_;
    const bool negative = *q == '-';
    if (negative) ++q;
    const char* digits = q;
    q = SkipInteger(q);
    if (q == digits || q - digits > kInt32Digits || *q == '.' || *q == 'e' || *q == 'E') {
      StopAt(q);
      return;
    }
    int64_t value = 0;
    for (const char* d = digits; d < q; ++d) value = value * 10 + (*d - '0');
    if (negative) value = -value;
    if (value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max() ||
        (value == kRowSlotLeftOut && IsRowOrSlot(name))) {
      return Refuse();
    }
    v = static_cast<int32_t>(value);
    p_ = q;
  }

  void Flag(const char* name, bool& v) {
    if (!Key(name)) return;
    if (std::memcmp(p_, "true", 4) == 0) {
      v = true;
      p_ += 4;
    } else if (std::memcmp(p_, "false", 5) == 0) {
      v = false;
      p_ += 5;
    } else {
      StopAt(p_ + 4);
    }
  }

  // A string, or an object of one field, "cp1251" or "bytes".
  void Name(const char* name, SpriteName& v) {
    if (!Key(name)) return;
    if (*p_ != '{') {
      if (String(scratch_)) v = names_.Intern(scratch_);
      return;
    }
    ++p_;
    SkipSpace();
    if (!String(scratch_)) return;
    const bool cp1251 = scratch_ == kCp1251NameKey;
    if (!cp1251 && scratch_ != kBytesNameKey) return Refuse();
    if (!Expect(':')) return;
    ++p_;
    SkipSpace();
    if (!String(scratch_) || !Expect('}')) return;
    ++p_;
    std::optional<std::string> bytes =
        cp1251 ? Utf8ToCp1251Exactly(scratch_) : BytesFromByteChars(scratch_);
    if (!bytes) return Refuse();
    v = names_.Intern(*bytes);
  }

  // The JSON string at the position (its opening quote), decoded as the JSON
  // parser decodes it.
  bool String(std::string& out) {
    out.clear();
    if (*p_ != '"') return StopAt(p_);
    const char* p = p_ + 1;
    for (;;) {
      const char* run = p;
      while (IsPlain(*p)) ++p;
      out.append(run, p);
      if (*p == '"') break;
      if (*p != '\\') return StopAt(p);
      char32_t c = 0;
      switch (*++p) {
        case '"':
        case '\\':
        case '/':
          c = static_cast<char32_t>(*p);
          break;
        case 'b':
          c = '\b';
          break;
        case 'f':
          c = '\f';
          break;
        case 'n':
          c = '\n';
          break;
        case 'r':
          c = '\r';
          break;
        case 't':
          c = '\t';
          break;
        case 'u':
          if (!CodePoint(p, c)) return false;
          break;
        default:
          return StopAt(p);
      }
      ++p;
      AppendUtf8(out, c);
    }
    p_ = p + 1;
    return true;
  }

 private:
  bool ok() const { return result_ == Scan::Read; }
  // The form stops being the dump's at `at`: at the window's end more text
  // may still make it so.
  bool StopAt(const char* at) {
    if (ok()) result_ = at >= end_ ? Scan::Short : Scan::Other;
    return false;
  }
  void Refuse() {
    if (ok()) result_ = Scan::Other;
  }

  void SkipSpace() {
    while (IsSpace(*p_)) ++p_;
  }
  // Space, then c at the position.
  bool Expect(char c) {
    SkipSpace();
    return *p_ == c || StopAt(p_);
  }

  // The next field's name and colon, the position then at its value.
  bool Key(const char* name) {
    if (!ok()) return false;
    const FieldLead& lead = *lead_++;
    if (lead.At(p_)) {
      p_ += lead.length;
      SkipSpace();
      return true;
    }
    if (&lead != first_) {
      if (!Expect(',')) return false;
      ++p_;
    }
    const size_t length = std::strlen(name);
    if (!Expect('"')) return false;
    if (std::memcmp(p_ + 1, name, length) != 0 || p_[length + 1] != '"') {
      return StopAt(p_ + length + 1);
    }
    p_ += length + 2;
    if (!Expect(':')) return false;
    ++p_;
    SkipSpace();
    return true;
  }

  // After the digits of a JSON integer part ("0" alone, or no leading zero).
  static const char* SkipInteger(const char* p) {
    if (*p == '0') return p + 1;
    while (IsDigit(*p)) ++p;
    return p;
  }

  // \uXXXX at p (at the u), a surrogate pair as one; p ends on its last digit.
  bool CodePoint(const char*& p, char32_t& c) {
    const int32_t unit = Hex4(p + 1);
    if (unit < 0) return StopAt(p + 4);
    p += 4;
    c = static_cast<char32_t>(unit);
    if (c >= kLowSurrogates && c < kSurrogatesEnd) return StopAt(p);
    if (c < kHighSurrogates || c >= kLowSurrogates) return true;
    const int32_t low = p[1] == '\\' && p[2] == 'u' ? Hex4(p + 3) : -1;
    if (low < int32_t(kLowSurrogates) || low >= int32_t(kSurrogatesEnd)) return StopAt(p + 6);
    c = 0x10000 + ((c - kHighSurrogates) << 10) + (static_cast<char32_t>(low) - kLowSurrogates);
    p += 6;
    return true;
  }

  // The JSON number at the position, as the JSON parser reads it: an integer
  // token as a 64-bit integer (when it fits) made a double, any other as the
  // double nearest to it.
  bool Number(double& value) {
    const char* start = p_;
    const char* q = start;
    const bool negative = *q == '-';
    if (negative) ++q;
    const char* wholeStart = q;
    uint64_t mantissa = 0;
    if (*q == '0') {
      ++q;
    } else {
      for (; IsDigit(*q); ++q) mantissa = mantissa * 10 + static_cast<uint64_t>(*q - '0');
      if (q == wholeStart) return StopAt(q);
    }
    ptrdiff_t digits = q - wholeStart;
    if (*q != '.' && *q != 'e' && *q != 'E') {
      p_ = q;
      return Integer(start, wholeStart, q, value);
    }
    int power = 0;
    if (*q == '.') {
      const char* fractionStart = ++q;
      for (; IsDigit(*q); ++q) mantissa = mantissa * 10 + static_cast<uint64_t>(*q - '0');
      if (q == fractionStart) return StopAt(q);
      power = -static_cast<int>(q - fractionStart);
      digits += q - fractionStart;
    }
    bool smallExponent = true;
    if (*q == 'e' || *q == 'E') {
      const bool negativeExponent = *++q == '-';
      if (*q == '-' || *q == '+') ++q;
      const char* exponentStart = q;
      int exponent = 0;
      for (; IsDigit(*q); ++q) exponent = std::min(exponent * 10 + (*q - '0'), kLargeExponent);
      if (q == exponentStart) return StopAt(q);
      smallExponent = exponent < kLargeExponent;
      power += negativeExponent ? -exponent : exponent;
    }
    p_ = q;
    if (smallExponent && digits <= kMantissaDigits && mantissa <= kExactMantissa &&
        power >= -kExactPowerOfTen && power <= kExactPowerOfTen) {
      const auto m = static_cast<double>(mantissa);
      value = power < 0 ? m / kPowersOfTen[-power] : m * kPowersOfTen[power];
      if (negative) value = -value;
      return true;
    }
    return Nearest(start, q, value);
  }

  // An integer token: as the parser takes it, a 64-bit integer when it fits
  // (signed when it has a minus), else a double; then made a double.
  bool Integer(const char* start, const char* digits, const char* end, double& value) {
    const bool negative = start != digits;
    if (end - digits <= kExactIntegerDigits) {
      int64_t whole = 0;
      for (const char* d = digits; d < end; ++d) whole = whole * 10 + (*d - '0');
      value = static_cast<double>(negative ? -whole : whole);
      return true;
    }
    if (negative) {
      int64_t whole = 0;
      if (std::from_chars(start, end, whole).ec == std::errc()) {
        value = static_cast<double>(whole);
        return true;
      }
    } else {
      uint64_t whole = 0;
      if (std::from_chars(digits, end, whole).ec == std::errc()) {
        value = static_cast<double>(whole);
        return true;
      }
    }
    return Nearest(start, end, value);
  }

  // Any number token; one beyond the double range (or rounded to zero) is
  // left to the general reader.
  bool Nearest(const char* start, const char* end, double& value) {
    const auto [ptr, ec] = std::from_chars(start, end, value);
    if (ec != std::errc() || ptr != end) {
      Refuse();
      return false;
    }
    return true;
  }

  const char* p_;
  const char* end_;
  std::string& scratch_;
  SpriteNameCache& names_;
  Scan result_ = Scan::Read;
  const FieldLead* first_ = nullptr;  // the record's first field's
  const FieldLead* lead_ = nullptr;   // the next field's
};

// The level's object, its sections and their records, read off the window.
class FastLevelReader {
 public:
  // textBytes: the length of the text when known, else 0.
  FastLevelReader(TextRead read, size_t blockBytes, size_t textBytes)
      : text_(std::move(read), blockBytes),
        lookahead_(std::max<size_t>(1, blockBytes / kLookaheadShare)),
        textBytes_(textBytes) {}

  // False when the text is not read here: another layout or no level at all.
  bool Read() {
    if (!Next('{') || !ReadSection()) return false;
    while (Next(',')) {
      if (!ReadSection()) return false;
    }
    if (!Next('}')) return false;
    SkipSpace();
    constexpr unsigned kAll = (1u << kMapJsonSectionCount) - 1;
    return text_.size() == 0 && seen_ == kAll;
  }
  MapContents Take() { return std::move(contents_); }

 private:
  // Space up to the next character, reading on as needed; the window is empty
  // only at the end of the text.
  void SkipSpace() {
    for (;;) {
      const char* p = text_.begin();
      while (IsSpace(*p)) ++p;
      text_.ConsumeTo(p);
      if (text_.size() > 0 || !text_.Ensure(1)) return;
    }
  }
  bool Next(char c) {
    SkipSpace();
    if (text_.size() == 0 || *text_.begin() != c) return false;
    text_.ConsumeTo(text_.begin() + 1);
    return true;
  }
  // Reads more of a record's text that ends beyond the window.
  bool MoreText() {
    if (text_.exhausted() || text_.size() >= kLongestRecordBytes) return false;
    text_.Ensure(2 * text_.size());
    return true;
  }

  int SectionKey() {
    SkipSpace();
    text_.Ensure(kSectionKeyBytes);
    RecordScanner scan(text_.begin(), text_.end(), scratch_, names_);
    if (!scan.String(key_)) return -1;
    text_.ConsumeTo(scan.position());
    for (int section = 0; section < kMapJsonSectionCount; ++section) {
      if (key_ == kMapJsonSections[section]) return section;
    }
    return -1;
  }

  // One section, key and records; a later one of the same name replaces an
  // earlier one.
  bool ReadSection() {
    const int section = SectionKey();
    if (section < 0 || !Next(':') || !Next('[')) return false;
    seen_ |= 1u << section;
    bool read = false;
    ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
      if (static_cast<size_t>(section) == RecordIndex<Record>())
        read = ReadRecords(RecordsOf<Record>(contents_), section);
    });
    return read;
  }

  // The records up to the section's closing bracket; a later section of the
  // same name replaces them, as in the general reader.
  // Room for as many records as the rest of the text can hold, so the list
  // never moves; pages are taken only as records fill them. Where the system
  // refuses that much address space, the list grows as it fills.
  template <class Record>
  void Reserve(std::vector<Record>& out) {
    if (textBytes_ <= text_.position()) return;
    try {
      out.reserve((textBytes_ - text_.position()) / ShortestRecordTextBytes<Record>());
    } catch (const std::bad_alloc&) {
      return;
    } catch (const std::length_error&) {
      return;
    }
    AdviseHugePages(out.data(), out.capacity() * sizeof(Record));
  }

  template <class Record>
  bool ReadRecords(std::vector<Record>& out, int section) {
    out.clear();
    Reserve(out);
    if (Next(']')) return true;
    for (size_t index = 0;; ++index) {
      if (!ReadRecord(out, section, index)) return false;
      if (!Next(',')) return Next(']');
    }
  }

  template <class Record>
  bool ReadRecord(std::vector<Record>& out, int section, size_t index) {
    SkipSpace();
    text_.Ensure(lookahead_);
    for (;;) {
      RecordScanner scan(text_.begin(), text_.end(), scratch_, names_);
      const Scan result = scan.Read(out.emplace_back());
      if (result == Scan::Read) {
        text_.ConsumeTo(scan.position());
        return true;
      }
      out.pop_back();
      if (result == Scan::Other) return ReadRecordByTree(out, section, index);
      if (!MoreText()) return false;
    }
  }

  // Through the general record rules; their errors end the reading here.
  template <class Record>
  bool ReadRecordByTree(std::vector<Record>& out, int section, size_t index) {
    if (*text_.begin() != '{') return false;
    const char* end = nullptr;
    while ((end = ValueEnd(text_.begin(), text_.end())) == nullptr) {
      if (!MoreText()) return false;
    }
    const std::string where = MapJsonRecordPath(section, index);
    RecordFromJson(RecordJsonFromText(text_.begin(), end, where), where, out.emplace_back());
    text_.ConsumeTo(end);
    return true;
  }

  TextWindow text_;
  size_t lookahead_;
  size_t textBytes_;
  MapContents contents_;
  unsigned seen_ = 0;  // bit per section of kMapJsonSections: read in this text
  std::string key_, scratch_;
  SpriteNameCache names_;  // the lock of the name store once per distinct name
};

std::optional<MapContents> ReadLevel(TextRead read, size_t blockBytes, size_t textBytes) {
  FastLevelReader reader(std::move(read), blockBytes, textBytes);
  try {
    if (reader.Read()) return reader.Take();
  } catch (const MapJsonError&) {
    // The general reader, run next, gives the message.
  } catch (const MapJson::exception&) {
  }
  return std::nullopt;
}

// The bytes from the stream's position to its end; 0 when it cannot tell.
size_t BytesLeft(std::istream& in) {
  const std::istream::pos_type here = in.tellg();
  if (here == std::istream::pos_type(-1) || !in.seekg(0, std::ios::end)) return 0;
  const std::istream::pos_type end = in.tellg();
  in.seekg(here);
  return end > here ? static_cast<size_t>(end - here) : 0;
}

}  // namespace

std::optional<MapContents> ReadLevelFast(const std::string& text, size_t blockBytes) {
  size_t offset = 0;
  return ReadLevel(
      [&](char* to, size_t count) {
        count = std::min(count, text.size() - offset);
        std::memcpy(to, text.data() + offset, count);
        offset += count;
        return count;
      },
      blockBytes, text.size());
}

std::optional<MapContents> ReadLevelFast(std::istream& in, size_t blockBytes) {
  const size_t textBytes = BytesLeft(in);
  return ReadLevel(
      [&](char* to, size_t count) {
        in.read(to, static_cast<std::streamsize>(count));
        return static_cast<size_t>(in.gcount());
      },
      blockBytes, textBytes);
}
