// The level's JSON read straight off the text against the general reader:
// the same records for every level, the general reader's exact message for
// every text that is not one, whatever the block size.
#include "mapjson/fast_level_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <functional>
#include <limits>
#include <sstream>
#include <streambuf>

#include "mapfile/map_file.h"
#include "mapfile/row_slots.h"
#include "mapjson/map_json.h"

namespace {

// 1 and 7 cut every record, 1 MiB is what pack reads.
constexpr size_t kBlockSizes[] = {1, 7, 64, 1000, kLevelTextBlockBytes};

// Takes the bit pattern as it is, with no numeric conversion, so a table can name one exact NaN or
// denormal that a float literal cannot spell.
float Bits(uint32_t bits) { return std::bit_cast<float>(bits); }

// 0x007FFFFF is the largest denormal and 0x00800000 the smallest normal number. The last four are
// NaNs, quiet and signalling with either sign, so a reader that loses the sign or payload bits
// shows up in the encoded bytes. The size of this table is also the default record count of
// VariedLevel.
const float kFloats[] = {0.1f,
                         -0.0f,
                         0.0f,
                         Bits(0x00000001),  // the smallest denormal
                         Bits(0x007FFFFF),
                         Bits(0x00800000),
                         100.0f,
                         1e16f,
                         123456792.0f,
                         3.4028235e38f,
                         -3.4028235e38f,
                         1e-5f,
                         169.78613f,
                         2.313373e+20f,
                         3.1645914e-08f,
                         0.05125f,
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(),
                         Bits(0x7FC00000),
                         Bits(0xFFC00000),
                         Bits(0x7F800001),
                         Bits(0xFFBFFFFF)};
// Both ends of the 32-bit range are here, the values next to which a digit-by-digit reader would
// overflow.
const int32_t kInts[] = {0, -1, 77, std::numeric_limits<int32_t>::min(),
                         std::numeric_limits<int32_t>::max()};

// The counter is an int because an 8-bit one could never reach 256 and the loop would not end.
// Appending byte by byte also keeps the zero byte, where a C string would stop.
std::string EveryByte() {
  std::string bytes;
  for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
  return bytes;
}

// Names in all three forms, with every escape the dump writes.
const std::string kNames[] = {"sun01.png",
                              "",
                              std::string("a\0b", 3),
                              "звезда.png",
                              "\xCF\xEB\xE0\x00\xFF.png",  // CP1251
                              "\x98\xCF.png",              // bytes
                              "q\"b\\s/\x7F\x01\n\t\b\f\r😀",
                              "\xFF",
                              EveryByte()};

// Sets every field from the tables above, each record from a later start.
struct FieldFiller {
  // One index for all kinds of field: each call takes an entry modulo its own table's size and
  // steps on, so neighbouring fields get different entries.
  size_t next;
  void Float(const char*, float& v) { v = kFloats[next++ % std::size(kFloats)]; }
  void Int(const char* name, int32_t& v) {
    v = kInts[next++ % std::size(kInts)];
    // The one value a given Row or Slot may not have: it stands for one left out.
    if (IsRowOrSlot(name) && v == kRowSlotLeftOut) v = kRowSlotLeftOut + 1;
  }
  // Odd steps give true. Records start 5 apart, so the same flag alternates from one record to the
  // next, and both values occur as soon as there are two records.
  void Flag(const char*, bool& v) { v = next++ % 2; }
  void Name(const char*, SpriteName& v) { v = kNames[next++ % std::size(kNames)]; }
};

// Appends count records, each visited by a new filler that starts at i * 5. As 5 shares no factor
// with the 22 floats or the 9 names, a field visited at place p meets entry (5 * i + p) % 22,
// which runs through the whole float table in 22 records.
template <class Record>
void Fill(std::vector<Record>& records, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    FieldFiller filler{i * 5};
    VisitFields(records.emplace_back(), filler);
  }
}

// Gives the three sections the same number of records. The default takes each float field once
// through kFloats; callers pass less where the work grows with the text, and more for a long one.
MapContents VariedLevel(size_t records = std::size(kFloats)) {
  MapContents level;
  Fill(level.sprites, records);
  Fill(level.generators, records);
  Fill(level.guns, records);
  return level;
}

