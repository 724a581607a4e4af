// SPDX-License-Identifier: GPL-3.0-or-later
// NumberText on chosen values (notation boundaries, the two roundings and their carries,
// the special and non-canonical encodings) and ToDecimal18 on exact ties.
#include <gtest/gtest.h>

#include <limits>

#include "engine/numtext.h"
#include "tests/numtext/real_bits.h"

namespace {

using kc::Real;
using kc::test::RealFromBits;
using Limits = std::numeric_limits<Real>;

struct TextCase {
  const char* Name;
  // Built with RealFromBits where no literal can give the encoding, such as an exponent that is
  // not zero with the integer bit clear.
  Real Value;
  const char* Text;
};

std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.Name; }

// The text passes through two roundings. 0.1234567890123454999 becomes 123456789012345500 at 18
// digits, and its 16th digit, now 5, lifts the 15-digit result to ...346; with ...4994 the 18
// digits end in 499, the 16th digit stays 4 and the result is ...345. Notation follows the rounded
// value: 999999999999999.5 carries to 10^15 and so is written 1E15, while 999999999999999 stays
// fixed.
const TextCase kTextCases[] = {
    // Fixed and scientific notation and where they meet.
    {"Integer1024", 1024, "1024"},
    {"Half", 0.5L, "0.5"},
    {"OneThird", 1.0L / 3, "0.333333333333333"},
    {"TwoThirds", 2.0L / 3, "0.666666666666667"},
    {"NegativeTwoAndHalf", -2.5L, "-2.5"},
    {"NegativeInteger", -7, "-7"},
    {"FractionWithIntegerPart", 123.45L, "123.45"},
    {"TwoPi", 6.28318530717958647692L, "6.28318530717959"},
    {"TenThousandthIsFixed", 0.0001L, "0.0001"},
    {"HundredThousandthIsScientific", 0.00001L, "1E-5"},
    {"ScientificWithFraction", 1.5e-5L, "1.5E-5"},
    {"SmallFixedWithDigits", 0.00012345L, "0.00012345"},
    {"TenPow14IsFixed", 1e14L, "100000000000000"},
    {"LargestFixedInteger", 999999999999999.0L, "999999999999999"},
    {"TenPow15IsScientific", 1e15L, "1E15"},
    {"TwoPow50", 1125899906842624.0L, "1.12589990684262E15"},
    {"SixteenDigitInteger", 1234567890123456.0L, "1.23456789012346E15"},
    {"TwoPow64", 18446744073709551616.0L, "1.84467440737096E19"},
    {"TenPowMinus20", 1e-20L, "1E-20"},
    // Rounding to 18 digits, then to 15 (a 16th digit of 5 rounds up), and the carries.
    {"CarryIntoScientific", 999999999999999.5L, "1E15"},
    {"CarryToOne", 0.99999999999999995L, "1"},
    {"CarryIntoFixed", 0.000099999999999999995L, "0.0001"},
    {"EighteenDigitRoundingFeedsFifteen", 0.1234567890123454999L, "0.123456789012346"},
    {"BelowHalfAtEighteenDigits", 0.1234567890123454994L, "0.123456789012345"},
    // The ends of the range.
    {"LargestNormal", Limits::max(), "1.18973149535723E4932"},
    {"SmallestNormal", Limits::min(), "3.36210314311209E-4932"},
    {"NegativeSmallestNormal", -Limits::min(), "-3.36210314311209E-4932"},
    // Zero and denormals: "0" without a sign.
    {"NegativeZero", -0.0L, "0"},
    {"SmallestDenormal", Limits::denorm_min(), "0"},
    {"NegativeLargestDenormal", RealFromBits(0x8000, 0x7FFFFFFFFFFFFFFFull), "0"},
    {"PseudoDenormal", RealFromBits(0x0000, 0x8000000000000001ull), "0"},
    // Infinities and NaNs, without a sign.
    {"Infinity", Limits::infinity(), "INF"},
    {"NegativeInfinity", -Limits::infinity(), "INF"},
    {"QuietNaN", Limits::quiet_NaN(), "NAN"},
    {"NegativeQuietNaN", RealFromBits(0xFFFF, 0xC000000000000000ull), "NAN"},
    {"SignalingNaN", RealFromBits(0x7FFF, 0x8000000000000001ull), "NAN"},
    // Encodings the processor rejects as operands: nonzero exponent, integer bit clear.
    {"PseudoInfinity", RealFromBits(0x7FFF, 0), "NAN"},
    {"PseudoNaN", RealFromBits(0x7FFF, 0x4000000000000000ull), "NAN"},
    {"Unnormal", RealFromBits(0x3FFF, 0x4000000000000000ull), "NAN"},
    {"UnnormalWithZeroSignificand", RealFromBits(0xBFFF, 0), "NAN"},
};

