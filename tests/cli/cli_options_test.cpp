// SPDX-License-Identifier: GPL-3.0-or-later
// keshcalc-cli end to end: option forms, usage errors, standard input, and the
// variables file options (--load-vars, --save-vars) with damaged and unwritable files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/cli/cli_support.h"
#include "tests/cli/test_rows.h"

namespace {

using kctest::ReadAll;
using kctest::RowName;
using kctest::RunCli;
using kctest::TempDir;
using kctest::WriteAll;

// problem with its "%1" replaced by path.
std::string WithPath(std::string problem, const std::string& path) {
  // Replaces the first "%1". The text must contain one: find would otherwise return npos, and
  // replace throws std::out_of_range for a start beyond the end.
  return problem.replace(problem.find("%1"), 2, path);
}

// Accepted command lines: every option form, the end of the options, and stdin input.
struct Accepted {
  // Unique within one instantiation and limited to letters, digits and underscores, which is what
  // gtest accepts as the name of a parameterized test.
  std::string Name;
  std::vector<std::string> Args;
  // Given to standard input. It has an effect when Args hold no expression; in
  // ArgumentsWinOverInput the program prints 2+2=4 and leaves the 3+3 waiting here alone.
  std::string Input;
  // The complete standard output, compared byte for byte, so a trailing space such as the one in
  // "255=FFu " counts.
  std::string Out;
};

// gtest finds this overload by argument-dependent lookup. Without it a failing row would be
// printed as a dump of the struct's raw bytes.
void PrintTo(const Accepted& row, std::ostream* os) { *os << row.Name; }

class AcceptedRun : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedRun, PrintsTheLogLines) {
  const Accepted& row = GetParam();
  const auto run = RunCli(row.Args, row.Input);
  EXPECT_EQ(run.Out, row.Out);
  // An expression that fails is still a result: rows with a bracketed message such as "1/0  [...]"
  // also expect status 0 and an empty standard error. Status 2 belongs to the refused command
  // lines and file errors further down.
  EXPECT_EQ(run.Exit, 0);
  EXPECT_EQ(run.Err, "");
}

// The order of options matters in some rows and not in others. "-b user" may come before "-u 16",
// so the base can't be demanded while "-b" is being read, whereas of "-d -r" the later one
// decides. After the first expression, "-q" and "-rq" are evaluated because they spell no known
// option, and a first "--" there is dropped while a second one is evaluated like any other text.
INSTANTIATE_TEST_SUITE_P(OptionForms, AcceptedRun, testing::ValuesIn(std::vector<Accepted>{
    {"ShortWithSeparateValue", {"-b", "hex", "255"}, "", "255=FFh\n"},
    {"ShortWithAttachedValue", {"-bhex", "255"}, "", "255=FFh\n"},
    {"LongWithSeparateValue", {"--answer", "hex", "255"}, "", "255=FFh\n"},
    {"LongWithEquals", {"--answer=hex", "255"}, "", "255=FFh\n"},
    {"ModeIgnoresCase", {"-b", "HEX", "255"}, "", "255=FFh\n"},
    {"UserBaseAfterUserMode", {"-b", "user", "-u", "16", "255"}, "", "255=FFu \n"},
    {"UserBaseLong", {"--user-base=2", "--answer=user", "5"}, "", "5=101u \n"},
    {"UserBaseZeroIsNone", {"-u", "0", "-b", "all", "10"}, "", "10=10 (1010b, 12o, Ah)\n"},
    {"DegreesLong", {"--degrees", "SIN(30)"}, "", "SIN(30)=0.5\n"},
    {"RadiansIsTheDefault", {"COS(0)", "COS(PI)"}, "", "COS(0)=1\nCOS(PI)=-1\n"},
    {"LastAngleOptionWins", {"-d", "-r", "SIN(PI/2)"}, "", "SIN(PI/2)=1\n"},
    {"ClusteredFlags", {"-rd", "COS(60)"}, "", "COS(60)=0.5\n"},
    {"ClusterEndingWithValue", {"-db", "hex", "SIN(90)"}, "", "SIN(90)=1h\n"},
    {"DoubleDashEndsOptions", {"--", "-5+3"}, "", "-5+3=-2\n"},
    {"DoubleDashAsExpressionAfterIt", {"--", "--5"}, "", "--5=5\n"},
    {"NoOptionsAfterFirstExpression", {"1", "-1", "-q", "-rq", "--bogus"}, "",
     "1=1\n-1=-1\n-q  [Неизвестный идентификатор]\n-rq  [Неизвестный идентификатор]\n"
     "--bogus  [Неизвестный идентификатор]\n"},
    {"DoubleDashAfterFirstExpression", {"1", "--", "-b", "--"}, "", "1=1\n-b  [Неизвестный идентификатор]\n--  [Неожиданный конец выражения]\n"},
    {"LoneMinusIsAnExpression", {"-"}, "", "-  [Неожиданный конец выражения]\n"},
    {"ArgumentsWinOverInput", {"2+2"}, "3+3\n", "2+2=4\n"},
    {"EmptyArgument", {""}, "", "  [Неожиданный конец выражения]\n"},
}), RowName<Accepted>);

