/*
 * Checks conversion between CP1251 bytes and UTF-8 in two flavours. The plain functions replace
 * what they can't convert, with U+FFFD on the way to Unicode and a question mark on the way back.
 * The Exactly variants return nullopt instead, so a caller can tell that text would be lost. Round
 * trips over the byte range tie both directions together.
 */
#include "platform/cp1251.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1251, TableCornersAndLetters) {
  struct Case {
    uint8_t code;
    char32_t unicode;
  };
  const Case cases[] = {
      {0x41, U'A'}, {0x7F, 0x7F}, {0x80, U'Ђ'},   {0x88, U'€'},   {0x98, 0xFFFD},
      {0xA8, U'Ё'}, {0xB8, U'ё'}, {0xB9, U'№'},   {0xC0, U'А'},   {0xDF, U'Я'},
      {0xE0, U'а'}, {0xFF, U'я'}, {0xA0, 0x00A0}, {0xAD, 0x00AD}, {0x96, U'–'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp1251ToUnicode(c.code), c.unicode) << "code " << int(c.code);
  }
}

TEST(Cp1251, EveryDefinedByteSurvivesUtf8AndBack) {
  for (int code = 1; code < 256; ++code) {
    // This byte can't survive the trip: it decodes to U+FFFD, which encodes back as a question
    // mark.
    if (code == 0x98) continue;  // undefined in the code page
    const std::string byte(1, static_cast<char>(code));
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(byte)), byte) << "code " << code;
  }
}

TEST(Cp1251, RussianText) {
  const std::string text = "Не могу удалить, такой объект не существует!!!";
  const std::string bytes = Utf8ToCp1251(text);
  EXPECT_EQ(bytes.size(), 46u);                     // one byte per character
  EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0xCD);  // Н
  EXPECT_EQ(Cp1251ToUtf8(bytes), text);
}

TEST(Cp1251, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1251("a日b"), "a?b");
  EXPECT_EQ(Utf8ToCp1251("\xEF\xBF\xBD"), "?");  // U+FFFD is no character of the page
  EXPECT_EQ(Utf8ToCp1251("x\xC3"), "x?");        // cut-off sequence
  EXPECT_EQ(Utf8ToCp1251("\xFF"), "?");          // never valid in UTF-8
}

TEST(Cp1251, OverlongAndSurrogateFormsAreNoCharacters) {
  // Malformed input yields one question mark per byte, so the expected lengths equal the input
  // lengths: 2, 3, 2, 3 and 4. A well-formed but unmappable character such as 日 takes three bytes
  // yet yields a single mark.
  EXPECT_EQ(Utf8ToCp1251("\xC0\xAF"), "??");            // '/' in two bytes
  EXPECT_EQ(Utf8ToCp1251("\xE0\x80\xAF"), "???");       // '/' in three bytes
  EXPECT_EQ(Utf8ToCp1251("\xC1\xBF"), "??");            // DEL in two bytes
  EXPECT_EQ(Utf8ToCp1251("\xED\xA0\x80"), "???");       // a surrogate
  EXPECT_EQ(Utf8ToCp1251("\xF4\x90\x80\x80"), "????");  // past U+10FFFF
}

struct ExactCase {
  const char* name;
  std::string utf8;
  std::optional<std::string> cp1251;  // nothing: not to be had without loss
};

class ExactConversionTest : public testing::TestWithParam<ExactCase> {};

TEST_P(ExactConversionTest, BothWaysOrNothing) {
  EXPECT_EQ(Utf8ToCp1251Exactly(GetParam().utf8), GetParam().cp1251);
  // The way back is checked only where a CP1251 form exists; dereferencing an empty optional would
  // be undefined.
  if (GetParam().cp1251) {
    EXPECT_EQ(Cp1251ToUtf8Exactly(*GetParam().cp1251), GetParam().utf8);
  }
}

// The Nul case passes an explicit length of 3, since a string built from the bare literal would
// end at the zero byte and test just "a".
INSTANTIATE_TEST_SUITE_P(
    Texts, ExactConversionTest,
    testing::Values(ExactCase{"Ascii", "sun01.png", "sun01.png"}, ExactCase{"Empty", "", ""},
                    ExactCase{"Cyrillic", "Пла.png", "\xCF\xEB\xE0.png"},
                    ExactCase{"Nul", std::string("a\0b", 3), std::string("a\0b", 3)},
                    ExactCase{"Chinese", "日.png", std::nullopt},
                    ExactCase{"Replacement", "\xEF\xBF\xBD", std::nullopt},
                    ExactCase{"Overlong", "\xC0\xAF", std::nullopt},
                    ExactCase{"CutOff", "x\xD0", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cp1251, UndefinedCodeHasNoExactText) {
  EXPECT_EQ(Cp1251ToUtf8Exactly("a\x98"), std::nullopt);
  for (int code = 0; code < 256; ++code) {
    if (code == 0x98) continue;
    const std::string byte(1, static_cast<char>(code));
    // Code 0 is included here, and value() throws if a defined byte has no exact text, which fails
    // the test.
    EXPECT_EQ(Utf8ToCp1251Exactly(Cp1251ToUtf8Exactly(byte).value()), byte) << code;
  }
}

}  // namespace
