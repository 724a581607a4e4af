// SPDX-License-Identifier: GPL-3.0-or-later
// The lexer's tokens for single pieces of text.
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core.h"
#include "tests/engine/engine_fixture.h"

namespace kc::test {
namespace {

struct Tok {
  uint8_t kind;
  std::string text;  // TokenText for names and operator runs, the value for numbers
};

// Reads tokens until the end marker or a lexer status.
std::vector<Tok> Tokens(TCalcEngine& e, std::string_view text) {
  TCalcCore& c = CoreOf(e);
  for (size_t i = 0; i < text.size(); ++i) c.Text[i + 1] = text[i];
  c.Text[text.size() + 1] = kEndMarker;
  c.Pos = 1;
  c.PoolCount = 0;
  e.CalcStatus = 0;
  std::vector<Tok> out;
  for (int guard = 0; guard < 300; ++guard) {
    const uint16_t before = c.Pos;
    NextToken(e);
    if (e.CalcStatus != 0 || c.Token.Kind == tkEnd) break;
    Tok t{c.Token.Kind, ""};
    if (t.kind == tkNumber) t.text = std::to_string(static_cast<double>(c.NumberPool[c.Token.Ref]));
    if (t.kind == tkName || t.kind == tkOperatorText) t.text = std::string(c.TokenText.View());
    out.push_back(t);
    if (c.Pos == before || t.kind == tkBadPrefix) break;  // the parser decides what follows
  }
  return out;
}

TEST(Lexer, NumbersAndBadNumbers) {
  EngineTest t;
  auto toks = Tokens(t.E(), "3.75");
  ASSERT_EQ(toks.size(), 1u);
  EXPECT_EQ(toks[0].kind, tkNumber);
  EXPECT_EQ(CoreOf(t.E()).NumberPool[0], 3.75L);

  toks = Tokens(t.E(), "1.2.3");
  ASSERT_EQ(toks.size(), 2u);
  EXPECT_EQ(toks[0].kind, tkNumber);
  EXPECT_EQ(CoreOf(t.E()).NumberPool[0], 1.2L);
  EXPECT_EQ(toks[1].kind, tkBadNumber);

}

// Where an exponent ends a number and where the E stays a name.
TEST(Lexer, ExponentsAndNamesAfterNumbers) {
  struct Case {
    const char* text;
    std::vector<uint8_t> kinds;
    const char* name;  // the name's text, if one follows the number
  } cases[] = {
      {"1E5", {tkNumber}, ""},
      {"1E+5X", {tkNumber, tkName}, "X"},
      {"2E", {tkNumber, tkName}, "E"},
      {"2E+", {tkNumber, tkName}, "E"},
      {"2E-X", {tkNumber, tkName}, "E"},
      {"2EXP", {tkNumber, tkName}, "EXP"},
      {"2E 5", {tkNumber, tkName}, "E"},
      {"E5", {tkName}, "E5"},
  };
  for (const Case& c : cases) {
    EngineTest t;
    const auto toks = Tokens(t.E(), c.text);
    ASSERT_GE(toks.size(), c.kinds.size()) << c.text;
    for (size_t i = 0; i < c.kinds.size(); ++i) EXPECT_EQ(toks[i].kind, c.kinds[i]) << c.text << " token " << i;
    if (*c.name) {
      EXPECT_EQ(toks[c.kinds.size() - 1].text, c.name) << c.text;
    }
  }
}

TEST(Lexer, NamesOperatorsAndBlanks) {
  EngineTest t;
  auto toks = Tokens(t.E(), "X1_\xDF  *-5");
  ASSERT_EQ(toks.size(), 4u);
  EXPECT_EQ(toks[0].kind, tkName);
  EXPECT_EQ(toks[0].text, "X1_\xDF");
  EXPECT_EQ(toks[1].kind, tkBlank) << "several spaces are one blank";
  EXPECT_EQ(toks[2].kind, tkOperatorText);
  EXPECT_EQ(toks[2].text, "*-");
  EXPECT_EQ(toks[3].kind, tkNumber);

  toks = Tokens(t.E(), "(,)&X");
  ASSERT_EQ(toks.size(), 4u);
  EXPECT_EQ(toks[0].kind, tkOpen);
  EXPECT_EQ(toks[1].kind, tkComma);
  EXPECT_EQ(toks[2].kind, tkClose);
  EXPECT_EQ(toks[3].kind, tkBadPrefix);
}

TEST(Lexer, LongNames) {
  EngineTest t;
  Tokens(t.E(), std::string(40, 'A'));
  EXPECT_EQ(t.E().CalcStatus, 0);
  auto toks = Tokens(t.E(), std::string(41, 'A'));
  EXPECT_EQ(t.E().CalcStatus, stBadIdent);
  EXPECT_EQ(CoreOf(t.E()).Token.Kind, tkName) << "the name is still returned";
}

TEST(Lexer, BackOffSplitsOperatorRuns) {
  struct Case {
    const char* run;
    const char* first;
  } cases[] = {{"<=", "<="}, {"<>", "<>"}, {"><", ">"}, {"=>", "="}, {"==", "="}, {"*-", "*"}, {">=<", ">="}};
  for (const auto& c : cases) {
    EngineTest t;
    Tokens(t.E(), c.run);
    CoreOf(t.E()).Pos = 1;
    NextToken(t.E());
    ASSERT_TRUE(FindBinaryOp(t.E())) << c.run;
    EXPECT_EQ(BinaryOps[CoreOf(t.E()).Token.Ref].Name, c.first) << c.run;
    EXPECT_EQ(CoreOf(t.E()).Pos, 1 + std::string_view(c.first).size()) << c.run;
  }
}

}  // namespace
}  // namespace kc::test