// Empty on purpose: it only ties the parameter type to the suite, and TEST_P needs a class of its
// own for each type of row.
class NumberTextTable : public testing::TestWithParam<TextCase> {};

TEST_P(NumberTextTable, WritesTheExpectedText) {
  kc::ShortString out;
  // Text left in the buffer proves that NumberText replaces what was there; appending, or leaving
  // the old length after a short result such as "0", would fail the comparison.
  out.Assign("stale text that must go");
  kc::NumberText(GetParam().Value, out);
  EXPECT_EQ(out.View(), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Values, NumberTextTable, testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.Name); });

struct DigitsCase {
  const char* Name;
  Real Value;
  // The full 18 digits, with trailing zeros kept, so a carry out of 999999999999999999.5 is held
  // as 1 and 17 zeros with the exponent raised from 17 to 18.
  uint64_t Digits;
  // The power of ten of the first digit, not of the last: 2.5 is 250000000000000000 with exponent
  // 0.
  int Exponent;
};

std::ostream& operator<<(std::ostream& os, const DigitsCase& c) { return os << c.Name; }

// Values whose 19th significant digit is an exact 5 with nothing after it.
const DigitsCase kDigitsCases[] = {
    {"TieStaysOnEven", 123456789012345678.5L, 123456789012345678ull, 17},
    {"TieGoesUpToEven", 123456789012345677.5L, 123456789012345678ull, 17},
    {"AboveTieGoesUp", 123456789012345678.5078125L, 123456789012345679ull, 17},
    {"FractionTieGoesUpToEven", 10487.0L / 1048576, 100011825561523438ull, -2},
    {"FractionTieStaysOnEven", 10489.0L / 1048576, 100030899047851562ull, -2},
    {"IntegerTieStaysOnEven", 1000000000000000005.0L, 100000000000000000ull, 18},
    {"IntegerTieGoesUpToEven", 1000000000000000015.0L, 100000000000000002ull, 18},
    {"TieAboveTwoPow63", 10000000000000000050.0L, 100000000000000000ull, 19},
    {"TieCarriesIntoNextPower", 999999999999999999.5L, 100000000000000000ull, 18},
    {"ExactPower", 1e17L, 100000000000000000ull, 17},
    {"SmallestDenormal", Limits::denorm_min(), 364519953188247460ull, -4951},
    {"NegativeUsesMagnitude", -2.5L, 250000000000000000ull, 0},
};

class ToDecimal18Table : public testing::TestWithParam<DigitsCase> {};

// An exact half goes to the even digit: ...677.5 and ...678.5 both give ...678. AboveTieGoesUp
// adds 1/128 to the half, the smallest step a 64-bit significand has at that size, and must reach
// ...679. The sign is dropped, and a denormal still yields digits here although NumberText writes
// it as "0".
TEST_P(ToDecimal18Table, RoundsToNearestWithTiesToEven) {
  const kc::Decimal18 d = kc::ToDecimal18(GetParam().Value);
  EXPECT_EQ(d.Digits, GetParam().Digits);
  // Checked apart from the digits because a carry into the next power must change both; the digits
  // of TieCarriesIntoNextPower alone would match those of ExactPower.
  EXPECT_EQ(d.Exponent, GetParam().Exponent);
}

// The prefix Values is used for NumberTextTable as well; the fixture's name keeps the two sets of
// tests apart, so SmallestDenormal can be a row in both.
INSTANTIATE_TEST_SUITE_P(Values, ToDecimal18Table, testing::ValuesIn(kDigitsCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
