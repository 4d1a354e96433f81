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

}  // namespace
