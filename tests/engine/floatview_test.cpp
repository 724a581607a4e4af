// SPDX-License-Identifier: GPL-3.0-or-later
// The float inspector: the three encodings of an answer with their fields and exact
// decimal values, and whether the 15-digit text is exactly the extended value; normal,
// denormal, zero, infinite and NaN values, and the largest and smallest magnitudes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "engine/floatview.h"

namespace kc {
namespace {

// Feeds extended-precision values to FloatViewOf and checks the view that comes back, where
// Encodings[0], [1] and [2] are the 32-bit, 64-bit and 80-bit forms of one value. Table rows run
// through a single parameterized test that compares bit patterns, the exact binary64 decimal and
// the ShownExact flag. Separate tests then check the split fields, the limits of the 15-digit
// text, and ExactDecimal called directly. The tests share no changing state, so they can run in
// any order.
struct FloatCase {
  const char* name;
  Real value;
  const char* hex32;
  const char* hex64;
  const char* hex80;    // nullptr: not compared
  const char* exact64;  // the exact decimal value binary64 holds
  bool shownExact;
};

// GoogleTest prints a failing parameter through this operator; without it the report would be a
// dump of the struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const FloatCase& c) { return os << c.name; }

// The rows are registered as the suite Engine/FloatView, so the plain TEST(FloatView, ...) cases
// below form a suite of their own and do not clash with this fixture.
class FloatView : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatView, EncodesTheAnswer) {
  const FloatCase& c = GetParam();
  const TFloatView v = FloatViewOf(c.value);
  EXPECT_EQ(v.Encodings[0].Hex, c.hex32);
  EXPECT_EQ(v.Encodings[1].Hex, c.hex64);
  // The two rows at 1e400 and 1e-400 carry no 80-bit pattern, so a null pointer must not reach the
  // comparison.
  if (c.hex80) {
    EXPECT_EQ(v.Encodings[2].Hex, c.hex80);
  }
  // Exact is read from the binary64 form, while ShownExact concerns the 80-bit value. The two can
  // differ: 1e400 has the exact text INF here and still counts as not shown exactly.
  EXPECT_EQ(v.Encodings[1].Exact, c.exact64);
  EXPECT_EQ(v.ShownExact, c.shownExact) << v.Shown;
}

const Real kInf = std::numeric_limits<Real>::infinity();

// Patterns can be derived by hand. The smallest binary64 denormal, 2^-1074, is an ordinary number
// in the 80-bit form: its exponent field is 16383 - 1074 = 15309 = 3BCD and its significand is a
// lone top bit, 8000000000000000. 2^64 is exact in all three forms, yet its 20 digits do not fit a
// 15-digit text, hence false. Row names become test names, so they must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(Engine, FloatView, ::testing::Values(
    FloatCase{"OneTenth", 0.1L, "3DCCCCCD", "3FB999999999999A", "3FFBCCCCCCCCCCCCCCCD",
              "0.1000000000000000055511151231257827021181583404541015625", false},
    FloatCase{"One", 1, "3F800000", "3FF0000000000000", "3FFF8000000000000000", "1", true},
    FloatCase{"MinusTwo", -2, "C0000000", "C000000000000000", "C0008000000000000000", "-2", true},
    FloatCase{"Half", 0.5L, "3F000000", "3FE0000000000000", "3FFE8000000000000000", "0.5", true},
    FloatCase{"Zero", 0, "00000000", "0000000000000000", "00000000000000000000", "0", true},
    FloatCase{"NegativeZero", -0.0L, "80000000", "8000000000000000", "80000000000000000000", "-0", true},
    FloatCase{"TwoPow64", 18446744073709551616.0L, "5F800000", "43F0000000000000", "403F8000000000000000",
              "18446744073709551616", false},
    FloatCase{"MinusTwoPow63", -9223372036854775808.0L, "DF000000", "C3E0000000000000", "C03E8000000000000000",
              "-9223372036854775808", false},
    FloatCase{"Infinity", kInf, "7F800000", "7FF0000000000000", "7FFF8000000000000000", "INF", true},
    FloatCase{"MinusInfinity", -kInf, "FF800000", "FFF0000000000000", "FFFF8000000000000000", "-INF", false},
    FloatCase{"NaN", std::numeric_limits<Real>::quiet_NaN(), "7FC00000", "7FF8000000000000", "7FFFC000000000000000",
              "NAN", true},
    // Beyond binary32 and binary64: an infinity and a zero there, the value in the extended one.
    FloatCase{"TenPow400", 1e400L, "7F800000", "7FF0000000000000", nullptr, "INF", false},
    FloatCase{"TenPowMinus400", 1e-400L, "00000000", "0000000000000000", nullptr, "0", false},
    // The smallest binary64 denormal; a binary32 zero.
    FloatCase{"Binary64Denormal", std::ldexp(1.0L, -1074), "00000000", "0000000000000001", "3BCD8000000000000000",
              "4.94065645841246544176568792868221372365059802614324764425585682500675507270208751865299836361635992"
              "3797965646954457177309266567103559397963987747960107818781263007131903114045278458171678489821036887"
              "1863605699873072305000638740915356498438731247339727316961514003171538539807412623856559117102665855"
              "6686768187039560310624931945271591492455329305456544401127480129709999541931989409080416563324524757"
              "1478690147267801593552386115501348035264934720193790268107107491703332226844753335720832431936092382"
              "8934583680601060115061698097530783422773183292479049825247307763759272478746560847782037344696995336"
              "4701797267771758512566055119913150489110145103786273816725095583738973359899366480994116420570263709"
              "0279242767544565229087538682506419718265533447265625"
              "E-324",
              false}),
    [](const auto& info) { return std::string(info.param.name); });

