// The JSON form of a level and the tarvelon-map executable.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <thread>

#include "mapfile/map_file.h"
#include "mapjson/json_text.h"
#include "mapjson/map_json.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "test_bytes.h"
#include "tool_run.h"

using namespace std::string_literals;

namespace {

struct FloatCase {
  const char* name;
  // Given as bits and not as a number, because the cases need both zeros and NaNs of a chosen sign
  // and payload.
  uint32_t bits;
  const char* json;  // as dump writes it
};

class FloatJsonTest : public testing::TestWithParam<FloatCase> {};

// The way back is compared as bits: a NaN equals nothing, itself included, and -0.0 == 0.0 would
// hide a lost sign.
TEST_P(FloatJsonTest, ShortestTextAndExactWayBack) {
  const float value = std::bit_cast<float>(GetParam().bits);
  const std::string text = FloatJsonText(value);
  EXPECT_EQ(text, GetParam().json);
  // Going through the parser also proves that the text is valid JSON. JSON has no number for
  // infinities and NaNs, so those have to stand in quotes.
  const float back = FloatFromJson(MapJson::parse(text), "test");
  EXPECT_EQ(std::bit_cast<uint32_t>(back), GetParam().bits);
}

// 0x007FFFFF and 0x00800000 are neighbours, so their texts must still differ in the last digit.
// 123456792.0 keeps all nine digits in the fixed form, though 12345679e1 would already pick the
// same single. The NaN 0x7F800001 spells out its bits, as a bare "nan" stands for 0x7FC00000 and
// would not bring them back.
INSTANTIATE_TEST_SUITE_P(
    Values, FloatJsonTest,
    testing::Values(
        FloatCase{"Tenth", 0x3DCCCCCD, "0.1"}, FloatCase{"One", 0x3F800000, "1.0"},
        FloatCase{"StandardGunWidth", std::bit_cast<uint32_t>(0.05125f), "0.05125"},
        FloatCase{"NegativeZero", 0x80000000, "-0.0"}, FloatCase{"Zero", 0x00000000, "0.0"},
        FloatCase{"Largest", 0x7F7FFFFF, "3.4028235e+38"},
        FloatCase{"SmallestDenormal", 0x00000001, "1e-45"},
        FloatCase{"LargestDenormal", 0x007FFFFF, "1.1754942e-38"},
        FloatCase{"SmallestNormal", 0x00800000, "1.1754944e-38"},
        FloatCase{"TenThousandth", std::bit_cast<uint32_t>(1e-4f), "0.0001"},
        FloatCase{"HundredThousandth", std::bit_cast<uint32_t>(1e-5f), "1e-05"},
        FloatCase{"Hundred", std::bit_cast<uint32_t>(100.0f), "100.0"},
        FloatCase{"ExactLargeInteger", std::bit_cast<uint32_t>(123456792.0f), "123456792.0"},
        FloatCase{"LastFixed", std::bit_cast<uint32_t>(1e14f), "100000000000000.0"},
        FloatCase{"FirstExponent", std::bit_cast<uint32_t>(1e16f), "1e+16"},
        FloatCase{"HundredthExponent", std::bit_cast<uint32_t>(1e-38f), "1e-38"},
        FloatCase{"Infinity", 0x7F800000, "\"inf\""},
        FloatCase{"MinusInfinity", 0xFF800000, "\"-inf\""}, FloatCase{"NaN", 0x7FC00000, "\"nan\""},
        FloatCase{"NegativeNaN", 0xFFC00000, "\"-nan\""},
        FloatCase{"NaNWithPayload", 0x7F800001, "\"nan(0x7F800001)\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FloatJson, RandomBitPatternsComeBackExactly) {
  uint32_t bits = 12345;
  for (int i = 0; i < 20000; ++i) {
    // Unsigned arithmetic wraps modulo 2^32, which makes this a linear congruential generator.
    // With this multiplier and an odd increment it has the full period, so the 20000 patterns are
    // all different, and the fixed start makes a failure repeatable. Non-finite patterns are not
    // skipped here.
    bits = bits * 1664525u + 1013904223u;
    const std::string text = FloatJsonText(std::bit_cast<float>(bits));
    ASSERT_EQ(std::bit_cast<uint32_t>(FloatFromJson(MapJson::parse(text), "test")), bits) << text;
  }
}

// Earlier dumps carried the single as the double its shortest text reads as,
// printed by the JSON library. That printer is not always shortest: for some
// values (under 1 % of random bit patterns) it gave 16 or 17 digits
// (169.78613000000001). Those now get the shortest text, as the README always
// said; every other value is written exactly as before.
std::string PreviousDumpText(float value) {
  // The shortest text of a single takes about 15 characters at most, which leaves room for the
  // NUL: to_chars writes none, and strtod needs one.
  char text[32];
  *std::to_chars(text, text + sizeof text, value).ptr = '\0';
  // strtod reads the short text as a double, so 0.1f goes out as 0.1; widening the single itself
  // would print 0.10000000149011612. Both callers make sure the value is finite first.
  return MapJson(std::strtod(text, nullptr)).dump();
}

// Counts from the first non-zero digit to the last one, leaving out sign, point and exponent.
// "100.0" gives 1, "0.05125" gives 4 and "169.78613000000001" gives 17.
size_t SignificantDigits(const std::string& text) {
  const std::string mantissa = text.substr(0, text.find('e'));
  const size_t first = mantissa.find_first_of("123456789");
  const size_t last = mantissa.find_last_of("123456789");
  // Texts such as "0.0" and "-0.0" have no such digit; without this return the loop would index
  // the string at npos.
  if (first == std::string::npos) return 0;
  size_t digits = 0;
  // Adds 1 for a digit and 0 for the point. Zeros between other digits do count: "1.05" gives 3.
  for (size_t i = first; i <= last; ++i) digits += mantissa[i] != '.';
  return digits;
}

struct PreviousCase {
  const char* name;
  uint32_t bits;
  const char* previous;  // what earlier dumps wrote
  const char* now;
};

class PreviousDumpTest : public testing::TestWithParam<PreviousCase> {};

TEST_P(PreviousDumpTest, SameTextUnlessItWasNotTheShortest) {
  const float value = std::bit_cast<float>(GetParam().bits);
  EXPECT_EQ(FloatJsonText(value), GetParam().now);
  // PreviousDumpText goes through a double and does not build the quoted words for NaN and
  // infinity, so for those two cases the earlier text in the table is not compared.
  if (std::isfinite(value)) {
    EXPECT_EQ(PreviousDumpText(value), GetParam().previous);
  }
}

// In the three LongerBefore cases the earlier text has 17 significant digits and the present one
// 8, 7 and 8. In the other cases the two columns are the same.
INSTANTIATE_TEST_SUITE_P(
    Tricky, PreviousDumpTest,
    testing::Values(PreviousCase{"NaN", 0x7FC00000, "\"nan\"", "\"nan\""},
                    PreviousCase{"Infinity", 0x7F800000, "\"inf\"", "\"inf\""},
                    PreviousCase{"NegativeZero", 0x80000000, "-0.0", "-0.0"},
                    PreviousCase{"Denormal", 0x00000001, "1e-45", "1e-45"},
                    PreviousCase{"LargestDenormal", 0x007FFFFF, "1.1754942e-38", "1.1754942e-38"},
                    PreviousCase{"Largest", 0x7F7FFFFF, "3.4028235e+38", "3.4028235e+38"},
                    PreviousCase{"Tenth", 0x3DCCCCCD, "0.1", "0.1"},
                    PreviousCase{"LongerBefore", std::bit_cast<uint32_t>(169.78613f),
                                 "169.78613000000001", "169.78613"},
                    PreviousCase{"LongerBeforeWithExponent", std::bit_cast<uint32_t>(2.313373e+20f),
                                 "2.3133729999999998e+20", "2.313373e+20"},
                    PreviousCase{"LongerBeforeSmall", std::bit_cast<uint32_t>(3.1645914e-08f),
                                 "3.1645914000000003e-08", "3.1645914e-08"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FloatJson, RandomValuesAsBeforeWhereThatWasShortest) {
  uint32_t bits = 777;
  int shortened = 0;
  for (int i = 0; i < 200000; ++i) {
    bits = bits * 1664525u + 1013904223u;
    const float value = std::bit_cast<float>(bits);
    if (!std::isfinite(value)) continue;
    const std::string now = FloatJsonText(value), previous = PreviousDumpText(value);
    // Nine significant digits are enough to tell any single from its neighbours, so a text of more
    // than 15 comes from spelling out the double. There the new text must be shorter; everywhere
    // else the two must agree to the letter.
    if (SignificantDigits(previous) > 15) {
      ++shortened;
      EXPECT_LT(now.size(), previous.size()) << previous;
    } else {
      ASSERT_EQ(now, previous);
    }
  }
  // Without this limit the test would still pass if the comparison for equality were hardly ever
  // reached.
  EXPECT_LT(shortened, 2000);  // under 1 %
}

// Far more values than the memo keeps, each met three times at random
// distances, so many meet a slot another value took in between.
std::vector<uint32_t> ManyValuesOverAndOver() {
  // The pool stays in place between rounds and each shuffle starts from the order the last one
  // left. The result has 60000 entries, each value of the pool three times.
  std::vector<uint32_t> pool;
  uint32_t bits = 4242;
  // The assignment inside the call steps the generator and stores the new state, so the value
  // pushed is also the seed of the next step.
  for (int i = 0; i < 20000; ++i) pool.push_back(bits = bits * 1664525u + 1013904223u);
  std::vector<uint32_t> order;
  for (int round = 0; round < 3; ++round) {
    // A Fisher-Yates shuffle from the back: bits % (i + 1) picks a place from 0 to i, so an
    // element may also stay where it is. The start at size() - 1 needs a pool that is not empty,
    // or the unsigned subtraction would wrap.
    for (size_t i = pool.size() - 1; i > 0; --i) {
      bits = bits * 1664525u + 1013904223u;
      std::swap(pool[i], pool[bits % (i + 1)]);
    }
    order.insert(order.end(), pool.begin(), pool.end());
  }
  return order;
}

std::vector<uint32_t> NeighbouringValuesTwice() {
  std::vector<uint32_t> order;
  // 0x3F800000 is 1.0f, and adding 1 to the bits gives the next single, so the 9000 values run
  // from 1.0 to about 1.00107 and their texts are easily confused. The second round asks for each
  // value again after all the others have been written.
  for (int round = 0; round < 2; ++round)
    for (uint32_t bits = 0x3F800000; bits < 0x3F800000 + 9000; ++bits) order.push_back(bits);
  return order;
}

struct MemoCase {
  const char* name;
  // The order is part of the case, because what the memo holds at one value depends on the values
  // written before it.
  std::vector<uint32_t> bits;  // written in this order through one fresh memo
};

class FloatMemoTest : public testing::TestWithParam<MemoCase> {};

TEST_P(FloatMemoTest, WritesEachValuesOwnText) {
  const auto memo = std::make_unique<JsonFloatMemo>();
  char text[kJsonFloatRoom];
  for (const uint32_t bits : GetParam().bits) {
    const float value = std::bit_cast<float>(bits);
    // The length comes from what Write returns, so characters that a longer value left in the
    // buffer are not taken in. On a failure std::hex prints the bits the way the tables write
    // them.
    ASSERT_EQ(std::string(text, memo->Write(text, value)), FloatJsonText(value))
        << std::hex << bits;
  }
}

// A memo that compared its values with == would answer -0.0, the second value of the first case,
// with the "0.0" kept for the first. In the second case 1.0 comes again right after a NaN, so the
// NaN must not have left its own text in the way.
INSTANTIATE_TEST_SUITE_P(
    Orders, FloatMemoTest,
    testing::Values(
        // Equal as numbers, not as bits.
        MemoCase{"ZeroAndNegativeZero", {0x00000000, 0x80000000, 0x00000000, 0x80000000}},
        // Non-finite values are never kept, nor mistaken for what a slot holds.
        MemoCase{"NonFiniteAmongFinite",
                 {0xFFFFFFFF, 0x7F800000, 0x3F800000, 0x7FC00000, 0x3F800000, 0xFFFFFFFF,
                  0x7F800001, 0xFF800000, 0x00000000}},
        MemoCase{"NeighbouringValuesTwice", NeighbouringValuesTwice()},
        MemoCase{"ManyValuesOverAndOver", ManyValuesOverAndOver()}),
    [](const auto& info) { return std::string(info.param.name); });

// FileNameJsonText picks one of three forms: a plain string for valid UTF-8, an object with
// "cp1251" if each byte has a character there, else an object with "bytes". The objects are
// indented for their place inside a sprite, one space a level: four before the field, three before
// the closing brace.
TEST(FileNameJson, ValidUtf8IsTextOtherBytesAreEscaped) {
  EXPECT_EQ(FileNameJsonText("sun01.png"), "\"sun01.png\"");
  EXPECT_EQ(FileNameJsonText("звезда.png"), "\"\\u0437\\u0432\\u0435\\u0437\\u0434\\u0430.png\"");
  // 0x7F is escaped although JSON would allow it raw. The emoji is U+1F600, beyond 16 bits, so it
  // takes the surrogate pair d83d and de00.
  EXPECT_EQ(FileNameJsonText("a\"\\\x7F\x01\n😀"), "\"a\\\"\\\\\\u007f\\u0001\\n\\ud83d\\ude00\"");
  // CP1251 bytes of "Пла" are no UTF-8: written as the CP1251 text.
  EXPECT_EQ(FileNameJsonText("\xCF\xEB\xE0.png"),
            "{\n    \"cp1251\": \"\\u041f\\u043b\\u0430.png\"\n   }");
  // 0x98 has no character in CP1251: one \u00XX per byte.
  EXPECT_EQ(FileNameJsonText("\x98\xCF.png"), "{\n    \"bytes\": \"\\u0098\\u00cf.png\"\n   }");
  // Overlong forms and surrogates are not valid UTF-8 either.
  for (const char* bytes : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
    // The first character is enough here: a quote opens a plain string, a brace either of the
    // object forms. C0 AF is an overlong slash, ED A0 80 the surrogate U+D800, and F4 90 80 80
    // would be U+110000, just past the last code point.
    EXPECT_EQ(FileNameJsonText(bytes).front(), '{') << bytes;
  }
}

TEST(FileNameJson, EveryByteComesBack) {
  std::string everyByte;
  // The full set includes 0x98, so this name has no CP1251 reading and goes through the "bytes"
  // form, one character from U+0000 to U+00FF for each byte.
  for (int c = 0; c < 256; ++c) everyByte += static_cast<char>(c);
  // The explicit length 3 keeps the NUL inside "a\0b". The lone 0xFF is no UTF-8 but is я in
  // CP1251, so the list covers all three forms.
  for (const std::string& name : {everyByte, std::string("a\0b", 3), std::string("\xFF"),
                                  std::string("ok"), std::string("")}) {
    const MapJson json = MapJson::parse(FileNameJsonText(name));
    EXPECT_EQ(FileNameFromJson(json, "test"), name);
  }
}

// A record's name is copied as it is when no byte needs an escape: any byte
// that does, wherever it stands, gives the name its full text.
TEST(FileNameJson, DumpEscapesEveryByteWhereverItStands) {
  MapContents contents;
  std::vector<std::string> names;
  // The lengths lie on and around 8 and 16, and the tested byte visits each position, so both ends
  // of a name and its middle are covered. That makes (1 + 7 + 8 + 9 + 16 + 17) * 256 = 14848
  // sprites in one dump.
  for (const size_t length : {1, 7, 8, 9, 16, 17}) {
    for (size_t at = 0; at < length; ++at) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string name(length, 'a');
        name[at] = static_cast<char>(byte);
        names.push_back(name);
        contents.sprites.emplace_back().FileName = name;
      }
    }
  }
  const std::string dump = DumpMapJson(contents);
  constexpr std::string_view kField = "\"FileName\": ";
  size_t from = 0;
  for (const std::string& name : names) {
    // The search goes on from the end of the last match, which holds the names against the records
    // in order. A name here is a run of 'a' with one tested byte, so it cannot contain the field's
    // key and mislead the search.
    const size_t found = dump.find(kField, from);
    ASSERT_NE(found, std::string::npos);
    // The closing "\n  }" belongs to the comparison: it shows that the name's text ends there and
    // that FileName is the record's last field.
    const std::string expected = std::string(kField) + FileNameJsonText(name) + "\n  }";
    ASSERT_EQ(dump.substr(found, expected.size()), expected);
    from = found + expected.size();
  }
}

struct BadJsonCase {
  const char* name;
  const char* json;
  // Only the beginning of the message, so a case can leave out wording that comes after the place
  // and the kind of error.
  const char* error;
};

class BadJsonTest : public testing::TestWithParam<BadJsonCase> {};

TEST_P(BadJsonTest, NamesTheRecordAndField) {
  try {
    ParseMapJson(GetParam().json);
    FAIL() << "accepted";
  } catch (const MapJsonError& e) {
    // rfind with position 0 can match nowhere but at the start, which makes this a test for a
    // prefix. A message that merely contains the text further on fails.
    EXPECT_EQ(std::string(e.what()).rfind(GetParam().error, 0), 0u) << e.what();
  }
}

// The pieces are joined as adjacent string literals, so the argument has to be a literal too. The
// other two sections are present and empty, which leaves the guns as the one source of errors.
#define GUN(fields) "{\"sprites\":[],\"generators\":[],\"guns\":[" fields "]}"
// The argument is raw JSON and brings its own quotes or braces. All other fields of the sprite are
// present and valid, so an error can come from FileName alone.
#define SPRITE_NAMED(name)                                                                        \
  "{\"sprites\":[{\"X\":0,\"Y\":0,\"Z\":0,\"TargetX\":0,\"TargetY\":0,\"TargetZ\":0,\"Speed\":0," \
  "\"Angle\":0,\"Spin\":0,\"Aspect\":0,\"Width\":0,\"Height\":0,\"Row\":0,\"Slot\":0,"            \
  "\"FileName\":" name "}],\"generators\":[],\"guns\":[]}"
// A complete record to put before a faulty one: the faulty one then has index 1, which shows that
// the message names the right record and counts from 0.
#define FULL_GUN \
  "{\"X\":0,\"Y\":1,\"Z\":0,\"Version\":1,\"Width\":0.5,\"Height\":0.5,\"Row\":0,\"Slot\":0}"

INSTANTIATE_TEST_SUITE_P(
    Errors, BadJsonTest,
    testing::Values(
        BadJsonCase{"NotJson", "{\"sprites\":[", "not valid JSON"},
        BadJsonCase{"TextAfterTheLevel", "{\"sprites\":[],\"generators\":[],\"guns\":[]} x",
                    "not valid JSON"},
        BadJsonCase{"LevelNotObject", "[]", "level: expected an object"},
        BadJsonCase{"SectionScalar", "{\"sprites\":1,\"generators\":[],\"guns\":[]}",
                    "sprites: expected an array"},
        BadJsonCase{"RecordNotObject", GUN(FULL_GUN ",[1]"), "guns[1]: expected an object"},
        BadJsonCase{"FieldHoldsAnArray", GUN("{\"X\":[0],\"Y\":1}"),
                    "guns[0].X: expected a number"},
        BadJsonCase{"SectionMissing", "{\"sprites\":[],\"guns\":[]}",
                    "level: field \"generators\" is missing"},
        BadJsonCase{"SectionNotArray", "{\"sprites\":{},\"generators\":[],\"guns\":[]}",
                    "sprites: expected an array"},
        BadJsonCase{"UnknownSection", "{\"sprites\":[],\"generators\":[],\"guns\":[],\"x\":1}",
                    "level: unknown field \"x\""},
        BadJsonCase{"FieldMissing", GUN(FULL_GUN ",{\"X\":0}"), "guns[1]: field \"Y\" is missing"},
        BadJsonCase{"MisspeltField",
                    GUN("{\"X\":0,\"Y\":1,\"Z\":0,\"Version\":1,\"Widht\":0.5,\"Height\":0.5,"
                        "\"Row\":0,\"Slot\":0}"),
                    "guns[0]: unknown field \"Widht\""},
        BadJsonCase{"IntegerOutOfRange",
                    GUN("{\"X\":0,\"Y\":1,\"Z\":0,\"Version\":2147483648,\"Width\":0.5,"
                        "\"Height\":0.5,\"Row\":0,\"Slot\":0}"),
                    "guns[0].Version: outside the 32-bit integer range"},
        BadJsonCase{"FractionForInteger",
                    GUN("{\"X\":0,\"Y\":1,\"Z\":0,\"Version\":1.5,\"Width\":0.5,\"Height\":0.5,"
                        "\"Row\":0,\"Slot\":0}"),
                    "guns[0].Version: expected an integer"},
        BadJsonCase{"FloatAsWord",
                    GUN("{\"X\":\"big\",\"Y\":1,\"Z\":0,\"Version\":1,\"Width\":0.5,"
                        "\"Height\":0.5,\"Row\":0,\"Slot\":0}"),
                    "guns[0].X: expected a number"},
        BadJsonCase{"FloatBeyondSingle",
                    GUN("{\"X\":1e39,\"Y\":1,\"Z\":0,\"Version\":1,\"Width\":0.5,"
                        "\"Height\":0.5,\"Row\":0,\"Slot\":0}"),
                    "guns[0].X: outside the single range"},
        BadJsonCase{"ByteAbove255",
                    "{\"sprites\":[{\"X\":0,\"Y\":0,\"Z\":0,\"TargetX\":0,\"TargetY\":0,"
                    "\"TargetZ\":0,\"Speed\":0,\"Angle\":0,\"Spin\":0,\"Aspect\":0,\"Width\":0,"
                    "\"Height\":0,\"Row\":0,\"Slot\":0,\"FileName\":{\"bytes\":\"\\u0100\"}}],"
                    "\"generators\":[],\"guns\":[]}",
                    "sprites[0].FileName.bytes: characters must be"},
        BadJsonCase{"NotInTheCodePage", SPRITE_NAMED("{\"cp1251\":\"\u65e5.png\"}"),
                    "sprites[0].FileName.cp1251: a character outside the CP1251 code page"},
        BadJsonCase{"TwoNameForms", SPRITE_NAMED("{\"cp1251\":\"a\",\"bytes\":\"a\"}"),
                    "sprites[0].FileName: expected one field"},
        BadJsonCase{"UnknownNameForm", SPRITE_NAMED("{\"utf16\":\"a\"}"),
                    "sprites[0].FileName: unknown field \"utf16\""},
        // A repeated key would otherwise take its later value and hide the first.
        BadJsonCase{"RepeatedField",
                    GUN(FULL_GUN ",{\"X\":0,\"Y\":1,\"Z\":0,\"Version\":1,\"Y\":2,"
                                 "\"Width\":0.5,\"Height\":0.5,\"Row\":0,\"Slot\":0}"),
                    "guns[1]: field \"Y\" is given twice"},
        BadJsonCase{"RepeatedNameForm", SPRITE_NAMED("{\"bytes\":\"a\",\"bytes\":\"b\"}"),
                    "sprites[0].FileName: field \"bytes\" is given twice"},
        BadJsonCase{"RandomXAsNumber",
                    "{\"sprites\":[],\"guns\":[],\"generators\":[{\"X\":0,\"Y\":0,\"Z\":0,"
                    "\"RandomX\":1,\"Kind\":0,\"Variant\":0,\"Frequency\":0,\"Quantity\":0,"
                    "\"Row\":0,\"Slot\":0}]}",
                    "generators[0].RandomX: expected true or false"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the executable ----

// A level with everything that could get lost on the way through JSON.
Bytes AwkwardLevel() {
  Bytes b;
  b.I32(3);
  SpriteRecord(b, 0.1f, 2.5f, "sun01.png", 77, 88);                            // Row/Slot as stored
  // The length 9 is counted by hand, since the NUL in the middle would end a string built from the
  // pointer alone; it has to change with the literal.
  SpriteRecord(b, -0.0f, 1e-45f, std::string("\xCF\xEB\xE0\x00\xFF.png", 9));  // CP1251, NUL
  // The third sprite is written field by field: twelve floats, two integers for Row and Slot, then
  // the name's length 3 and its bytes. Among the floats are NaNs of both signs, one with a
  // payload, both infinities and the largest single. The 0x98 in the name rules out the CP1251
  // form.
  b.F32(std::numeric_limits<float>::quiet_NaN()).F32(std::numeric_limits<float>::infinity());
  b.F32(-std::numeric_limits<float>::infinity()).F32(std::bit_cast<float>(0xFFC00000u));
  b.F32(std::bit_cast<float>(0x7F800001u)).F32(3.4028235e38f).F32(0).F32(0).F32(0);
  b.F32(0).F32(0).F32(0).I32(-1).I32(std::numeric_limits<int32_t>::min() + 1).I32(3).Text("a\x98z");
  // The calls nest because each writer returns the bytes it was given: the count 2 goes in first,
  // then the generator with 4.5, then the one with 5.5. The count must match the number of
  // records.
  GeneratorRecord(GeneratorRecord(b.I32(2), 4.5f, 0), 5.5f, 1);
  GunRecord(b.I32(1), 6.5f, 1);
  return b;
}

// AwkwardLevel goes from map to JSON and back, and the whole file is compared, so fields that the
// JSON checks further down leave out are covered as well.
TEST(MapTool, DumpThenPackGivesTheSameBytes) {
  TempFolder folder;
  const Bytes level = AwkwardLevel();
  WriteFile(folder / "in.map", level.data());
  const ToolRun dump = RunTool(folder, "dump " + (folder / "in.map"));
  ASSERT_EQ(dump.exitCode, 0) << dump.err;
  WriteFile(folder / "level.json", std::vector<uint8_t>(dump.out.begin(), dump.out.end()));
  // Its Row and Slot values are stale, as a level written elsewhere may have.
  const ToolRun pack =
      RunTool(folder, "pack --keep-rows " + (folder / "level.json") + " " + (folder / "out.map"));
  ASSERT_EQ(pack.exitCode, 0) << pack.err;
  EXPECT_EQ(ReadFile(folder / "out.map"), level.data());

  // The round trip alone would miss a mistake that dump and pack share and that cancels out, so
  // the form of the JSON is checked on its own.
  const MapJson json = MapJson::parse(dump.out);
  EXPECT_EQ(json["sprites"][0]["X"].dump(), "0.1");
  EXPECT_EQ(json["sprites"][0]["Row"], 77);
  EXPECT_EQ(json["sprites"][0]["FileName"], "sun01.png");
  EXPECT_EQ(json["sprites"][2]["X"], "nan");
  EXPECT_EQ(json["generators"][0]["RandomX"], false);
  EXPECT_EQ(json["guns"][0]["Version"], 1);
  // The s suffix keeps the NUL and what follows it; as a plain literal the expected name would end
  // after "Пла".
  EXPECT_EQ(json["sprites"][1]["FileName"]["cp1251"], "Пла\0я.png"s);
  EXPECT_EQ(json["sprites"][2]["FileName"]["bytes"], "a\u0098z");
  EXPECT_NE(dump.out.find(R"("cp1251": "\u041f\u043b\u0430\u0000\u044f.png")"), std::string::npos);
}

struct ExitCase {
  const char* name;
  // A function and not a string, because the paths are known only once the test has made its
  // temporary folder.
  std::function<std::string(const TempFolder&)> arguments;
  int exitCode;
  const char* out;  // stdout, exact
  bool errorText;   // something on stderr
};

class ToolExitTest : public testing::TestWithParam<ExitCase> {};

TEST_P(ToolExitTest, ExitCodeAndOutput) {
  TempFolder folder;
  WriteFile(folder / "sound.map", AwkwardLevel().data());
  // The last byte belongs to the level's one gun. That is why check reports "guns 0" for this file
  // but still counts all sprites and generators.
  WriteFile(folder / "damaged.map", AwkwardLevel().Cut(1).data());
  WriteFile(folder / "tail.map", AwkwardLevel().Text("tail").data());
  WriteFile(folder / "text.map", Bytes().Text("not a level, just words").data());
  // Valid JSON that lacks two sections, so pack gets past the syntax and fails on the level
  // itself.
  WriteFile(folder / "bad.json", Bytes().Text("{\"sprites\": []}").data());
  const ToolRun run = RunTool(folder, GetParam().arguments(folder));
  EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err;
  EXPECT_EQ(run.out, GetParam().out);
  EXPECT_EQ(!run.err.empty(), GetParam().errorText) << run.err;
  // One language for the whole tool: English.
  EXPECT_TRUE(std::all_of(run.err.begin(), run.err.end(), [](char c) {
    // Without the cast, a byte from 0x80 up would be negative where char is signed and would pass.
    // The messages quote file paths, so the temporary folder's own path has to be ASCII too.
    return static_cast<unsigned char>(c) < 0x80;
  })) << run.err;
}

// Help that was asked for is a result: stdout and exit code 0. A call without arguments, in the
// table below, gets its text on stderr and exit code 2.
TEST(MapTool, HelpAndVersionGoToStdoutAndSucceed) {
  TempFolder folder;
  const ToolRun help = RunTool(folder, "--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.err, "");
  for (const char* command :
       {"dump [--lines]", "check --rules", "pack [--keep-rows]", "diff", "merge", "render"})
    EXPECT_NE(help.out.find(std::string("tarvelon-map ") + command), std::string::npos) << command;
  const ToolRun version = RunTool(folder, "--version");
  EXPECT_EQ(version.exitCode, 0);
  // Only the tool's name at the start and the single line are fixed, so a new version number does
  // not break the test.
  EXPECT_EQ(version.out.rfind("tarvelon-map ", 0), 0u) << version.out;
  EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '\n'), 1);
}

// The table fixes the meaning of the exit codes: 0 for a sound map, 1 where check still counted
// the records but found damage or bytes after the map, 2 where the command could not do its work.
// For the same damaged and tail files diff gives 2 and prints nothing on stdout, as a comparison
// with part of a level would mislead.
INSTANTIATE_TEST_SUITE_P(
    Commands, ToolExitTest,
    testing::Values(
        ExitCase{"CheckSound", [](auto& f) { return "check " + (f / "sound.map"); }, 0,
                 "sprites 3\ngenerators 2\nguns 1\n", false},
        ExitCase{"CheckDamaged", [](auto& f) { return "check " + (f / "damaged.map"); }, 1,
                 "sprites 3\ngenerators 2\nguns 0\n", true},
        ExitCase{"CheckBytesAfterTheMap", [](auto& f) { return "check " + (f / "tail.map"); }, 1,
                 "sprites 3\ngenerators 2\nguns 1\n", true},
        ExitCase{"CheckMissing", [](auto& f) { return "check " + (f / "none.map"); }, 2, "", true},
        ExitCase{"CheckNotAMap", [](auto& f) { return "check " + (f / "text.map"); }, 2, "", true},
        ExitCase{"DumpLinesMissing", [](auto& f) { return "dump --lines " + (f / "none.map"); }, 2,
                 "", true},
        ExitCase{"DiffMissing",
                 [](auto& f) { return "diff " + (f / "sound.map") + " " + (f / "none.map"); }, 2,
                 "", true},
        ExitCase{"DiffDamaged",
                 [](auto& f) { return "diff " + (f / "sound.map") + " " + (f / "damaged.map"); }, 2,
                 "", true},
        ExitCase{"DiffBytesAfterTheMap",
                 [](auto& f) { return "diff " + (f / "sound.map") + " " + (f / "tail.map"); }, 2,
                 "", true},
        ExitCase{"MergeBytesAfterTheMap",
                 [](auto& f) {
                   // The map in the middle is the one with extra bytes. The other two are sound
                   // and -o is given, so the refusal comes from that map.
                   return "merge " + (f / "sound.map") + " " + (f / "tail.map") + " " +
                          (f / "sound.map") + " -o " + (f / "merged.map");
                 },
                 2, "", true},
        ExitCase{"MergeWithoutOut",
                 [](auto& f) {
                   // All three maps are sound; the missing -o is the one fault.
                   return "merge " + (f / "sound.map") + " " + (f / "sound.map") + " " +
                          (f / "sound.map");
                 },
                 2, "", true},
        ExitCase{
            "RulesNoDataFolder",
            [](auto& f) { return "check --rules " + (f / "sound.map") + " --data " + (f / "x"); },
            2, "", true},
        ExitCase{"RulesNotAMap", [](auto& f) { return "check --rules " + (f / "text.map"); }, 2, "",
                 true},
        ExitCase{"DumpMissing", [](auto& f) { return "dump " + (f / "none.map"); }, 2, "", true},
        ExitCase{"PackBadJson",
                 [](auto& f) { return "pack " + (f / "bad.json") + " " + (f / "o.map"); }, 2, "",
                 true},
        ExitCase{"PackIntoMissingFolder",
                 [](auto& f) { return "pack " + (f / "bad.json") + " " + (f / "x/o.map"); }, 2, "",
                 true},
        ExitCase{"NoArguments", [](auto&) { return std::string(); }, 2, "", true},
        ExitCase{"UnknownCommand", [](auto& f) { return "show " + (f / "sound.map"); }, 2, "",
                 true},
        ExitCase{"MissingOperand", [](auto&) { return std::string("pack only.json"); }, 2, "",
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// Through the tool: a level's JSON given to dump, check or render gets the
// reader's word that it is text; a map cut short keeps the message of where.
TEST(MapTool, TextIsNamedAsTextDamageAsDamage) {
  TempFolder folder;
  WriteFile(folder / "sound.map", AwkwardLevel().data());
  const ToolRun dumped = RunTool(folder, "dump " + (folder / "sound.map"));
  ASSERT_EQ(dumped.exitCode, 0) << dumped.err;
  const std::string json = folder / "level.json", cut = folder / "cut.map";
  WriteFile(json, std::vector<uint8_t>(dumped.out.begin(), dumped.out.end()));
  // The file announces two sprites but holds one, short by three bytes, so the reader stops within
  // record 1 of 2.
  WriteFile(cut, SpriteRecord(Bytes().I32(2), 0.5f, 1.5f, "sun01.png").Cut(3).data());
  MapContents contents;
  // The tool speaks English, for scripts and build logs; the editor Russian.
  const MapReport cutReport = ReadMapFile(cut, contents);
  // The expected text is taken from the library's own report. The assertions that follow make sure
  // it really speaks of the cut record; otherwise the tool could agree with a wrong message.
  const std::string cutMessage = cutReport.InEnglish();
  ASSERT_NE(cutMessage.find("sprites section, record 1 of 2 is cut short"), std::string::npos)
      << cutMessage;
  ASSERT_NE(cutReport.message.find("запись 1 из 2"), std::string::npos) << cutReport.message;
  const std::string jsonMessage =
      json + " is not a map: it is JSON text (tarvelon-map pack makes a map of it)";
  // Kept as functions of the map's path, so that each command can be run both on the JSON text and
  // on the cut map.
  std::vector<std::function<std::string(const std::string&)>> commands = {
      [](const std::string& map) { return "dump " + map; },
      [](const std::string& map) { return "check " + map; }};
#ifdef TARVELON_MAP_RENDER
  // The picture's range comes from reading the map, before any drawing starts.
  commands.push_back([&](const std::string& map) {
    // The data folder is the test's own and holds just maps and JSON, so the command has to fail
    // on the map before it needs an image.
    return "render " + map + " " + (folder / "out.png") + " --data " + folder.path();
  });
#endif
  for (const auto& command : commands) {
    const ToolRun text = RunTool(folder, command(json));
    EXPECT_EQ(text.exitCode, 2) << command(json);
    EXPECT_EQ(text.out, "");
    EXPECT_EQ(text.err, jsonMessage + "\n");
    EXPECT_EQ(RunTool(folder, command(cut)).err, cutMessage + "\n");
  }
}

// The dump of a level of many sprites, one generator and one gun, in several of
// pack's read blocks (some 400 bytes of JSON a sprite).
std::string DumpOfManySprites(const TempFolder& folder, int sprites) {
  Bytes level;
  level.I32(sprites);
  // 1.0f / (i + 1) gives texts of different lengths, such as 1.0, 0.5 and 0.33333334, so the
  // records are not all of one size and block boundaries fall at varying places in them.
  for (int i = 0; i < sprites; ++i) SpriteRecord(level, 0.25f * i, 1.0f / (i + 1), "sun01.png");
  GunRecord(GeneratorRecord(level.I32(1), 4.5f).I32(1), 6.5f);
  WriteFile(folder / "in.map", level.data());
  const ToolRun dump = RunTool(folder, "dump " + (folder / "in.map"));
  // EXPECT and not ASSERT, which returns without a value and so does not compile in a function
  // that returns a string.
  EXPECT_EQ(dump.exitCode, 0) << dump.err;
  return dump.out;
}

// pack reads the file again for the message of a fault its first reading
// met beyond the first block.
TEST(MapTool, PackNamesAFaultFarIntoTheFile) {
  TempFolder folder;
  std::string text = DumpOfManySprites(folder, 5000);  // some 2 MB
  // The last "Height" is that of the gun, at the very end of the text. Turning its colon into a
  // semicolon keeps the nine characters, so nothing after it moves.
  const size_t fault = text.rfind("\"Height\":");
  text.replace(fault, 9, "\"Height\";");
  // Lines count from 1, hence the newlines before the fault plus one.
  const auto line = std::count(text.begin(), text.begin() + fault, '\n') + 1;
  WriteFile(folder / "level.json", std::vector<uint8_t>(text.begin(), text.end()));
  std::string expected;
  try {
    // The general reader supplies the expected message. Should it accept the text, the message
    // stays empty and the assertion below stops the test.
    ParseMapJsonByTrees(text);
  } catch (const MapJsonError& e) {
    expected = e.what();
  }
  // The position counts from the start of the file.
  ASSERT_NE(expected.find("parse error at line " + std::to_string(line)), std::string::npos)
      << expected;
  const ToolRun pack =
      RunTool(folder, "pack " + (folder / "level.json") + " " + (folder / "out.map"));
  EXPECT_EQ(pack.exitCode, 2);
  EXPECT_EQ(pack.err, (folder / "level.json") + ": " + expected + "\n");
}

// A text of several of pack's read blocks, as dumped and as edited by hand:
// pack writes the map the general reader makes of it, or fails with that
// reader's message and leaves no map.
TEST(MapTool, PackOfALargeTextIsTheGeneralReadersLevel) {
  TempFolder folder;
  const std::string text = DumpOfManySprites(folder, 8000);  // some 3 MB
  // Edits a copy, so each case starts from the same dump. The searched string must occur in the
  // text: with npos as its position, replace throws.
  const auto replaceLast = [&text](const std::string& from, const std::string& to) {
    return std::string(text).replace(text.rfind(from), from.size(), to);
  };
  // Runs from the first brace after the level's own to the first closing one. That is a whole
  // sprite only because its name is a plain string; a name written as an object would end the cut
  // too early.
  const std::string firstSprite =
      text.substr(text.find('{', 1), text.find('}') + 1 - text.find('{', 1));
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"as dumped", text},
      // A later section replaces the one read before it.
      {"sprites again at the end", replaceLast("\n}", ", \"sprites\": []}")},
      {"an earlier sprites section", "{\"sprites\": [" + firstSprite + "], " + text.substr(1)},
      {"damaged past the middle", replaceLast("\"Y\"", "\"Why\"")},
  };
  const std::string json = folder / "level.json", map = folder / "out.map";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A map left by the case before would make a failed pack look as if it had written one.
    // Removing a file that does not exist is no error here.
    std::filesystem::remove(map);
    WriteFile(json, std::vector<uint8_t>(c.text.begin(), c.text.end()));
    std::vector<uint8_t> expected;
    std::string error;
    try {
      // Either the bytes or the message is filled in, and an empty message means that the text was
      // accepted. The table therefore does not need to say which edits are valid: pack just has to
      // agree with the general reader.
      expected = EncodeMap(ParseMapJsonByTrees(c.text));
    } catch (const MapJsonError& e) {
      error = e.what();
    }
    const ToolRun pack = RunTool(folder, "pack --keep-rows " + json + " " + map);
    if (error.empty()) {
      ASSERT_EQ(pack.exitCode, 0) << pack.err;
      EXPECT_TRUE(ReadFile(map) == expected);  // megabytes: no diff printed
    } else {
      EXPECT_EQ(pack.exitCode, 2);
      EXPECT_EQ(pack.err, json + ": " + error + "\n");
      EXPECT_FALSE(std::filesystem::exists(map));
    }
  }
}

// Names far longer than the blocks dump writes, plain and escaped, among
// ordinary records: the text goes out in many pieces and must come back whole.
TEST(MapTool, LongNamesGoOutWhole) {
  TempFolder folder;
  Bytes level;
  level.I32(5);
  SpriteRecord(level, 1, 2, "sun01.png");
  SpriteRecord(level, 3, 4, std::string(3 << 20, 'x'));
  SpriteRecord(level, 5, 6, std::string(700000, '\x01'));   // \u0001: six characters a byte
  SpriteRecord(level, 7, 8, std::string(1 << 20, '\xCF'));  // CP1251
  SpriteRecord(level, 9, 10, "moon.png");
  GunRecord(GeneratorRecord(level.I32(1), 4.5f).I32(1), 6.5f);
  WriteFile(folder / "in.map", level.data());
  const ToolRun dump = RunTool(folder, "dump " + (folder / "in.map"));
  ASSERT_EQ(dump.exitCode, 0) << dump.err;
  // DumpMapJson returns the whole text as one string, which gives the tool's output, written piece
  // by piece, something to be compared with.
  MapContents contents;
  ASSERT_TRUE(ReadMapFile(folder / "in.map", contents).ok());
  EXPECT_TRUE(dump.out == DumpMapJson(contents));  // megabytes: no diff printed
  WriteFile(folder / "level.json", std::vector<uint8_t>(dump.out.begin(), dump.out.end()));
  const ToolRun pack =
      RunTool(folder, "pack --keep-rows " + (folder / "level.json") + " " + (folder / "out.map"));
  ASSERT_EQ(pack.exitCode, 0) << pack.err;
  EXPECT_TRUE(ReadFile(folder / "out.map") == level.data());
}

struct FullDiskCase {
  const char* name;
  const char* command;
  int sprites;
};

class DumpFullDiskTest : public testing::TestWithParam<FullDiskCase> {};

// A small text fails only when it is flushed at the end, a large one already
// at one of its blocks; either way the command fails and says why.
TEST_P(DumpFullDiskTest, FailsWhenTheTextCannotBeWritten) {
  // On Linux each write to /dev/full fails with ENOSPC, whose text is the message searched for
  // below, so no real disk has to be filled. Systems without the device skip the test.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TempFolder folder;
  Bytes level;
  level.I32(GetParam().sprites);
  for (int i = 0; i < GetParam().sprites; ++i) SpriteRecord(level, 0.25f * i, 0.5f, "sun01.png");
  GunRecord(GeneratorRecord(level.I32(1), 4.5f).I32(1), 6.5f);
  WriteFile(folder / "in.map", level.data());
  // The shell sends stdout straight to the device, so the only text to examine afterwards is
  // stderr, kept in a file.
  const std::string command = std::string(TARVELON_MAP_TOOL) + " " + GetParam().command + " " +
                              (folder / "in.map") + " >/dev/full 2>" + (folder / "stderr.txt");
  // system() returns a wait status and not the exit code, so WEXITSTATUS has a meaning only after
  // WIFEXITED holds.
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  const std::vector<uint8_t> err = ReadFile(folder / "stderr.txt");
  EXPECT_NE(std::string(err.begin(), err.end()).find("No space left on device"), std::string::npos);
}

// "Counts" covers check, which prints just three short lines: even so little output must not be
// lost in silence.
INSTANTIATE_TEST_SUITE_P(Sizes, DumpFullDiskTest,
                         testing::Values(FullDiskCase{"Small", "dump", 3},
                                         FullDiskCase{"ManyBlocks", "dump", 12000},  // some 4 MB
                                         FullDiskCase{"Counts", "check", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Bytes after the map leave the text as it is, with a note and the exit code
// of a damaged map.
TEST(MapTool, DumpOfAMapWithBytesAfterItIsTheMapsText) {
  TempFolder folder;
  WriteFile(folder / "sound.map", AwkwardLevel().data());
  WriteFile(folder / "tail.map", AwkwardLevel().Text("tail").data());
  const ToolRun sound = RunTool(folder, "dump " + (folder / "sound.map"));
  const ToolRun tail = RunTool(folder, "dump " + (folder / "tail.map"));
  EXPECT_EQ(tail.exitCode, 1);
  // The file is the sound one plus the four bytes of "tail". The remark about them goes to stderr,
  // so stdout remains JSON that pack can read.
  EXPECT_EQ(tail.out, sound.out);
  // The tool's words are English; the editor's note says the same in Russian.
  EXPECT_EQ(tail.err, (folder / "tail.map") +
                          ": 4 more bytes follow the map's sections; they are no part of the "
                          "level and were not read\n");
  MapContents contents;
  // The library puts this remark in the report's note, apart from the message that carries damage.
  // The Russian noun agrees with the number, so a tail of another length may need another ending
  // than "байта".
  EXPECT_EQ(ReadMapFile(folder / "tail.map", contents).note,
            "В файле «" + (folder / "tail.map") +
                "» за разделами карты ещё 4 байта: они не часть уровня и не прочитаны.");
}

// The tool run once, straight from fork and exec: its own peak memory, and a
// guard against a hang (generous: the answer is expected at once).
struct MeasuredRun {
  // Stays -1 if a signal ended the tool, the guard's own SIGKILL included, so such an end cannot
  // pass for an exit code.
  int exitCode = -1;
  // Taken from ru_maxrss, which Linux gives in KiB.
  long peakKiB = 0;
  std::string err;
};

MeasuredRun RunToolMeasured(const TempFolder& folder, const std::string& command,
                            const std::string& path) {
  constexpr auto kHangGuard = std::chrono::seconds(10);
  const std::string errPath = folder / "stderr.txt";
  const pid_t child = ::fork();
  // The child must not go on past this block, or two copies of the test program would run the
  // remaining tests. execl replaces it, and should that fail, _exit ends it without running the
  // parent's exit handlers.
  if (child == 0) {
    const int devNull = ::open("/dev/null", O_WRONLY);
    // A file and not a pipe: the parent reads nothing while it waits, and a pipe that filled up
    // would block the child until the guard killed it.
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(devNull, 1);
    ::dup2(err, 2);
    ::execl(TARVELON_MAP_TOOL, TARVELON_MAP_TOOL, command.c_str(), path.c_str(), nullptr);
    ::_exit(127);
  }
  MeasuredRun run;
  const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
  int status = 0;
  struct rusage usage {};
  // With WNOHANG wait4 returns 0 while the child runs and its pid once it has ended, together with
  // the usage of this child. getrusage with RUSAGE_CHILDREN would give the largest peak of all
  // children so far, which is useless for comparing two runs.
  while (::wait4(child, &status, WNOHANG, &usage) == 0) {
    // After the kill a second, blocking wait4 collects the child, so no zombie remains. The steady
    // clock keeps the guard right if the system time is changed.
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::wait4(child, &status, 0, &usage);
      ADD_FAILURE() << command << " " << path << " still running after the guard";
      return run;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peakKiB = usage.ru_maxrss;
  const std::vector<uint8_t> err = ReadFile(errPath);
  run.err.assign(err.begin(), err.end());
  return run;
}

struct EndlessInputCase {
  const char* name;
  const char* command;
  bool device;  // /dev/zero through a link, else a 2 GB sparse file of zeros
};

class EndlessInputTest : public testing::TestWithParam<EndlessInputCase> {};

// Three zero counts and then no end of zeros: the answer comes from the first
// bytes, in the memory of an empty level's run.
TEST_P(EndlessInputTest, AnsweredAtOnceInBoundedMemory) {
  TempFolder folder;
  const std::string path = folder / "zeros.map";
  if (GetParam().device) {
    // The link lets the device be opened under an ordinary .map path, just like the file in the
    // other case.
    ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
  } else {
    WriteFile(path, {});
    // off_t(2) widens the shift, since 2 << 30 does not fit a 32-bit int. Extending the empty file
    // leaves a hole that reads as zeros and takes almost no disk space.
    ASSERT_EQ(::truncate(path.c_str(), off_t(2) << 30), 0);
  }
  WriteFile(folder / "empty.map", Bytes().I32(0).I32(0).I32(0).data());
  // The baseline is measured the same way with the same command, so the memory that the program
  // needs for itself drops out of the comparison.
  const MeasuredRun empty = RunToolMeasured(folder, GetParam().command, folder / "empty.map");
  ASSERT_EQ(empty.exitCode, 0) << empty.err;
  const MeasuredRun run = RunToolMeasured(folder, GetParam().command, path);
  EXPECT_EQ(run.exitCode, 2);
  // The 12 bytes are the three counts of four bytes each. Four bytes after a level are a tail with
  // exit code 1; these zeros without end make the whole input "not a map", with exit code 2.
  EXPECT_NE(run.err.find("is not a map: its sections take 12 bytes"), std::string::npos) << run.err;
  // 32 << 10 KiB is 32 MiB. A reader that loaded the sparse file whole would need about 2097152
  // KiB.
  constexpr long kSlackKiB = 32 << 10;  // a read-ahead block or two, far from the file's 2 GB
  EXPECT_LT(run.peakKiB, empty.peakKiB + kSlackKiB);
}

// Both kinds of input matter: a sparse file reports its 2 GB as its size, whereas a device reports
// none, so a check of the size alone would let the device through.
INSTANTIATE_TEST_SUITE_P(Inputs, EndlessInputTest,
                         testing::Values(EndlessInputCase{"CheckDevice", "check", true},
                                         EndlessInputCase{"DumpDevice", "dump", true},
                                         EndlessInputCase{"CheckSparse", "check", false},
                                         EndlessInputCase{"DumpSparse", "dump", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The reader's own words of where the damage is, in the tool's language.
TEST(MapTool, DamagedMessageIsTheReadersMessageInEnglish) {
  TempFolder folder;
  WriteFile(folder / "damaged.map", AwkwardLevel().Cut(1).data());
  const ToolRun run = RunTool(folder, "check " + (folder / "damaged.map"));
  MapContents contents;
  // Library and tool read the same path, so the file name quoted in both texts agrees. The
  // comparison is exact: the tool may add a newline but no prefix or second line.
  EXPECT_EQ(run.err, ReadMapFile(folder / "damaged.map", contents).InEnglish() + "\n");
}

}  // namespace
