// Expressions end to end: status and result text for the language's operators,
// functions, literals, precedence, brackets, declarations and assignments.
#include <ostream>

#include "engine_fixture.h"

namespace kc::test {
namespace {

constexpr const char* kUnchanged = "<unchanged>";

struct CalcCase {
  const char* name;
  std::vector<std::string> prelude;  // run first; the last result before `text` is "PREV"
  const char* text;
  bool degrees;
  uint16_t status;
  const char* result;  // expected ResultText, or kUnchanged
};

std::ostream& operator<<(std::ostream& os, const CalcCase& c) { return os << c.name; }

class Calc : public ::testing::TestWithParam<CalcCase> {};

TEST_P(Calc, GivesStatusAndResult) {
  const CalcCase& c = GetParam();
  EngineTest t;
  t.Prelude(c.prelude);
  // A known previous result, so that "unchanged" is observable.
  t.E().ResultText.Assign("PREV");
  EXPECT_EQ(t.Calc(c.text, c.degrees), c.status) << c.text;
  EXPECT_EQ(t.Result(), std::string(c.result) == kUnchanged ? "PREV" : c.result) << c.text;
}

const std::vector<std::string> kNone;
const std::vector<std::string> kX{"DIM X"};
const std::vector<std::string> kXY{"DIM X, Y"};

// Precedence, associativity and the parser's grammar.
INSTANTIATE_TEST_SUITE_P(Parser, Calc, ::testing::Values(
    CalcCase{"MulBeforeAdd", kNone, "2+3*4", false, 0, "14"},
    CalcCase{"Brackets", kNone, "(2+3)*4", false, 0, "20"},
    CalcCase{"NegativeOperand", kNone, "2*-3", false, 0, "-6"},
    CalcCase{"PowerLeftToRight", kNone, "2^3^2", false, 0, "64"},
    CalcCase{"NegationBeforePower", kNone, "-2^2", false, 0, "4"},
    CalcCase{"SubLeftToRight", kNone, "8-3-2", false, 0, "3"},
    CalcCase{"NotBeforeAnd", kNone, "NOT 1 AND 3", false, 0, "2"},
    CalcCase{"ComparisonOfSum", kNone, "1+2=3", false, 0, "1"},
    CalcCase{"EmptyText", kNone, "", false, 5, kUnchanged},
    CalcCase{"BlanksOnly", kNone, "   ", false, 5, kUnchanged},
    CalcCase{"MissingOperand", kNone, "2+", false, 5, kUnchanged},
    CalcCase{"LonePlus", kNone, "+", false, 5, kUnchanged},
    CalcCase{"TwoNumbers", kNone, "2 3", false, 4, kUnchanged},
    CalcCase{"NumberBeforeBracket", kNone, "2(3)", false, 4, kUnchanged},
    CalcCase{"LexerStatusReplacesParserStatus", kNone, "5 5#", false, 2, kUnchanged},
    CalcCase{"UnclosedBracket", kNone, "((1)", false, 6, kUnchanged},
    CalcCase{"SurplusClosingBracket", kNone, "(1))", false, 6, kUnchanged},
    CalcCase{"ClosingWithoutOpening", kNone, "1)", false, 6, kUnchanged},
    CalcCase{"FunctionCall", kNone, "SIN(0)", false, 0, "0"},
    CalcCase{"BlankBeforeArgumentBracket", kNone, "SIN (0)", false, 0, "0"},
    CalcCase{"FunctionWithoutBracket", kNone, "SIN 0", false, 18, kUnchanged},
    CalcCase{"FunctionAtEnd", kNone, "SIN", false, 18, kUnchanged},
    CalcCase{"EmptyArguments", kNone, "SIN()", false, 4, kUnchanged},
    CalcCase{"SurplusArgument", kNone, "SIN(1,2)", false, 24, kUnchanged},
    CalcCase{"SurplusArgumentInInnerBrackets", kNone, "SIN((1,2))", false, 24, kUnchanged},
    CalcCase{"OpenCallAtEnd", kNone, "SIN(1", false, 6, kUnchanged},
    CalcCase{"ArgumentlessFunction", kNone, "PI*2", false, 0, "6.28318530717959"},
    CalcCase{"ArgumentlessFunctionWithBrackets", kNone, "PI()", false, 4, kUnchanged},
    CalcCase{"SurplusInBrackets", kNone, "(1,2)", false, 16, kUnchanged},
    CalcCase{"SurplusAfterComma", kNone, "1,2", false, 16, kUnchanged},
    CalcCase{"EqualsCompares", kNone, "5=5", false, 0, "1"},
    CalcCase{"NotEqual", kNone, "5<>5", false, 0, "0"},
    CalcCase{"NotNot", kNone, "NOT NOT 5", false, 0, "5"},
    CalcCase{"ComparisonBindsTighterThanAnd", kNone, "1 AND 3=1", false, 0, "0"},
    CalcCase{"DoubleNegation", kNone, "--5", false, 0, "5"},
    CalcCase{"MixedPrefixes", kNone, "-+-5", false, 0, "5"},
    CalcCase{"ReversedNotEqualIsTwoOperators", kNone, "1><2", false, 4, kUnchanged},
    CalcCase{"EqualGreater", kNone, "1=>2", false, 4, kUnchanged},
    CalcCase{"DoubleEqual", kNone, "1==2", false, 4, kUnchanged},
    CalcCase{"OperatorRunSplit", kNone, "2*-5", false, 0, "-10"},
    CalcCase{"OperatorAtStart", kNone, "*5", false, 4, kUnchanged},
    CalcCase{"UnknownFunction", kNone, "LN(2)", false, 3, kUnchanged},
    CalcCase{"WordOperatorAsOperand", kNone, "MOD 2", false, 4, kUnchanged},
    CalcCase{"UnknownNameAsOperator", kNone, "2 FOO 3", false, 3, kUnchanged},
    CalcCase{"LowerCase", kNone, "sin(0)+pi*0", false, 0, "0"},
    CalcCase{"BadPrefixAsOperand", kNone, "&X1", false, 12, kUnchanged},
    CalcCase{"FractionWithoutIntegerPart", kNone, ".5", false, 1, kUnchanged},
    CalcCase{"NoExponentNotation", kNone, "1E5", false, 3, kUnchanged},
    CalcCase{"SecondPoint", kNone, "1.2.3", false, 4, kUnchanged}),
    [](const auto& info) { return std::string(info.param.name); });

// Declarations and assignments.
INSTANTIATE_TEST_SUITE_P(Variables, Calc, ::testing::Values(
    CalcCase{"Declare", kNone, "DIM X", false, 25, kUnchanged},
    CalcCase{"DeclareTwo", kNone, "DIM X, Y", false, 25, kUnchanged},
    CalcCase{"DimAlone", kNone, "DIM", false, 5, kUnchanged},
    CalcCase{"DimTrailingComma", kNone, "DIM X,", false, 5, kUnchanged},
    CalcCase{"DimNumber", kNone, "DIM 5", false, 4, kUnchanged},
    CalcCase{"DimWithoutComma", kNone, "DIM X Y", false, 4, kUnchanged},
    CalcCase{"DimFunctionName", kNone, "DIM SIN", false, 17, kUnchanged},
    CalcCase{"DimExisting", kX, "DIM X", false, 17, kUnchanged},
    CalcCase{"DimSameNameTwice", kNone, "DIM Q, Q", false, 17, kUnchanged},
    CalcCase{"DimOperatorWord", kNone, "DIM MOD", false, 17, kUnchanged},
    CalcCase{"DimInExpression", kNone, "5+DIM X", false, 4, kUnchanged},
    CalcCase{"DimAfterSingleOperand", kNone, "1,DIM X", false, 4, kUnchanged},
    CalcCase{"DimAfterExpressionAndComma", kNone, "1+2,DIM X", false, 25, kUnchanged},
    CalcCase{"Assign", kX, "X=5", false, 26, "X=5"},
    CalcCase{"AssignLowerCase", kX, "x=2", false, 26, "X=2"},
    CalcCase{"AssignInBrackets", kX, "(X)=7", false, 26, "X=7"},
    CalcCase{"AssignUsesOldValue", std::vector<std::string>{"DIM X", "X=5"}, "X=X+1", false, 26, "X=6"},
    CalcCase{"CompareSum", kX, "X+1=5", false, 0, "0"},
    CalcCase{"AssignComparison", std::vector<std::string>{"DIM X, Y", "Y=3"}, "X=Y=3", false, 26, "X=1"},
    CalcCase{"NegatedVariableCompares", kX, "-X=5", false, 0, "0"},
    CalcCase{"UndeclaredAssignment", kNone, "X=5", false, 3, kUnchanged},
    CalcCase{"AssignmentFailsInRightSide", kX, "X=1/0", false, 7, kUnchanged},
    CalcCase{"AssignWithSurplusInBrackets", kX, "X=(1,2)", false, 16, kUnchanged},
    CalcCase{"AssignWithSurplusAfterComma", kX, "X=1,2", false, 16, kUnchanged},
    CalcCase{"CyrillicName", std::vector<std::string>{"DIM X1_\xDF"}, "x1_\xFF=3", false, 26, "X1_\xDF=3"}),
    [](const auto& info) { return std::string(info.param.name); });

// Operators and functions with their failures.
INSTANTIATE_TEST_SUITE_P(Evaluator, Calc, ::testing::Values(
    CalcCase{"IntDiv", kNone, "7\\2", false, 0, "3"},
    CalcCase{"IntDivNegative", kNone, "-7\\2", false, 0, "-3"},
    CalcCase{"IntDivFraction", kNone, "7.5\\2", false, 0, "3"},
    CalcCase{"IntDivByZero", kNone, "7\\0", false, 7, "7"},
    CalcCase{"Mod", kNone, "7 MOD 3", false, 0, "1"},
    CalcCase{"ModNegative", kNone, "-7 MOD 3", false, 0, "-1"},
    CalcCase{"ModFraction", kNone, "7.5 MOD 2", false, 0, "1.5"},
    CalcCase{"ModByZero", kNone, "7 MOD 0", false, 7, "7"},
    CalcCase{"ModZeroByZero", kNone, "0 MOD 0", false, 8, "0"},
    CalcCase{"ModOverflowIsError8", kNone, "10^4000 MOD 10^-4000", false, 8, "1E4000"},
    CalcCase{"DivByZeroLast", kNone, "1/0", false, 7, "1"},
    CalcCase{"DivByZeroNotLast", kNone, "1+1/0", false, 7, kUnchanged},
    CalcCase{"ZeroByZero", kNone, "0/0", false, 8, "0"},
    CalcCase{"PowerOverflow", kNone, "10^5000", false, 20, "10"},
    CalcCase{"PowerUnderflowIsZero", kNone, "0.1^5000", false, 0, "0"},
    CalcCase{"MulOverflow", kNone, "10^4000*10^4000", false, 20, "1E4000"},
    CalcCase{"SubOverflow", kNone, "-10^4932*10-10^4932*10", false, 20, kUnchanged},
    CalcCase{"DivOverflow", kNone, "10^4000/10^-4000", false, 20, "1E4000"},
    CalcCase{"And", kNone, "12 AND 10", false, 0, "8"},
    CalcCase{"Or", kNone, "12 OR 3", false, 0, "15"},
    CalcCase{"Xor", kNone, "5 XOR 1", false, 0, "4"},
    CalcCase{"Shl", kNone, "1 SHL 4", false, 0, "16"},
    CalcCase{"ShlIntoSign", kNone, "1 SHL 31", false, 0, "-2147483648"},
    CalcCase{"ShiftCountModulo32", kNone, "1 SHL 32", false, 0, "1"},
    CalcCase{"ShrIsLogical", kNone, "-1 SHR 28", false, 0, "15"},
    CalcCase{"Low32BitsAnd", kNone, "&HFFFFFFFF AND 1", false, 0, "1"},
    CalcCase{"Low32BitsSigned", kNone, "&HFFFFFFFF OR 0", false, 0, "-1"},
    CalcCase{"Low32BitsDropped", kNone, "4294967296 OR 0", false, 0, "0"},
    CalcCase{"AndTruncates", kNone, "2.9 AND 3", false, 0, "2"},
    CalcCase{"AndOutOfRange", kNone, "10^19 AND 1", false, 11, "1E19"},
    CalcCase{"LowestInt64Fits", kNone, "-2^63 OR 0", false, 0, "0"},
    CalcCase{"JustBelowLowestInt64", kNone, "(-2^63-1) OR 0", false, 11, "-9.22337203685478E18"},
    CalcCase{"Not0", kNone, "NOT 0", false, 0, "-1"},
    CalcCase{"Not5", kNone, "NOT 5", false, 0, "-6"},
    CalcCase{"NotTruncates", kNone, "NOT 2.7", false, 0, "-3"},
    CalcCase{"NotOutOfRange", kNone, "NOT (2^63)", false, 11, "9.22337203685478E18"},
    CalcCase{"Sqr", kNone, "SQR(16)", false, 0, "4"},
    CalcCase{"SqrNegative", kNone, "SQR(-4)", false, 14, "-4"},
    CalcCase{"Abs", kNone, "ABS(-3)", false, 0, "3"},
    CalcCase{"Int", kNone, "INT(-2.7)", false, 0, "-2"},
    CalcCase{"SinDegrees", kNone, "SIN(30)", true, 0, "0.5"},
    CalcCase{"CosDegrees", kNone, "COS(60)", true, 0, "0.5"},
    CalcCase{"SinRadians", kNone, "SIN(PI/2)", false, 0, "1"},
    CalcCase{"SinHugeArgument", kNone, "SIN(2^63)", false, 0, "0"},
    CalcCase{"CosHugeArgument", kNone, "COS(-2^64)", false, 0, "0"},
    CalcCase{"TanHugeArgumentIs0By0", kNone, "TAN(2^63)", false, 8, "9.22337203685478E18"},
    CalcCase{"RadInRadianMode", kNone, "RAD(180)", false, 0, "3.14159265358979"},
    CalcCase{"RadInDegreeMode", kNone, "RAD(180)", true, 0, "3.14159265358979"},
    CalcCase{"Deg", kNone, "DEG(PI)", false, 0, "180"},
    CalcCase{"CtgDegrees", kNone, "CTG(45)", true, 0, "1"},
    CalcCase{"CtgZero", kNone, "CTG(0)", false, 7, "0"},
    CalcCase{"CtgZeroDegreesKeepsConvertedArgument", kNone, "CTG(0)", true, 7, "0"},
    CalcCase{"TanZero", kNone, "TAN(0)", false, 0, "0"},
    CalcCase{"Pi", kNone, "PI", false, 0, "3.14159265358979"},
    CalcCase{"Exp", kNone, "EXP(1)", false, 0, "2.71828182845905"},
    CalcCase{"ExpOverflow", kNone, "EXP(12000)", false, 20, "12000"},
    CalcCase{"ExpUnderflow", kNone, "EXP(-12000)", false, 0, "0"},
    CalcCase{"ArctanRadians", kNone, "ARCTAN(1)", false, 0, "0.785398163397448"},
    CalcCase{"ArctanDegrees", kNone, "ARCTAN(1)", true, 0, "45"},
    CalcCase{"Greater", kNone, "2>1", false, 0, "1"},
    CalcCase{"NotGreater", kNone, "1>2", false, 0, "0"},
    CalcCase{"NotEqualSame", kNone, "1<>1", false, 0, "0"},
    CalcCase{"GreaterOrEqual", kNone, "2>=2", false, 0, "1"},
    CalcCase{"LessOrEqual", kNone, "3<=2", false, 0, "0"},
    CalcCase{"Power", kNone, "2^10", false, 0, "1024"},
    CalcCase{"PowerNegativeExponent", kNone, "2^-1", false, 0, "0.5"},
    CalcCase{"PowerNegativeBase", kNone, "(-2)^3", false, 0, "-8"},
    CalcCase{"ZeroPowerZero", kNone, "0^0", false, 0, "1"},
    CalcCase{"ZeroPowerPositive", kNone, "0^5", false, 0, "0"},
    CalcCase{"SquareRootByPower", kNone, "4^0.5", false, 0, "2"},
    CalcCase{"NegativePowerOverflows", kNone, "10^-5000", false, 20, "10"},
    CalcCase{"HugeExponentOfNegativeBase", kNone, "(-2)^3000000000", false, 8, "-2"},
    CalcCase{"CubeRootOfNegative", kNone, "(-8)^(1/3)", false, 8, "-8"},
    CalcCase{"ZeroPowerMinusOne", kNone, "0^-1", false, 7, "0"},
    CalcCase{"ZeroPowerNegativeFraction", kNone, "0^-0.5", false, 7, "0"},
    CalcCase{"ReciprocalOfUnderflow", kNone, "0.1^-5000", false, 7, "0.1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Literals in other bases.
INSTANTIATE_TEST_SUITE_P(Literals, Calc, ::testing::Values(
    CalcCase{"Decimal", kNone, "3.75", false, 0, "3.75"},
    CalcCase{"TrailingPoint", kNone, "12.", false, 0, "12"},
    CalcCase{"Binary", kNone, "&B1010", false, 0, "10"},
    CalcCase{"Octal", kNone, "&O17", false, 0, "15"},
    CalcCase{"Hex", kNone, "&HFF", false, 0, "255"},
    CalcCase{"HexLowerCase", kNone, "&hff", false, 0, "255"},
    CalcCase{"UserBaseUnset", kNone, "&U1", false, 13, kUnchanged},
    CalcCase{"DigitOfHigherBase", kNone, "&B102", false, 13, kUnchanged},
    CalcCase{"LetterAfterDigits", kNone, "&H1G", false, 13, kUnchanged},
    CalcCase{"LetterAfterHexDigits", kNone, "&HFG", false, 13, kUnchanged},
    CalcCase{"NoDigit", kNone, "&O8", false, 13, kUnchanged},
    CalcCase{"BlankAfterPrefix", kNone, "&H 1", false, 13, kUnchanged},
    CalcCase{"UnknownPrefix", kNone, "&X1", false, 12, kUnchanged},
    CalcCase{"NameOf40", kNone, "DIM ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ", false, 25, kUnchanged},
    CalcCase{"NameOf41", kNone, "DIM ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJK", false, 19, kUnchanged},
    CalcCase{"NameCannotStartWithDigit", kNone, "1X", false, 3, kUnchanged},
    CalcCase{"Tab", kNone, "1\t+2", false, 2, kUnchanged},
    CalcCase{"Exclamation", kNone, "!", false, 2, kUnchanged},
    CalcCase{"Hash", kNone, "#", false, 2, kUnchanged},
    CalcCase{"Dollar", kNone, "$", false, 2, kUnchanged},
    CalcCase{"Percent", kNone, "%", false, 2, kUnchanged},
    CalcCase{"Colon", kNone, ":", false, 2, kUnchanged},
    CalcCase{"Semicolon", kNone, ";", false, 2, kUnchanged},
    CalcCase{"Question", kNone, "?", false, 2, kUnchanged},
    CalcCase{"SquareBrackets", kNone, "[1]", false, 2, kUnchanged},
    CalcCase{"Quote", kNone, "\"", false, 2, kUnchanged},
    CalcCase{"Apostrophe", kNone, "'", false, 2, kUnchanged},
    CalcCase{"YoIsNoLetter", kNone, "\xB8", false, 2, kUnchanged}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kc::test
