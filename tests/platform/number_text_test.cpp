/*
 * Checks how numbers become text in three forms. FormatGeneral keeps up to 15 significant digits
 * and switches to an exponent for very large or small values, FormatReadout rounds further for
 * display, and FormatInt writes whole numbers. The first two accept a decimal separator, which is
 * a point unless the caller passes another.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace {

struct GeneralCase {
  const char* name;
  double value;
  const char* text;
};

class FormatGeneralTest : public testing::TestWithParam<GeneralCase> {};

TEST_P(FormatGeneralTest, WritesTheGeneralForm) {
  EXPECT_EQ(FormatGeneral(GetParam().value), GetParam().text);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// Rounding to 15 digits comes into play in SixteenDigits: 1234567890123456 has 16 digits, so its
// last two, 56, round to 6 and the mantissa becomes 1.23456789012346. Both zeros print as "0", so
// the sign of negative zero is dropped.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatGeneralTest,
    testing::Values(
        // Singles widened to double show their binary value to 15 digits.
        GeneralCase{"TenthSingle", double(0.1f), "0.100000001490116"},
        GeneralCase{"SliderPosition57", double(0.57f), "0.569999992847443"},
        GeneralCase{"One", 1.0, "1"}, GeneralCase{"ThreeQuarters", 0.75, "0.75"},
        GeneralCase{"Zero", 0.0, "0"}, GeneralCase{"NegativeZero", -0.0, "0"},
        GeneralCase{"Negative", -2.5, "-2.5"}, GeneralCase{"Hundred", 100.0, "100"},
        // 15 digits to the left still fixed; 16 switch to scientific.
        GeneralCase{"FifteenDigits", 123456789012345.0, "123456789012345"},
        GeneralCase{"SixteenDigits", 1234567890123456.0, "1.23456789012346E15"},
        GeneralCase{"Large", 1e20, "1E20"},
        // Down to 0.0001 fixed, below that scientific without '+' or zero padding.
        GeneralCase{"TenThousandth", 1e-4, "0.0001"}, GeneralCase{"Small", 1e-6, "1E-6"},
        GeneralCase{"SmallWithDigits", -1.5e-7, "-1.5E-7"},
        GeneralCase{"RoundsAtFifteenDigits", 0.1234567890123456, "0.123456789012346"},
        GeneralCase{"RoundsUpToNextPower", 0.99999999999999994, "1"},
        GeneralCase{"NaN", std::numeric_limits<double>::quiet_NaN(), "NAN"},
        GeneralCase{"Infinity", kInf, "INF"}, GeneralCase{"NegativeInfinity", -kInf, "-INF"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatGeneral, UsesTheGivenDecimalSeparator) {
  EXPECT_EQ(FormatGeneral(0.75, ','), "0,75");
  // The separator replaces the point in the mantissa and leaves the exponent part unchanged.
  EXPECT_EQ(FormatGeneral(1.5e-7, ','), "1,5E-7");
}

// Readouts round for the eye: at most 4 decimals, never "-0".
TEST(FormatReadout, RoundsToFourDecimals) {
  // -0.00001 rounds to zero and must lose its sign, while 0.00005 rounds up to 0.0001. The limit
  // of four decimals doesn't force fixed notation: 1e20 keeps its exponent.
  const std::pair<double, const char*> cases[] = {
      {double(0.57f), "0.57"}, {double(0.1f), "0.1"},
      {1.23456, "1.2346"},     {-450.37012, "-450.3701"},
      {-0.00001, "0"},         {2.5, "2.5"},
      {1e20, "1E20"},          {-kInf, "-INF"},
      {0.00005, "0.0001"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatReadout(value), text) << value;
  EXPECT_EQ(FormatReadout(0.25, ','), "0,25");
}

TEST(FormatInt, PlainDecimal) {
  EXPECT_EQ(FormatInt(0), "0");
  EXPECT_EQ(FormatInt(-3), "-3");
  // The smallest int64_t has no positive counterpart, so code that negated it before writing
  // digits would overflow.
  EXPECT_EQ(FormatInt(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

}  // namespace
