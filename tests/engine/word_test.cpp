// SPDX-License-Identifier: GPL-3.0-or-later
// The word of the bitwise operators: in a chosen word AND, OR, XOR, NOT, SHL, SHR, ROL and
// ROR take the low bits of their operands and their results wrap as the word does; the
// standard word keeps its 32-bit operators and 64-bit NOT; ROL and ROR stay usable as the
// names of variables an older variables file holds; the answers in other bases show the
// word's bit pattern.
#include <cstring>
#include <ostream>
#include <string>

#include "engine/answer.h"
#include "tests/engine/engine_fixture.h"

namespace kc::test {
namespace {

struct WordCase {
  const char* name;
  const char* word;  // a word name; "standard" for the standard word
  const char* text;
  uint16_t status;
  const char* result;  // ResultText when status is stOk
};

std::ostream& operator<<(std::ostream& os, const WordCase& c) { return os << c.name; }

class WordOperators : public ::testing::TestWithParam<WordCase> {};

TEST_P(WordOperators, GiveTheWordsResult) {
  const WordCase& c = GetParam();
  TWordSize w;
  ASSERT_TRUE(ParseWordName(c.word, w)) << c.word;
  EngineTest t;
  SetWordSize(t.E(), w);
  EXPECT_EQ(t.Calc(c.text), c.status) << c.text;
  if (c.status == stOk) {
    EXPECT_EQ(t.Result(), c.result) << c.text;
  }
}

INSTANTIATE_TEST_SUITE_P(Engine, WordOperators, ::testing::Values(
    // The standard word: 32-bit operators, a 64-bit NOT, as always.
    WordCase{"StandardShlIntoSign", "standard", "1 SHL 31", stOk, "-2147483648"},
    WordCase{"StandardShlCountModulo32", "standard", "1 SHL 32", stOk, "1"},
    WordCase{"StandardXorOfAllOnes", "standard", "&HFFFFFFFF XOR 0", stOk, "-1"},
    WordCase{"StandardNotIs64Bit", "standard", "NOT 4294967296", stOk, "-4294967297"},
    WordCase{"StandardRolIntoSign", "standard", "&H40000000 ROL 1", stOk, "-2147483648"},
    WordCase{"StandardRolCarriesAround", "standard", "&H80000001 ROL 1", stOk, "3"},
    WordCase{"StandardRorCarriesAround", "standard", "1 ROR 1", stOk, "-2147483648"},
    WordCase{"StandardOperandBeyond64Bits", "standard", "10^19 ROL 1", stIntConversion, ""},
    // The examples of the word option.
    WordCase{"Not64Unsigned", "64u", "NOT 0", stOk, "1.84467440737096E19"},
    WordCase{"Not8Unsigned", "8u", "NOT 0", stOk, "255"},
    WordCase{"Not8Signed", "8s", "NOT 0", stOk, "-1"},
    WordCase{"Shl16SignedIntoSign", "16s", "1 SHL 15", stOk, "-32768"},
    WordCase{"Rol8Unsigned", "8u", "&B10000001 ROL 1", stOk, "3"},
    WordCase{"Shl32SignedAsStandard", "32s", "1 SHL 31", stOk, "-2147483648"},
    WordCase{"Shl32Unsigned", "32u", "1 SHL 31", stOk, "2147483648"},
    // Results and operands outside the word wrap as the word does.
    WordCase{"OperandWrapsInto8Bits", "8u", "257 OR 0", stOk, "1"},
    WordCase{"NegativeOperandIsItsPattern", "8u", "-1 AND 255", stOk, "255"},
    WordCase{"Signed8FromHighBit", "8s", "&H80 OR 0", stOk, "-128"},
    WordCase{"ShlOutOfTheWord", "8u", "&HFF SHL 4", stOk, "240"},
    WordCase{"ShrFillsWithZero", "8s", "-1 SHR 4", stOk, "15"},
    WordCase{"NotInWordNotIn64Bits", "32s", "NOT 4294967296", stOk, "-1"},
    WordCase{"Not16Unsigned", "16u", "NOT 1", stOk, "65534"},
    // Counts are taken modulo the word size: by 0 and by the word size nothing moves.
    WordCase{"RolByZero", "8u", "&B10000001 ROL 0", stOk, "129"},
    WordCase{"RolByWordSize", "8u", "&B10000001 ROL 8", stOk, "129"},
    WordCase{"RorByWordSize", "16s", "&H1234 ROR 16", stOk, "4660"},
    WordCase{"RorByOne", "8u", "3 ROR 1", stOk, "129"},
    WordCase{"Rol64ByWordSize", "64u", "1 ROL 64", stOk, "1"},
    WordCase{"Ror64IntoTopBit", "64s", "1 ROR 1", stOk, "-9.22337203685478E18"},
    WordCase{"ShlByWordSize", "16u", "1 SHL 16", stOk, "1"},
    // The 64-bit words: every pattern from -2^63 up to 2^64 - 1 is an operand.
    WordCase{"Unsigned64AllOnesOperand", "64u", "&HFFFFFFFFFFFFFFFF AND 1", stOk, "1"},
    WordCase{"Signed64AllOnesIsMinusOne", "64s", "&HFFFFFFFFFFFFFFFF OR 0", stOk, "-1"},
    WordCase{"MinSigned64", "64s", "-(2^63) OR 0", stOk, "-9.22337203685478E18"},
    WordCase{"TwoPow64IsNoOperand", "64u", "2^64 AND 1", stIntConversion, ""},
    WordCase{"BelowMinIsNoOperand", "64s", "-(2^63)-2048 AND 1", stIntConversion, ""},
    WordCase{"NotOfTwoPow64", "8u", "NOT (2^64)", stIntConversion, ""},
    WordCase{"FractionTruncated", "8u", "2.9 AND 3", stOk, "2"},
    // MOD and the arithmetic do not depend on the word.
    WordCase{"ModUnchanged", "8u", "1000 MOD 7", stOk, "6"},
    WordCase{"ArithmeticUnchanged", "8u", "200+100", stOk, "300"}),
    [](const auto& info) { return std::string(info.param.name); });

// A variables file written before ROL and ROR were operators may hold variables so named:
// they stay variables wherever a variable can stand; the operators stand between operands.
TEST(WordOperators, RolAndRorStayUsableAsVariables) {
  EngineTest t;
  TCalcEngine& e = t.E();
  const char* names[] = {"ROL", "ROR"};
  for (int i = 0; i < 2; ++i) {
    TVariable& v = e.VarTable[i + 1];
    v.NameLen = 3;
    std::memcpy(v.Name, names[i], 3);
    v.Value = 5 + i;
  }
  SetVarCount(e, 2);
  struct Row {
    const char* text;
    uint16_t status;
    const char* result;
  };
  const Row rows[] = {
      {"ROL", stOk, "5"},         {"rol*2-ror", stOk, "4"},  {"ROL ROL 1", stOk, "10"},
      {"ROR ROR ROL", stOk, "805306368"}, {"ror=9", stAssigned, "ROR=9"}, {"DIM ROL", stNameInUse, nullptr},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(t.Calc(r.text), r.status) << r.text;
    if (r.result) {
      EXPECT_EQ(t.Result(), r.result) << r.text;
    }
  }
  EXPECT_EQ(GetVarCount(e), 2);
}

TEST(WordNames, ReadAsOptionsWriteThem) {
  struct Row {
    const char* text;
    bool ok;
    TWordSize word;
  };
  const Row rows[] = {
      {"8", true, {8, false}},   {"8s", true, {8, false}}, {"64u", true, {64, true}}, {"16U", true, {16, true}},
      {"32S", true, {32, false}}, {"standard", true, {}},  {"", false, {}},          {"12", false, {}},
      {"64x", false, {}},         {"u", false, {}},        {"128u", false, {}},       {"064", false, {}},
  };
  for (const Row& r : rows) {
    TWordSize w{99, true};
    EXPECT_EQ(ParseWordName(r.text, w), r.ok) << r.text;
    if (r.ok) {
      EXPECT_EQ(w, r.word) << r.text;
    }
  }
  for (const TWordChoice& c : kWordChoices) EXPECT_EQ(kWordChoices[WordChoiceIndex(c.Word)].Name, c.Name);
}

// The answers in other bases: the standard word writes a sign, a chosen word its pattern
// (a value outside it wraps); decimal answers and fractions' integer parts as always.
TEST(WordAnswers, OtherBasesShowThePattern) {
  struct Row {
    const char* word;
    const char* result;
    uint8_t mode;
    const char* answer;
  };
  const Row rows[] = {
      {"standard", "-1", amHex, "-1h"},
      {"64s", "1E19", amHex, "8AC7230489E80000h"},  // above the signed range, within 64 bits
      {"64u", "1.84467440737096E19", amHex, "1000000000000BD00h"},  // read back: beyond 2^64
      {"8s", "-1", amHex, "FFh"},
      {"8s", "-1", amBin, "11111111b"},
      {"8u", "256", amHex, "0h"},
      {"16s", "-32768", amOct, "100000o "},
      {"32s", "-1", amAll, "-1 (11111111111111111111111111111111b, 37777777777o, FFFFFFFFh)"},
      {"8u", "-2.5", amHex, "FEh"},
      {"8u", "1E30", amHex, "C9F2C9CD04674EDF000000000h"},  // beyond 64 bits: as always
      {"64s", "-1", amDec, "-1"},
  };
  for (const Row& r : rows) {
    TWordSize w;
    ASSERT_TRUE(ParseWordName(r.word, w));
    ShortString out;
    EXPECT_TRUE(FormatAnswer(r.result, r.mode, 0, out, w)) << r.word << " " << r.result;
    EXPECT_EQ(out.View(), r.answer) << r.word << " " << r.result;
  }
  // The full value, as exact integers write it, and the copy from it.
  ShortString out;
  const Real all = kTwoPow64 - 1;
  EXPECT_TRUE(FormatAnswerExact("1.84467440737096E19", all, amHex, 0, out, {64, true}));
  EXPECT_EQ(out.View(), "FFFFFFFFFFFFFFFFh");
  std::string copied;
  EXPECT_TRUE(ExactAnswerText("FFh", -1, 0, copied, {8, false}));
  EXPECT_EQ(copied, "FFh");
}

}  // namespace
}  // namespace kc::test
