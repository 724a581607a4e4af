// SPDX-License-Identifier: GPL-3.0-or-later
// DecimalToReal on chosen literals: the zeros it drops, the limits of its exact path and
// what lies beyond them, and the 255-character cut.
#include <gtest/gtest.h>

#include <string>

#include "engine/numtext.h"
#include "tests/numtext/real_bits.h"

namespace {

using kc::Real;

// Name becomes the last part of the test's name, so each row needs its own, made of letters,
// digits or underscores as gtest demands.
struct LiteralCase {
  const char* Name;
  std::string Text;
  Real Value;  // the compiler's correctly rounded reading of the same literal
};

// Lets gtest show a failing row by its name; without it the parameter would be printed as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const LiteralCase& c) { return os << c.Name; }

// In FractionCutAfter255Characters the leading "0." and 252 zeros fill 254 characters, so the 1 is
// the 255th and the 9 is dropped, which leaves 1e-253. TwentyDigitsHalfwayToEven is 2^64 + 1: a
// 64-bit significand moves in steps of 2 there, so the value lies midway between two neighbours
// and goes to the even one, 2^64.
const LiteralCase kLiteralCases[] = {
    {"ShortDecimal", "3.75", 3.75L},
    {"Integer", "255", 255.0L},
    {"OneTenth", "0.1", 0.1L},
    {"ThreeTenths", "0.3", 0.3L},
    {"PointWithoutDigits", "12.", 12.0L},
    {"Zero", "0", 0.0L},
    {"ZerosOnBothSides", "000.000", 0.0L},
    {"LeadingAndTrailingZeros", "000123.4500", 123.45L},
    {"TrailingIntegerZeros", "1200000", 1200000.0L},
    {"ZerosInsideKept", "1000.05", 1000.05L},
    {"NineteenDigits", "1234567890.123456789", 1234567890.123456789L},
    {"LargestNineteenDigits", "9999999999999999999", 9999999999999999999.0L},
    {"TwentyDigits", "12345678901234567891", 12345678901234567891.0L},
    {"TwentyDigitsHalfwayToEven", "18446744073709551617", 18446744073709551616.0L},
    {"HalfwayWithTrailingZeros", "18446744073709551617.000", 18446744073709551616.0L},
    {"TenPowMinus27", "0.000000000000000000000000001", 1e-27L},
    {"TenPowMinus28", "0.0000000000000000000000000001", 1e-28L},
    {"FractionBeyondTwentySevenPlaces", "0.0000000000000000000000000012345", 1.2345e-27L},
    {"TenPow27", "1000000000000000000000000000", 1e27L},
    {"TenPow30", "1000000000000000000000000000000", 1e30L},
    {"DigitsTimesTenPow30", "123000000000000000000000000000000", 1.23e32L},
    {"TenPow46", "10000000000000000000000000000000000000000000000", 1e46L},
    {"ManyDigitsPi", "3.14159265358979323846264338327950288", 3.14159265358979323846264338327950288L},
    {"LongestLiteral", "1" + std::string(254, '0'), 1e254L},
    {"CutAfter255Characters", "1" + std::string(299, '0'), 1e254L},
    {"FractionCutAfter255Characters", "0." + std::string(252, '0') + "19", 1e-253L},
    {"LongZeroFraction", "0." + std::string(253, '0'), 0.0L},
};

class DecimalToRealTable : public testing::TestWithParam<LiteralCase> {};

TEST_P(DecimalToRealTable, GivesTheNearestValue) {
  const std::string& text = GetParam().Text;
  const Real v = kc::DecimalToReal(text.data(), text.data() + text.size());
  // The message narrows both values to double, so a difference in the last bits alone can show as
  // two equal numbers.
  EXPECT_TRUE(kc::test::SameBits(v, GetParam().Value))
      << "got " << static_cast<double>(v) << ", expected " << static_cast<double>(GetParam().Value);
}

INSTANTIATE_TEST_SUITE_P(Literals, DecimalToRealTable, testing::ValuesIn(kLiteralCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The end pointer is exclusive: text + 3 points at the plus sign, so only "2.5" may be read,
// although the array goes on and no terminator marks the end.
TEST(DecimalToReal, ReadsOnlyItsRange) {
  const char text[] = "2.5+7";
  EXPECT_TRUE(kc::test::SameBits(kc::DecimalToReal(text, text + 3), 2.5L));
}

}  // namespace