namespace kc::test {
namespace {

// Literals read while they are scanned must equal the correctly rounded conversion, with
// and without an exponent (small ones take the quick path, the others the general one).
TEST(Lexer, LiteralsAreCorrectlyRounded) {
  std::mt19937_64 rng(7);
  EngineTest t;
  for (int i = 0; i < 300000; ++i) {
    const int intDigits = 1 + int(rng() % 12), fracDigits = int(rng() % 12);
    std::string text;
    for (int k = 0; k < intDigits; ++k) text += char('0' + rng() % 10);
    if (fracDigits > 0 || rng() % 2) text += '.';
    for (int k = 0; k < fracDigits; ++k) text += char('0' + rng() % 10);
    if (i % 3 == 1) text += "E" + std::to_string(int(rng() % 81) - 40);
    if (i % 3 == 2) text += std::string(rng() % 2 ? "E-" : rng() % 2 ? "E+" : "E") + std::to_string(rng() % 4950);
    const auto toks = Tokens(t.E(), text);
    const Real want = std::strtold(text.c_str(), nullptr);
    if (want == HUGE_VALL) {
      ASSERT_EQ(t.E().CalcStatus, stOverflow) << text;
      continue;
    }
    ASSERT_EQ(toks.size(), 1u) << text;
    ASSERT_EQ(toks[0].kind, tkNumber) << text;
    ASSERT_EQ(t.E().CalcStatus, 0) << text;
    const Real got = CoreOf(t.E()).NumberPool[0];
    // The one mend: the text of the smallest normal value reads as that value.
    if (want < std::numeric_limits<Real>::min() && got == std::numeric_limits<Real>::min()) continue;
    ASSERT_EQ(got, want) << text;
  }
}

// CalcExpression reads the text upper-cased (a..z and the Windows-1251 lower-case letters
// from 0xE0), every other byte as it is, at every length up to the 255 it reads and at
// every place in the text, and writes the end marker after it.
TEST(UpperCasedText, EveryByteAtEveryLengthAndPlace) {
  EngineTest t;
  TCalcEngine& e = t.E();
  std::mt19937 rng(11);
  for (size_t length : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 23, 24, 31, 32, 33, 100, 254, 255, 256, 300}) {
    for (int round = 0; round < 40; ++round) {
      std::string text(length, ' ');
      for (auto& ch : text) ch = static_cast<char>(rng() % 256);
      CalcExpression(e, text, false);
      const size_t n = length < 255 ? length : 255;
      const TCalcCore& c = CoreOf(e);
      for (size_t i = 0; i < n; ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        const bool lower = (ch >= 'a' && ch <= 'z') || ch >= 0xE0;
        ASSERT_EQ(static_cast<unsigned char>(c.Text[i + 1]), lower ? ch - 0x20 : ch) << "length " << length << " at " << i;
      }
      ASSERT_EQ(c.Text[n + 1], kEndMarker) << "length " << length;
    }
  }
}

}  // namespace
}  // namespace kc::test