// The records as bytes: NaNs compare by their bits.
struct Outcome {
  // What EncodeMap makes of the records, left empty when the reader threw.
  std::vector<uint8_t> bytes;
  // Empty means the read succeeded; ExpectSameAsTrees decides by this which way the fast reader
  // must go.
  std::string error;
  // Two failures are equal only with the same message, and a failure never equals a success that
  // encoded to some bytes.
  bool operator==(const Outcome&) const = default;

  // Runs the reader inside the try and turns its result or its message into a value to compare.
  // Only MapJsonError is caught: another exception type escapes and fails the test instead of
  // passing for an ordinary refusal.
  static Outcome Of(const std::function<MapContents()>& read) {
    try {
      return {EncodeMap(read()), ""};
    } catch (const MapJsonError& e) {
      return {{}, e.what()};
    }
  }
};

// The general reader's outcome is the reference. ParseMapJson must match it in full, message
// included. ReadLevelFast has no message to give, only an empty optional, so for a faulty text the
// check is just that it refuses at each block size.
void ExpectSameAsTrees(const std::string& text) {
  const Outcome trees = Outcome::Of([&] { return ParseMapJsonByTrees(text); });
  EXPECT_EQ(Outcome::Of([&] { return ParseMapJson(text); }), trees);
  for (const size_t block : kBlockSizes) {
    const std::optional<MapContents> fast = ReadLevelFast(text, block);
    if (trees.error.empty()) {
      // ASSERT leaves this helper before an empty optional is dereferenced below; the calling test
      // goes on.
      ASSERT_TRUE(fast) << "block " << block;
      EXPECT_EQ(EncodeMap(*fast), trees.bytes) << "block " << block;
    } else {
      EXPECT_FALSE(fast) << "block " << block << ": " << trees.error;
    }
  }
}

// The search resumes behind the inserted text. Without that, replacing "," with " ," would find
// its own comma again and never end. An empty from would match everywhere, so callers must pass
// some text.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Every record's fields in reverse order.
std::string Reversed(const std::string& dump) {
  // Goes through the parsed tree, so the fields move as whole values, nested name objects
  // included. The new order lasts into the dump only as long as MapJson keeps keys in the order
  // they were inserted.
  MapJson level = MapJson::parse(dump);
  for (auto& section : level) {
    for (auto& record : section) {
      MapJson reversed = MapJson::object();
      for (auto field = record.rbegin(); field != record.rend(); ++field) {
        reversed[field.key()] = field.value();
      }
      // Assigned only after the loop, because the iterators still point into the old record until
      // then.
      record = std::move(reversed);
    }
  }
  return level.dump(1, '\t', true);
}

// The hex digits of every \uXXXX in capitals.
std::string UppercaseEscapes(std::string text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '\\') continue;
    if (text[++i] != 'u') continue;
    for (size_t k = i + 1; k < i + 5; ++k) text[k] = static_cast<char>(std::toupper(text[k]));
  }
  return text;
}

// The text of the level after an edit of its JSON.
std::string Edited(const std::string& dump, const std::function<void(MapJson&)>& edit) {
  // The edit works on values, so it can set a number that the typed records could not hold, such
  // as 1e39 in a float field. Non-ASCII text is escaped again on the way out.
  MapJson level = MapJson::parse(dump);
  edit(level);
  return level.dump(1, ' ', true);
}

// The last match puts the change as late in the text as possible. If from does not occur, rfind
// gives npos and replace throws std::out_of_range, so a case whose pattern no longer fits the dump
// fails instead of testing an unchanged text.
std::string ReplaceLast(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.rfind(from), from.size(), to);
}

struct TextCase {
  const char* name;
  // Gets the dump of a varied level and returns the text to read; it may ignore the dump and build
  // its own.
  std::function<std::string(const std::string& dump)> text;
};

class SameRecordsTest : public testing::TestWithParam<TextCase> {};

