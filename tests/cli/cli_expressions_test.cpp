// keshcalc-cli end to end: expressions through the built program, one log line each.
// Single rows give one expression and the answer or bracketed message that its line must
// end with; session rows run several expressions in one process and give every line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_support.h"

namespace {

using kctest::RunCli;

// Bracketed messages exactly as the log shows them.
const std::string kBadFraction = "[Ошибка при записи дробного числа]";
const std::string kUnknownChar = "[Неизвестный символ]";
const std::string kUnknownIdent = "[Неизвестный идентификатор]";
const std::string kWrongToken = "[Ожидалась лексема другого типа]";
const std::string kUnexpectedEnd = "[Неожиданный конец выражения]";
const std::string kBrackets = "[Неверно расставлены скобки]";
const std::string kDivZero = "[Попытка деления на ноль]";
const std::string kCalcError = "[Неизвестная ошибка в ходе вычисления]";
const std::string kIntConversion = "[Не удалось привести число с плавающей точкой к целому типу]";
const std::string kBadPrefix = "[Ошибка при записи расширенной команды]";
const std::string kBadBaseNumber = "[Ошибка при записи числа в используемой системе счисления]";
const std::string kNegativeRoot = "[Попытка извлечь корень из отрицательного значения]";
const std::string kSurplus = "[Найдены лишние операнды]";
const std::string kNameInUse = "[Идентификатор с таким именем уже используется]";
const std::string kBracketExpected = "[Ожидалась скобка]";
const std::string kBadIdent = "[Ошибка при записи идентификатора]";
const std::string kOverflow = "[Переполнение]";
const std::string kTooManyVars = "[Достигнуто предельное количество переменных]";
const std::string kFuncFewArgs = "[Функции не хватает операндов]";
const std::string kFuncManyArgs = "[Функции переданы лишние операнды]";
const std::string kDeclared = "[Объявлено]";
const std::string kConversionOverflow = "Переполнение при переводе в другую систему счисления";

std::string Assigned(const std::string& result) { return "[Присвоено " + result + "]"; }

// The log line of expr: "expr=answer", or "expr  [message]" when outcome is bracketed.
std::string Line(const std::string& expr, const std::string& outcome) {
  return outcome.starts_with('[') ? expr + "  " + outcome : expr + "=" + outcome;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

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
  args.push_back("--");
  args.push_back(row.Expr);
  const auto run = RunCli(args);
  EXPECT_EQ(run.Out, Line(row.Expr, row.Outcome) + "\n");
  EXPECT_EQ(run.Exit, 0);
  EXPECT_EQ(run.Err, "");
}

std::string RowName(const testing::TestParamInfo<Single>& info) { return info.param.Name; }

const std::string k255 = std::string("1").append(Repeat("+1", 127));  // exactly 255 characters

INSTANTIATE_TEST_SUITE_P(EngineState, SingleExpression, testing::ValuesIn(std::vector<Single>{
    {"EmptyText", "", kUnexpectedEnd},
    {"BlanksOnly", "   ", kUnexpectedEnd},
    {"Exactly255CharactersReadWhole", k255, "128"},
    {"FailingLastDivision", "1/0", kDivZero},
    {"FailingInnerDivision", "1+1/0", kDivZero},
}), RowName);

INSTANTIATE_TEST_SUITE_P(Lexer, SingleExpression, testing::ValuesIn(std::vector<Single>{
    {"Decimal", "3.75", "3.75"},
    {"TrailingPoint", "12.", "12"},
    {"LeadingPoint", ".5", kBadFraction},
    {"SecondPoint", "1.2.3", kWrongToken},
    {"NoExponentNotation", "1E5", kUnknownIdent},
    {"BinaryLiteral", "&B1010", "10"},
    {"OctalLiteral", "&O17", "15"},
    {"HexLiteral", "&HFF", "255"},
    {"HexLiteralLowerCase", "&hff", "255"},
    {"UserBaseLiteral", "&U12", "5", {"-u", "3"}},
    {"UserBaseLiteralWithoutBase", "&U1", kBadBaseNumber},
    {"BinaryDigitTooHigh", "&B102", kBadBaseNumber},
    {"LetterAfterHexDigits", "&H1G", kBadBaseNumber},
    {"OctalWithoutDigit", "&O8", kBadBaseNumber},
    {"BadPrefix", "&X1", kBadPrefix},
    {"Name41Characters", std::string(41, 'A'), kBadIdent},
    {"Name40CharactersIsAName", std::string(40, 'A'), kUnknownIdent},
    {"Declare40CharacterName", "DIM " + std::string(40, 'A'), kDeclared},
    {"NameCannotStartWithDigit", "1X", kUnknownIdent},
    {"Exclamation", "!", kUnknownChar},
    {"Hash", "#", kUnknownChar},
    {"Dollar", "$", kUnknownChar},
    {"Percent", "%", kUnknownChar},
    {"Colon", ":", kUnknownChar},
    {"Semicolon", ";", kUnknownChar},
    {"QuestionMark", "?", kUnknownChar},
    {"OpenSquare", "[", kUnknownChar},
    {"CloseSquare", "]", kUnknownChar},
    {"DoubleQuote", "\"", kUnknownChar},
    {"SingleQuote", "'", kUnknownChar},
    {"NotInWindows1251", "2√4", kUnknownChar},
    {"OperatorRunSplit", "2*-5", "-10"},
    {"SeveralSpaces", "2   +   3", "5"},
}), RowName);

INSTANTIATE_TEST_SUITE_P(Tables, SingleExpression, testing::ValuesIn(std::vector<Single>{
    {"NotEqualIsOneOperator", "5<>4", "1"},
    {"GreaterThenLess", "5><4", kWrongToken},
    {"EqualThenGreater", "5=>4", kWrongToken},
    {"EqualThenEqual", "5==5", kWrongToken},
    {"DoubleNegation", "--5", "5"},
    {"MixedPrefixes", "-+-5", "5"},
    {"LowerCaseFunction", "sin(0)", "0"},
    {"DeclareMod", "DIM MOD", kNameInUse},
    {"DeclareNot", "DIM NOT", kNameInUse},
    {"DeclareDim", "DIM DIM", kNameInUse},
    {"DeclarePi", "DIM PI", kNameInUse},
    {"LnIsUnknown", "LN(1)", kUnknownIdent},
}), RowName);

INSTANTIATE_TEST_SUITE_P(Parser, SingleExpression, testing::ValuesIn(std::vector<Single>{
    {"Precedence", "2+3*4", "14"},
    {"Brackets", "(2+3)*4", "20"},
    {"NegativeOperand", "2*-3", "-6"},
    {"PowerLeftToRight", "2^3^2", "64"},
    {"NegationBeforePower", "-2^2", "4"},
    {"MissingOperand", "2+", kUnexpectedEnd},
    {"LonePlus", "+", kUnexpectedEnd},
    {"TwoNumbers", "2 3", kWrongToken},
    {"NumberThenBracket", "2(3)", kWrongToken},
    {"LaterLexerErrorWins", "5 5#", kUnknownChar},
    {"UnclosedBracket", "((1)", kBrackets},
    {"ExtraClosingBracket", "(1))", kBrackets},
    {"ClosingWithoutOpening", "1)", kBrackets},
    {"SinOfZero", "SIN(0)", "0"},
    {"BlankBeforeBracket", "SIN (0)", "0"},
    {"FunctionWithoutBracket", "SIN 0", kBracketExpected},
    {"FunctionWithoutArgument", "SIN()", kWrongToken},
    {"FunctionTwoArguments", "SIN(1,2)", kFuncManyArgs},
    {"FunctionBracketedPair", "SIN((1,2))", kFuncManyArgs},
    {"PiTimesTwo", "PI*2", "6.28318530717959"},
    {"PiWithBrackets", "PI()", kWrongToken},
    {"RndWithBrackets", "RND(1)", kWrongToken},
    {"BracketedPair", "(1,2)", kSurplus},
    {"Pair", "1,2", kSurplus},
    {"AssignUndeclared", "X=5", kUnknownIdent},
    {"EqualCompares", "5=5", "1"},
    {"NotEqualCompares", "5<>5", "0"},
    {"Declare", "DIM X", kDeclared},
    {"DeclareTwo", "DIM X, Y", kDeclared},
    {"DeclareNothing", "DIM", kUnexpectedEnd},
    {"DeclareTrailingComma", "DIM X,", kUnexpectedEnd},
    {"DeclareNumber", "DIM 5", kWrongToken},
    {"DeclareWithoutComma", "DIM X Y", kWrongToken},
    {"DeclareFunctionName", "DIM SIN", kNameInUse},
    {"DeclareAfterOperator", "5+DIM X", kWrongToken},
    {"DeclareAfterLoneComma", "1,DIM X", kWrongToken},
    {"DeclareAfterExpressionAndComma", "1+2,DIM X", kDeclared},
    {"DoubleNot", "NOT NOT 5", "5"},
    {"ComparisonBindsTighterThanAnd", "1 AND 3=1", "0"},
}), RowName);

INSTANTIATE_TEST_SUITE_P(Evaluator, SingleExpression, testing::ValuesIn(std::vector<Single>{
    {"IntegerDivision", "7\\2", "3"},
    {"IntegerDivisionNegative", "-7\\2", "-3"},
    {"IntegerDivisionFraction", "7.5\\2", "3"},
    {"Mod", "7 MOD 3", "1"},
    {"ModNegative", "-7 MOD 3", "-1"},
    {"ModFraction", "7.5 MOD 2", "1.5"},
    {"ModByZero", "7 MOD 0", kDivZero},
    {"ZeroModZero", "0 MOD 0", kCalcError},
    {"DivideByZero", "1/0", kDivZero},
    {"ZeroByZero", "0/0", kCalcError},
    {"PowerOverflow", "10^5000", kOverflow},
    {"PowerUnderflowIsZero", "0.1^5000", "0"},
    {"And", "12 AND 10", "8"},
    {"Or", "12 OR 3", "15"},
    {"Xor", "5 XOR 1", "4"},
    {"Shl", "1 SHL 4", "16"},
    {"ShlIntoSignBit", "1 SHL 31", "-2147483648"},
    {"ShlCountModulo32", "1 SHL 32", "1"},
    {"ShrLogical", "-1 SHR 28", "15"},
    {"Low32BitsAnd", "&HFFFFFFFF AND 1", "1"},
    {"Low32BitsOr", "&HFFFFFFFF OR 0", "-1"},
    {"Bit32Dropped", "4294967296 OR 0", "0"},
    {"AndTruncates", "2.9 AND 3", "2"},
    {"NotZero", "NOT 0", "-1"},
    {"NotFive", "NOT 5", "-6"},
    {"NotTruncates", "NOT 2.7", "-3"},
    {"AndOutOfRange", "10^19 AND 1", kIntConversion},
    {"Sqr", "SQR(16)", "4"},
    {"SqrNegative", "SQR(-4)", kNegativeRoot},
    {"Abs", "ABS(-3)", "3"},
    {"Int", "INT(-2.7)", "-2"},
    {"SinDegrees", "SIN(30)", "0.5", {"-d"}},
    {"CosDegrees", "COS(60)", "0.5", {"-d"}},
    {"SinRadians", "SIN(PI/2)", "1"},
    {"RadInRadianMode", "RAD(180)", "3.14159265358979"},
    {"RadInDegreeMode", "RAD(180)", "3.14159265358979", {"-d"}},
    {"Deg", "DEG(PI)", "180"},
    {"CtgDegrees", "CTG(45)", "1", {"-d"}},
    {"CtgZero", "CTG(0)", kDivZero},
    {"TanZero", "TAN(0)", "0"},
    {"Pi", "PI", "3.14159265358979"},
    {"Exp", "EXP(1)", "2.71828182845905"},
    {"ExpOverflow", "EXP(12000)", kOverflow},
    {"Greater", "1>2", "0"},
    {"GreaterTrue", "2>1", "1"},
    {"NotEqualFalse", "1<>1", "0"},
    {"GreaterOrEqual", "2>=2", "1"},
    {"RndAtLeastZero", "RND>=0", "1"},
    {"RndBelowOne", "RND<1", "1"},
    {"OneThird", "1/3", "0.333333333333333"},
    {"TwoThirds", "2/3", "0.666666666666667"},
    {"SmallScientific", "0.00001", "1E-5"},
    {"SmallestFixed", "0.0001", "0.0001"},
    {"LargestFixed", "10^14", "100000000000000"},
    {"LargeScientific", "10^15", "1E15"},
    {"FifteenDigits", "2^50", "1.12589990684262E15"},
    {"TinyScientific", "10^-20", "1E-20"},
}), RowName);

INSTANTIATE_TEST_SUITE_P(BasesAndPower, SingleExpression, testing::ValuesIn(std::vector<Single>{
    {"TenInBinary", "10", "1010b", {"-b", "bin"}},
    {"HexDigits", "255", "FFh", {"-b", "hex"}},
    {"NegativeHex", "-255", "-FFh", {"-b", "hex"}},
    {"TenInBaseThree", "10", "101u ", {"-u", "3", "-b", "user"}},
    {"LastDigit", "35", "Zu ", {"-u", "36", "-b", "user"}},
    {"ZeroInBinary", "0", "0b", {"-b", "bin"}},
    {"FractionDropped", "2.9", "10b", {"-b", "bin"}},
    {"SignKeptForNegativeFraction", "-0.5", "-0b", {"-b", "bin"}},
    // The digits of the number the 15-digit text shows (2.03703597633449E90), read back;
    // 301 of them, cut to 255, so the "b" is cut off as well.
    {"TwoPow300CutTo255Digits", "2^300", kctest::Leading255BinaryDigits(2.03703597633449E90L), {"-b", "bin"}},
    {"Base36Literal", "&UZ", "35", {"-u", "36"}},
    {"PowerOfTwo", "2^10", "1024"},
    {"NegativeExponent", "2^-1", "0.5"},
    {"NegativeBaseOddPower", "(-2)^3", "-8"},
    {"ZeroPowZero", "0^0", "1"},
    {"ZeroPowFive", "0^5", "0"},
    {"SquareRootPower", "4^0.5", "2"},
    {"NegativeExponentOverflows", "10^-5000", kOverflow},
    {"ExponentBeyondIntegerPath", "(-2)^3000000000", kCalcError},
    {"ZeroPowMinusOne", "0^-1", kDivZero},
    {"NegativeBaseFraction", "(-8)^(1/3)", kCalcError},
    {"NegativeBaseCube", "(-8)^3", "-512"},
}), RowName);

INSTANTIATE_TEST_SUITE_P(Answers, SingleExpression, testing::ValuesIn(std::vector<Single>{
    {"Bin", "10", "1010b", {"-b", "bin", "-u", "3"}},
    {"OctWithTrailingSpace", "10", "12o ", {"-b", "oct", "-u", "3"}},
    {"Dec", "10", "10", {"-b", "dec", "-u", "3"}},
    {"Hex", "10", "Ah", {"-b", "hex", "-u", "3"}},
    {"UserWithTrailingSpace", "10", "101u ", {"-b", "user", "-u", "3"}},
    {"AllWithUserBase", "10", "10 (1010b, 12o, Ah, 101u)", {"-b", "all", "-u", "3"}},
    {"AllWithoutUserBase", "10", "10 (1010b, 12o, Ah)", {"-b", "all"}},
    {"NegativeHex", "-10", "-Ah", {"-b", "hex"}},
    {"DigitsOfShownNumber", "2^60", "1000000000000BD0h", {"-b", "hex"}},
    {"Sum", "2+3", "5"},
    {"DivideByZero", "2/0", kDivZero},
    {"MessageNotConverted", "1/0", kDivZero, {"-b", "hex"}},
    {"DeclarationInHexMode", "DIM X", kDeclared, {"-b", "hex"}},
    {"EmptyLine", "", kUnexpectedEnd, {"-b", "all"}},
}), RowName);

// Conversion overflow: the fixed line replaces the whole log line.
struct Overflowing {
  std::string Name;
  std::vector<std::string> Options;
};

void PrintTo(const Overflowing& row, std::ostream* os) { *os << row.Name; }

class ConversionOverflow : public testing::TestWithParam<Overflowing> {};

TEST_P(ConversionOverflow, PrintsTheOverflowLineAlone) {
  std::vector<std::string> args = GetParam().Options;
  args.insert(args.end(), {"--", "10^300"});
  const auto run = RunCli(args);
  EXPECT_EQ(run.Out, kConversionOverflow + "\n");
  EXPECT_EQ(run.Exit, 0);
}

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
  std::vector<std::string> Lines;
};

void PrintTo(const Session& row, std::ostream* os) { *os << row.Name; }

class SessionRun : public testing::TestWithParam<Session> {};

TEST_P(SessionRun, PrintsOneLinePerExpression) {
  const Session& row = GetParam();
  std::vector<std::string> args = row.Options;
  args.push_back("--");
  args.insert(args.end(), row.Exprs.begin(), row.Exprs.end());
  const auto run = RunCli(args);
  EXPECT_EQ(run.Out, Joined(row.Lines));
  EXPECT_EQ(run.Exit, 0);
  EXPECT_EQ(run.Err, "");
}

std::string DimList(int first, int last) {
  std::string s = "DIM V" + std::to_string(first);
  for (int i = first + 1; i <= last; ++i) s += ",V" + std::to_string(i);
  return s;
}

const std::string kLowerYa40 = Repeat("я", 40);
const std::string kUpperYa40 = Repeat("Я", 40);
// 206 characters but 406 bytes of UTF-8: the engine must see all of it.
const std::string kFiveLongNames = Repeat(kUpperYa40 + "+", 5) + "5";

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
