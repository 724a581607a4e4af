// SPDX-License-Identifier: GPL-3.0-or-later
// The bit view's computation: readings and patterns for a table of values, the rows and
// their columns, the toggled-bit expressions (evaluated back by the engine), the answers
// of every answer mode read back, and the engine's full result value.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "engine/bitview.h"
#include "tests/engine/engine_fixture.h"

namespace kc {
namespace {

using K = TBitViewKind;

// Each row of a table is named by its name field.
constexpr auto RowName = [](const auto& info) { return std::string(info.param.name); };

// 2^63 and 2^64, the edges of the signed and unsigned 64-bit ranges. The rows with kTwo64 - 1 need
// a Real with a mantissa of at least 64 bits: a double would round that value back to 2^64, which
// is out of range.
constexpr Real kTwo63 = 9223372036854775808.0L;
constexpr Real kTwo64 = 18446744073709551616.0L;

// The fields after kind have defaults, so a row whose kind is not Bits stops there. Rows are
// filled by position: a new field in the middle shifts the texts of every row.
struct ValueCase {
  const char* name;
  Real value;
  K kind;
  // Negative values are given in two's complement: -1 is 64 one bits, -2^63 is bit 63 alone.
  uint64_t pattern = 0;
  // Readings: signed and unsigned 8, 16, 32 and 64 bits.
  const char* s8 = "";
  const char* u8 = "";
  const char* s16 = "";
  const char* u16 = "";
  const char* s32 = "";
  const char* u32 = "";
  const char* s64 = "";
  const char* u64 = "";
};
std::ostream& operator<<(std::ostream& os, const ValueCase& c) { return os << c.name; }

class BitViewValueTest : public ::testing::TestWithParam<ValueCase> {};

// For a value without a pattern, only the kind and the presence of a note are checked. For the
// others the pattern is read back in eight ways, and each reading is compared as text.
TEST_P(BitViewValueTest, GivesPatternAndReadings) {
  const ValueCase& c = GetParam();
  const TBitView v = BitViewOf(c.value);
  ASSERT_EQ(v.Kind, c.kind);
  if (c.kind != K::Bits) {
    EXPECT_FALSE(BitViewNote(c.kind).empty());
    return;
  }
  EXPECT_EQ(v.Pattern, c.pattern);
  // The pattern alone cannot tell 2^63 from -2^63, as both are bit 63 alone; Negative keeps them
  // apart. Negative zero counts as not negative, since -0.0 < 0 is false.
  EXPECT_EQ(v.Negative, c.value < 0);
  // The order must match the loops below: width outside, signed before unsigned inside, so that
  // i++ walks the eight entries in step.
  const char* expected[] = {c.s8, c.u8, c.s16, c.u16, c.s32, c.u32, c.s64, c.u64};
  int i = 0;
  for (int bits : {8, 16, 32, 64}) {
    for (bool isSigned : {true, false}) {
      TBitText text;
      // A narrow reading takes the low bits of the pattern. 40000 is 0x9C40: 8 bits leave 0x40,
      // which is 64 either way, and 16 bits read 40000 unsigned but 40000 - 65536 = -25536 signed.
      BitReading(v.Pattern, bits, isSigned, text);
      EXPECT_STREQ(text, expected[i++]) << bits << (isSigned ? " signed" : " unsigned");
    }
  }
}

// Accepted are whole numbers from -2^63 to 2^64 - 1, and the rows stand on both sides of each
// edge. NaN counts as not an integer, while an infinity is out of range.
INSTANTIATE_TEST_SUITE_P(
    Values, BitViewValueTest,
    ::testing::Values(
        ValueCase{"Zero", 0, K::Bits, 0, "0", "0", "0", "0", "0", "0", "0", "0"},
        ValueCase{"NegativeZero", -0.0L, K::Bits, 0, "0", "0", "0", "0", "0", "0", "0", "0"},
        ValueCase{"One", 1, K::Bits, 1, "1", "1", "1", "1", "1", "1", "1", "1"},
        ValueCase{"MinusOne", -1, K::Bits, ~uint64_t(0), "-1", "255", "-1", "65535", "-1", "4294967295", "-1",
                  "18446744073709551615"},
        ValueCase{"Byte255", 255, K::Bits, 255, "-1", "255", "255", "255", "255", "255", "255", "255"},
        ValueCase{"Word40000", 40000, K::Bits, 40000, "64", "64", "-25536", "40000", "40000", "40000", "40000",
                  "40000"},
        ValueCase{"TwoPow63", kTwo63, K::Bits, uint64_t(1) << 63, "0", "0", "0", "0", "0", "0",
                  "-9223372036854775808", "9223372036854775808"},
        ValueCase{"MinusTwoPow63", -kTwo63, K::Bits, uint64_t(1) << 63, "0", "0", "0", "0", "0", "0",
                  "-9223372036854775808", "9223372036854775808"},
        ValueCase{"TwoPow64Less1", kTwo64 - 1, K::Bits, ~uint64_t(0), "-1", "255", "-1", "65535", "-1",
                  "4294967295", "-1", "18446744073709551615"},
        ValueCase{"Half", 0.5L, K::NotInteger},
        ValueCase{"BigFraction", 4503599627370495.5L, K::NotInteger},
        ValueCase{"NaN", std::numeric_limits<Real>::quiet_NaN(), K::NotInteger},
        ValueCase{"TwoPow64", kTwo64, K::OutOfRange},
        ValueCase{"BelowMinusTwoPow63", -kTwo63 - 1, K::OutOfRange},
        ValueCase{"Huge", 1E300L, K::OutOfRange},
        ValueCase{"Infinity", -std::numeric_limits<Real>::infinity(), K::OutOfRange}),
    RowName);

TEST(BitRowsTest, EachBitShowsAtItsColumnAndNowhereElse) {
  for (int bit = 0; bit < 64; ++bit) {
    // The 1 must be 64 bits wide before the shift; shifting a 32-bit int by 32 or more is
    // undefined.
    const uint64_t pattern = uint64_t(1) << bit;
    int ones = 0;
    for (int row = 0; row < kBitRows; ++row) {
      char text[kBitRowChars + 1];
      BitRowText(pattern, row, text);
      for (int col = 0; col < kBitRowChars; ++col) {
        const int shown = BitAtColumn(row, col);
        // The drawn text and the column lookup are checked against each other: a column without a
        // bit (negative lookup) must be blank, the column of the set bit shows 1, the others 0.
        EXPECT_EQ(text[col], shown < 0 ? ' ' : shown == bit ? '1' : '0') << bit << " " << row << " " << col;
        ones += text[col] == '1';
      }
    }
    // Summed over all rows, so a bit drawn twice or left out fails here even if text and lookup
    // agree.
    EXPECT_EQ(ones, 1) << bit;
  }
}

TEST(BitRowsTest, TopRowHoldsBit63AndBottomRowEndsWithBit0) {
  char top[kBitRowChars + 1];
  char bottom[kBitRowChars + 1];
  BitRowText(0x8000000000000001u, 0, top);
  BitRowText(0x8000000000000001u, 3, bottom);
  EXPECT_STREQ(top, "1000 0000 0000 0000");
  EXPECT_STREQ(bottom, "0000 0000 0000 0001");
  EXPECT_EQ(BitAtColumn(0, 0), 63);
  // Row 1 starts with bit 47. Columns 0 to 3 hold bits 47 to 44, column 4 is the gap, so column 5
  // holds bit 43.
  EXPECT_EQ(BitAtColumn(1, 5), 43);
  EXPECT_EQ(BitAtColumn(3, 18), 0);
  EXPECT_EQ(BitAtColumn(0, 4), -1);
  // Rows and columns past the end give -1 just as the gaps do, so a caller needs one test for "no
  // bit here".
  EXPECT_EQ(BitAtColumn(4, 0), -1);
  EXPECT_EQ(BitAtColumn(0, kBitRowChars), -1);
}

struct ToggleCase {
  const char* name;
  Real value;
  int bit;
  const char* text;
  Real toggled;
};
std::ostream& operator<<(std::ostream& os, const ToggleCase& c) { return os << c.name; }

// The engine comes from the second base, so each row runs its expression on the engine of its own
// test object.
class ToggledBitTest : public ::testing::TestWithParam<ToggleCase>, public test::EngineTest {};

// The text written into the field, and the value the engine gives for it.
TEST_P(ToggledBitTest, WritesExpressionOfToggledValue) {
  const ToggleCase& c = GetParam();
  const TBitView v = BitViewOf(c.value);
  ASSERT_EQ(v.Kind, K::Bits);
  TBitText text;
  ToggledBitExpression(v, c.bit, text);
  EXPECT_STREQ(text, c.text);
  ASSERT_EQ(Calc(text), stOk) << text;
  Real result;
  ASSERT_TRUE(ResultValue(E(), result));
  EXPECT_EQ(result, c.toggled);
}

// The sign of the original value picks the reading of the toggled pattern. From -1, clearing bit 0
// leaves ...FE, which is -2 and is written -&H2; clearing bit 63 leaves a positive number without
// a sign. Setting bit 0 gives -&H7FFFFFFFFFFFFFFF from -2^63 but &H8000000000000001 from 2^63,
// though both start from the same pattern.
INSTANTIATE_TEST_SUITE_P(
    Values, ToggledBitTest,
    ::testing::Values(ToggleCase{"ZeroBit0", 0, 0, "&H1", 1}, ToggleCase{"Byte255Bit7", 255, 7, "&H7F", 127},
                      ToggleCase{"ZeroBit63", 0, 63, "&H8000000000000000", kTwo63},
                      ToggleCase{"MinusOneBit0", -1, 0, "-&H2", -2},
                      ToggleCase{"MinusOneBit63", -1, 63, "&H7FFFFFFFFFFFFFFF", kTwo63 - 1},
                      ToggleCase{"MinusTwoPow63Bit63", -kTwo63, 63, "&H0", 0},
                      ToggleCase{"MinusTwoPow63Bit0", -kTwo63, 0, "-&H7FFFFFFFFFFFFFFF", -(kTwo63 - 1)},
                      ToggleCase{"TwoPow63Bit0", kTwo63, 0, "&H8000000000000001", kTwo63 + 1},
                      ToggleCase{"TwoPow64Less1Bit1", kTwo64 - 1, 1, "&HFFFFFFFFFFFFFFFD", kTwo64 - 3}),
    RowName);

struct AnswerCase {
  const char* name;
  const char* answer;
  // 0 stands for no user base; an answer ending in u then cannot be read.
  uint16_t userBase;
  K kind;
  uint64_t pattern;
};
std::ostream& operator<<(std::ostream& os, const AnswerCase& c) { return os << c.name; }

class BitViewAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(BitViewAnswerTest, ReadsAnswer) {
  const AnswerCase& c = GetParam();
  const TBitView v = BitViewOfAnswer(c.answer, c.userBase);
  ASSERT_EQ(v.Kind, c.kind);
  if (c.kind == K::Bits) {
    EXPECT_EQ(v.Pattern, c.pattern);
  }
}

// A rounded decimal gives the pattern of the digits it shows: 1.15292150460685E18 lies 3024
// (0xBD0) above 2^60. When the hexadecimal form follows in brackets, its digits win and give 2^60
// exactly. In base 3, 12u is 1*3 + 2 = 5.
INSTANTIATE_TEST_SUITE_P(
    Answers, BitViewAnswerTest,
    ::testing::Values(
        AnswerCase{"Decimal", "5", 0, K::Bits, 5},
        AnswerCase{"DecimalNegative", "-1", 0, K::Bits, ~uint64_t(0)},
        AnswerCase{"DecimalRoundedTo15Digits", "1.15292150460685E18", 0, K::Bits, 0x1000000000000BD0u},
        AnswerCase{"DecimalEveryDigitTopOfRange", "18446744073709551615", 0, K::Bits, ~uint64_t(0)},
        AnswerCase{"DecimalEveryDigitBottomOfRange", "-9223372036854775808", 0, K::Bits, uint64_t(1) << 63},
        AnswerCase{"DecimalEveryDigitTwoPow60", "1152921504606846976", 0, K::Bits, uint64_t(1) << 60},
        AnswerCase{"DecimalFraction", "0.5", 0, K::NotInteger, 0},
        AnswerCase{"DecimalTooLarge", "1.84467440737096E19", 0, K::OutOfRange, 0},
        AnswerCase{"Infinity", "INF", 0, K::OutOfRange, 0},
        AnswerCase{"NaN", "NAN", 0, K::NotInteger, 0},
        AnswerCase{"Bin", "101b", 0, K::Bits, 5},
        AnswerCase{"BinNegative", "-101b", 0, K::Bits, uint64_t(-5)},
        AnswerCase{"Oct", "10o ", 0, K::Bits, 8},
        AnswerCase{"Hex", "FFh", 0, K::Bits, 255},
        AnswerCase{"HexAllDigits", "1000000000000000h", 0, K::Bits, uint64_t(1) << 60},
        AnswerCase{"HexMinusTwoPow63", "-8000000000000000h", 0, K::Bits, uint64_t(1) << 63},
        AnswerCase{"HexTwoPow64", "10000000000000000h", 0, K::OutOfRange, 0},
        AnswerCase{"User", "12u ", 3, K::Bits, 5},
        AnswerCase{"UserWithoutUserBase", "12u ", 0, K::NoAnswer, 0},
        AnswerCase{"DigitOutsideBase", "12b", 0, K::NoAnswer, 0},
        AnswerCase{"AllTakesHexDigits", "1.15292150460685E18 (1b, 1o, 1000000000000000h)", 0, K::Bits,
                   uint64_t(1) << 60},
        AnswerCase{"AllWithUserBase", "10 (1010b, 12o, Ah, 101u)", 3, K::Bits, 10},
        AnswerCase{"AllFraction", "0.5 (0b, 0o, 0h)", 0, K::NotInteger, 0},
        AnswerCase{"NotANumber", "b", 0, K::NoAnswer, 0},
        AnswerCase{"NoAnswer", "", 0, K::NoAnswer, 0}),
    RowName);

class ResultValueTest : public ::testing::Test, public test::EngineTest {};

// One engine goes through all the steps, so their order matters: the value of 2^60 is there first,
// and the declaration after it must take it away. Assignments and failures give no value either.
TEST_F(ResultValueTest, KeepsAllDigitsOfAnAnswerOnly) {
  Real v = 0;
  EXPECT_FALSE(ResultValue(E(), v));  // nothing calculated yet
  ASSERT_EQ(Calc("2^60"), stOk);
  ASSERT_TRUE(ResultValue(E(), v));
  EXPECT_EQ(v, std::ldexp(1.0L, 60));  // the answer's text has 15 digits only
  Prelude({"DIM X"});
  EXPECT_FALSE(ResultValue(E(), v));
  ASSERT_EQ(Calc("X=5"), stAssigned);
  EXPECT_FALSE(ResultValue(E(), v));
  ASSERT_EQ(Calc("1/0"), stDivByZero);
  EXPECT_FALSE(ResultValue(E(), v));
  ASSERT_EQ(Calc("1,2"), stSurplusOperands);
  EXPECT_FALSE(ResultValue(E(), v));
}

}  // namespace
}  // namespace kc
