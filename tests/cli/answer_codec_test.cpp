// SPDX-License-Identifier: GPL-3.0-or-later
// Answer texts by answer mode, message texts, and the Windows-1251 codec at the edges.
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "engine/answer.h"
#include "tests/cli/cli_support.h"
#include "engine/cp1251.h"
#include "engine/numtext.h"

namespace {

using kc::Cp1251ToUtf8;
using kc::Utf8ToCp1251;

// One call of FormatAnswer and what it must give. UserBase has an effect in the amUser and amAll
// modes; a row with Converts false leaves Answer empty, because its text is not compared.
struct AnswerRow {
  std::string Name;
  std::string ResultText;
  uint8_t Mode;
  uint16_t UserBase;
  bool Converts;       // false: the conversion into another base overflows
  std::string Answer;  // UTF-8
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AnswerRow. Without it a failure would print the row as raw bytes.
void PrintTo(const AnswerRow& row, std::ostream* os) { *os << row.Name; }

class FormatAnswerTable : public testing::TestWithParam<AnswerRow> {};

TEST_P(FormatAnswerTable, WritesTheAnswerText) {
  const AnswerRow& row = GetParam();
  kc::ShortString out;
  // The return value is asserted first, so that a wrong one ends the test before the text is
  // compared. What out holds after a failed conversion is left unchecked.
  ASSERT_EQ(kc::FormatAnswer(row.ResultText, row.Mode, row.UserBase, out), row.Converts);
  if (row.Converts) {
    EXPECT_EQ(Cp1251ToUtf8(out.View()), row.Answer);
  }
}

// Ten in base 3 is 9 + 0 + 1, hence 101u. The octal and user-base texts end in a space when they
// stand alone but not inside the brackets of amAll. DigitsOfTheShownNumber converts
// 1152921504606850000, the number its 15 digits spell; that is 2^60 + 3024, and 3024 is BD0 in
// hexadecimal. Bases 0, 1 and 37 count as no user base: amUser then falls back to decimal, and
// amAll leaves that part out.
INSTANTIATE_TEST_SUITE_P(Answers, FormatAnswerTable, testing::ValuesIn(std::vector<AnswerRow>{
    {"TenBin", "10", kc::amBin, 3, true, "1010b"},
    {"TenOct", "10", kc::amOct, 3, true, "12o "},
    {"TenDec", "10", kc::amDec, 3, true, "10"},
    {"TenHex", "10", kc::amHex, 3, true, "Ah"},
    {"TenUser", "10", kc::amUser, 3, true, "101u "},
    {"TenAll", "10", kc::amAll, 3, true, "10 (1010b, 12o, Ah, 101u)"},
    {"TenAllWithoutUserBase", "10", kc::amAll, 0, true, "10 (1010b, 12o, Ah)"},
    {"NegativeHex", "-10", kc::amHex, 0, true, "-Ah"},
    {"FractionDropped", "0.75", kc::amHex, 0, true, "0h"},
    {"DigitsOfTheShownNumber", "1.15292150460685E18", kc::amHex, 0, true, "1000000000000BD0h"},
    // 2^300 as shown (15 digits), read back: 301 binary digits, cut to 255; the "b" is cut off.
    {"LongBinaryCutAt255", "2.03703597633449E90", kc::amBin, 0, true,
     kctest::Leading255BinaryDigits(2.03703597633449E90L)},
    {"DecimalIsTheResultText", "1.5E-7", kc::amDec, 0, true, "1.5E-7"},
    {"HugeInBaseThree", "1E300", kc::amUser, 3, false, ""},
    {"HugeInBaseTen", "1E300", kc::amUser, 10, false, ""},
    {"HugeInAllWithBaseThree", "1E300", kc::amAll, 3, false, ""},
    {"HugeInBinaryIsExact", "1E300", kc::amBin, 0, true,
     kctest::Leading255BinaryDigits(1E300L)},
    {"ModeAboveFiveIsDecimal", "10", 6, 3, true, "10"},
    {"UserModeWithoutUserBaseIsDecimal", "10", kc::amUser, 0, true, "10"},
    {"UserModeWithBaseOneIsDecimal", "10", kc::amUser, 1, true, "10"},
    {"AllIgnoresInvalidUserBase", "10", kc::amAll, 37, true, "10 (1010b, 12o, Ah)"},
}), [](const auto& info) { return info.param.Name; });

// Exact integers: the full result below 2^64 in magnitude; everything else as before,
// from the shown text read back. The decimal text is the shown text either way.
struct ExactRow {
  // Unlike AnswerRow, this holds the number itself; the test makes the shown text from it, so the
  // two cannot disagree.
  std::string Name;
  long double Result;
  uint8_t Mode;
  std::string Answer;  // of FormatAnswerExact
};

void PrintTo(const ExactRow& row, std::ostream* os) { *os << row.Name; }

class FormatAnswerExactTable : public testing::TestWithParam<ExactRow> {};

// FormatAnswerExact gets both the shown text and the number, and the rows tell which of them
// supplied the digits. The user base is 7 for each row, which matters to the amUser and amAll
// ones.
TEST_P(FormatAnswerExactTable, WritesTheFullIntegerBelowTwoPow64) {
  const ExactRow& row = GetParam();
  kc::ShortString shown;
  kc::NumberText(row.Result, shown);
  kc::ShortString out;
  ASSERT_TRUE(kc::FormatAnswerExact(shown.View(), row.Result, row.Mode, 7, out));
  EXPECT_EQ(Cp1251ToUtf8(out.View()), row.Answer);
}

std::vector<ExactRow> ExactRows() {
  std::vector<ExactRow> rows;
  // Every power of two up to 2^63 is one digit 1 followed by zeros.
  for (int k = 0; k <= 63; ++k)
    rows.push_back({"TwoPow" + std::to_string(k), std::ldexp(1.0L, k), kc::amBin, "1" + std::string(k, '0') + "b"});
  // The rows need a long double with a 64-bit significand: 2^64 - 1 is 64 one bits, and a 53-bit
  // significand would round it up to 2^64 and change the expected text.
  const long double twoPow64 = std::ldexp(1.0L, 64);
  // The values are chosen so that the exact number and its 15-digit text give different digits.
  // 1e17 + 1 is shown without its last 1, so in base 7 it would end in 5 instead of 6. From 2^64
  // on the shown text counts: 1.84467440737096E19 is 2^64 + 48384, and 48384 is BD00 in
  // hexadecimal. Half a unit above 2^60 is no integer, so it gives the BD0 ending of the shown
  // text too.
  rows.insert(rows.end(), {
      {"TwoPow60Hex", std::ldexp(1.0L, 60), kc::amHex, "1000000000000000h"},
      {"TwoPow64MinusOneHex", twoPow64 - 1, kc::amHex, "FFFFFFFFFFFFFFFFh"},
      {"TwoPow64MinusOneOct", twoPow64 - 1, kc::amOct, "1777777777777777777777o "},
      {"MinusTwoPow63Hex", -std::ldexp(1.0L, 63), kc::amHex, "-8000000000000000h"},
      {"MinusTwoPow64PlusOneHex", -(twoPow64 - 1), kc::amHex, "-FFFFFFFFFFFFFFFFh"},
      {"NegativeSmallBin", -5, kc::amBin, "-101b"},
      {"UserBaseSeven", 1e17L + 1, kc::amUser, "115260305403151260116u "},
      {"AllKeepsTheShownDecimal", std::ldexp(1.0L, 60), kc::amAll,
       "1.15292150460685E18 (1000000000000000000000000000000000000000000000000000000000000b, "
       "100000000000000000000o, 1000000000000000h, 2031000661631341065361u)"},
      {"DecimalIsTheShownText", twoPow64 - 1, kc::amDec, "1.84467440737096E19"},
      // Not an integer, or 2^64 and above: the shown text read back, as without the option.
      {"NonIntegerFromTheShownText", std::ldexp(1.0L, 60) + 0.5L, kc::amHex, "1000000000000BD0h"},
      {"TwoPow64FromTheShownText", twoPow64, kc::amHex, "1000000000000BD00h"},
      {"MinusTwoPow64FromTheShownText", -twoPow64, kc::amHex, "-1000000000000BD00h"},
      {"TwoPow70FromTheShownText", std::ldexp(1.0L, 70), kc::amHex, "3FFFFFFFFFFFEC1C80h"},
  });
  return rows;
}

// The names become part of the test names, so they have to be unique and made of letters and
// digits; the loop's TwoPow60 and the added TwoPow60Hex therefore differ.
INSTANTIATE_TEST_SUITE_P(Exact, FormatAnswerExactTable, testing::ValuesIn(ExactRows()),
                         [](const auto& info) { return info.param.Name; });

TEST(MessageAnswer, MessagesAndConfirmations) {
  struct Row {
    uint16_t Status;
    std::string ResultText;
    std::string Message;
  };
  // ResultText enters the message of an assignment but not the others, so the "1" beside the
  // division by zero vanishes. The last row meets the 255-character limit: the opening word and
  // its space take 10, which leaves 245 of the 250 letters and drops "=1".
  const Row rows[] = {
      {kc::stDivByZero, "1", "Попытка деления на ноль"},
      {kc::stCalcError, "", "Неизвестная ошибка в ходе вычисления"},
      {kc::stUnexpectedEnd, "5", "Неожиданный конец выражения"},
      {kc::stDeclared, "5", "Объявлено"},
      {kc::stAssigned, "X=5", "Присвоено X=5"},
      {kc::stAssigned, std::string(250, 'N') + "=1", "Присвоено " + std::string(245, 'N')},
  };
  for (const Row& row : rows) {
    kc::ShortString out;
    kc::MessageAnswer(row.Status, Utf8ToCp1251(row.ResultText), out);
    EXPECT_EQ(Cp1251ToUtf8(out.View()), row.Message) << row.Status;
  }
}

// The end of the log line, as the window and the command line both append it.
TEST(LogLineTail, AnswerMessageOrReplacedLine) {
  struct Row {
    const char* Name;
    uint16_t Status;
    std::string ResultText;
    uint8_t Mode;
    kc::LineTail Kind;
    std::string Tail;
  };
  // An answer follows "=", a message stands in brackets after two spaces, and an overflowing
  // conversion leaves the tail empty because the whole line is to be replaced. The brackets do not
  // count towards the 255 characters of a message: the long row's tail is 3 + 255 + 1 = 259
  // characters.
  const Row rows[] = {
      {"Answer", kc::stOk, "10", kc::amHex, kc::LineTail::Answer, "=Ah"},
      {"Message", kc::stDivByZero, "1", kc::amHex, kc::LineTail::Message, "  [Попытка деления на ноль]"},
      {"Assigned", kc::stAssigned, "X=5", kc::amDec, kc::LineTail::Message, "  [Присвоено X=5]"},
      {"LongMessageIsNotCut", kc::stAssigned, std::string(250, 'N') + "=1", kc::amDec, kc::LineTail::Message,
       "  [Присвоено " + std::string(245, 'N') + "]"},
      {"ConversionOverflow", kc::stOk, "1E300", kc::amUser, kc::LineTail::ReplaceLine, ""},
  };
  for (const Row& row : rows) {
    kc::ShortString answer;
    // Starting from a filled string proves that the tail is overwritten rather than appended to,
    // and that ReplaceLine empties it.
    std::string tail = "left over";
    EXPECT_EQ(kc::LogLineTail(row.Status, Utf8ToCp1251(row.ResultText), row.Mode, 3, answer, tail), row.Kind)
        << row.Name;
    EXPECT_EQ(Cp1251ToUtf8(tail), row.Tail) << row.Name;
  }
}

TEST(Cp1251, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  // The counter is an int because a char could not reach 256 and the loop would not end.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
  // The single bytes repeat the check so that a failure names the byte at fault.
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(one)), one) << b;
  }
}

