// SPDX-License-Identifier: GPL-3.0-or-later
// Any text of up to 255 bytes ends in a status code: random bytes, random words of the
// language, and mutations of valid expressions. Run under the sanitizers, a crash, a
// hang or undefined behaviour fails the test.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace kc {
namespace {

// Feeds the engine texts of at most 255 bytes and has Check look at the engine's limits after each
// one, not at the answer. The first test uses random bytes, entries of kWords pasted together and
// edited entries of kSeeds; the second runs fixed texts at or near the length limit. An engine is
// kept over many texts, so variables declared by one are there for the next.
const std::vector<std::string> kWords = {
    "DIM ", "X", "Y", "=", "+", "-", "*", "/", "\\", "^", "<", ">", "<>", "<=", ">=", "(", ")", ",", " ",
    "AND", " OR ", "XOR", "SHL", "SHR", "MOD", "NOT", "ABS(", "SQR(", "INT(", "SIN(", "COS(", "TAN(",
    "CTG(", "RND", "PI", "ARCTAN(", "EXP(", "RAD(", "DEG(", "&H", "&B", "&O", "&U", "&", ".", "0", "1",
    "LN(", "LG(", "LOG2(", "ARCSIN(", "ARCCOS(", "ARCCTG(", "SH(", "CH(", "TH(", "CTH(", "E+", "E-4950",
    "9", "12.5", "1E", "FF", "Z", "\xC0", "\xFF", "#", "\t", "99999999999999999999", "0.000001",
};

const std::vector<std::string> kSeeds = {
    "sin(30)+&hFF*2", "DIM A, B", "A=(1+2)*3", "B=A^2-A MOD 3", "NOT 1 AND 3", "ARCTAN(1)*4",
    "10^4000*10^4000", "(1,2)", "X=Y=3", "1+2,DIM C", "&U12", "2^3^2", "-2^2", "CTG(0)",
    "1.5E-7+LN(2)", "2.E+10*ARCSIN(0.5)", "1E4932*10", "CTH(1E-4940)",
};

// ASSERT in a helper leaves only the helper, so after a failure the calling loop goes on with the
// next text.
void Check(TCalcEngine& e, const std::string& text, bool degrees) {
  CalcExpression(e, text, degrees);
  ASSERT_LT(e.CalcStatus, kStatusCount) << text;
  ASSERT_LE(e.VarCount, 100) << text;
  ASSERT_LE(e.ResultText.Len, 255) << text;
}

TEST(Robustness, RandomAndMutatedTextsEndInAStatus) {
#if defined(__SANITIZE_ADDRESS__)
  constexpr int kRounds = 100000;
#else
  constexpr int kRounds = 300000;
#endif
  // A fixed seed and plain remainders, without the library's distributions, repeat the same texts
  // on every run, so a failure can be reproduced.
  std::mt19937_64 rng(20261214);
  auto e = std::make_unique<TCalcEngine>();
  EngineInit(*e);
  std::string text;
  for (int round = 0; round < kRounds; ++round) {
    if (round % 5000 == 0) {  // now and then a fresh engine, a new user base
      EngineInit(*e);
      // Bases 0 to 39 reach past both ends of the valid range, so &U literals also meet a base
      // that is refused.
      SetUserBase(*e, static_cast<uint16_t>(rng() % 40));
    }
    text.clear();
    const size_t len = rng() % 256;
    switch (round % 3) {
      case 0:  // random bytes
        for (size_t i = 0; i < len; ++i) text += static_cast<char>(rng() & 0xFF);
        break;
      case 1:  // random words
        while (text.size() < len) text += kWords[rng() % kWords.size()];
        break;
      default: {  // mutations of a valid expression
        text = kSeeds[rng() % kSeeds.size()];
        const int edits = 1 + int(rng() % 8);
        // An erase can empty the text, and the next rng() % text.size() would then divide by zero.
        for (int k = 0; k < edits && !text.empty(); ++k) {
          const size_t at = rng() % text.size();
          switch (rng() % 3) {
            case 0: text.erase(at, 1); break;
            case 1: text.insert(at, kWords[rng() % kWords.size()]); break;
            default: text[at] = static_cast<char>(rng() & 0xFF); break;
          }
        }
      }
    }
    if (text.size() > 255) text.resize(255);
    // The kind of text repeats every 3 rounds and the unit every 2, so each kind meets both:
    // rounds 0 and 3 are random bytes, in radians and in degrees.
    Check(*e, text, (round & 1) != 0);
  }
}

TEST(Robustness, DeepNestingAndLongRuns) {
  auto e = std::make_unique<TCalcEngine>();
  EngineInit(*e);
  const std::vector<std::string> texts = {
      std::string(255, '('), std::string(254, '(') + "1", std::string(127, '-') + std::string(128, '1'),
      [] { std::string s; while (s.size() + 4 <= 255) s += "SIN("; return s; }(),
      [] { std::string s; while (s.size() + 4 <= 255) s += "SIN("; s.resize(254); return s + "1"; }(),
      [] { std::string s = "1"; while (s.size() + 2 <= 255) s += ",1"; return s; }(),
      [] { std::string s = "PI"; while (s.size() + 3 <= 255) s += "+PI"; return s; }(),
      [] { std::string s = "RND"; while (s.size() + 1 <= 255) s += ",RND"; s.resize(255); return s; }(),
      [] { std::string s = "SIN(1"; while (s.size() + 2 <= 254) s += ",1"; return s + ")"; }(),
      std::string(255, '*'), std::string(255, 'A'), std::string(255, '&'), std::string(255, ' '),
  };
  for (const auto& t : texts) Check(*e, t, true);
  // Check accepts any known status, so this text is run again for its value. The index must keep
  // pointing at the 127 minus signs before 128 ones; an odd number of signs leaves the value
  // negative.
  CalcExpression(*e, texts[2], false);
  EXPECT_EQ(e->CalcStatus, 0);
  EXPECT_EQ(e->ResultText.View(), "-1.11111111111111E127") << "127 negations, applied innermost first";
}

}  // namespace
}  // namespace kc