// Exact integers in other bases, and CSV rows instead of log lines.
INSTANTIATE_TEST_SUITE_P(ExactAndCsv, AcceptedRun, testing::ValuesIn(std::vector<Accepted>{
    {"ShownDigitsByDefault", {"-b", "hex", "2^60"}, "", "2^60=1000000000000BD0h\n"},
    {"ExactShort", {"-x", "-b", "hex", "2^60", "2^64-1", "-(2^63)", "2^64"}, "",
     "2^60=1000000000000000h\n2^64-1=FFFFFFFFFFFFFFFFh\n-(2^63)=-8000000000000000h\n2^64=1000000000000BD00h\n"},
    {"ExactLongDecimalHasEveryDigit", {"--exact-integers", "2^64-1"}, "", "2^64-1=18446744073709551615\n"},
    {"ExactDecimals", {"-x", "2^50", "10^18+1", "-(2^63)", "2^64", "-(2^64)+2048", "2^50+0.5", "0.1", "1E-20"}, "",
     "2^50=1125899906842624\n10^18+1=1000000000000000001\n-(2^63)=-9223372036854775808\n"
     "2^64=1.84467440737096E19\n-(2^64)+2048=-18446744073709549568\n2^50+0.5=1.12589990684262E15\n0.1=0.1\n1E-20=1E-20\n"},
    {"ShownDecimalByDefault", {"2^50", "10^18+1"}, "", "2^50=1.12589990684262E15\n10^18+1=1E18\n"},
    {"ExactDecimalTypedBack", {"-x", "1125899906842624-2^50"}, "", "1125899906842624-2^50=0\n"},
    {"ExactAllMode", {"-x", "-b", "all", "2^50"}, "",
     "2^50=1125899906842624 (100000000000000000000000000000000000000000000000000b, 40000000000000000o, 4000000000000h)\n"},
    {"ExactCsv", {"-x", "--format", "csv", "2^64-1"}, "", "expression,answer,message\r\n2^64-1,18446744073709551615,\r\n"},
    {"ExactCluster", {"-xbbin", "2^40+1"}, "", "2^40+1=10000000000000000000000000000000000000001b\n"},
    {"CsvRows", {"--format", "csv", "-b", "all", "10", "1/0", "\"x\"", "√4"}, "",
     "expression,answer,message\r\n10,\"10 (1010b, 12o, Ah)\",\r\n1/0,,Попытка деления на ноль\r\n"
     "\"\"\"x\"\"\",,Неизвестный символ\r\n√4,,Неизвестный символ\r\n"},
    {"CsvFromInputWithExact", {"--format=CSV", "-x", "-bhex"}, "2^63\n\ndim y\n",
     "expression,answer,message\r\n2^63,8000000000000000h,\r\ndim y,,Объявлено\r\n"},
    {"CsvHeaderAlone", {"--format", "csv"}, "", "expression,answer,message\r\n"},
    {"CsvFunctionMessages", {"--format", "csv", "lg(-1)", "cth(0)", "1.5E-7*2"}, "",
     "expression,answer,message\r\nlg(-1),,Попытка вычислить логарифм нуля или отрицательного значения\r\n"
     "cth(0),,Аргумент вне области определения функции\r\n1.5E-7*2,3E-7,\r\n"},
    {"CsvFormulaCellsAreText", {"--format", "csv", "-b", "hex"}, "+5\n@a\n=1+1\n0-255\n",
     "expression,answer,message\r\n'+5,5h,\r\n'@a,,Неизвестный символ\r\n"
     "'=1+1,,Ожидалась лексема другого типа\r\n0-255,'-FFh,\r\n"},
    {"CsvNegativeNumberStaysANumber", {"--format", "csv"}, "0-1.5\n", "expression,answer,message\r\n0-1.5,-1.5,\r\n"},
    {"LogIsTheDefaultFormat", {"--format", "log", "2+2"}, "", "2+2=4\n"},
}), RowName<Accepted>);