TEST(Cp1251, ConvertsFromUtf8) {
  struct Row {
    const char* Name;
    std::string Utf8;
    std::string Cp1251;
  };
  // A valid character that the code page lacks gives one question mark however many bytes it
  // takes, while malformed UTF-8 gives one for each bad byte: the surrogate's three bytes become
  // three marks. After a cut sequence reading resumes at the next byte, so the A behind D0
  // survives. Some literals are split in two because a hexadecimal escape would otherwise swallow
  // the digit or letter after it.
  const Row rows[] = {
      {"Ascii", "Az09+-*/", "Az09+-*/"},
      {"CyrillicCapitals", "АЯ", "\xC0\xDF"},
      {"CyrillicSmall", "ая", "\xE0\xFF"},
      {"Yo", "Ёё", "\xA8\xB8"},
      {"Symbols", "€№—\u00A0", "\x88\xB9\x97\xA0"},
      {"UnassignedByte", "\u0098", "\x98"},
      {"SquareRootUnmappable", "√", "?"},
      {"LatinAccentUnmappable", "é", "?"},
      {"CjkUnmappable", "日", "?"},
      {"FourByteCharacterIsOneMark", "1😀2", "1?2"},
      {"StrayByte", "1\xFF" "2", "1?2"},
      {"LoneContinuation", "\x80", "?"},
      {"OverlongSlash", "\xC0\xAF", "??"},
      {"Surrogate", "\xED\xA0\x80", "???"},
      {"CutSequenceAtEnd", "1\xE2\x88", "1??"},
      {"CutSequenceBeforeAscii", "\xD0" "A", "?A"},
  };
  for (const Row& row : rows) EXPECT_EQ(Utf8ToCp1251(row.Utf8), row.Cp1251) << row.Name;
}

}  // namespace
