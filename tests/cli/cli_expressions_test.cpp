// SPDX-License-Identifier: GPL-3.0-or-later
// keshcalc-cli end to end: expressions through the built program, one log line each.
// The rows cover what the command line adds to the engine (whose own table holds the
// grammar): the line's length and its UTF-8, every message text, the options and the
// answer modes. Single rows give one expression and the answer or bracketed message
// that its line must end with; session rows run several expressions in one process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_support.h"
#include "tests/cli/test_rows.h"

namespace {

using kctest::Repeat;
using kctest::RowName;
using kctest::RunCli;

// Bracketed messages exactly as the log shows them.
const std::string kBadFraction = "[Ошибка при записи дробного числа]";
const std::string kUnknownChar = "[Неизвестный символ]";
// Also the outcome of "1E", a number with an exponent sign and no exponent, and of a variable
// whose declaration failed.
const std::string kUnknownIdent = "[Неизвестный идентификатор]";
const std::string kWrongToken = "[Ожидалась лексема другого типа]";
const std::string kUnexpectedEnd = "[Неожиданный конец выражения]";
// For a bracket left open, as in "((1)"; a function name without its opening bracket, as in "SIN
// 0", gives kBracketExpected instead.
const std::string kBrackets = "[Неверно расставлены скобки]";
// For a nonzero number over zero; 0/0 gives kCalcError.
const std::string kDivZero = "[Попытка деления на ноль]";
const std::string kCalcError = "[Неизвестная ошибка в ходе вычисления]";
// AND works on integers, and 10^19, which is above 2^63 - 1, is refused as its operand.
const std::string kIntConversion = "[Не удалось привести число с плавающей точкой к целому типу]";
// For an unknown letter after "&", as in "&X1". A known letter with a digit outside its base, as
// in "&B102", gives kBadBaseNumber, and so does "&U1" when no user base is set.
const std::string kBadPrefix = "[Ошибка при записи расширенной команды]";
const std::string kBadBaseNumber = "[Ошибка при записи числа в используемой системе счисления]";
const std::string kNegativeRoot = "[Попытка извлечь корень из отрицательного значения]";
// For operands left over at the level of the expression, as in "1,2"; inside a function's brackets
// the same excess gives kFuncManyArgs.
const std::string kSurplus = "[Найдены лишние операнды]";
// Covers built-in names such as PI as well as variables already declared.
const std::string kNameInUse = "[Идентификатор с таким именем уже используется]";
const std::string kBracketExpected = "[Ожидалась скобка]";
const std::string kBadIdent = "[Ошибка при записи идентификатора]";
const std::string kOverflow = "[Переполнение]";
// Needs a hundred declared variables first, so it is tested among the sessions and not in the
// table of messages.
const std::string kTooManyVars = "[Достигнуто предельное количество переменных]";
const std::string kFuncManyArgs = "[Функции переданы лишние операнды]";
const std::string kDeclared = "[Объявлено]";
const std::string kLogOfNonPositive = "[Попытка вычислить логарифм нуля или отрицательного значения]";
const std::string kOutsideDomain = "[Аргумент вне области определения функции]";
// Has no brackets because it stands in place of the whole log line, expression included; it must
// not be passed through Line.
const std::string kConversionOverflow = "Переполнение при переводе в другую систему счисления";

// The result is the stored name and its value, such as "X=5", with the name in capitals however it
// was typed.
std::string Assigned(const std::string& result) { return "[Присвоено " + result + "]"; }

// The log line of expr: "expr=answer", or "expr  [message]" when outcome is bracketed.
std::string Line(const std::string& expr, const std::string& outcome) {
  // The first character of outcome decides: "5" for "2+3" gives "2+3=5", while a bracketed message
  // follows the expression after two spaces. An outcome must therefore start with "[" exactly when
  // it is a message.
  return outcome.starts_with('[') ? expr + "  " + outcome : expr + "=" + outcome;
}

// The last line gets its newline too, as the program ends each line it prints.
std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// Options has a default so that rows without any can leave it out; it comes last because the rows
// are filled in by position.
struct Single {
  std::string Name;
  std::string Expr;
  std::string Outcome;  // the answer, or a bracketed message
  std::vector<std::string> Options = {};
};

void PrintTo(const Single& s, std::ostream* os) { *os << s.Name; }

class SingleExpression : public testing::TestWithParam<Single> {};

TEST_P(SingleExpression, PrintsItsLogLine) {
  const Single& row = GetParam();
  std::vector<std::string> args = row.Options;
  // Ends the options, so that expressions such as "-10" are not taken for one.
  args.push_back("--");
  args.push_back(row.Expr);
  const auto run = RunCli(args);
  EXPECT_EQ(run.Out, Line(row.Expr, row.Outcome) + "\n");
  // A message about the expression is a normal result: it goes to the standard output, the exit
  // code stays 0 and the error output stays empty.
  EXPECT_EQ(run.Exit, 0);
  EXPECT_EQ(run.Err, "");
}

// One digit and 127 times "+1" make 1 + 2 * 127 = 255 characters and the value 128; a text cut
// short would give a smaller sum or an error.
const std::string k255 = std::string("1").append(Repeat("+1", 127));  // exactly 255 characters

// A text of up to 255 Windows-1251 characters reaches the engine whole, however many
// bytes of UTF-8 they take (longer ones: cli_input_test.cpp).
INSTANTIATE_TEST_SUITE_P(Line, SingleExpression, testing::ValuesIn(std::vector<Single>{
    {"Exactly255CharactersReadWhole", k255, "128"},
    {"NotInWindows1251", "2√4", kUnknownChar},
}), RowName<Single>);

// Every message text once, as the log line shows it (the grammar is the engine's table).
INSTANTIATE_TEST_SUITE_P(Messages, SingleExpression, testing::ValuesIn(std::vector<Single>{
    {"BadFraction", ".5", kBadFraction},
    {"UnknownChar", "!", kUnknownChar},
    {"UnknownIdent", "1E", kUnknownIdent},
    {"WrongToken", "2 3", kWrongToken},
    {"UnexpectedEnd", "", kUnexpectedEnd},
    {"Brackets", "((1)", kBrackets},
    {"DivByZero", "1/0", kDivZero},
    {"CalcError", "0/0", kCalcError},
    {"IntConversion", "10^19 AND 1", kIntConversion},
    {"BadPrefix", "&X1", kBadPrefix},
    {"BadBaseNumber", "&B102", kBadBaseNumber},
    {"NegativeRoot", "SQR(-4)", kNegativeRoot},
    {"Surplus", "1,2", kSurplus},
    {"NameInUse", "DIM PI", kNameInUse},
    {"BracketExpected", "SIN 0", kBracketExpected},
    {"BadIdent", std::string(41, 'A'), kBadIdent},
    {"Overflow", "10^5000", kOverflow},
    {"FuncManyArgs", "SIN(1,2)", kFuncManyArgs},
    {"Declared", "DIM X", kDeclared},
    {"LogOfNonPositive", "LN(0)", kLogOfNonPositive},
    {"OutsideDomain", "ARCSIN(2)", kOutsideDomain},
}), RowName<Single>);

// Options that reach the engine: the angle unit and the user base of "&U" literals.
INSTANTIATE_TEST_SUITE_P(Options, SingleExpression, testing::ValuesIn(std::vector<Single>{
    {"RadiansByDefault", "SIN(PI/2)", "1"},
    {"Degrees", "SIN(30)", "0.5", {"-d"}},
    {"DegreesThenRadians", "SIN(PI/2)", "1", {"-d", "-r"}},
    {"UserBaseLiteral", "&U12", "5", {"-u", "3"}},
    {"Base36Literal", "&UZ", "35", {"-u", "36"}},
    {"UserBaseLiteralWithoutBase", "&U1", kBadBaseNumber},
    {"InverseSineInDegrees", "arcsin(0.5)", "30", {"-d"}},
    {"InverseSineInRadians", "arcsin(1)", "1.5707963267949"},
}), RowName<Single>);

INSTANTIATE_TEST_SUITE_P(Answers, SingleExpression, testing::ValuesIn(std::vector<Single>{
    {"Bin", "10", "1010b", {"-b", "bin", "-u", "3"}},
    {"OctWithTrailingSpace", "10", "12o ", {"-b", "oct", "-u", "3"}},
    {"Dec", "10", "10", {"-b", "dec", "-u", "3"}},
    {"Hex", "10", "Ah", {"-b", "hex", "-u", "3"}},
    {"UserWithTrailingSpace", "10", "101u ", {"-b", "user", "-u", "3"}},
    {"AllWithUserBase", "10", "10 (1010b, 12o, Ah, 101u)", {"-b", "all", "-u", "3"}},
    {"AllWithoutUserBase", "10", "10 (1010b, 12o, Ah)", {"-b", "all"}},
    {"NegativeHex", "-10", "-Ah", {"-b", "hex"}},
    {"LastDigitOfBase36", "35", "Zu ", {"-u", "36", "-b", "user"}},
    {"ZeroInBinary", "0", "0b", {"-b", "bin"}},
    {"FractionDropped", "2.9", "10b", {"-b", "bin"}},
    {"SignKeptForNegativeFraction", "-0.5", "-0b", {"-b", "bin"}},
    {"DigitsOfShownNumber", "2^60", "1000000000000BD0h", {"-b", "hex"}},
    // The digits of the number the 15-digit text shows (2.03703597633449E90), read back;
    // 301 of them, cut to 255, so the "b" is cut off as well.
    {"TwoPow300CutTo255Digits", "2^300", kctest::Leading255BinaryDigits(2.03703597633449E90L), {"-b", "bin"}},
    {"DecimalByDefault", "2+3", "5"},
    {"MessageNotConverted", "1/0", kDivZero, {"-b", "hex"}},
    {"DeclarationInHexMode", "DIM X", kDeclared, {"-b", "hex"}},
    {"EmptyLineInAllMode", "", kUnexpectedEnd, {"-b", "all"}},
}), RowName<Single>);

// Conversion overflow: the fixed line replaces the whole log line.
struct Overflowing {
  std::string Name;
  std::vector<std::string> Options;
};

void PrintTo(const Overflowing& row, std::ostream* os) { *os << row.Name; }

class ConversionOverflow : public testing::TestWithParam<Overflowing> {};

TEST_P(ConversionOverflow, PrintsTheOverflowLineAlone) {
  std::vector<std::string> args = GetParam().Options;
  // The rows differ in their options alone; the expression is the same for each of them.
  args.insert(args.end(), {"--", "10^300"});
  const auto run = RunCli(args);
  // Compared with the whole output, so that neither the expression nor a partial answer may appear
  // beside the fixed line.
  EXPECT_EQ(run.Out, kConversionOverflow + "\n");
  EXPECT_EQ(run.Exit, 0);
}

// Base ten is refused as well, though the decimal mode can show 10^300. In the mode that lists
// several bases, one failed conversion replaces the whole answer, not just its own part.
INSTANTIATE_TEST_SUITE_P(Answers, ConversionOverflow, testing::ValuesIn(std::vector<Overflowing>{
    {"BaseThree", {"-u", "3", "-b", "user"}},
    {"BaseTen", {"-u", "10", "-b", "user"}},
    {"AllWithBaseThree", {"-u", "3", "-b", "all"}},
}), [](const auto& info) { return info.param.Name; });

// Several expressions in one process: declarations and values carry over.
struct Session {
  std::string Name;
  std::vector<std::string> Options;
  std::vector<std::string> Exprs;
  // One for each entry of Exprs, in the same order, since the output is compared as one text.
  std::vector<std::string> Lines;
};

void PrintTo(const Session& row, std::ostream* os) { *os << row.Name; }

// The rows rely on starting without variables: several declare X first and expect that to succeed,
// which a table carried over from another row would turn into kNameInUse.
class SessionRun : public testing::TestWithParam<Session> {};

TEST_P(SessionRun, PrintsOneLinePerExpression) {
  const Session& row = GetParam();
  std::vector<std::string> args = row.Options;
  args.push_back("--");
  // Each expression is an argument of its own, so the spaces and commas in "DIM A, B" do not split
  // it.
  args.insert(args.end(), row.Exprs.begin(), row.Exprs.end());
  const auto run = RunCli(args);
  EXPECT_EQ(run.Out, Joined(row.Lines));
  EXPECT_EQ(run.Exit, 0);
  EXPECT_EQ(run.Err, "");
}

// DimList(1, 3) gives "DIM V1,V2,V3". The first name is written whatever last is. The hundred
// names are declared in two halves because a line may have 255 characters: the halves take 194 and
// 204, and one list would need 395.
std::string DimList(int first, int last) {
  std::string s = "DIM V" + std::to_string(first);
  for (int i = first + 1; i <= last; ++i) s += ",V" + std::to_string(i);
  return s;
}

// Forty characters is the longest name accepted; the row with 41 letters in the table of messages
// is refused. In UTF-8 these forty take 80 bytes, so a limit counted in bytes would show.
const std::string kLowerYa40 = Repeat("я", 40);
const std::string kUpperYa40 = Repeat("Я", 40);
// 206 characters but 406 bytes of UTF-8: the engine must see all of it.
const std::string kFiveLongNames = Repeat(kUpperYa40 + "+", 5) + "5";

// An "=" straight after a variable, bracketed or not, assigns; elsewhere it compares and gives 1
// or 0. In AssignmentOrComparison X is 7 when "X+1=5" compares 8 with 5 and gives 0. Y is 3, so
// "X=Y=3" stores the 1 of the comparison in X, and "X=X+1" then makes it 2. A line that fails
// changes nothing: "DIM A, B, 5" leaves A undeclared, and "X=1/0" leaves X at 5. The five long
// names hold 2 each, so their sum with 5 is 15.
INSTANTIATE_TEST_SUITE_P(Sessions, SessionRun, testing::ValuesIn(std::vector<Session>{
    {"DeclareAssignUse", {}, {"dim x", "x=2^10", "x+1"},
     {Line("dim x", kDeclared), Line("x=2^10", Assigned("X=1024")), Line("x+1", "1025")}},
    {"StoredNameIsUpperCase", {}, {"dim x", "x=2"}, {Line("dim x", kDeclared), Line("x=2", Assigned("X=2"))}},
    {"DeclareTwoAtOnce", {}, {"DIM A, B", "A+B"}, {Line("DIM A, B", kDeclared), Line("A+B", "0")}},
    {"FailedDeclarationDeclaresNothing", {}, {"DIM A, B, 5", "A", "DIM A"},
     {Line("DIM A, B, 5", kWrongToken), Line("A", kUnknownIdent), Line("DIM A", kDeclared)}},
    {"HundredVariablesAtMost", {}, {DimList(1, 50), DimList(51, 100), "DIM Z", "V100=4", "Z"},
     {Line(DimList(1, 50), kDeclared), Line(DimList(51, 100), kDeclared), Line("DIM Z", kTooManyVars),
      Line("V100=4", Assigned("V100=4")), Line("Z", kUnknownIdent)}},
    {"DeclareExisting", {}, {"DIM X", "DIM X"}, {Line("DIM X", kDeclared), Line("DIM X", kNameInUse)}},
    {"DeclareExistingVariableName", {}, {"DIM Q", "DIM P, Q", "P"},
     {Line("DIM Q", kDeclared), Line("DIM P, Q", kNameInUse), Line("P", kUnknownIdent)}},
    {"AssignmentOrComparison", {}, {"DIM X, Y", "X=5", "(X)=7", "X+1=5", "Y=3", "X=Y=3", "-X=5", "X=X+1"},
     {Line("DIM X, Y", kDeclared), Line("X=5", Assigned("X=5")), Line("(X)=7", Assigned("X=7")),
      Line("X+1=5", "0"), Line("Y=3", Assigned("Y=3")), Line("X=Y=3", Assigned("X=1")), Line("-X=5", "0"),
      Line("X=X+1", Assigned("X=2"))}},
    {"DeclarationAfterComma", {}, {"1+2,DIM X", "X"}, {Line("1+2,DIM X", kDeclared), Line("X", "0")}},
    {"SurplusOperandsAssignNothing", {}, {"DIM X", "X=3", "X=(1,2)", "X=1,2", "X"},
     {Line("DIM X", kDeclared), Line("X=3", Assigned("X=3")), Line("X=(1,2)", kSurplus), Line("X=1,2", kSurplus),
      Line("X", "3")}},
    {"FailedAssignmentKeepsValue", {}, {"DIM X", "X=5", "X=1/0", "X"},
     {Line("DIM X", kDeclared), Line("X=5", Assigned("X=5")), Line("X=1/0", kDivZero), Line("X", "5")}},
    {"CyrillicNameWithDigitAndUnderscore", {}, {"dim X1_Я", "x1_я=3", "X1_Я*2"},
     {Line("dim X1_Я", kDeclared), Line("x1_я=3", Assigned("X1_Я=3")), Line("X1_Я*2", "6")}},
    {"CyrillicTextLongerThan255Bytes", {}, {"dim " + kLowerYa40, kLowerYa40 + "=2", kFiveLongNames},
     {Line("dim " + kLowerYa40, kDeclared), Line(kLowerYa40 + "=2", Assigned(kUpperYa40 + "=2")),
      Line(kFiveLongNames, "15")}},
    {"AssignedValueStaysDecimal", {"-b", "hex"}, {"DIM X", "X=255", "X"},
     {Line("DIM X", kDeclared), Line("X=255", Assigned("X=255")), Line("X", "FFh")}},
    {"AnswerModeKeepsMessages", {"-b", "all", "-u", "3"}, {"10", "1/0", "5"},
     {Line("10", "10 (1010b, 12o, Ah, 101u)"), Line("1/0", kDivZero), Line("5", "5 (101b, 5o, 5h, 12u)")}},
    {"OverflowLineThenGoesOn", {"-u", "3", "-b", "user"}, {"10^300", "10"},
     {kConversionOverflow, Line("10", "101u ")}},
}), [](const auto& info) { return info.param.Name; });

}  // namespace
