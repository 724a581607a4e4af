// SPDX-License-Identifier: GPL-3.0-or-later
// Numeral bases, powers and angle conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/elementary.h"
#include "engine/kmath.h"

namespace kc {
namespace {

// Checks number-to-text and text-to-number conversion in bases up to 36, powers, angle conversion,
// the bits of pi and two rounding functions. Conversions and powers are tables of rows run by
// parameterized tests, which fill the output with a marker first so that a failing call can be
// seen to leave it alone. The rounding functions are compared with the C library over chosen edge
// values and random ones drawn from fixed seeds.
struct FormatCase {
  const char* name;
  uint16_t base;
  Real value;
  const char* digits;  // nullptr: the conversion fails
};
std::ostream& operator<<(std::ostream& os, const FormatCase& c) { return os << c.name; }

class FormatInBaseTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatInBaseTest, GivesDigits) {
  const FormatCase& c = GetParam();
  ShortString out;
  out.Assign("untouched");
  const bool ok = FormatInBase(c.base, c.value, out);
  if (c.digits == nullptr) {
    EXPECT_FALSE(ok);
    EXPECT_EQ(out.View(), "untouched");
  } else {
    // Asserted rather than expected, since after a failed conversion the text would still be the
    // marker and a second message would only mislead.
    ASSERT_TRUE(ok);
    EXPECT_EQ(out.View(), c.digits);
  }
}

// 2^300 in binary is a 1 and 300 zeros, but a ShortString holds 255 characters, so the first 255
// digits remain. The rows keep c_str() pointers into these strings, which must therefore live as
// long as the tests.
const std::string kTwoPow300Cut = "1" + std::string(254, '0');
// The minus sign takes one of the 255 places, leaving room for the 1 and 253 zeros.
const std::string kNegTwoPow300Cut = "-1" + std::string(253, '0');

// The base decides whether a huge value converts: 1e300 fails in base 10, while 2^4000 succeeds in
// base 32. The latter is 32^800, a 1 followed by 800 zeros, and is cut to the same 255 characters
// as 2^300 in binary. The sign comes from the value before its fraction is dropped, so -0.5 gives
// -0.
INSTANTIATE_TEST_SUITE_P(Bases, FormatInBaseTest, ::testing::Values(
    FormatCase{"TenInBinary", 2, 10, "1010"},
    FormatCase{"Hex", 16, 255, "FF"},
    FormatCase{"NegativeHex", 16, -255, "-FF"},
    FormatCase{"Ternary", 3, 10, "101"},
    FormatCase{"LastDigit", 36, 35, "Z"},
    FormatCase{"Zero", 10, 0, "0"},
    FormatCase{"FractionDropped", 2, 2.9L, "10"},
    FormatCase{"SignTakenBeforeFraction", 2, -0.5L, "-0"},
    FormatCase{"TwoPow300KeepsMostSignificant", 2, std::ldexp(1.0L, 300), kTwoPow300Cut.c_str()},
    FormatCase{"MinusPushesOutOneMoreDigit", 2, -std::ldexp(1.0L, 300), kNegTwoPow300Cut.c_str()},
    FormatCase{"LargestInt64InHex", 16, 9223372036854775807.0L, "7FFFFFFFFFFFFFFF"},
    FormatCase{"LargestUint64InDecimal", 10, 18446744073709551615.0L, "18446744073709551615"},
    FormatCase{"LargestUint64InBase36", 36, 18446744073709551615.0L, "3W5E11264SGSF"},
    FormatCase{"LargestUint64InTernary", 3, 18446744073709551615.0L, "11112220022122120101211020120210210211220"},
    FormatCase{"TwoPow64InHex", 16, 18446744073709551616.0L, "10000000000000000"},
    FormatCase{"AboveTwoPow64InBase7", 7, 36893488147419103232.0L, "123024043345346301302504"},
    FormatCase{"PowerOfTwoBaseIsExact", 32, std::ldexp(1.0L, 4000), kTwoPow300Cut.c_str()},
    FormatCase{"HugeValueInBase10Fails", 10, 1e300L, nullptr},
    FormatCase{"InfinityFails", 16, HUGE_VALL, nullptr},
    FormatCase{"NanFails", 2, NAN, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatInBase, PowerOfTwoBasesNeverFail) {
  for (uint16_t base : {2, 4, 8, 16, 32}) {
    // The step of 97 is no multiple of 2, 3 or 5, so the top bit falls at every position within a
    // digit of each base. The first value, 0.75, has a whole part of zero, and the last stays
    // below the extended maximum.
    for (int e = 0; e < 16000; e += 97) {
      ShortString out;
      EXPECT_TRUE(FormatInBase(base, std::ldexp(1.0L, e) * 0.75L, out)) << base << " " << e;
    }
  }
}

struct ParseCase {
  const char* name;
  const char* digits;
  uint16_t base;
  Real value;
};
std::ostream& operator<<(std::ostream& os, const ParseCase& c) { return os << c.name; }

class ParseInBaseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseInBaseTest, GivesValue) {
  const ParseCase& c = GetParam();
  EXPECT_EQ(ParseInBase(c.digits, c.base), c.value);
}

// An invalid character is skipped without taking up a place: 1x0 in base 2 reads as 10, which is
// 2, where counting x as a zero digit would give 4. The last row fills all 64 significand bits and
// would round up to 2^64 if it passed through a double.
INSTANTIATE_TEST_SUITE_P(Bases, ParseInBaseTest, ::testing::Values(
    ParseCase{"Hex", "FF", 16, 255},
    ParseCase{"Binary", "1010", 2, 10},
    ParseCase{"LastDigit", "Z", 36, 35},
    ParseCase{"Ternary", "12", 3, 5},
    ParseCase{"InvalidDigitsPassedOver", "1x0", 2, 2},
    ParseCase{"SixtyFourBitsExact", "FFFFFFFFFFFFFFFF", 16, 18446744073709551615.0L}),
    [](const auto& info) { return std::string(info.param.name); });

// The value is compared only when fault is None; in the other rows its 0 is a filler.
struct PowerCase {
  const char* name;
  Real base;
  Real exponent;
  Fault fault;
  Real value;
};
std::ostream& operator<<(std::ostream& os, const PowerCase& c) { return os << c.name; }

class RealPowerTest : public ::testing::TestWithParam<PowerCase> {};

TEST_P(RealPowerTest, GivesValueOrFault) {
  const PowerCase& c = GetParam();
  // No row expects -12345, so finding it afterwards proves that nothing was stored.
  Real r = -12345;
  EXPECT_EQ(RealPower(c.base, c.exponent, r), c.fault);
  if (c.fault == Fault::None) EXPECT_EQ(r, c.value);
  else EXPECT_EQ(r, -12345) << "a failing power stores nothing";
}

// 10^-5000 must report an overflow, not a tiny result or zero. A negative base accepts whole
// exponents such as 3, but 3000000000 is above 2147483647 and gives Invalid even though it is
// whole. Zero to a negative power is ZeroDivide for whole and fractional exponents alike.
INSTANTIATE_TEST_SUITE_P(Rules, RealPowerTest, ::testing::Values(
    PowerCase{"Integer", 2, 10, Fault::None, 1024},
    PowerCase{"NegativeExponent", 2, -1, Fault::None, 0.5L},
    PowerCase{"NegativeBaseOddExponent", -2, 3, Fault::None, -8},
    PowerCase{"ZeroPowerZero", 0, 0, Fault::None, 1},
    PowerCase{"ZeroPowerPositive", 0, 5, Fault::None, 0},
    PowerCase{"ZeroPowerPositiveFraction", 0, 0.5L, Fault::None, 0},
    PowerCase{"FractionalExponent", 4, 0.5L, Fault::None, 2},
    PowerCase{"Overflow", 10, 5000, Fault::Overflow, 0},
    PowerCase{"NegativeExponentOverflowsFirst", 10, -5000, Fault::Overflow, 0},
    PowerCase{"BeyondIntegerPathNegativeBase", -2, 3000000000.0L, Fault::Invalid, 0},
    PowerCase{"FractionalOfNegative", -8, 1.0L / 3, Fault::Invalid, 0},
    PowerCase{"ZeroPowerMinusOne", 0, -1, Fault::ZeroDivide, 0},
    PowerCase{"ZeroPowerNegativeFraction", 0, -0.5L, Fault::ZeroDivide, 0},
    PowerCase{"LargestIntegerExponent", 1, 2147483647.0L, Fault::None, 1},
    PowerCase{"ExpOverflowOnRealPath", 10, 5000.5L, Fault::Overflow, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Angles, ConvertBothWays) {
  Real r;
  ASSERT_EQ(DegreesToRadians(180, r), Fault::None);
  EXPECT_EQ(r, kPi);
  ASSERT_EQ(RadiansToDegrees(kPi, r), Fault::None);
  EXPECT_EQ(r, 180);
  // The true result, about 1.7E4930, would fit, yet an overflow is required: multiplying by pi
  // first exceeds the maximum of about 1.19E4932. Dividing by 180 first would make this line fail.
  EXPECT_EQ(DegreesToRadians(1e4932L, r), Fault::Overflow);
}

TEST(Pi, HasTheSpecifiedBits) {
  unsigned char bytes[sizeof(Real)] = {};
  // An extended value has 10 meaningful bytes and may take more in memory; the rest is padding. On
  // x86 the significand's 8 bytes come first, then the sign and exponent, where 0x4000 - 0x3FFF =
  // 1 scales 1.57... up to pi.
  std::memcpy(bytes, &kPi, 10);
  uint64_t significand;
  std::memcpy(&significand, bytes, 8);
  EXPECT_EQ(significand, 0xC90FDAA22168C235ull);
  EXPECT_EQ(bytes[8] | (bytes[9] << 8), 0x4000);
}

// RoundToWhole rounds as rint does (to nearest, ties to even), below 2^62 and beyond;
// only a zero's sign may differ.
TEST(RoundToWhole, RoundsAsRint) {
  // Ties go to the even neighbour: 0.5 to 0, 1.5 and 2.5 to 2, -3.5 to -4. Halves can still be
  // represented up to 2^63, so 2^62 + 0.5 is a real tie; from 2^63 on every value is already
  // whole.
  std::vector<Real> values = {0.5L, 1.5L, 2.5L, -2.5L, -3.5L, 1e-30L, 0.49999999999999999997L, 179.5L,
                              0x1p62L - 0.5L, 0x1p62L - 1.5L, 0x1p62L, 0x1p62L + 0.5L, -0x1p62L + 0.5L, 0x1p63L + 1,
                              HUGE_VALL, -HUGE_VALL};
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(-1, 1);
  // A double fills only 53 bits, so a second one scaled by 2^-40 is added to reach the lower bits
  // of the 64-bit significand. The exponents run from small fractions to past 2^63.
  for (int k = -10; k <= 70; ++k)
    for (int i = 0; i < 200; ++i) values.push_back(std::ldexp(Real(u(rng)) + Real(u(rng)) * 0x1p-40L, k));
  for (Real x : values) {
    const Real want = std::rint(x), got = RoundToWhole(x);
    EXPECT_TRUE(want == got && (want != 0 || got == 0)) << static_cast<double>(x);
  }
  // Tested apart from the loop because NaN never equals itself.
  EXPECT_TRUE(std::isnan(RoundToWhole(NAN)));
}

// Trunc is std::trunc bit for bit, the sign of a zero included.
TEST(Trunc, EqualsTheLibraryTruncation) {
  // Includes the nearest value below 1 and the smallest denormal, which must both give zero, and
  // whole numbers too large to have a fraction, which must come back unchanged.
  std::vector<Real> values = {0.0L, -0.0L, 0.3L, -0.3L, 0.5L, -0.5L, 0.99999999999999999995L, 1, -1, 1.5L, -1.5L,
                              2.5L, -2.5L, 0x1p62L - 0.5L, -0x1p62L + 0.5L, 0x1p62L, 0x1p63L, 1e30L, -1e4000L,
                              HUGE_VALL, -HUGE_VALL, std::numeric_limits<Real>::denorm_min()};
  std::mt19937_64 rng(8);
  std::uniform_real_distribution<double> u(-1, 1);
  for (int k = -70; k <= 70; ++k)
    for (int i = 0; i < 300; ++i) values.push_back(std::ldexp(Real(u(rng)) + Real(u(rng)) * 0x1p-40L, k));
  for (Real x : values) {
    const Real want = std::trunc(x), got = Trunc(x);
    // Comparing bytes tells -0 from 0, which == would not: -0.3 must give -0. Only 10 bytes are
    // compared because the padding after them has no defined content.
    EXPECT_EQ(std::memcmp(&want, &got, 10), 0) << static_cast<double>(x);
  }
  EXPECT_TRUE(std::isnan(Trunc(NAN)));
}

}  // namespace
}  // namespace kc