// The word of the bitwise operators and of the answers in other bases.
INSTANTIATE_TEST_SUITE_P(Word, AcceptedRun, testing::ValuesIn(std::vector<Accepted>{
    {"StandardByDefault", {"-b", "hex", "1 SHL 31", "&hFFFFFFFF XOR 0", "NOT 0"}, "",
     "1 SHL 31=-80000000h\n&hFFFFFFFF XOR 0=-1h\nNOT 0=-1h\n"},
    {"Unsigned64InHex", {"--word", "64u", "-b", "hex", "NOT 0"}, "", "NOT 0=FFFFFFFFFFFFFFFFh\n"},
    {"Unsigned8", {"--word", "8u", "NOT 0"}, "", "NOT 0=255\n"},
    {"Signed8", {"--word", "8s", "NOT 0"}, "", "NOT 0=-1\n"},
    {"Signed16IntoSign", {"--word=16s", "1 SHL 15"}, "", "1 SHL 15=-32768\n"},
    {"Rotation8", {"--word", "8u", "&b10000001 ROL 1"}, "", "&b10000001 ROL 1=3\n"},
    {"Signed32Unsuffixed", {"--word", "32", "-b", "hex", "1 SHL 31", "-1"}, "", "1 SHL 31=80000000h\n-1=FFFFFFFFh\n"},
    {"SignedPatternInAll", {"--word", "8s", "-b", "all", "NOT 1"}, "", "NOT 1=-2 (11111110b, 376o, FEh)\n"},
    {"StandardInputInCsv", {"--word", "16u", "--format", "csv"}, "NOT 0\n", "expression,answer,message\r\nNOT 0,65535,\r\n"},
}), RowName<Accepted>);

// Digit groups for reading: log lines only, never CSV rows; the separator is the language's.
const std::string kNarrowSpace = "\u202F";
// The separator is U+202F in the default Russian and a comma under "--language en". Decimal and
// octal digits are grouped in threes and binary digits in fours: 1000 gives 1 000, 11 1110 1000b
// and 1 750o, while 3E8h is too short to split. The typed expression is echoed ungrouped, as in
// 12345+1, and an answer in exponent form such as 1E15 stays whole.
INSTANTIATE_TEST_SUITE_P(Grouping, AcceptedRun, testing::ValuesIn(std::vector<Accepted>{
    {"GroupedAnswers", {"--group", "2^20", "-1234.5", "1E15", "1/0", "12345+1"}, "",
     "2^20=1" + kNarrowSpace + "048" + kNarrowSpace + "576\n-1234.5=-1" + kNarrowSpace + "234.5\n1E15=1E15\n"
     "1/0  [Попытка деления на ноль]\n12345+1=12" + kNarrowSpace + "346\n"},
    {"GroupedBasesInFours", {"--group", "-b", "all", "1000"}, "",
     "1000=1" + kNarrowSpace + "000 (11" + kNarrowSpace + "1110" + kNarrowSpace + "1000b, 1" + kNarrowSpace +
         "750o, 3E8h)\n"},
    {"GroupedExactIntegers", {"--group", "-x", "--language", "en", "2^64-1"}, "", "2^64-1=18,446,744,073,709,551,615\n"},
    {"CsvIsNeverGrouped", {"--group", "--format", "csv", "2^20"}, "", "expression,answer,message\r\n2^20,1048576,\r\n"},
}), RowName<Accepted>);

