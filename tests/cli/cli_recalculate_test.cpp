// SPDX-License-Identifier: GPL-3.0-or-later
// keshcalc-cli --recalculate: a saved log file printed with every calculation line
// calculated again in order (reports as they stand), in the answer mode and angle unit
// asked for, from the variables of --load-vars; a file that cannot be read, and
// expressions beside the option, refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cp1251.h"
#include "tests/cli/cli_support.h"

namespace {

using kctest::ReadAll;
using kctest::RunCli;
using kctest::TempDir;
using kctest::WriteAll;

// A sheet as the window saves it (Windows-1251, CR LF): a declaration, an assignment that
// feeds the next line, a division that fails, a file command's report and an answer.
const std::string kSheet =
    "DIM X  [\xCE\xE1\xFA\xFF\xE2\xEB\xE5\xED\xEE]\r\n"
    "X=2  [\xCF\xF0\xE8\xF1\xE2\xEE\xE5\xED\xEE X=2]\r\n"
    "X*255=510\r\n"
    "1/(X-2)  [\xCF\xEE\xEF\xFB\xF2\xEA\xE0 \xE4\xE5\xEB\xE5\xED\xE8\xFF \xED\xE0 \xED\xEE\xEB\xFC]\r\n"
    "\xCF\xE5\xF0\xE5\xEC\xE5\xED\xED\xFB\xE5 \xF1\xEE\xF5\xF0\xE0\xED\xE5\xED\xFB\r\n"
    "sin(30)=-0.988031624092862\r\n";

struct TRecalcRun {
  std::string Name;
  std::vector<std::string> Options;
  std::string Out;
};

void PrintTo(const TRecalcRun& row, std::ostream* os) { *os << row.Name; }

class Recalculate : public testing::TestWithParam<TRecalcRun> {};

TEST_P(Recalculate, PrintsTheLogCalculatedAgain) {
  TempDir dir;
  WriteAll(dir.Path("sheet.KCL"), kSheet);
  std::vector<std::string> args = GetParam().Options;
  args.insert(args.end(), {"--recalculate", dir.Path("sheet.KCL")});
  const auto run = RunCli(args);
  EXPECT_EQ(run.Out, GetParam().Out);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Exit, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, Recalculate,
    testing::ValuesIn(std::vector<TRecalcRun>{
        {"AsItWas",
         {},
         "DIM X  [Объявлено]\nX=2  [Присвоено X=2]\nX*255=510\n1/(X-2)  [Попытка деления на ноль]\n"
         "Переменные сохранены\nsin(30)=-0.988031624092862\n"},
        {"HexAndDegrees",
         {"-b", "hex", "-d"},
         "DIM X  [Объявлено]\nX=2  [Присвоено X=2]\nX*255=1FEh\n1/(X-2)  [Попытка деления на ноль]\n"
         "Переменные сохранены\nsin(30)=0h\n"},
        {"Csv",
         {"--format", "csv"},
         "expression,answer,message\r\nDIM X,,Объявлено\r\nX=2,,Присвоено X=2\r\nX*255,510,\r\n"
         "1/(X-2),,Попытка деления на ноль\r\n,,Переменные сохранены\r\nsin(30),-0.988031624092862,\r\n"}}),
    [](const testing::TestParamInfo<TRecalcRun>& info) { return info.param.Name; });

// The variables of --load-vars are the ones the file starts from, and --save-vars gets
// those it ends with.
TEST(RecalculateVars, StartsFromLoadedAndSavesTheLast) {
  TempDir dir;
  ASSERT_EQ(RunCli({"--save-vars", dir.Path("x.kcv"), "DIM X", "X=7"}).Exit, 0);
  WriteAll(dir.Path("sheet.KCL"), "X*2=0\r\nX=X+1  [x]\r\n");
  const auto run = RunCli({"--load-vars", dir.Path("x.kcv"), "--save-vars", dir.Path("out.kcv"), "--recalculate",
                           dir.Path("sheet.KCL")});
  EXPECT_EQ(run.Out, "X*2=14\nX=X+1  [Присвоено X=8]\n");
  EXPECT_EQ(run.Exit, 0);
  EXPECT_EQ(RunCli({"--load-vars", dir.Path("out.kcv"), "X"}).Out, "X=8\n");
}

// A sheet typed in Dec, saved, and calculated again in another mode prints what typing
// the same expressions in that mode prints: an answer that no longer converts becomes the
// overflow line alone in both.
struct TRetyped {
  std::string Name;
  std::vector<std::string> Options;
  std::vector<std::string> Expressions;
};

void PrintTo(const TRetyped& row, std::ostream* os) { *os << row.Name; }

class RecalculateAsTyped : public testing::TestWithParam<TRetyped> {};

TEST_P(RecalculateAsTyped, PrintsWhatTypingPrints) {
  TempDir dir;
  const auto typedInDec = RunCli(GetParam().Expressions);
  ASSERT_EQ(typedInDec.Exit, 0);
  std::string sheet;  // the printed lines as the window saves them
  for (size_t at = 0, end; (end = typedInDec.Out.find('\n', at)) != std::string::npos; at = end + 1)
    sheet += kc::Utf8ToCp1251(typedInDec.Out.substr(at, end - at)) + "\r\n";
  WriteAll(dir.Path("sheet.KCL"), sheet);
  std::vector<std::string> recalculate = GetParam().Options;
  recalculate.insert(recalculate.end(), {"--recalculate", dir.Path("sheet.KCL")});
  std::vector<std::string> retype = GetParam().Options;
  retype.push_back("--");
  retype.insert(retype.end(), GetParam().Expressions.begin(), GetParam().Expressions.end());
  const auto recalculated = RunCli(recalculate);
  EXPECT_EQ(recalculated.Exit, 0);
  EXPECT_EQ(recalculated.Out, RunCli(retype).Out);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RecalculateAsTyped,
    testing::ValuesIn(std::vector<TRetyped>{
        {"UserBaseVariableStopsConverting",
         {"-b", "user", "-u", "3"},
         {"DIM X", "X=2", "10^X", "X=300", "10^X", "X-1"}},
        {"AllBases", {"-b", "all", "-u", "7"}, {"1E300", "255", "1/0"}},
        {"HexExactIntegers", {"-b", "hex", "-x"}, {"2^64-1", "1E300", "-1"}},
        {"MessagesDegrees", {"-d"}, {"1/0", "sin(30)", std::string(256, '1'), "DIM Y", "Y=", "q+1"}}}),
    [](const testing::TestParamInfo<TRetyped>& info) { return info.param.Name; });

// Control characters of the file's lines (an expression's and a report's) are printed as
// their pictures, as every other output line shows them: never raw to the terminal.
TEST(RecalculateShown, ControlCharactersAsPictures) {
  TempDir dir;
  WriteAll(dir.Path("sheet.KCL"), "1\x1b[2J+1=2\r\nA\tB\x7f\x01\r\n");
  auto run = RunCli({"--recalculate", dir.Path("sheet.KCL")});
  EXPECT_EQ(run.Out, "1␛[2J+1  [Неизвестный символ]\nA␉B␡␁\n");
  EXPECT_EQ(run.Exit, 0);
  run = RunCli({"--format", "csv", "--recalculate", dir.Path("sheet.KCL")});
  EXPECT_EQ(run.Out, "expression,answer,message\r\n1␛[2J+1,,Неизвестный символ\r\n,,A␉B␡␁\r\n");
}

// A file beyond the line bound is refused before a line is printed, although the lines
// are printed as they are read.
TEST(RecalculateRefused, TooManyLinesPrintNothing) {
  TempDir dir;
  WriteAll(dir.Path("sheet.KCL"), std::string(1000000, '\n') + "1+1");
  const auto run = RunCli({"--recalculate", dir.Path("sheet.KCL")});
  EXPECT_EQ(run.Exit, 2);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, "keshcalc-cli: Ошибка при загрузке лога: файл «" + dir.Path("sheet.KCL") +
                         "» длиннее 1000000 строк или 256 МиБ\n");
}

TEST(RecalculateRefused, MissingFileAndExpressions) {
  TempDir dir;
  const std::string missing = dir.Path("none.KCL");
  auto run = RunCli({"--recalculate", missing});
  EXPECT_EQ(run.Exit, 2);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, "keshcalc-cli: Ошибка при загрузке лога: не удалось прочитать «" + missing + "»\n");
  WriteAll(dir.Path("sheet.KCL"), "1+1=2\r\n");
  run = RunCli({"--recalculate", dir.Path("sheet.KCL"), "2+2"});
  EXPECT_EQ(run.Exit, 2);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err,
            "keshcalc-cli: параметр --recalculate пересчитывает файл лога: выражения рядом с ним не пишутся\n");
}

}  // namespace