// Only agreement is checked here: what a text means, or whether it is a level at all, is for the
// general reader to say.
TEST_P(SameRecordsTest, AsTheGeneralReader) {
  const std::string dump = DumpMapJson(VariedLevel());
  ExpectSameAsTrees(GetParam().text(dump));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SameRecordsTest,
    testing::Values(
        TextCase{"AsDumped", [](const std::string& d) { return d; }},
        // Raw UTF-8 in the names: those records go through the general rules.
        TextCase{"CompactRawUtf8", [](const std::string& d) { return MapJson::parse(d).dump(); }},
        TextCase{"IndentedUppercaseEscapes",
                 [](const std::string& d) {
                   // The dump writes its hex digits in lower case, so the capitals have to be put
                   // in afterwards.
                   return UppercaseEscapes(MapJson::parse(d).dump(4, ' ', true));
                 }},
        TextCase{"CarriageReturnsAndTabs",
                 [](const std::string& d) {
                   // The newlines are replaced first, so the bare "\n" that the second step puts
                   // after each colon stays bare and the text mixes both line endings. A comma
                   // inside a name gains a space too, which does no harm, as both readers get the
                   // same text.
                   return ReplaceAll(ReplaceAll(ReplaceAll(d, "\n", "\r\n\t"), ": ", " \t:\n "),
                                     ",", " ,");
                 }},
        TextCase{"FieldsReversed", Reversed},
        TextCase{"EscapedKeysAndSlash",
                 [](const std::string& d) {
                   return ReplaceAll(ReplaceAll(ReplaceAll(d, "\"Row\"", "\"R\\u006fw\""),
                                                "\"cp1251\"", "\"cp\\u00312\\u00351\""),
                                     ".png\"", "\\/x.png\"");
                 }},
        TextCase{"SectionsReorderedAndRepeated",
                 [](const std::string& d) {
                   const MapJson level = MapJson::parse(d);
                   const MapJson earlier = MapJson::parse(DumpMapJson(VariedLevel(3)));
                   // The sprites come twice, first with 3 records and then with the full 22, so
                   // the readers must agree on what a repeated section does to the records already
                   // read. Compact and indented sections are mixed in one text.
                   return "{\"guns\": " + level["guns"].dump() +
                          ", \"sprites\": " + earlier["sprites"].dump() +
                          ", \"generators\": " + level["generators"].dump() +
                          ",\n\"sprites\":" + level["sprites"].dump(2, ' ', true) + "}";
                 }},
        TextCase{"EmptySections",
                 [](const std::string&) {
                   // White space stands before the level, inside empty lists and after the end,
                   // places where a reader that expects a record or the end of the text could
                   // stumble.
                   return std::string(" {\"sprites\":[ ],\"generators\":[],\"guns\":[\n]}\n\n");
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Numbers the dump never writes, in a gun's X (a float) or Version (an int).
std::string GunWith(const std::string& x, const std::string& version) {
  // Both arguments go in as raw JSON, so they may be malformed or not numbers at all. The other
  // fields are plain, which leaves the tested one as the only possible cause of a fault.
  return "{\"sprites\":[],\"generators\":[],\"guns\":[{\"X\":" + x +
         ",\"Y\":1,\"Z\":0,\"Version\":" + version +
         ",\"Width\":0.5,\"Height\":0.5,\"Row\":0,\"Slot\":0}]}";
}

class NumberTextTest : public testing::TestWithParam<const char*> {};

// Each text is tried as a float and as an integer, since the verdicts may differ: 2147483648 is a
// fine float but one more than an int32_t can hold.
TEST_P(NumberTextTest, ReadsAsTheGeneralReader) {
  ExpectSameAsTrees(GunWith(GetParam(), "1"));
  ExpectSameAsTrees(GunWith("0", GetParam()));
}

// Many of these sit on a rounding or range edge. 16777217 is 2^24 + 1, halfway between two floats,
// and 9007199254740993 is 2^53 + 1, the same for doubles. 1e39 overflows a float but not a double,
// 1e400 both. The 64-bit limits come with their neighbours one step outside. From "01" on come
// malformed numbers, strings and other JSON values.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberTextTest,
    testing::Values("0", "-0", "-0.0", "16777217", "16777217.0", "-2147483648", "2147483647",
                    "2147483648", "-2147483649", "4294967296", "123456789012345678",
                    "9223372036854775807", "9223372036854775808", "-9223372036854775808",
                    "-9223372036854775809", "18446744073709551615", "18446744073709551616",
                    "123456789012345678901234567890", "1E5", "1e+5", "1e-5", "0.1e1", "1.0E+2",
                    "123456789012345678901234567890.5e-10", "0.30000000000000004441",
                    "3.4028235e38", "3.4028235677973366e38", "3.40282357e38", "3.4028236e38",
                    "1e39", "-1e39", "1e400", "1e-46", "1e-400", "4.9e-324",
                    "2.4703282292062328e-324", "1.00000005960464477539", "0.000000000000000000001",
                    "7e22", "7e23", "9007199254740993", "9007199254740993.0", "01", "1.", ".5", "-",
                    "+1", "1e", "0x10", "NaN", "\"nan\"", "\"nan(0x7FC00001)\"",
                    "\"nan(0x3F800000)\"", "\"Inf\"", "true", "null", "[1]", "{}"));

class NameTextTest : public testing::TestWithParam<const char*> {};

TEST_P(NameTextTest, ReadsAsTheGeneralReader) {
  // The parameter is a whole JSON value with its own quotes or braces, so it can be a string, an
  // object or something that is no name. The other fields are zero and cannot fail in its place.
  ExpectSameAsTrees(
      std::string("{\"sprites\":[{\"X\":0,\"Y\":0,\"Z\":0,\"TargetX\":0,\"TargetY\":0,"
                  "\"TargetZ\":0,\"Speed\":0,\"Angle\":0,\"Spin\":0,\"Aspect\":0,"
                  "\"Width\":0,\"Height\":0,\"Row\":0,\"Slot\":0,\"FileName\":") +
      GetParam() + "}],\"generators\":[],\"guns\":[]}");
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameTextTest,
    testing::Values("\"a.png\"", "\"\\ud83d\\ude00\"", "\"\\ud83d\"", "\"\\ude00\"", "\"\\ud83dx\"",
                    "\"\\u12\"", "\"\\x\"", "\"a\tb\"", "\"\xFF\"", "\"\xD0\xB7\"",
                    "{\"cp1251\": \"\\u041f.png\"}", "{\"cp1251\":\"\\u65e5\"}",
                    "{\"cp1251\":\"\xE6\x97\xA5\"}", "{\"bytes\":\"\\u0098\"}",
                    "{\"bytes\":\"\\u0100\"}", "{ \"bytes\" : \"\\u00ff\" }",
                    "{\"cp1251\":\"a\",\"bytes\":\"a\"}", "{\"bytes\":\"a\",\"bytes\":\"b\"}",
                    "{\"utf16\":\"a\"}", "{}", "{\"bytes\":1}", "1", "null"));

// Faults far into a level, after records of every kind were read.
class FaultTest : public testing::TestWithParam<TextCase> {};

// The ASSERT_THROW first proves that the text is faulty. Without it, an edit that happened to
// leave a valid level would pass as mere agreement.
TEST_P(FaultTest, GivesTheGeneralReadersMessage) {
  const std::string text = GetParam().text(DumpMapJson(VariedLevel()));
  ASSERT_THROW(ParseMapJsonByTrees(text), MapJsonError);
  ExpectSameAsTrees(text);
}

// The patterns count on the dump's layout: one space per level, so sections close with "\n ]",
// records with "\n  }" and fields start after three spaces. As guns come last in the dump, a
// pattern that guns contain hits the last gun; one found only in names or flags hits an earlier
// section.
INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTest,
    testing::Values(
        TextCase{"UnknownField",
                 [](const std::string& d) { return ReplaceLast(d, "\"Y\"", "\"Why\""); }},
        TextCase{
            "ExtraField",
            [](const std::string& d) { return ReplaceLast(d, "\"Slot\"", "\"A\": 1, \"Slot\""); }},
        TextCase{"MissingField",
                 [](const std::string& d) {
                   // Puts a record with nothing but X before the last one, so the fault is noticed
                   // only at that record's closing brace.
                   return ReplaceLast(d, "{\n   \"X\"", "{\"X\": 0}, {\n   \"X\"");
                 }},
        TextCase{
            "RepeatedFirstField",
            [](const std::string& d) { return ReplaceLast(d, "{\n   \"X\"", "{\"X\": 7, \"X\""); }},
        TextCase{"RepeatedLastField",
                 [](const std::string& d) { return ReplaceLast(d, "\n  }", ", \"Row\": 1\n  }"); }},
        TextCase{"RepeatedNameForm",
                 [](const std::string& d) {
                   return ReplaceLast(d, "\"cp1251\": \"", "\"cp1251\": \"a\", \"cp1251\": \"");
                 }},
        TextCase{"IntegerOutOfRange",
                 [](const std::string& d) {
                   // One more than the largest int32_t, so a reader that wrapped it would store
                   // the smallest value instead of refusing.
                   return Edited(d, [](MapJson& l) { l["guns"].back()["Row"] = 2147483648u; });
                 }},
        TextCase{"NegativeOutOfRange",
                 [](const std::string& d) {
                   return Edited(d, [](MapJson& l) { l["generators"][3]["Kind"] = -2147483649LL; });
                 }},
        TextCase{"FloatBeyondSingle",
                 [](const std::string& d) {
                   // 1e39 is an ordinary double but lies above the largest float, about 3.4e38, so
                   // the fault appears only on narrowing.
                   return Edited(d, [](MapJson& l) { l["sprites"].back()["Speed"] = 1e39; });
                 }},
        TextCase{"FractionForInteger",
                 [](const std::string& d) {
                   return Edited(d, [](MapJson& l) { l["guns"][5]["Version"] = 1.5; });
                 }},
        TextCase{"NameOutsideTheCodePage",
                 [](const std::string& d) {
                   return ReplaceLast(d, "\"cp1251\": \"", "\"cp1251\": \"\\u65e5");
                 }},
        TextCase{"LoneSurrogate",
                 [](const std::string& d) { return ReplaceLast(d, "\\ude00", "x"); }},
        TextCase{"LeadingZero",
                 [](const std::string& d) { return ReplaceLast(d, "\"Slot\": ", "\"Slot\": 0"); }},
        TextCase{"TrailingCommaInRecord",
                 [](const std::string& d) { return ReplaceLast(d, "\n  }", ",\n  }"); }},
        TextCase{"TrailingCommaInSection",
                 [](const std::string& d) { return ReplaceLast(d, "\n ]", ",\n ]"); }},
        TextCase{"BadEscape",
                 [](const std::string& d) { return ReplaceLast(d, ".png\"", ".png\\x\""); }},
        TextCase{"RawControlCharacter",
                 [](const std::string& d) { return ReplaceLast(d, ".png\"", ".png\n\""); }},
        TextCase{"InvalidUtf8",
                 [](const std::string& d) { return ReplaceLast(d, ".png\"", "\xC3\""); }},
        TextCase{
            "NulByte",
            [](const std::string& d) { return ReplaceLast(d, "\"Y\"", std::string("\0", 1)); }},
        TextCase{"RandomXAsNumber",
                 [](const std::string& d) {
                   // The pattern needs a record whose flag is true; the alternating flags of 22
                   // generators provide one.
                   return ReplaceLast(d, "\"RandomX\": true", "\"RandomX\": 1");
                 }},
        TextCase{"RecordNotObject",
                 [](const std::string& d) { return ReplaceLast(d, "\n ]", ", [1]\n ]"); }},
        TextCase{"TextAfterTheLevel", [](const std::string& d) { return d + "{}"; }},
        TextCase{"UnknownSection",
                 [](const std::string& d) { return ReplaceLast(d, "\n}", ", \"x\": []}"); }},
        TextCase{"GunsUnderSprites",
                 [](const std::string& d) { return ReplaceLast(d, "\"guns\"", "\"sprites\""); }},
        TextCase{"LevelNotObject", [](const std::string& d) { return "[" + d + "]"; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Every cut of a small level: the message names the position the text ends at.
TEST(FastLevelReader, EveryTruncationGivesTheGeneralReadersMessage) {
  // One record in each section keeps this affordable: the readers go over each cut again for each
  // block size, so the work grows with the square of the length. Length 0, the empty text, is
  // included.
  const std::string dump = DumpMapJson(VariedLevel(1));
  for (size_t length = 0; length < dump.size(); ++length) {
    SCOPED_TRACE(length);
    ExpectSameAsTrees(dump.substr(0, length));
  }
}

// The dump of random bit patterns and names comes back to the same bytes.
TEST(FastLevelReader, RandomLevelComesBackExactly) {
  // A fixed seed gives the same level in each run, so a failure can be repeated. The unsigned
  // arithmetic wraps at 2^32 by definition.
  uint32_t state = 4711;
  const auto random = [&] { return state = state * 1664525u + 1013904223u; };
  MapContents level = VariedLevel();
  for (int i = 0; i < 10000; ++i) {
    TXObject& s = level.sprites.emplace_back();
    // Any 32 bits are allowed in a float field, NaNs and infinities included, which is why the
    // results are compared as encoded bytes.
    for (float* f : {&s.X, &s.Y, &s.Z, &s.TargetX, &s.TargetY, &s.TargetZ, &s.Speed, &s.Angle,
                     &s.Spin, &s.Aspect, &s.Width, &s.Height}) {
      *f = Bits(random());
    }
    // Setting the lowest bit makes the value odd, which the left-out value is not.
    s.Row = static_cast<int32_t>(random() | 1);  // never kRowSlotLeftOut
    s.Slot = static_cast<int32_t>(random() | 1);
    std::string name;
    // The length is drawn once, from 0 to 11, so empty names occur too.
    for (uint32_t length = random() % 12; length > 0; --length) {
      // Takes the top byte, because the low bits of a generator like this repeat after a short
      // period.
      name += static_cast<char>(random() >> 24);
    }
    s.FileName = name;
  }
  const std::string dump = DumpMapJson(level);
  EXPECT_EQ(EncodeMap(ParseMapJson(dump)), EncodeMap(level));
  const std::optional<MapContents> fast = ReadLevelFast(dump, 4096);
  ASSERT_TRUE(fast);
  EXPECT_EQ(EncodeMap(*fast), EncodeMap(level));
}

// A stream that cannot be read a second time.
class OneWayBuffer : public std::streambuf {
 public:
  // The pointers are set into the member, since the parameter has been moved from by then. No seek
  // function is overridden, so the base class refuses each seek, and no underflow, so the text
  // ends for good where the area does.
  explicit OneWayBuffer(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 private:
  // Holds the bytes the get area points into, so it must stay unchanged while the stream is read.
  std::string text_;
};

TEST(FastLevelReader, StreamsGiveTheGeneralReadersMessage) {
  const std::string dump = DumpMapJson(VariedLevel(2000));
  // A good level, one with an unknown field in its last gun, and one cut off 5 bytes before the
  // end: success, a fault in the records and a fault at the end of the text.
  for (const std::string& text :
       {dump, ReplaceLast(dump, "\"Y\"", "\"Why\""), dump.substr(0, dump.size() - 5)}) {
    const Outcome trees = Outcome::Of([&] { return ParseMapJsonByTrees(text); });
    // Read from where the stream stands, also after a read.
    std::istringstream seekable("##" + text);
    // Leaves the stream at offset 2. A reader that went back to the very start for a second pass
    // would meet "##" and give another message.
    seekable.ignore(2);
    EXPECT_EQ(Outcome::Of([&] { return ParseMapJson(seekable); }), trees);
    // Built anew for each text, as one read uses it up.
    OneWayBuffer buffer(text);
    std::istream oneWay(&buffer);
    EXPECT_EQ(Outcome::Of([&] { return ParseMapJson(oneWay); }), trees);
  }
}

}  // namespace