// Lines of one run share a session, so a variable declared on one line can be assigned and read on
// later ones. The echoed expression keeps its typed case while the assignment message shows the
// name in capitals, and "длина" and "ДЛИНА" are one variable. The byte FF isn't valid UTF-8, so it
// is shown as "?" and the expression then fails on an unknown character.
INSTANTIATE_TEST_SUITE_P(StandardInput, AcceptedRun, testing::ValuesIn(std::vector<Accepted>{
    {"OneLinePerExpression", {}, "2+3\n1/0\n", "2+3=5\n1/0  [Попытка деления на ноль]\n"},
    {"CrLfLineEnds", {}, "dim a\r\na=5\r\na*2\r\n",
     "dim a  [Объявлено]\na=5  [Присвоено A=5]\na*2=10\n"},
    {"LastLineWithoutEnd", {}, "1+1\n2+2", "1+1=2\n2+2=4\n"},
    {"EmptyLinesSkipped", {}, "\n\r\n", ""},
    {"NoInputNoOutput", {}, "", ""},
    {"OptionsApply", {"-b", "bin", "-d"}, "SIN(90)\n", "SIN(90)=1b\n"},
    {"UnmappableCharacter", {}, "√4\n", "√4  [Неизвестный символ]\n"},
    {"InvalidUtf8ShownAsQuestionMark", {}, "1\xff+1\n", "1?+1  [Неизвестный символ]\n"},
    {"CyrillicName", {}, "dim длина\nДЛИНА=3\nдлина*2\n",
     "dim длина  [Объявлено]\nДЛИНА=3  [Присвоено ДЛИНА=3]\nдлина*2=6\n"},
}), RowName<Accepted>);

TEST(CliInformation, HelpAndVersionExitZero) {
  const auto help = RunCli({"--help"});
  EXPECT_EQ(help.Exit, 0);
  // The usage line is compared in full, but the rest of the help is checked just for the option
  // names below, so its wording can change without touching this test.
  EXPECT_TRUE(help.Out.starts_with("Использование: keshcalc-cli [ПАРАМЕТРЫ] [ВЫРАЖЕНИЕ ...]\n")) << help.Out;
  for (const char* option : {"--answer", "--user-base", "--degrees", "--radians", "--load-vars", "--save-vars"})
    EXPECT_NE(help.Out.find(option), std::string::npos) << option;
  // The equal output also shows that the expression after -h isn't calculated, since a line
  // "1+1=2" would make the two texts differ.
  EXPECT_EQ(RunCli({"-h", "1+1"}).Out, help.Out);

  const auto version = RunCli({"--version"});
  EXPECT_EQ(version.Exit, 0);
  EXPECT_EQ(version.Out, "keshcalc-cli (KeshCalc) 2.0\n");
}

// Usage errors: exit 2, nothing on standard output, one line on standard error.
struct Refused {
  std::string Name;
  std::vector<std::string> Args;
  // Compared with the entire standard error, so a second line or an added hint would fail the row.
  std::string Message;  // the whole line after "keshcalc-cli: "
};

void PrintTo(const Refused& row, std::ostream* os) { *os << row.Name; }

class UsageError : public testing::TestWithParam<Refused> {};

TEST_P(UsageError, ExitsWithOneLineMessage) {
  const Refused& row = GetParam();
  // The input is a valid expression on purpose. Rows such as {"--format"} give no expression, so a
  // program that overlooked the error would go on to read standard input and print "1+1=2", which
  // the check for empty output catches.
  const auto run = RunCli(row.Args, "1+1\n");
  EXPECT_EQ(run.Exit, 2);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, "keshcalc-cli: " + row.Message + "\n");
}

