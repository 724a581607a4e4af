// SPDX-License-Identifier: GPL-3.0-or-later
// Digit grouping of answers for display: decimal and octal in threes, binary and
// hexadecimal in fours, fractions, exponents, signs and user-base numbers as they are.
#include <gtest/gtest.h>

#include <string>

#include "log/digit_groups.h"

namespace kc {
namespace {

TEST(DigitGroups, GroupsTheIntegerDigitsOfEachAnswer) {
  struct Row {
    const char* answer;
    const char* grouped;  // with "_" as the separator
  };
  const Row rows[] = {
      {"1", "1"},
      {"123", "123"},
      {"1234", "1_234"},
      {"1125899906842624", "1_125_899_906_842_624"},
      {"18446744073709551615", "18_446_744_073_709_551_615"},
      {"-9223372036854775808", "-9_223_372_036_854_775_808"},
      {"-1234.56789", "-1_234.56789"},
      {"0.939999999999998", "0.939999999999998"},
      {"1.12589990684262E15", "1.12589990684262E15"},
      {"1234.5E300", "1_234.5E300"},
      {"1E-5", "1E-5"},
      {"-1.5E-1234", "-1.5E-1234"},
      {"INF", "INF"},
      {"NAN", "NAN"},
      {"FFFFFFFFFFFFFFFFh", "FFFF_FFFF_FFFF_FFFFh"},
      {"-1E5h", "-1E5h"},
      {"-1E5F0h", "-1_E5F0h"},
      {"11111111b", "1111_1111b"},
      {"100000b", "10_0000b"},
      {"1777777o ", "1_777_777o "},
      {"12345u ", "12345u "},
      {"10 (1010b, 12o, Ah, 101u)", "10 (1010b, 12o, Ah, 101u)"},
      {"1000 (1111101000b, 1750o, 3E8h)", "1_000 (11_1110_1000b, 1_750o, 3E8h)"},
      {"", ""},
  };
  for (const Row& r : rows) EXPECT_EQ(GroupedAnswer(r.answer, "_"), r.grouped) << r.answer;
}

TEST(DigitGroups, OnlyAnswerLinesAndOnlyTheirAnswers) {
  const std::string nnbsp = "\u202F";
  EXPECT_EQ(GroupedLine("2^20=1048576", nnbsp), "2^20=1" + nnbsp + "048" + nnbsp + "576");
  EXPECT_EQ(GroupedLine("12345+1=12346", "_"), "12345+1=12_346");  // the expression as typed
  EXPECT_EQ(GroupedLine("1/0  [Попытка деления на ноль]", "_"), "1/0  [Попытка деления на ноль]");
  EXPECT_EQ(GroupedLine("x=12345  [Присвоено X=12345]", "_"), "x=12345  [Присвоено X=12345]");
  EXPECT_EQ(GroupedLine("Переменные сохранены", "_"), "Переменные сохранены");
  EXPECT_EQ(kDigitGroupSeparator, nnbsp);
}

}  // namespace
}  // namespace kc
