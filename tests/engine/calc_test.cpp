// SPDX-License-Identifier: GPL-3.0-or-later
// Expressions end to end: status and result text for the language's operators,
// functions, literals, precedence, brackets, declarations and assignments.
#include <cstring>
#include <ostream>
#include <string>
#include <utility>

#include "tests/engine/engine_fixture.h"

namespace kc::test {
namespace {

// Marks a row whose calculation must leave the previous result text alone. The tests compare it by
// content and then expect "PREV" in its place, so it must differ from every text a row really
// expects.
constexpr const char* kUnchanged = "<unchanged>";

// One row of the tables below, shared by both parameterized tests in this file. Rows are written
// by position, so the order of the fields is part of every table. Status and result are separate
// expectations because a failure does not settle the text: 1/0 fails and leaves "1", while 1+1/0
// fails with the same status and leaves the old text.
struct CalcCase {
  // Becomes the last part of the GoogleTest name, so it may hold only letters, digits and
  // underscores and must be unique within one INSTANTIATE_TEST_SUITE_P. The same name may appear
  // under another prefix or another test class.
  const char* name;
  // Each entry is a separate expression, run in order on the same engine as `text`. Variables need
  // a DIM entry before the entry that assigns them, as in {"DIM X", "X=5"}. For
  // VariableNamedLikeFunction each entry must also declare exactly one variable, because that test
  // adds the number of entries to its expected variable count.
  std::vector<std::string> prelude;  // run first; the last result before `text` is "PREV"
  // Letters outside ASCII are single bytes written as hex escapes: x1_\xFF finds the variable
  // declared as X1_\xDF, so case folding covers them too. A hex escape swallows every hex digit
  // that follows it, so the character after one must not be 0 to 9 or A to F, in either case.
  const char* text;
  // True makes the trigonometric functions take degrees and the inverse ones return them: SIN(30)
  // is 0.5 and ARCTAN(1) is 45. RAD and the hyperbolic functions give the same answer in both
  // modes, and the rows for RAD(180) and SH(1) hold them to that.
  bool degrees;
  // The status of `text` alone; what the prelude entries return is not compared with it. Success
  // has three values here: stOk for an answer, stDeclared after DIM and stAssigned after an
  // assignment.
  uint16_t status;
  // When the last operation fails, its left operand or its argument stays as the text: 7\0 leaves
  // "7" and SQR(-4) leaves "-4". A failure with work still pending, or one found in the syntax,
  // leaves the old text. An assignment shows the variable as well, with its name in upper case, as
  // in "X=5".
  const char* result;  // expected ResultText, or kUnchanged
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CalcCase. Without it a failing row would be printed as raw bytes instead of its name.
std::ostream& operator<<(std::ostream& os, const CalcCase& c) { return os << c.name; }

// Holds no engine itself; the test makes an EngineTest as a local. Were EngineTest a base class
// here, its method Calc would be hidden, since inside a class named Calc that name means the
// class.
class Calc : public ::testing::TestWithParam<CalcCase> {};

// Runs one row from start to end: prelude, marker text, the expression itself, then both
// expectations. Every table in this file that is instantiated for Calc goes through this body, so
// a change here touches the parser, variable, evaluator, number format, function, exponent and
// literal rows alike.
TEST_P(Calc, GivesStatusAndResult) {
  const CalcCase& c = GetParam();
  // A new engine for each row, so variables declared by one row cannot turn the DIM of another
  // into stNameInUse, and rows can run alone or in any order.
  EngineTest t;
  // Has to come before the marker is set: an assignment in the prelude writes its own result text,
  // such as "X=5", and would overwrite "PREV".
  t.Prelude(c.prelude);
  // A known previous result, so that "unchanged" is observable.
  t.E().ResultText.Assign("PREV");
  // Not fatal, so a row with a wrong status still reports its text as well, which often shows how
  // far the calculation got.
  EXPECT_EQ(t.Calc(c.text, c.degrees), c.status) << c.text;
  // The std::string makes this a comparison of characters. Two const char pointers would be
  // compared by address, and equal literals need not share one.
  EXPECT_EQ(t.Result(), std::string(c.result) == kUnchanged ? "PREV" : c.result) << c.text;
}

// These lists stand above the tables that copy them. Objects in one source file are initialized in
// the order of their definitions, so the lists are filled before any table can read them.
const std::vector<std::string> kNone;
// X is declared but gets no value, so rows using this list either assign X or give the same answer
// for its starting value as the row states: X+1=5 and -X=5 are both comparisons that come out as
// 0.
const std::vector<std::string> kX{"DIM X"};
const std::vector<std::string> kXY{"DIM X, Y"};

// Precedence, associativity and the parser's grammar.
INSTANTIATE_TEST_SUITE_P(Parser, Calc, ::testing::Values(
    CalcCase{"MulBeforeAdd", kNone, "2+3*4", false, stOk, "14"},
    CalcCase{"Brackets", kNone, "(2+3)*4", false, stOk, "20"},
    CalcCase{"NegativeOperand", kNone, "2*-3", false, stOk, "-6"},
    CalcCase{"PowerLeftToRight", kNone, "2^3^2", false, stOk, "64"},
    CalcCase{"NegationBeforePower", kNone, "-2^2", false, stOk, "4"},
    CalcCase{"SubLeftToRight", kNone, "8-3-2", false, stOk, "3"},
    CalcCase{"NotBeforeAnd", kNone, "NOT 1 AND 3", false, stOk, "2"},
    CalcCase{"ComparisonOfSum", kNone, "1+2=3", false, stOk, "1"},
    CalcCase{"EmptyText", kNone, "", false, stUnexpectedEnd, kUnchanged},
    CalcCase{"BlanksOnly", kNone, "   ", false, stUnexpectedEnd, kUnchanged},
    CalcCase{"MissingOperand", kNone, "2+", false, stUnexpectedEnd, kUnchanged},
    CalcCase{"LonePlus", kNone, "+", false, stUnexpectedEnd, kUnchanged},
    CalcCase{"TwoNumbers", kNone, "2 3", false, stWrongToken, kUnchanged},
    CalcCase{"NumberBeforeBracket", kNone, "2(3)", false, stWrongToken, kUnchanged},
    CalcCase{"LexerStatusReplacesParserStatus", kNone, "5 5#", false, stUnknownChar, kUnchanged},
    CalcCase{"UnclosedBracket", kNone, "((1)", false, stBrackets, kUnchanged},
    CalcCase{"SurplusClosingBracket", kNone, "(1))", false, stBrackets, kUnchanged},
    CalcCase{"ClosingWithoutOpening", kNone, "1)", false, stBrackets, kUnchanged},
    CalcCase{"FunctionCall", kNone, "SIN(0)", false, stOk, "0"},
    CalcCase{"BlankBeforeArgumentBracket", kNone, "SIN (0)", false, stOk, "0"},
    CalcCase{"FunctionWithoutBracket", kNone, "SIN 0", false, stBracketExpected, kUnchanged},
    CalcCase{"FunctionAtEnd", kNone, "SIN", false, stBracketExpected, kUnchanged},
    CalcCase{"EmptyArguments", kNone, "SIN()", false, stWrongToken, kUnchanged},
    CalcCase{"SurplusArgument", kNone, "SIN(1,2)", false, stFuncManyArgs, kUnchanged},
    CalcCase{"SurplusArgumentInInnerBrackets", kNone, "SIN((1,2))", false, stFuncManyArgs, kUnchanged},
    CalcCase{"OpenCallAtEnd", kNone, "SIN(1", false, stBrackets, kUnchanged},
    CalcCase{"ArgumentlessFunction", kNone, "PI*2", false, stOk, "6.28318530717959"},
    CalcCase{"ArgumentlessFunctionWithBrackets", kNone, "PI()", false, stWrongToken, kUnchanged},
    CalcCase{"SurplusInBrackets", kNone, "(1,2)", false, stSurplusOperands, kUnchanged},
    CalcCase{"SurplusAfterComma", kNone, "1,2", false, stSurplusOperands, kUnchanged},
    CalcCase{"EqualsCompares", kNone, "5=5", false, stOk, "1"},
    CalcCase{"NotEqual", kNone, "5<>5", false, stOk, "0"},
    CalcCase{"NotNot", kNone, "NOT NOT 5", false, stOk, "5"},
    CalcCase{"ComparisonBindsTighterThanAnd", kNone, "1 AND 3=1", false, stOk, "0"},
    CalcCase{"DoubleNegation", kNone, "--5", false, stOk, "5"},
    CalcCase{"MixedPrefixes", kNone, "-+-5", false, stOk, "5"},
    CalcCase{"ReversedNotEqualIsTwoOperators", kNone, "1><2", false, stWrongToken, kUnchanged},
    CalcCase{"EqualGreater", kNone, "1=>2", false, stWrongToken, kUnchanged},
    CalcCase{"DoubleEqual", kNone, "1==2", false, stWrongToken, kUnchanged},
    CalcCase{"OperatorRunSplit", kNone, "2*-5", false, stOk, "-10"},
    CalcCase{"OperatorAtStart", kNone, "*5", false, stWrongToken, kUnchanged},
    CalcCase{"UnknownFunction", kNone, "LOG(2)", false, stUnknownIdent, kUnchanged},
    CalcCase{"WordOperatorAsOperand", kNone, "MOD 2", false, stWrongToken, kUnchanged},
    CalcCase{"UnknownNameAsOperator", kNone, "2 FOO 3", false, stUnknownIdent, kUnchanged},
    CalcCase{"LowerCase", kNone, "sin(0)+pi*0", false, stOk, "0"},
    CalcCase{"BadPrefixAsOperand", kNone, "&X1", false, stBadPrefix, kUnchanged},
    CalcCase{"FractionWithoutIntegerPart", kNone, ".5", false, stBadFraction, kUnchanged},
    CalcCase{"SecondPoint", kNone, "1.2.3", false, stWrongToken, kUnchanged},
    CalcCase{"SeveralBlanks", kNone, "2   +   3", false, stOk, "5"},
    CalcCase{"NotEqualTrue", kNone, "5<>4", false, stOk, "1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Declarations and assignments.
INSTANTIATE_TEST_SUITE_P(Variables, Calc, ::testing::Values(
    CalcCase{"Declare", kNone, "DIM X", false, stDeclared, kUnchanged},
    CalcCase{"DeclareTwo", kNone, "DIM X, Y", false, stDeclared, kUnchanged},
    CalcCase{"DimAlone", kNone, "DIM", false, stUnexpectedEnd, kUnchanged},
    CalcCase{"DimTrailingComma", kNone, "DIM X,", false, stUnexpectedEnd, kUnchanged},
    CalcCase{"DimNumber", kNone, "DIM 5", false, stWrongToken, kUnchanged},
    CalcCase{"DimWithoutComma", kNone, "DIM X Y", false, stWrongToken, kUnchanged},
    CalcCase{"DimFunctionName", kNone, "DIM SIN", false, stNameInUse, kUnchanged},
    CalcCase{"DimExisting", kX, "DIM X", false, stNameInUse, kUnchanged},
    CalcCase{"DimSameNameTwice", kNone, "DIM Q, Q", false, stNameInUse, kUnchanged},
    CalcCase{"DimOperatorWord", kNone, "DIM MOD", false, stNameInUse, kUnchanged},
    CalcCase{"DimUnaryWord", kNone, "DIM NOT", false, stNameInUse, kUnchanged},
    CalcCase{"DimKeyword", kNone, "DIM DIM", false, stNameInUse, kUnchanged},
    CalcCase{"DimArgumentlessFunction", kNone, "DIM PI", false, stNameInUse, kUnchanged},
    CalcCase{"UndeclaredNameOf40", kNone, "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ", false, stUnknownIdent, kUnchanged},
    CalcCase{"DimInExpression", kNone, "5+DIM X", false, stWrongToken, kUnchanged},
    CalcCase{"DimAfterSingleOperand", kNone, "1,DIM X", false, stWrongToken, kUnchanged},
    CalcCase{"DimAfterExpressionAndComma", kNone, "1+2,DIM X", false, stDeclared, kUnchanged},
    CalcCase{"Assign", kX, "X=5", false, stAssigned, "X=5"},
    CalcCase{"AssignLowerCase", kX, "x=2", false, stAssigned, "X=2"},
    CalcCase{"AssignInBrackets", kX, "(X)=7", false, stAssigned, "X=7"},
    CalcCase{"AssignUsesOldValue", std::vector<std::string>{"DIM X", "X=5"}, "X=X+1", false, stAssigned, "X=6"},
    CalcCase{"CompareSum", kX, "X+1=5", false, stOk, "0"},
    CalcCase{"AssignComparison", std::vector<std::string>{"DIM X, Y", "Y=3"}, "X=Y=3", false, stAssigned, "X=1"},
    CalcCase{"NegatedVariableCompares", kX, "-X=5", false, stOk, "0"},
    CalcCase{"UndeclaredAssignment", kNone, "X=5", false, stUnknownIdent, kUnchanged},
    CalcCase{"AssignmentFailsInRightSide", kX, "X=1/0", false, stDivByZero, kUnchanged},
    CalcCase{"AssignWithSurplusInBrackets", kX, "X=(1,2)", false, stSurplusOperands, kUnchanged},
    CalcCase{"AssignWithSurplusAfterComma", kX, "X=1,2", false, stSurplusOperands, kUnchanged},
    CalcCase{"CyrillicName", std::vector<std::string>{"DIM X1_\xDF"}, "x1_\xFF=3", false, stAssigned, "X1_\xDF=3"}),
    [](const auto& info) { return std::string(info.param.name); });

// Operators and functions with their failures.
INSTANTIATE_TEST_SUITE_P(Evaluator, Calc, ::testing::Values(
    CalcCase{"IntDiv", kNone, "7\\2", false, stOk, "3"},
    CalcCase{"IntDivNegative", kNone, "-7\\2", false, stOk, "-3"},
    CalcCase{"IntDivFraction", kNone, "7.5\\2", false, stOk, "3"},
    CalcCase{"IntDivByZero", kNone, "7\\0", false, stDivByZero, "7"},
    CalcCase{"Mod", kNone, "7 MOD 3", false, stOk, "1"},
    CalcCase{"ModNegative", kNone, "-7 MOD 3", false, stOk, "-1"},
    CalcCase{"ModFraction", kNone, "7.5 MOD 2", false, stOk, "1.5"},
    CalcCase{"ModByZero", kNone, "7 MOD 0", false, stDivByZero, "7"},
    CalcCase{"ModZeroByZero", kNone, "0 MOD 0", false, stCalcError, "0"},
    CalcCase{"ModOverflowIsError8", kNone, "10^4000 MOD 10^-4000", false, stCalcError, "1E4000"},
    CalcCase{"DivByZeroLast", kNone, "1/0", false, stDivByZero, "1"},
    CalcCase{"DivByZeroNotLast", kNone, "1+1/0", false, stDivByZero, kUnchanged},
    CalcCase{"ZeroByZero", kNone, "0/0", false, stCalcError, "0"},
    CalcCase{"PowerOverflow", kNone, "10^5000", false, stOverflow, "10"},
    CalcCase{"PowerUnderflowIsZero", kNone, "0.1^5000", false, stOk, "0"},
    CalcCase{"MulOverflow", kNone, "10^4000*10^4000", false, stOverflow, "1E4000"},
    CalcCase{"SubOverflow", kNone, "-10^4932*10-10^4932*10", false, stOverflow, kUnchanged},
    CalcCase{"DivOverflow", kNone, "10^4000/10^-4000", false, stOverflow, "1E4000"},
    CalcCase{"And", kNone, "12 AND 10", false, stOk, "8"},
    CalcCase{"Or", kNone, "12 OR 3", false, stOk, "15"},
    CalcCase{"Xor", kNone, "5 XOR 1", false, stOk, "4"},
    CalcCase{"Shl", kNone, "1 SHL 4", false, stOk, "16"},
    CalcCase{"ShlIntoSign", kNone, "1 SHL 31", false, stOk, "-2147483648"},
    CalcCase{"ShiftCountModulo32", kNone, "1 SHL 32", false, stOk, "1"},
    CalcCase{"ShrIsLogical", kNone, "-1 SHR 28", false, stOk, "15"},
    CalcCase{"Low32BitsAnd", kNone, "&HFFFFFFFF AND 1", false, stOk, "1"},
    CalcCase{"Low32BitsSigned", kNone, "&HFFFFFFFF OR 0", false, stOk, "-1"},
    CalcCase{"Low32BitsDropped", kNone, "4294967296 OR 0", false, stOk, "0"},
    CalcCase{"AndTruncates", kNone, "2.9 AND 3", false, stOk, "2"},
    CalcCase{"AndOutOfRange", kNone, "10^19 AND 1", false, stIntConversion, "1E19"},
    CalcCase{"LowestInt64Fits", kNone, "-2^63 OR 0", false, stOk, "0"},
    CalcCase{"JustBelowLowestInt64", kNone, "(-2^63-1) OR 0", false, stIntConversion, "-9.22337203685478E18"},
    CalcCase{"Not0", kNone, "NOT 0", false, stOk, "-1"},
    CalcCase{"Not5", kNone, "NOT 5", false, stOk, "-6"},
    CalcCase{"NotTruncates", kNone, "NOT 2.7", false, stOk, "-3"},
    CalcCase{"NotOutOfRange", kNone, "NOT (2^63)", false, stIntConversion, "9.22337203685478E18"},
    CalcCase{"Sqr", kNone, "SQR(16)", false, stOk, "4"},
    CalcCase{"SqrNegative", kNone, "SQR(-4)", false, stNegativeRoot, "-4"},
    CalcCase{"Abs", kNone, "ABS(-3)", false, stOk, "3"},
    CalcCase{"Int", kNone, "INT(-2.7)", false, stOk, "-2"},
    CalcCase{"SinDegrees", kNone, "SIN(30)", true, stOk, "0.5"},
    CalcCase{"CosDegrees", kNone, "COS(60)", true, stOk, "0.5"},
    CalcCase{"SinRadians", kNone, "SIN(PI/2)", false, stOk, "1"},
    CalcCase{"SinHugeArgument", kNone, "SIN(2^63)", false, stOk, "0"},
    CalcCase{"CosHugeArgument", kNone, "COS(-2^64)", false, stOk, "0"},
    CalcCase{"TanHugeArgumentIs0By0", kNone, "TAN(2^63)", false, stCalcError, "9.22337203685478E18"},
    CalcCase{"RadInRadianMode", kNone, "RAD(180)", false, stOk, "3.14159265358979"},
    CalcCase{"RadInDegreeMode", kNone, "RAD(180)", true, stOk, "3.14159265358979"},
    CalcCase{"Deg", kNone, "DEG(PI)", false, stOk, "180"},
    CalcCase{"CtgDegrees", kNone, "CTG(45)", true, stOk, "1"},
    CalcCase{"CtgZero", kNone, "CTG(0)", false, stDivByZero, "0"},
    CalcCase{"CtgZeroDegreesKeepsConvertedArgument", kNone, "CTG(0)", true, stDivByZero, "0"},
    CalcCase{"TanZero", kNone, "TAN(0)", false, stOk, "0"},
    CalcCase{"Pi", kNone, "PI", false, stOk, "3.14159265358979"},
    CalcCase{"Exp", kNone, "EXP(1)", false, stOk, "2.71828182845905"},
    CalcCase{"ExpOverflow", kNone, "EXP(12000)", false, stOverflow, "12000"},
    CalcCase{"ExpUnderflow", kNone, "EXP(-12000)", false, stOk, "0"},
    CalcCase{"ArctanRadians", kNone, "ARCTAN(1)", false, stOk, "0.785398163397448"},
    CalcCase{"ArctanDegrees", kNone, "ARCTAN(1)", true, stOk, "45"},
    CalcCase{"Greater", kNone, "2>1", false, stOk, "1"},
    CalcCase{"NotGreater", kNone, "1>2", false, stOk, "0"},
    CalcCase{"NotEqualSame", kNone, "1<>1", false, stOk, "0"},
    CalcCase{"GreaterOrEqual", kNone, "2>=2", false, stOk, "1"},
    CalcCase{"LessOrEqual", kNone, "3<=2", false, stOk, "0"},
    CalcCase{"Power", kNone, "2^10", false, stOk, "1024"},
    CalcCase{"PowerNegativeExponent", kNone, "2^-1", false, stOk, "0.5"},
    CalcCase{"PowerNegativeBase", kNone, "(-2)^3", false, stOk, "-8"},
    CalcCase{"ZeroPowerZero", kNone, "0^0", false, stOk, "1"},
    CalcCase{"ZeroPowerPositive", kNone, "0^5", false, stOk, "0"},
    CalcCase{"SquareRootByPower", kNone, "4^0.5", false, stOk, "2"},
    CalcCase{"NegativePowerOverflows", kNone, "10^-5000", false, stOverflow, "10"},
    CalcCase{"HugeExponentOfNegativeBase", kNone, "(-2)^3000000000", false, stCalcError, "-2"},
    CalcCase{"CubeRootOfNegative", kNone, "(-8)^(1/3)", false, stCalcError, "-8"},
    CalcCase{"ZeroPowerMinusOne", kNone, "0^-1", false, stDivByZero, "0"},
    CalcCase{"ZeroPowerNegativeFraction", kNone, "0^-0.5", false, stDivByZero, "0"},
    CalcCase{"ReciprocalOfUnderflow", kNone, "0.1^-5000", false, stDivByZero, "0.1"},
    CalcCase{"ArctanDegreesWhole", kNone, "ARCTAN(SQR(3))=60", true, stOk, "1"},
    CalcCase{"RndAtLeastZero", kNone, "RND>=0", false, stOk, "1"},
    CalcCase{"RndBelowOne", kNone, "RND<1", false, stOk, "1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The result text: 15 significant digits, fixed notation from 1E-4 to below 1E15.
INSTANTIATE_TEST_SUITE_P(ResultText, Calc, ::testing::Values(
    CalcCase{"OneThird", kNone, "1/3", false, stOk, "0.333333333333333"},
    CalcCase{"TwoThirdsRoundsUp", kNone, "2/3", false, stOk, "0.666666666666667"},
    CalcCase{"SmallestFixed", kNone, "0.0001", false, stOk, "0.0001"},
    CalcCase{"SmallScientific", kNone, "0.00001", false, stOk, "1E-5"},
    CalcCase{"TinyScientific", kNone, "10^-20", false, stOk, "1E-20"},
    CalcCase{"LargestFixed", kNone, "10^14", false, stOk, "100000000000000"},
    CalcCase{"LargeScientific", kNone, "10^15", false, stOk, "1E15"},
    CalcCase{"FifteenDigitsScientific", kNone, "2^50", false, stOk, "1.12589990684262E15"}),
    [](const auto& info) { return std::string(info.param.name); });

// The logarithms, inverse trigonometric and hyperbolic functions: values, the exact
// cases, degree mode and the failures (a failing last function leaves its argument).
INSTANTIATE_TEST_SUITE_P(Functions, Calc, ::testing::Values(
    CalcCase{"Ln", kNone, "LN(2)", false, stOk, "0.693147180559945"},
    CalcCase{"Lg", kNone, "LG(2)", false, stOk, "0.301029995663981"},
    CalcCase{"Log2", kNone, "LOG2(10)", false, stOk, "3.32192809488736"},
    CalcCase{"LnOfOneIsZero", kNone, "LN(1)=0", false, stOk, "1"},
    CalcCase{"LgOfPowerOfTenIsWhole", kNone, "LG(1000)=3", false, stOk, "1"},
    CalcCase{"LgOfNegativePowerOfTen", kNone, "LG(0.001)=-3", false, stOk, "1"},
    CalcCase{"LgOfLargePowerOfTen", kNone, "LG(1E4000)=4000", false, stOk, "1"},
    CalcCase{"Log2OfPowerOfTwoIsWhole", kNone, "LOG2(1024)=10", false, stOk, "1"},
    CalcCase{"Log2OfSmallestNormal", kNone, "LOG2(2^-16382)", false, stOk, "-16382"},
    CalcCase{"LnOfZero", kNone, "LN(0)", false, stLogOfNonPositive, "0"},
    CalcCase{"LgOfNegative", kNone, "LG(-1)", false, stLogOfNonPositive, "-1"},
    CalcCase{"Log2OfNegativeNotLast", kNone, "1+LOG2(-0.5)", false, stLogOfNonPositive, kUnchanged},
    CalcCase{"ArcsinRadians", kNone, "ARCSIN(1)", false, stOk, "1.5707963267949"},
    CalcCase{"ArcsinDegreesIsWhole", kNone, "ARCSIN(1)=90", true, stOk, "1"},
    CalcCase{"ArcsinDegreesArgumentAsItIs", kNone, "ARCSIN(0.5)", true, stOk, "30"},
    CalcCase{"ArcsinNegative", kNone, "ARCSIN(-0.5)=-30", true, stOk, "1"},
    CalcCase{"ArcsinOutsideDomain", kNone, "ARCSIN(2)", false, stOutsideDomain, "2"},
    CalcCase{"ArcsinOutsideDomainDegrees", kNone, "ARCSIN(-1.0000001)", true, stOutsideDomain, "-1.0000001"},
    CalcCase{"ArccosRadians", kNone, "ARCCOS(-1)", false, stOk, "3.14159265358979"},
    CalcCase{"ArccosDegreesIsWhole", kNone, "ARCCOS(0.5)=60", true, stOk, "1"},
    CalcCase{"ArccosOfOne", kNone, "ARCCOS(1)", true, stOk, "0"},
    CalcCase{"ArccosOutsideDomain", kNone, "ARCCOS(1.5)", false, stOutsideDomain, "1.5"},
    CalcCase{"ArcctgOfZero", kNone, "ARCCTG(0)", false, stOk, "1.5707963267949"},
    CalcCase{"ArcctgDegrees", kNone, "ARCCTG(1)=45", true, stOk, "1"},
    CalcCase{"ArcctgNegativeInSecondQuarter", kNone, "ARCCTG(-1)", true, stOk, "135"},
    CalcCase{"ArcctgLargeKeepsDigits", kNone, "ARCCTG(1E10)", false, stOk, "1E-10"},
    CalcCase{"ArcctgLargeNegative", kNone, "ARCCTG(-1E30)", true, stOk, "180"},
    CalcCase{"Sh", kNone, "SH(1)", false, stOk, "1.1752011936438"},
    CalcCase{"ShSmallKeepsDigits", kNone, "SH(1E-10)", false, stOk, "1E-10"},
    CalcCase{"Ch", kNone, "CH(1)", false, stOk, "1.54308063481524"},
    CalcCase{"Th", kNone, "TH(1)", false, stOk, "0.761594155955765"},
    CalcCase{"ThLarge", kNone, "TH(12000)", false, stOk, "1"},
    CalcCase{"Cth", kNone, "CTH(-1)", false, stOk, "-1.31303528549933"},
    CalcCase{"HyperbolicTakeNoAngle", kNone, "SH(1)", true, stOk, "1.1752011936438"},
    CalcCase{"ShOverflow", kNone, "SH(12000)", false, stOverflow, "12000"},
    CalcCase{"ChOverflow", kNone, "CH(-12000)", false, stOverflow, "-12000"},
    CalcCase{"CthOfZero", kNone, "CTH(0)", false, stOutsideDomain, "0"},
    CalcCase{"CthOfDenormalOverflows", kNone, "CTH(1E-4940)", false, stOverflow, "0"},
    CalcCase{"LowerCaseNames", kNone, "ln(1)+lg(1)+log2(1)+sh(0)+th(0)+arcsin(0)", false, stOk, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Decimal literals with an exponent, and what stays as it was.
INSTANTIATE_TEST_SUITE_P(Exponents, Calc, ::testing::Values(
    CalcCase{"Exponent", kNone, "1E3", false, stOk, "1000"},
    CalcCase{"LowerCaseNegativeExponent", kNone, "1.5e-7+1", false, stOk, "1.00000015"},
    CalcCase{"PointBeforeExponent", kNone, "2.E+10", false, stOk, "20000000000"},
    CalcCase{"AnswerReadBack", kNone, "1.84467440737096E19*2", false, stOk, "3.68934881474192E19"},
    CalcCase{"SmallAnswerReadBack", kNone, "-1.5E-5", false, stOk, "-1.5E-5"},
    CalcCase{"LargestValueReadBack", kNone, "1.18973149535723E4932", false, stOk, "1.18973149535723E4932"},
    CalcCase{"SmallestNormalReadBack", kNone, "3.36210314311209E-4932", false, stOk, "3.36210314311209E-4932"},
    CalcCase{"BelowSmallestNormalText", kNone, "3.36210314311208E-4932", false, stOk, "0"},
    CalcCase{"LiteralOverflow", kNone, "1.18973149535724E4932", false, stOverflow, kUnchanged},
    CalcCase{"HugeExponentOverflow", kNone, "1E99999999999999999999", false, stOverflow, kUnchanged},
    CalcCase{"LiteralUnderflowIsZero", kNone, "1E-5000", false, stOk, "0"},
    CalcCase{"ZeroWithHugeExponent", kNone, "0.000E99999", false, stOk, "0"},
    CalcCase{"LongMantissaWithExponent", kNone, "0.00000000000000000000000000012345E30", false, stOk, "123.45"},
    CalcCase{"ExponentThenWordOperator", kNone, "2E1MOD 3", false, stOk, "2"},
    CalcCase{"ExponentWithoutDigits", kNone, "2E", false, stUnknownIdent, kUnchanged},
    CalcCase{"SignWithoutDigits", kNone, "2E+", false, stUnknownIdent, kUnchanged},
    CalcCase{"SignThenName", kX, "2E+X", false, stUnknownIdent, kUnchanged},
    CalcCase{"FractionWithoutIntegerPartStaysBad", kNone, ".5E2", false, stBadFraction, kUnchanged},
    CalcCase{"HexDigitE", kNone, "&HE1", false, stOk, "225"},
    CalcCase{"NameE3", kNone, "E3", false, stUnknownIdent, kUnchanged},
    CalcCase{"NameE", kNone, "E", false, stUnknownIdent, kUnchanged},
    CalcCase{"ExponentIsNoName", std::vector<std::string>{"DIM E5"}, "1E5", false, stOk, "100000"}),
    [](const auto& info) { return std::string(info.param.name); });

// A variable named like a function, as an older variables file can hold it: the name is
// the variable, the name with a bracket after it calls the function. The variables LN = 5
// and PI = 7 come first, as a loaded file puts them, then the prelude.
class VariableNamedLikeFunction : public ::testing::TestWithParam<CalcCase> {};

// The loaded variables are put straight into the engine's table, since DIM refuses such names: DIM
// SIN and DIM PI both give stNameInUse in the tables above. After that the test runs like the one
// for Calc, with a check at the end that the variable count is as expected.
TEST_P(VariableNamedLikeFunction, NameIsTheVariableCallIsTheFunction) {
  const CalcCase& c = GetParam();
  EngineTest t;
  TCalcEngine& e = t.E();
  // The values differ from anything the functions would give, so the answer shows which meaning
  // was taken: PI*2 is 14 with the variable and 6.28318530717959 with the function.
  const std::pair<const char*, Real> loaded[] = {{"LN", 5}, {"PI", 7}};
  for (size_t i = 0; i < std::size(loaded); ++i) {
    // The first variable sits in entry 1, not 0, hence the + 1: LN goes to entry 1 and PI to entry
    // 2.
    TVariable& v = e.VarTable[i + 1];
    // The length goes with the name and leaves out the terminating zero: 2 for both names here. It
    // is set first because the copy below uses it as its size.
    v.NameLen = static_cast<uint8_t>(std::strlen(loaded[i].first));
    // Copies just the characters, without a terminating zero, so the name must be read together
    // with NameLen. The names are in upper case, the form in which the engine shows names, and the
    // lower-case ln=3 still has to find LN.
    std::memcpy(v.Name, loaded[i].first, v.NameLen);
    v.Value = loaded[i].second;
  }
  // Set after both entries are filled and before the prelude runs, so that a DIM there adds its
  // variable behind these two instead of starting from an empty table. The number must match the
  // size of `loaded`.
  SetVarCount(e, 2);
  t.Prelude(c.prelude);
  // After the prelude for the same reason as in the test above: the marker has to be the last text
  // written before the expression runs.
  e.ResultText.Assign("PREV");
  EXPECT_EQ(t.Calc(c.text, c.degrees), c.status) << c.text;
  EXPECT_EQ(t.Result(), std::string(c.result) == kUnchanged ? "PREV" : c.result) << c.text;
  // Two loaded variables plus one for each prelude entry: 2 with an empty prelude, 3 with DIM X.
  // It also proves that the refused DIM LN adds no second LN and that ln=3 changes the existing
  // variable instead of making a new one.
  EXPECT_EQ(GetVarCount(e), 2 + c.prelude.size()) << "the variables stay";
}

// A bracket after the name decides, even with a blank between them. In LN(EXP(LN)) the inner LN is
// the variable 5 and the outer one the function, so the answer is the logarithm of e^5, which is
// 5. The rule holds only for functions that take an argument: PI(1) is a wrong token, and so is
// X(1) with an ordinary variable. The prefix Parser can be used again because the test class
// differs.
INSTANTIATE_TEST_SUITE_P(Parser, VariableNamedLikeFunction, ::testing::Values(
    CalcCase{"NameAlone", kNone, "LN", false, stOk, "5"},
    CalcCase{"NameInExpression", kNone, "LN*2-1", false, stOk, "9"},
    CalcCase{"NameWithBracket", kNone, "LN(1)", false, stOk, "0"},
    CalcCase{"NameBlankBracket", kNone, "LN (EXP(2))", false, stOk, "2"},
    CalcCase{"BothInOneExpression", kNone, "LN(EXP(LN))", false, stOk, "5"},
    CalcCase{"Assignment", kNone, "ln=3", false, stAssigned, "LN=3"},
    CalcCase{"CannotBeDeclaredAgain", kNone, "DIM LN", false, stNameInUse, kUnchanged},
    CalcCase{"OtherVariableWithBracketStaysAnError", kX, "X(1)", false, stWrongToken, kUnchanged},
    CalcCase{"ArgumentlessFunctionNameIsTheVariable", kNone, "PI*2", false, stOk, "14"},
    CalcCase{"ArgumentlessFunctionWithBracket", kNone, "PI(1)", false, stWrongToken, kUnchanged}),
    [](const auto& info) { return std::string(info.param.name); });

// Literals in other bases.
INSTANTIATE_TEST_SUITE_P(Literals, Calc, ::testing::Values(
    CalcCase{"Decimal", kNone, "3.75", false, stOk, "3.75"},
    CalcCase{"TrailingPoint", kNone, "12.", false, stOk, "12"},
    CalcCase{"Binary", kNone, "&B1010", false, stOk, "10"},
    CalcCase{"Octal", kNone, "&O17", false, stOk, "15"},
    CalcCase{"Hex", kNone, "&HFF", false, stOk, "255"},
    CalcCase{"HexLowerCase", kNone, "&hff", false, stOk, "255"},
    CalcCase{"UserBaseUnset", kNone, "&U1", false, stBadBaseNumber, kUnchanged},
    CalcCase{"DigitOfHigherBase", kNone, "&B102", false, stBadBaseNumber, kUnchanged},
    CalcCase{"LetterAfterDigits", kNone, "&H1G", false, stBadBaseNumber, kUnchanged},
    CalcCase{"LetterAfterHexDigits", kNone, "&HFG", false, stBadBaseNumber, kUnchanged},
    CalcCase{"NoDigit", kNone, "&O8", false, stBadBaseNumber, kUnchanged},
    CalcCase{"BlankAfterPrefix", kNone, "&H 1", false, stBadBaseNumber, kUnchanged},
    CalcCase{"UnknownPrefix", kNone, "&X1", false, stBadPrefix, kUnchanged},
    CalcCase{"NameOf40", kNone, "DIM ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ", false, stDeclared, kUnchanged},
    CalcCase{"NameOf41", kNone, "DIM ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJK", false, stBadIdent, kUnchanged},
    CalcCase{"NameCannotStartWithDigit", kNone, "1X", false, stUnknownIdent, kUnchanged},
    CalcCase{"Tab", kNone, "1\t+2", false, stUnknownChar, kUnchanged},
    CalcCase{"Exclamation", kNone, "!", false, stUnknownChar, kUnchanged},
    CalcCase{"Hash", kNone, "#", false, stUnknownChar, kUnchanged},
    CalcCase{"Dollar", kNone, "$", false, stUnknownChar, kUnchanged},
    CalcCase{"Percent", kNone, "%", false, stUnknownChar, kUnchanged},
    CalcCase{"Colon", kNone, ":", false, stUnknownChar, kUnchanged},
    CalcCase{"Semicolon", kNone, ";", false, stUnknownChar, kUnchanged},
    CalcCase{"Question", kNone, "?", false, stUnknownChar, kUnchanged},
    CalcCase{"SquareBrackets", kNone, "[1]", false, stUnknownChar, kUnchanged},
    CalcCase{"Quote", kNone, "\"", false, stUnknownChar, kUnchanged},
    CalcCase{"Apostrophe", kNone, "'", false, stUnknownChar, kUnchanged},
    CalcCase{"YoIsNoLetter", kNone, "\xB8", false, stUnknownChar, kUnchanged}),
    [](const auto& info) { return std::string(info.param.name); });

// LG of the literal 1En is n exactly, on both sides of the powers of ten that are exact
// and of those read with one division; the inverse functions in degrees give whole
// degrees for the angles of the usual tables.
TEST(ExactCases, LgOfPowersOfTenAndWholeDegrees) {
  // One engine serves both loops. That works because none of the expressions declares or assigns
  // anything, and each value is read right after its own calculation.
  EngineTest t;
  // 121 exponents, zero included, where the literal is 1E0 and the logarithm 0.
  for (int n = -60; n <= 60; ++n) {
    // A negative n brings its own minus sign, which the literal takes as the sign of its exponent:
    // -3 gives LG(1E-3). A positive n is written without a plus, as in LG(1E3).
    const std::string text = "LG(1E" + std::to_string(n) + ")";
    // Fatal, so the first expression that fails ends the whole test. Going on would read a value
    // that does not belong to this exponent.
    ASSERT_EQ(t.Calc(text), stOk) << text;
    Real v = 0;
    // Reads the full value and not the result text. The text is rounded to 15 digits, so a
    // logarithm off in a later digit would still show as a whole number there and pass.
    ASSERT_TRUE(ResultValue(t.E(), v));
    // Compared without a tolerance, since being exact is the very thing under test. Not fatal, so
    // one run lists every exponent that misses.
    EXPECT_EQ(v, Real(n)) << text;
  }
  // The expected angles are whole numbers that Real holds exactly. The square root of 3 has no
  // exact value, so ARCTAN(SQR(3)) shows that an argument with a rounding error still has to give
  // 60. ARCCTG(-1) is 135 and not -45, because its range runs from 0 to 180 degrees.
  const std::pair<const char*, int> angles[] = {
      {"ARCSIN(0.5)", 30}, {"ARCCOS(0.5)", 60}, {"ARCTAN(1)", 45}, {"ARCCTG(1)", 45},
      {"ARCSIN(-1)", -90}, {"ARCCOS(-1)", 180}, {"ARCCTG(-1)", 135}, {"ARCTAN(SQR(3))", 60},
  };
  for (const auto& [text, degrees] : angles) {
    // The second argument switches to degrees. Without it ARCTAN(1) would give 0.785398163397448,
    // and no row of this list would match.
    ASSERT_EQ(t.Calc(text, true), stOk) << text;
    Real v = 0;
    ASSERT_TRUE(ResultValue(t.E(), v));
    // An exact comparison again: a result such as 59.99999999999999999 would pass as the text "60"
    // but fails here.
    EXPECT_EQ(v, Real(degrees)) << text;
  }
}

}  // namespace
}  // namespace kc::test