// A value is taken as it stands even when it begins with a minus, so "-u -3" is a bad base and not
// an unknown option, and "--answer=" counts as a missing value. A base of 0 is valid by itself but
// means none, so "-u 0 --answer=user" fails just as "-b user" alone does. An unknown long option
// is named without its value: "--bogus=1" is reported as "--bogus".
INSTANTIATE_TEST_SUITE_P(Options, UsageError, testing::ValuesIn(std::vector<Refused>{
    {"UnknownShort", {"-q", "1"}, "неизвестный параметр «-q» (справка: keshcalc-cli --help)"},
    {"BadFormat", {"--format", "tsv", "1"}, "неверный формат вывода «tsv»: допустимы log и csv"},
    {"FormatWithoutValue", {"--format"}, "параметру «--format» нужно значение"},
    {"UnknownLong", {"--bogus=1", "1"}, "неизвестный параметр «--bogus» (справка: keshcalc-cli --help)"},
    {"ExpressionWithLeadingMinus", {"-5+3"},
     "неизвестный параметр «-5+3»: выражение, начинающееся с \"-\", пишите после \"--\""},
    {"AnswerWithoutValue", {"-b"}, "параметру «-b» нужно значение"},
    {"LongAnswerWithoutValue", {"--answer"}, "параметру «--answer» нужно значение"},
    {"EmptyValue", {"--answer=", "1"}, "параметру «--answer» нужно значение"},
    {"LoadVarsWithoutFile", {"--load-vars"}, "параметру «--load-vars» нужно значение"},
    {"BadAnswerMode", {"-b", "octal", "1"}, "неверный режим ответа «octal»: допустимы bin, oct, dec, hex, user, all"},
    {"UserBaseOne", {"-u", "1", "1"},
     "неверная дополнительная система счисления «1»: допустимы 0 и числа от 2 до 36"},
    {"UserBase37", {"-u37", "1"},
     "неверная дополнительная система счисления «37»: допустимы 0 и числа от 2 до 36"},
    {"UserBaseNotANumber", {"--user-base", "ten", "1"},
     "неверная дополнительная система счисления «ten»: допустимы 0 и числа от 2 до 36"},
    {"UserBaseNegative", {"-u", "-3", "1"},
     "неверная дополнительная система счисления «-3»: допустимы 0 и числа от 2 до 36"},
    {"UserModeWithoutBase", {"-b", "user", "1"},
     "Дополнительная система счисления не определена: для режима ответа user задайте --user-base от 2 до 36"},
    {"UserModeWithBaseZero", {"-u", "0", "--answer=user"},
     "Дополнительная система счисления не определена: для режима ответа user задайте --user-base от 2 до 36"},
    {"BadWord", {"--word", "12", "1"}, "неверное слово «12»: допустимы 8, 16, 32, 64, с буквой s или u (64u)"},
    {"BadWordLetter", {"--word=64x", "1"}, "неверное слово «64x»: допустимы 8, 16, 32, 64, с буквой s или u (64u)"},
    {"WordWithoutValue", {"--word"}, "параметру «--word» нужно значение"},
    {"FlagWithValue", {"--degrees=yes", "1"}, "параметр «--degrees» не принимает значения"},
    // What the user typed is shown as the output lines show it: no raw byte reaches the
    // terminal (a stray byte as "?", a control character as its picture).
    {"ValueWithRawBytes", {"-b", "\xff\n\r", "1"},
     "неверный режим ответа «?␊␍»: допустимы bin, oct, dec, hex, user, all"},
    {"OptionWithEscapeSequence", {"--x\x1b[2J\x7f", "1"},
     "неизвестный параметр «--x␛[2J␡» (справка: keshcalc-cli --help)"},
}), RowName<Refused>);

// After the first expression, an argument spelling an option in any of its forms.
std::string AfterExpression(const std::string& arg) {
  // The argument is quoted whole, with any attached value: "--answer=hex" appears as typed, unlike
  // the unknown option message, which stops at the equals sign.
  return "параметр «" + arg + "» после выражения: параметры пишите перед выражениями, а выражение, "
         "начинающееся с \"-\", — после \"--\"";
}

// These are the counterpart of NoOptionsAfterFirstExpression: "-rd" is refused because both
// letters are options, while "-rq" is evaluated there. Standard output must be empty although
// valid expressions come first, so the arguments have to be checked before the first one is
// calculated.
INSTANTIATE_TEST_SUITE_P(AfterExpressions, UsageError, testing::ValuesIn(std::vector<Refused>{
    {"ShortFlag", {"sin(30)", "-d"}, AfterExpression("-d")},
    {"ShortWithValue", {"1", "-b", "hex"}, AfterExpression("-b")},
    {"ShortWithAttachedValue", {"1", "-bhex"}, AfterExpression("-bhex")},
    {"Cluster", {"1", "-rd"}, AfterExpression("-rd")},
    {"LongFlag", {"1", "2", "--degrees"}, AfterExpression("--degrees")},
    {"LongWithEquals", {"1", "--answer=hex"}, AfterExpression("--answer=hex")},
    {"SaveVars", {"1", "--save-vars", "v.kcv"}, AfterExpression("--save-vars")},
    {"Help", {"1", "--help"}, AfterExpression("--help")},
    {"ExactIntegers", {"1", "-x"}, AfterExpression("-x")},
    {"Format", {"1", "--format=csv"}, AfterExpression("--format=csv")},
}), RowName<Refused>);

