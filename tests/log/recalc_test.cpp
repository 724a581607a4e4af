// SPDX-License-Identifier: GPL-3.0-or-later
// Calculating the log again, over a table of sheets typed line by line: assignments that
// feed later lines, a declaration after its use, a line that turns from an answer into a
// message and back, variables loaded in the middle, a cleared log, report lines, chain
// calculation, an answer that no longer converts; a changed line or the whole log is
// calculated again and must read as stated. Also: the table before a line, and a stop
// asked for half way.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "log/calc_line.h"
#include "engine/cp1251.h"
#include "log/kept_vars.h"
#include "log/recalc.h"

namespace kc {
namespace {

// A sheet as the window builds it: each step types an expression, loads variables, clears
// the log or adds a report.
class TSheet {
 public:
  explicit TSheet(TAnswerOptions o) : options_(o) { EngineInit(engine_); }

  // "=expr": typed and submitted; "load:A=1,B=2": a variables file of those variables
  // loaded; "clear": the log cleared; "del:N": line N deleted; anything else: a report
  // line.
  void Step(const std::string& step) {
    if (step.starts_with("=")) {
      const std::string expression = step.substr(1);
      const TCalcLine c = CalculateLine(engine_, expression, options_);
      log_.Append(CalcLineText(expression, c), c.Value.Known ? &c.Value.Value : nullptr);
    } else if (step.starts_with("load:")) {
      TCalcEngine file;
      EngineInit(file);
      std::string names = step.substr(5);
      for (size_t at = 0; at < names.size();) {
        const size_t comma = std::min(names.find(',', at), names.size());
        const std::string assignment = names.substr(at, comma - at);
        CalcExpression(file, "DIM " + assignment.substr(0, assignment.find('=')), false);
        CalcExpression(file, assignment, false);
        at = comma + 1;
      }
      VarsImage image;
      EncodeVars(file, image);
      DecodeVars(image, engine_);
      log_.Append("Переменные загружены", nullptr, &image);
    } else if (step.starts_with("del:")) {
      RemoveKeepingVariables(log_, std::stoul(step.substr(4)), options_);
    } else if (step == "clear") {
      VarsImage image;
      EncodeVars(engine_, image);
      log_.Clear();
      log_.SetStartTable(image);
    } else {
      log_.Append(step);
    }
  }

  // The log after calculating it again from row from (with line from's new expression).
  std::vector<std::string> Recalculated(size_t from, const std::optional<std::string>& expression) {
    TCalcEngine work = engine_;
    TRecalculated out;
    const std::string_view e = expression ? std::string_view(*expression) : std::string_view();
    EXPECT_TRUE(Recalculate(log_, from, expression ? &e : nullptr, options_, work, {}, out));
    TLogLines next = log_;
    next.Replace(from, std::move(out.Lines), out.Values);
    std::vector<std::string> lines;
    next.ForEach(0, next.Count(), [&](size_t, std::string_view l) { lines.emplace_back(l); });
    return lines;
  }

  const TLogLines& Log() const { return log_; }