// The fields of each encoding, and the denormals of the extended format.
TEST(FloatView, FieldsOfEachEncoding) {
  const TFloatView v = FloatViewOf(0.1L);
  EXPECT_EQ(v.Encodings[0].Exponent, 0x7Bu);
  // 0.1 is about 1.6 * 2^-4, so the stored exponent is the bias less 4: 127 - 4 = 7B, 1023 - 4 =
  // 3FB and 16383 - 4 = 3FFB.
  EXPECT_EQ(v.Encodings[0].UnbiasedExponent, -4);
  EXPECT_EQ(v.Encodings[0].Significand, "4CCCCD");
  EXPECT_EQ(v.Encodings[0].Exact, "0.100000001490116119384765625");
  EXPECT_EQ(v.Encodings[1].Exponent, 0x3FBu);
  EXPECT_EQ(v.Encodings[1].Significand, "999999999999A");
  EXPECT_EQ(v.Encodings[2].Exponent, 0x3FFBu);
  // The 80-bit format stores its leading 1, so this significand begins with C; the two narrower
  // ones leave that bit implied and show only the fraction.
  EXPECT_EQ(v.Encodings[2].Significand, "CCCCCCCCCCCCCCCD");
  EXPECT_EQ(v.Encodings[2].Exact, "0.1000000000000000000013552527156068805425093160010874271392822265625");
  EXPECT_EQ(v.Shown, "0.1");
  for (const TFloatEncoding& e : v.Encodings) {
    EXPECT_EQ(e.Class, TFloatClass::Normal);
    EXPECT_FALSE(e.Negative);
  }
  const Real denormal = std::ldexp(3.0L, -16445);  // the two lowest bits of the smallest exponent
  const TFloatView d = FloatViewOf(denormal);
  EXPECT_EQ(d.Encodings[2].Class, TFloatClass::Denormal);
  EXPECT_EQ(d.Encodings[2].Hex, "00000000000000000003");
  // A denormal has a stored exponent of 0 but is scaled like the smallest normal number, so the
  // expected value is -16382 and not 0 - 16383.
  EXPECT_EQ(d.Encodings[2].UnbiasedExponent, -16382);
  EXPECT_EQ(d.Encodings[2].Exact.substr(0, 14), "1.093559859564");
  // The full decimal has more than 11,000 digits, so only its start and its end are compared, and
  // a failure prints the length in place of the text.
  EXPECT_TRUE(d.Encodings[2].Exact.ends_with("E-4950")) << d.Encodings[2].Exact.size();
  EXPECT_EQ(d.Encodings[0].Class, TFloatClass::Zero);
  EXPECT_EQ(d.Shown, "0");
  // The shown text is 0 while the value is not, so a nonzero answer that displays as zero must not
  // be reported as exact.
  EXPECT_FALSE(d.ShownExact);
  const TFloatView big = FloatViewOf(std::numeric_limits<Real>::max());
  EXPECT_EQ(big.Encodings[2].Hex, "7FFEFFFFFFFFFFFFFFFF");
  EXPECT_EQ(big.Encodings[2].Exact.substr(0, 10), "1.18973149");
  EXPECT_TRUE(big.Encodings[2].Exact.ends_with("E4932"));
  // The largest extended value is far above the binary64 maximum of about 1.8E308, so narrowing it
  // gives an infinity.
  EXPECT_EQ(big.Encodings[1].Class, TFloatClass::Infinity);
}