// Variables files through the options.
class VarsFileOptions : public testing::Test {
 protected:
  // gtest constructs a new fixture for each test, so the fixed file names used below can't collide
  // between tests.
  TempDir dir;
  // Runs the program on the expressions and returns the bytes of the variables file it wrote. Each
  // call writes the same saved.kcv, so a test that needs an image later keeps the returned string
  // or writes it under another name.
  std::string Saved(const std::vector<std::string>& exprs) {
    const std::string path = dir.Path("saved.kcv");
    // The "--" lets an expression begin with a minus without being taken for an option.
    std::vector<std::string> args = {"--save-vars", path, "--"};
    args.insert(args.end(), exprs.begin(), exprs.end());
    const auto run = RunCli(args);
    // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and so can't
    // be used in a function returning a string.
    EXPECT_EQ(run.Exit, 0) << run.Err;
    return ReadAll(path);
  }
};

TEST_F(VarsFileOptions, RoundTripCarriesNamesAndValues) {
  const std::string image = Saved({"dim a, b, длина", "a=2", "b=a/3", "длина=0-10^300/10^10"});
  // 5153 is 2 + 101 * 51: a two-byte count, then slots of 51 bytes. The offsets patched in the
  // tests below rely on this layout.
  ASSERT_EQ(image.size(), 5153u);
  const std::string path = dir.Path("a.kcv"), again = dir.Path("b.kcv");
  WriteAll(path, image);
  // With a=2 and b=2/3, a+b*3 gives 4, and "ДЛИНА" finds the variable declared in lower case. The
  // refused "dim b" must leave the table alone, or the image saved at the end would differ from
  // the one loaded.
  const auto run = RunCli({"--load-vars", path, "--save-vars", again, "--", "a+b*3", "ДЛИНА", "dim b"});
  EXPECT_EQ(run.Out, "a+b*3=4\nДЛИНА=-1E290\ndim b  [Идентификатор с таким именем уже используется]\n");
  EXPECT_EQ(run.Exit, 0);
  // Equality of bytes is stricter than equality of printed answers: 2/3 has no finite binary form,
  // so a value that lost digits on the way would show here.
  EXPECT_EQ(ReadAll(again), image);
}

// A file from before the logarithms and hyperbolic functions may name a variable LN or
// SH: it loads whole, the name alone is the variable, with a bracket the function.
TEST_F(VarsFileOptions, VariableNamedLikeAFunctionStaysAndIsReachable) {
  std::string image = Saved({"dim la, sx", "la=5", "sx=2"});
  // Fatal, because the two writes below index into the image and need it to have its full size.
  ASSERT_EQ(image.size(), 5153u);
  // Offset 55: 2 bytes of count, 51 for slot 0, which the first variable doesn't use, then the
  // length byte and the letter L. The second variable's letter is found the same way one slot
  // further, at 106.
  image[2 + 51 * 1 + 2] = 'N';  // LA -> LN
  image[2 + 51 * 2 + 2] = 'H';  // SX -> SH
  const std::string path = dir.Path("old.kcv"), again = dir.Path("again.kcv");
  WriteAll(path, image);
  // The bracket decides the meaning within a single expression: ln*sh(0)+sh is 5*0+2, with sh(0)
  // as the function and the last sh as the variable holding 2.
  const auto run = RunCli({"--load-vars", path, "--save-vars", again, "--", "ln", "ln(1)", "ln*sh(0)+sh", "dim ln"});
  EXPECT_EQ(run.Out, "ln=5\nln(1)=0\nln*sh(0)+sh=2\ndim ln  [Идентификатор с таким именем уже используется]\n");
  EXPECT_EQ(run.Exit, 0) << run.Err;
  // The patched names must come back out unchanged, so loading may neither rename nor drop a
  // variable that shares a function's name.
  EXPECT_EQ(ReadAll(again), image);
}

