/*
 * Checks text to 32-bit integer conversion through two entry points. TryStrToInt reports bad text
 * as nullopt and is driven by a table of accepted and rejected spellings, while StrToInt throws
 * EConvertError. Leading spaces are accepted, but trailing spaces and a leading tab are not.
 */
#include "platform/int_conversion.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Case {
  const char* text;
  std::optional<int32_t> value;  // nullopt: rejected
};

class TryStrToIntTest : public testing::TestWithParam<Case> {};

TEST_P(TryStrToIntTest, ConvertsOrRejects) {
  EXPECT_EQ(TryStrToInt(GetParam().text), GetParam().value) << "'" << GetParam().text << "'";
}

// Hex digits fill the 32-bit pattern, so $FFFFFFFF reads as -1, whereas decimal 2147483648 is out
// of range. $100000000 needs 33 bits and is rejected.
INSTANTIATE_TEST_SUITE_P(
    Table, TryStrToIntTest,
    testing::Values(Case{"0", 0}, Case{"42", 42}, Case{"+7", 7}, Case{"-3", -3}, Case{"   12", 12},
                    Case{"007", 7}, Case{"2147483647", 2147483647}, Case{"-2147483648", INT32_MIN},
                    Case{"$1F", 31}, Case{"0x1f", 31}, Case{"0XFF", 255}, Case{"-$10", -16},
                    Case{"$FFFFFFFF", -1}, Case{"$80000000", INT32_MIN},
                    Case{" -0x7FFFFFFF", -INT32_MAX},
                    // Rejected.
                    Case{"", std::nullopt}, Case{"   ", std::nullopt}, Case{"-", std::nullopt},
                    Case{"$", std::nullopt}, Case{"0x", std::nullopt}, Case{"12 ", std::nullopt},
                    Case{"1 2", std::nullopt}, Case{"\t1", std::nullopt}, Case{"1.5", std::nullopt},
                    Case{"abc", std::nullopt}, Case{"$G", std::nullopt}, Case{"--1", std::nullopt},
                    Case{"2147483648", std::nullopt}, Case{"-2147483649", std::nullopt},
                    Case{"$100000000", std::nullopt}, Case{"99999999999999999999", std::nullopt}));

TEST(StrToInt, ThrowsWithTheOriginalTextInTheMessage) {
  EXPECT_EQ(StrToInt(" 15"), 15);
  try {
    StrToInt(" 1x");
    // Without this line a call that returned normally would let the test pass.
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "' 1x' is not a valid integer value");
  }
}

}  // namespace