// The shown 15-digit text against the extended value (the exact values checked against
// Python's decimal module).
TEST(FloatView, ShownTextExactness) {
  // A row is exact when the value's full decimal expansion fits in 15 digits. 2^-13 =
  // 0.0001220703125 needs 10 digits and passes; 2^-30 needs 21 and fails. 123456789012345 sits
  // right at the limit and one more digit breaks it. 1.5e-7 is short in decimal but has no finite
  // binary form.
  const std::pair<Real, bool> rows[] = {
      {86251.76L - 86250.82L, false}, {0.25L, true}, {1e15L, true}, {123456789012345.0L, true},
      {1234567890123456.0L, false}, {1.5e-7L, false}, {std::ldexp(1.0L, -30), false}, {0.0001220703125L, true},
      {std::ldexp(1.0L, -10), true},
  };
  for (const auto& [value, exact] : rows) {
    const TFloatView v = FloatViewOf(value);
    EXPECT_EQ(v.ShownExact, exact) << v.Shown << " " << v.Encodings[2].Exact;
  }
  // Near 86251 neighbouring extended values are 2^-47 apart, about 7E-15. Rounding the operands
  // therefore leaves an error that the subtraction brings up into the 15 shown digits.
  EXPECT_EQ(FloatViewOf(86251.76L - 86250.82L).Shown, "0.939999999999998");
}

// The arguments are sign, whole significand and power of two: (true, 3, -1) is -(3 * 2^-1) = -1.5.
TEST(FloatView, ExactDecimalNotation) {
  EXPECT_EQ(ExactDecimal(false, 1, 66), "73786976294838206464");  // 2^66: 20 digits, fixed
  // 2^70 has 22 digits and must switch to an exponent, where the 20 digits of 2^66 stay fixed.
  EXPECT_EQ(ExactDecimal(false, 1, 70), "1.180591620717411303424E21");
  EXPECT_EQ(ExactDecimal(true, 3, -1), "-1.5");
  // This row and the next pin the switch for small values: 2^-20, about 9.5E-7, takes an exponent,
  // while 2^-19, about 1.9E-6, is written out.
  EXPECT_EQ(ExactDecimal(false, 1, -20), "9.5367431640625E-7");
  EXPECT_EQ(ExactDecimal(false, 1, -19), "0.0000019073486328125");
  // 5 * 2 = 10 ends in a zero before the decimal point, which must survive any trimming of
  // trailing zeros.
  EXPECT_EQ(ExactDecimal(false, 5, 1), "10");
}

}  // namespace
}  // namespace kc