// "--save-vars /dev/stdout > file": the variables follow the printed lines in the file
// (written through standard output, never by replacing the file it is open on).
TEST_F(VarsFileOptions, StandardStreamsGetTheFileAfterTheLines) {
  // The reference image comes from an ordinary file, so the loop below compares writing through a
  // descriptor with writing by path.
  const std::string image = Saved({"dim a", "a=5"});
  const std::string lines = "dim a  [Объявлено]\na=5  [Присвоено A=5]\n";
  // Three names for descriptor 1. Each has to be recognised, since the printed lines and the image
  // must end up one after the other in the same output.
  for (const std::string name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
    const auto run = RunCli({"--save-vars", name, "--", "dim a", "a=5"});
    EXPECT_EQ(run.Exit, 0) << name << ": " << run.Err;
    EXPECT_EQ(run.Out.substr(0, lines.size()), lines) << name;
    // A plain comparison inside EXPECT_TRUE, because EXPECT_EQ would print both binary images on
    // failure; the size is usually enough to tell what went wrong.
    EXPECT_TRUE(run.Out.substr(lines.size()) == image) << name << ": " << run.Out.size() << " bytes";
  }
  const auto toErr = RunCli({"--save-vars", "/dev/stderr", "--", "dim a", "a=5"});
  EXPECT_EQ(toErr.Exit, 0);
  // Standard error must hold the image and nothing else, so no message may be mixed in with it.
  EXPECT_TRUE(toErr.Err == image) << toErr.Err.size() << " bytes";
}

TEST_F(VarsFileOptions, EmptySessionSavesEmptyTable) {
  const std::string image = Saved({});
  ASSERT_EQ(image.size(), 5153u);
  // The count is zero and the unused slots are zero too, so the file depends on nothing but the
  // session's variables.
  EXPECT_EQ(image, std::string(5153, '\0'));
}

TEST_F(VarsFileOptions, FailedExpressionKeepsLoadedCount) {
  const std::string path = dir.Path("three.kcv");
  // p, q and r give a count of 3, and r holds a value that can be recognised after loading.
  WriteAll(path, Saved({"dim p, q, r", "r=7"}));
  // One path serves for both loading and saving, so the file has to be read before it is replaced.
  // "DIM S, 5" fails at the 5, after a valid name, and must not leave S declared: the later "s" is
  // unknown and the count stays at 3.
  const auto run = RunCli({"--load-vars", path, "--save-vars", path, "--", "5+", "DIM S, 5", "r", "s"});
  EXPECT_EQ(run.Out,
            "5+  [Неожиданный конец выражения]\nDIM S, 5  [Ожидалась лексема другого типа]\nr=7\n"
            "s  [Неизвестный идентификатор]\n");
  const std::string image = ReadAll(path);
  ASSERT_EQ(image.size(), 5153u);
  // The count is stored low byte first, so 3 is the bytes 03 00.
  EXPECT_EQ(image.substr(0, 2), std::string("\x03\x00", 2));
}

TEST_F(VarsFileOptions, LongerFileUsesItsFirst5153Bytes) {
  const std::string path = dir.Path("long.kcv");
  // The 14 extra bytes follow a complete image, so accepting the file means that the length is
  // checked as a minimum and not as an exact size.
  WriteAll(path, Saved({"dim k", "k=42"}) + "trailing bytes");
  const auto run = RunCli({"--load-vars", path, "k"});
  EXPECT_EQ(run.Out, "k=42\n");
  EXPECT_EQ(run.Exit, 0);
}

// A file that cannot be used ends the run before any expression, with exit 2.
struct BadFile {
  std::string Name;
  size_t Size;           // bytes kept of a valid image with one variable
  size_t PatchOffset;    // where to write PatchByte, when Size is the whole image
  // Written as a char but read by the program as an unsigned byte: '\xff' in the length position
  // is refused as 255, not accepted as -1.
  char PatchByte;
  // Contains "%1" where the path belongs; WithPath fills it in, because the temporary directory
  // isn't known when the table is built.
  std::string Problem;   // the message after "Ошибка при загрузке переменных: "
};

void PrintTo(const BadFile& row, std::ostream* os) { *os << row.Name; }

// WithParamInterface adds the parameter without a second testing::Test base. TestWithParam derives
// from testing::Test itself, and so does VarsFileOptions, which would make the base ambiguous.
class DamagedVarsFile : public VarsFileOptions, public testing::WithParamInterface<BadFile> {};

TEST_P(DamagedVarsFile, IsRefusedWithExitTwo) {
  const BadFile& row = GetParam();
  std::string image = Saved({"dim v", "v=1"}).substr(0, row.Size);
  // The truncated rows carry an offset of 5153, which is past the end of their image, so they are
  // cut but not patched. In the whole-image rows the offset lies inside and one byte is changed.
  if (row.PatchOffset < image.size()) image[row.PatchOffset] = row.PatchByte;
  const std::string path = dir.Path("bad.kcv"), out = dir.Path("out.kcv");
  WriteAll(path, image);
  // The expression "v" would print a line if it were evaluated, so the empty output below shows
  // that the load is checked first.
  const auto run = RunCli({"--load-vars", path, "--save-vars", out, "v"});
  EXPECT_EQ(run.Exit, 2);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, "keshcalc-cli: Ошибка при загрузке переменных: " + WithPath(row.Problem, path) + "\n");
  struct stat st{};
  // stat has to fail, which means that no file was created at the save path. Saving despite the
  // error would overwrite a user's variables with an incomplete table.
  EXPECT_NE(::stat(out.c_str(), &st), 0) << "nothing is saved after a refused load";
}

