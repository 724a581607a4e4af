// SPDX-License-Identifier: GPL-3.0-or-later
// Log lines into parts, CSV rows with RFC 4180 quoting, and the answer of a line as each
// copy style writes it.
#include <gtest/gtest.h>

#include <string>

#include "log/log_csv.h"

namespace kc {
namespace {

// Checks two readings of a log line with table-driven cases. The first suite passes a line to
// AppendCsvRow and compares the row of three cells: expression, answer and message. The second
// asks AnswerForCopy for the same line's answer in four copy styles. A case's Name becomes part of
// the test's name, so it must be unique within its suite and hold only letters, digits and
// underscores. PrintTo makes a failure show that name in place of the raw fields.
struct TCsvCase {
  const char* Name;
  std::string Line;
  std::string Row;  // without the CR LF
  friend void PrintTo(const TCsvCase& c, std::ostream* os) { *os << c.Name; }
};

class CsvRowTest : public testing::TestWithParam<TCsvCase> {};

TEST_P(CsvRowTest, SplitsAndQuotes) {
  // Starts empty because the row is appended; the comparison then also proves that nothing but one
  // CR LF follows the cells.
  std::string out;
  AppendCsvRow(GetParam().Line, out);
  EXPECT_EQ(out, GetParam().Row + "\r\n");
}

// The last "=" splits an answer line, so "1=1=1" gives 1=1 and 1, unless a closing message in
// brackets takes the answer's place. A comma, quote, CR or LF puts a cell in quotes, with inner
// quotes doubled; a tab does not. The apostrophe goes in before the quoting and so lands inside
// the quotes. A leading minus is judged by cell: "-2=-2" gives '-2 as the expression but -2 as the
// answer, while -FFh and -INF are not decimal numbers and get the apostrophe.
INSTANTIATE_TEST_SUITE_P(
    Rows, CsvRowTest,
    testing::Values(
        TCsvCase{"Answer", "2+2=4", "2+2,4,"},
        TCsvCase{"HexAnswerKeepsItsMark", "255=FFh", "255,FFh,"},
        TCsvCase{"OctAnswerKeepsItsSpace", "8=10o ", "8,10o ,"},
        TCsvCase{"AllAnswerHasCommas", "10=10 (1010b, 12o, Ah)", "10,\"10 (1010b, 12o, Ah)\","},
        TCsvCase{"ComparisonInTheExpression", "1=1=1", "1=1,1,"},
        TCsvCase{"Message", "1/0  [Попытка деления на ноль]", "1/0,,Попытка деления на ноль"},
        TCsvCase{"AssignmentMessageHoldsEquals", "X=5  [Присвоено X=5]", "X=5,,Присвоено X=5"},
        TCsvCase{"FileReportIsAMessage", "Переменные сохранены", ",,Переменные сохранены"},
        TCsvCase{"EmptyLine", "", ",,"},
        TCsvCase{"CommaInTheExpression", "max(1,2)=2", "\"max(1,2)\",2,"},
        TCsvCase{"QuotesDoubled", "\"a\"  [Неизвестный символ]", "\"\"\"a\"\"\",,Неизвестный символ"},
        TCsvCase{"LoneQuote", "\"=1", "\"\"\"\",1,"},
        TCsvCase{"CharactersOutsideWindows1251", "√2·日😀=1.4142135623731", "√2·日😀,1.4142135623731,"},
        TCsvCase{"LineBreakQuoted", "a\nb  [x]", "\"a\nb\",,x"},
        TCsvCase{"BracketWithoutMessageMark", "[1]=1", "[1],1,"},
        // Cells a spreadsheet would evaluate are written as text with a leading apostrophe;
        // answers that are decimal numbers stay numbers.
        TCsvCase{"FormulaExpression", "=1+1  [Ожидалась лексема другого типа]", "'=1+1,,Ожидалась лексема другого типа"},
        TCsvCase{"HyperlinkQuotedAfterTheGuard", "=HYPERLINK(\"http://x\",\"y\")  [z]",
                 "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",,z"},
        TCsvCase{"PlusStaysText", "+5=5", "'+5,5,"},
        TCsvCase{"AtSign", "@SUM(1)  [Неизвестный символ]", "'@SUM(1),,Неизвестный символ"},
        TCsvCase{"MinusExpressionIsText", "-2=-2", "'-2,-2,"},
        TCsvCase{"NegativeNumbersStayNumbers", "0-1/3=-0.333333333333333", "0-1/3,-0.333333333333333,"},
        TCsvCase{"NegativeExponent", "0-2^70=-1.18059162071741E21", "0-2^70,-1.18059162071741E21,"},
        TCsvCase{"SmallExponent", "0-1/10^20=-1E-20", "0-1/10^20,-1E-20,"},
        TCsvCase{"NegativeHexIsText", "0-255=-FFh", "0-255,'-FFh,"},
        TCsvCase{"NegativeAllIsText", "0-2=-2 (-10b, -2o, -2h)", "0-2,\"'-2 (-10b, -2o, -2h)\","},
        TCsvCase{"NegativeInfinityIsText", "x=-INF", "x,'-INF,"},
        TCsvCase{"MinusAloneIsText", "a=-", "a,'-,"},
        TCsvCase{"TabAndCr", "\t=1=1", "'\t=1,1,"},
        TCsvCase{"CrStartsAQuotedCell", "\r=1  [x]", "\"'\r=1\",,x"}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TCopyCase {
  const char* Name;
  std::string Line;
  // The expected texts stand in the order in which the test asks for the styles; initializers are
  // positional, so swapping two fields would silently swap their meaning.
  std::string Shown, C, Basic, Digits;
  friend void PrintTo(const TCopyCase& c, std::ostream* os) { *os << c.Name; }
};

class AnswerForCopyTest : public testing::TestWithParam<TCopyCase> {};

// The four checks are EXPECTs, so one wrong style does not hide the results of the others.
TEST_P(AnswerForCopyTest, EachStyle) {
  const TCopyCase& c = GetParam();
  EXPECT_EQ(AnswerForCopy(c.Line, TCopyStyle::AsShown), c.Shown);
  EXPECT_EQ(AnswerForCopy(c.Line, TCopyStyle::C), c.C);
  EXPECT_EQ(AnswerForCopy(c.Line, TCopyStyle::Basic), c.Basic);
  EXPECT_EQ(AnswerForCopy(c.Line, TCopyStyle::Digits), c.Digits);
}

// The base mark at the end turns into a prefix placed after the sign: -FFh becomes -0xFF for C,
// -&HFF for Basic and -FF as digits. A user-base answer has no C prefix, so 101u gives plain 101
// there. The space after an octal or user-base mark is dropped even in the shown style. Of an
// answer listing several bases only the decimal before the parenthesis is copied. Lines without an
// answer, "1=" among them, give an empty string in all four styles.
INSTANTIATE_TEST_SUITE_P(
    Modes, AnswerForCopyTest,
    testing::Values(
        TCopyCase{"Hex", "255=FFh", "FFh", "0xFF", "&HFF", "FF"},
        TCopyCase{"Bin", "10=1010b", "1010b", "0b1010", "&B1010", "1010"},
        TCopyCase{"OctWithoutItsSpace", "15=17o ", "17o", "0o17", "&O17", "17"},
        TCopyCase{"UserBaseWithoutItsSpace", "10=101u ", "101u", "101", "&U101", "101"},
        TCopyCase{"NegativeHex", "-255=-FFh", "-FFh", "-0xFF", "-&HFF", "-FF"},
        TCopyCase{"Decimal", "1/3=0.333333333333333", "0.333333333333333", "0.333333333333333",
                  "0.333333333333333", "0.333333333333333"},
        TCopyCase{"DecimalExponent", "10^20=1E20", "1E20", "1E20", "1E20", "1E20"},
        TCopyCase{"Infinity", "x=INF", "INF", "INF", "INF", "INF"},
        TCopyCase{"AllGivesTheDecimal", "-10=-10 (-1010b, -12o, -Ah, -101u)", "-10", "-10", "-10", "-10"},
        TCopyCase{"ExpressionWithEquals", "1=1=1", "1", "1", "1", "1"},
        TCopyCase{"MessageLineGivesNothing", "X=5  [Присвоено X=5]", "", "", "", ""},
        TCopyCase{"FileReportGivesNothing", "Ошибка при сохранении лога", "", "", "", ""},
        TCopyCase{"EmptyAnswerGivesNothing", "1=", "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kc
