// SPDX-License-Identifier: GPL-3.0-or-later
// The one rule that reads a log line back: its kind, its expression (what putting the line
// back into the field, recall and recalculation use), its answer and its message.
#include <gtest/gtest.h>

#include <string>

#include "log/log_line.h"

namespace kc {
namespace {

struct TRuleCase {
  const char* Name;
  std::string Line;
  TLineKind Kind;
  std::string Expression;
  std::string Answer;
  std::string Message;
  friend void PrintTo(const TRuleCase& c, std::ostream* os) { *os << c.Name; }
};

class LineRuleTest : public testing::TestWithParam<TRuleCase> {};

TEST_P(LineRuleTest, KindAndParts) {
  const TRuleCase& c = GetParam();
  const TLineParts p = PartsOf(c.Line);
  EXPECT_EQ(int(p.Kind), int(c.Kind));
  EXPECT_EQ(ExpressionOf(c.Line, p), c.Expression);
  EXPECT_EQ(AnswerOf(c.Line, p), c.Answer);
  EXPECT_EQ(MessageOf(c.Line, p), c.Message);
  // A calculation's tail starts after the expression and its spaces; any other line has none.
  ASSERT_LE(p.ExpressionEnd, p.TailStart);
  if (IsCalculation(p.Kind))
    EXPECT_EQ(c.Line.substr(p.ExpressionEnd, p.TailStart - p.ExpressionEnd).find_first_not_of(' '), std::string::npos);
  else
    EXPECT_EQ(p.TailStart, c.Line.size());
}

constexpr TLineKind A = TLineKind::Answer, M = TLineKind::Message, R = TLineKind::Report, O = TLineKind::Overflow;

INSTANTIATE_TEST_SUITE_P(
    Log, LineRuleTest,
    testing::Values(
        TRuleCase{"answer", "2+3=5", A, "2+3", "5", ""},
        TRuleCase{"message_spaces_before_the_bracket_dropped", "DIM X  [Объявлено]", M, "DIM X", "", "Объявлено"},
        TRuleCase{"assignment_message_gives_the_expression_alone", "x=5  [Присвоено X=5]", M, "x=5", "", "Присвоено X=5"},
        TRuleCase{"comparison_found_whole_from_the_right", "2=2=1", A, "2=2", "1", ""},
        TRuleCase{"overflow_line_whole", "Переполнение при переводе в другую систему счисления", O,
                  "Переполнение при переводе в другую систему счисления", "", ""},
        TRuleCase{"spaces_before_the_answers_mark", "2 + 3   =5", A, "2 + 3", "5", ""},
        TRuleCase{"extra_space_before_the_message", "DIM X   [Объявлено]", M, "DIM X", "", "Объявлено"},
        // Recall and re-use agree: a line ending in its only "=" has no answer, so it is
        // no calculation and gives itself whole.
        TRuleCase{"last_character_never_a_mark", "abc=", R, "abc=", "", ""},
        TRuleCase{"mark_first", "=5", A, "", "5", ""},
        TRuleCase{"only_spaces_before_the_mark", "   =5", A, "", "5", ""},
        TRuleCase{"bracket_inside_an_answered_expression", "2[3=5", A, "2[3", "5", ""},
        TRuleCase{"bracket_inside_a_message_lines_expression", "a[b  [Неизвестный символ]", M, "a[b", "",
                  "Неизвестный символ"},
        TRuleCase{"message_mark_inside_the_expression", "1  [x]  [Неизвестный символ]", M, "1  [x]", "",
                  "Неизвестный символ"},
        TRuleCase{"closing_bracket_without_a_message_is_a_report", "x[1]", R, "x", "", ""},
        TRuleCase{"empty_message_line", "  [Неожиданный конец выражения]", M, "", "", "Неожиданный конец выражения"},
        TRuleCase{"file_report", "Переменные сохранены", R, "Переменные сохранены", "", ""},
        TRuleCase{"all_mode_answer", "10=10 (1010b, 12o, Ah)", A, "10", "10 (1010b, 12o, Ah)", ""},
        TRuleCase{"empty", "", R, "", "", ""}),
    [](const testing::TestParamInfo<TRuleCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kc