// The image holds one variable, so its count bytes are 01 00. Patching the low byte gives 101,
// just above the limit, and patching the high byte gives 1 + 256 = 257, which a reader of the low
// byte alone would accept. Offset 53 is 2 + 51, the length byte of the first variable's name,
// tried at 41, one above the limit, and at 255.
INSTANTIATE_TEST_SUITE_P(Refusals, DamagedVarsFile, testing::ValuesIn(std::vector<BadFile>{
    {"Empty", 0, 5153, 0, "файл «%1» повреждён: он короче 5153 байт"},
    {"CountOnly", 2, 5153, 0, "файл «%1» повреждён: он короче 5153 байт"},
    {"OneByteShort", 5152, 5153, 0, "файл «%1» повреждён: он короче 5153 байт"},
    {"CountAbove100", 5153, 0, 101, "файл «%1» повреждён: число переменных больше 100"},
    {"CountHighByte", 5153, 1, 1, "файл «%1» повреждён: число переменных больше 100"},
    {"NameLength41", 5153, 53, 41, "файл «%1» повреждён: имя переменной длиннее 40 символов"},
    {"NameLength255", 5153, 53, '\xff', "файл «%1» повреждён: имя переменной длиннее 40 символов"},
}), RowName<BadFile>);

TEST_F(VarsFileOptions, UnreadableFileIsRefused) {
  const std::string missing = dir.Path("missing.kcv");
  const auto run = RunCli({"--load-vars", missing, "1"});
  EXPECT_EQ(run.Exit, 2);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, "keshcalc-cli: Ошибка при загрузке переменных: не удалось прочитать «" + missing +
                         "»: нет такого файла или каталога\n");
  // A file name may legally contain a line feed or a stray byte such as 9B. The message shows the
  // first as its picture and the second as "?", so it stays on one line and sends no control byte
  // to the terminal.
  const auto controlName = RunCli({"--load-vars", dir.Path("a\nb\x9b"), "1"});
  EXPECT_EQ(controlName.Err, "keshcalc-cli: Ошибка при загрузке переменных: не удалось прочитать «" + dir.Dir() +
                                 "/a␊b?»: нет такого файла или каталога\n");
  const auto fromDirectory = RunCli({"--load-vars", dir.Dir(), "1"});
  EXPECT_EQ(fromDirectory.Exit, 2);
  // On Linux a directory can be opened for reading and the error comes from the read itself, so
  // this case takes a different route from the missing file. The check looks just for the cause.
  EXPECT_NE(fromDirectory.Err.find("это каталог"), std::string::npos) << fromDirectory.Err;
}

TEST_F(VarsFileOptions, UnwritableTargetKeepsOutputAndExitsTwo) {
  // The parent folder doesn't exist, so the failure comes at saving, after the expression has been
  // calculated. The printed answer therefore stays, and the status alone turns to 2.
  const std::string target = dir.Path("no-such-dir/v.kcv");
  const auto run = RunCli({"--save-vars", target, "2+2"});
  EXPECT_EQ(run.Exit, 2);
  EXPECT_EQ(run.Out, "2+2=4\n");
  EXPECT_EQ(run.Err, "keshcalc-cli: Ошибка при сохранении переменных: не удалось записать «" + target +
                         "»: нет такого файла или каталога\n");

  // A directory in the target's place stays as it was, and no temporary file is left.
  const std::string blocked = dir.Path("blocked");
  ASSERT_EQ(::mkdir(blocked.c_str(), 0755), 0);
  EXPECT_EQ(RunCli({"--save-vars", blocked, "2+2"}).Exit, 2);
  // The listing must hold the one directory made above. That rules out a leftover temporary file
  // and also shows that the failed save before it didn't create "no-such-dir".
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"blocked"});
}

}  // namespace