 private:
  TAnswerOptions options_;
  TCalcEngine engine_;
  TLogLines log_;
};

struct TSheetCase {
  const char* Name;
  std::vector<std::string> Steps;
  size_t From;                       // the line changed, or the first calculated again
  std::optional<std::string> Change;  // its new expression, or none: calculated as it is
  std::vector<std::string> Expected;
  TAnswerOptions Options{};
  friend void PrintTo(const TSheetCase& c, std::ostream* os) { *os << c.Name; }
};

class RecalcSheet : public testing::TestWithParam<TSheetCase> {};

TEST_P(RecalcSheet, ReadsAsStated) {
  const TSheetCase& c = GetParam();
  TSheet sheet(c.Options);
  for (const std::string& step : c.Steps) sheet.Step(step);
  EXPECT_EQ(sheet.Recalculated(c.From, c.Change), c.Expected);
}

const TAnswerOptions kHex{amHex, 0, false, false, {}};
const TAnswerOptions kBase3{amUser, 3, false, false, {}};  // 10^300 has too many digits

INSTANTIATE_TEST_SUITE_P(
    Log, RecalcSheet,
    testing::Values(
        TSheetCase{"assignments_feed_later_lines",
                   {"=DIM X, Y", "=X=2", "=Y=X*10", "=X+Y"},
                   1,
                   "X=3",
                   {"DIM X, Y  [Объявлено]", "X=3  [Присвоено X=3]", "Y=X*10  [Присвоено Y=30]", "X+Y=33"}},
        TSheetCase{"only_later_lines_change",
                   {"=DIM X", "=X=2", "=X*10", "=X=5", "=X*10"},
                   3,
                   "X=6",
                   {"DIM X  [Объявлено]", "X=2  [Присвоено X=2]", "X*10=20", "X=6  [Присвоено X=6]", "X*10=60"}},
        TSheetCase{"a_declaration_after_its_use",
                   {"=X=1", "=DIM X", "=X+1"},
                   0,
                   "DIM X",
                   {"DIM X  [Объявлено]", "DIM X  [Идентификатор с таким именем уже используется]", "X+1=1"}},
        TSheetCase{"the_use_before_its_declaration_stays_an_error",
                   {"=X*2", "=DIM X", "=X=4", "=X*2"},
                   0,
                   std::nullopt,
                   {"X*2  [Неизвестный идентификатор]", "DIM X  [Объявлено]", "X=4  [Присвоено X=4]", "X*2=8"}},
        TSheetCase{"answer_to_message",
                   {"=DIM X", "=X=4", "=1/X"},
                   1,
                   "X=0",
                   {"DIM X  [Объявлено]", "X=0  [Присвоено X=0]", "1/X  [Попытка деления на ноль]"}},
        TSheetCase{"message_back_to_answer",
                   {"=DIM X", "=X=0", "=1/X"},
                   1,
                   "X=4",
                   {"DIM X  [Объявлено]", "X=4  [Присвоено X=4]", "1/X=0.25"}},
        TSheetCase{"variables_loaded_in_the_middle_stay_as_loaded",
                   {"=DIM A", "=A=1", "load:A=100,B=5", "=A+B"},
                   1,
                   "A=2",
                   {"DIM A  [Объявлено]", "A=2  [Присвоено A=2]", "Переменные загружены", "A+B=105"}},
        TSheetCase{"lines_before_a_load_see_the_variables_before_it",
                   {"load:A=7", "=A*2", "load:A=1", "=A*2"},
                   1,
                   "A*3",
                   {"Переменные загружены", "A*3=21", "Переменные загружены", "A*2=2"}},
        TSheetCase{"a_cleared_log_starts_from_the_table_it_was_cleared_with",
                   {"=DIM X", "=X=7", "clear", "=X+1", "=X=1", "=X+1"},
                   0,
                   "X*2",
                   {"X*2=14", "X=1  [Присвоено X=1]", "X+1=2"}},
        TSheetCase{"reports_stay_and_a_chain_keeps_its_number",
                   {"=2+3", "Переменные сохранены", "=5*2"},
                   0,
                   "2+4",
                   {"2+4=6", "Переменные сохранены", "5*2=10"}},
        TSheetCase{"the_whole_log_in_the_current_answer_mode",
                   {"=DIM X", "=X=255", "=X"},
                   0,
                   std::nullopt,
                   {"DIM X  [Объявлено]", "X=255  [Присвоено X=255]", "X=FFh"},
                   kHex},
        TSheetCase{"an_answer_that_no_longer_converts_becomes_the_overflow_line",
                   {"=DIM X", "=X=2", "=10^X"},
                   1,
                   "X=300",
                   {"DIM X  [Объявлено]", "X=300  [Присвоено X=300]",
                    "Переполнение при переводе в другую систему счисления"},
                   kBase3},
        TSheetCase{"an_overflow_line_is_given_an_expression",
                   {"=10^300", "=1+1"},
                   0,
                   "10",
                   {"10=101u ", "1+1=2u "},
                   kBase3},
        TSheetCase{"an_overlong_expression_stays_a_message",
                   {"=" + std::string(256, '1')},
                   0,
                   std::nullopt,
                   {std::string(256, '1') + "  [Выражение длиннее 255 символов]"}}),
    [](const testing::TestParamInfo<TSheetCase>& info) { return std::string(info.param.Name); });

// A line that declared or assigned variables deleted: the lines after it are calculated
// from the same variables as before, and a correction above still reaches them.
INSTANTIATE_TEST_SUITE_P(
    Deleted, RecalcSheet,
    testing::Values(
        TSheetCase{"the_declaration_on_the_first_line",
                   {"=dim x", "=x=5", "=x*2", "=x*3", "del:0"},
                   1,
                   "x*2",
                   {"x=5  [Присвоено X=5]", "x*2=10", "x*3=15"}},
        TSheetCase{"the_first_two_lines_the_whole_log",
                   {"=DIM X", "=DIM Y", "=X=1", "=Y=2", "=X+Y", "del:0", "del:0"},
                   0,
                   std::nullopt,
                   {"X=1  [Присвоено X=1]", "Y=2  [Присвоено Y=2]", "X+Y=3"}},
        TSheetCase{"a_declaration_in_the_middle_and_a_correction_above_it",
                   {"=DIM A", "=A=1", "=DIM B", "=B=2", "=A+B", "del:2"},
                   1,
                   "A=10",
                   {"DIM A  [Объявлено]", "A=10  [Присвоено A=10]", "B=2  [Присвоено B=2]", "A+B=12"}},
        TSheetCase{"an_assignment_keeps_its_value_for_the_next_line",
                   {"=DIM X", "=X=3", "=X=7", "=X*2", "del:2"},
                   0,
                   std::nullopt,
                   {"DIM X  [Объявлено]", "X=3  [Присвоено X=3]", "X*2=14"}},
        TSheetCase{"the_last_line_then_a_new_one",
                   {"=DIM X", "=X=4", "del:1", "=X+1"},
                   0,
                   std::nullopt,
                   {"DIM X  [Объявлено]", "X+1=5"}},
        TSheetCase{"a_load_still_counts_for_the_line_after_its_report",
                   {"=DIM A", "=A=1", "load:A=100,B=5", "=A+B", "del:2"},
                   1,
                   "A=2",
                   {"DIM A  [Объявлено]", "A=2  [Присвоено A=2]", "A+B=105"}},
        TSheetCase{"two_deletions_one_after_the_other",
                   {"=DIM X", "=X=1", "=DIM Y", "=Y=X+1", "=X+Y", "del:2", "del:1"},
                   0,
                   std::nullopt,
                   {"DIM X  [Объявлено]", "Y=X+1  [Присвоено Y=2]", "X+Y=3"}}),
    [](const testing::TestParamInfo<TSheetCase>& info) { return std::string(info.param.Name); });

// A log whose oldest lines were dropped: the variables it never declares start with their
// values of now, those it declares start undeclared (their declarations stay declarations).
TEST(Recalc, AShortenedLogStartsFromAStandInTable) {
  TSheet sheet({});
  for (const char* step : {"=DIM A", "=A=5", "=DIM B", "=B=A+1", "=A*B"}) sheet.Step(step);
  TLogLines kept = sheet.Log();
  kept.Remove(0);  // as a restore that read from the third line on
  kept.Remove(0);
  TCalcEngine now;
  EngineInit(now);
  for (const char* e : {"DIM A, B", "A=5", "B=6"}) CalcExpression(now, e, false);
  VarsImage image{};
  EncodeVars(now, image);
  kept.SetStartTable(StandInStartTable(kept, image));
  TCalcEngine work;
  EngineInit(work);
  TRecalculated out;
  ASSERT_TRUE(Recalculate(kept, 0, nullptr, {}, work, {}, out));
  std::vector<std::string> lines;
  for (size_t i = 0; i < out.Lines.Count(); ++i) lines.emplace_back(out.Lines.Line(i));
  EXPECT_EQ(lines, (std::vector<std::string>{"DIM B  [Объявлено]", "B=A+1  [Присвоено B=6]", "A*B=30"}));
}

TEST(Recalc, TheTableBeforeALine) {
  TSheet sheet({});
  for (const char* step : {"=DIM X", "=X=3", "=X=X*2", "=X+1"}) sheet.Step(step);
  TCalcEngine engine;
  EngineInit(engine);
  const auto valueOfX = [&](size_t row) {
    TableBefore(sheet.Log(), row, {}, engine);
    CalcExpression(engine, "X", false);
    return std::string(engine.ResultText.View());
  };
  EXPECT_EQ(valueOfX(2), "3");
  EXPECT_EQ(valueOfX(3), "6");
  TableBefore(sheet.Log(), 0, {}, engine);
  EXPECT_EQ(GetVarCount(engine), 0);
}

TEST(Recalc, StoppedHalfWayGivesNothing) {
  TSheet sheet({});
  for (int i = 0; i < 5000; ++i) sheet.Step("=" + std::to_string(i) + "+1");
  TCalcEngine engine;
  EngineInit(engine);
  TRecalculated out;
  size_t asked = 0;
  const bool done = Recalculate(sheet.Log(), 0, nullptr, {}, engine, [&](size_t d, size_t total) {
    ++asked;
    EXPECT_EQ(total, 5000u);
    return d < 2500;
  }, out);
  EXPECT_FALSE(done);
  EXPECT_EQ(asked, 3u);  // at 1024, 2048 and 3072 lines
}

}  // namespace
}  // namespace kc
