// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged variables files, generated here by a seeded generator: every truncation, bad
// counts and name lengths, odd names, every kind of 80-bit special value, and random
// mutations. Each load is either taken whole or refused with the engine untouched; a
// loaded value, however odd, never breaks a later calculation, the answer texts or the
// number text of the variables panel.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/answer.h"
#include "engine/engine_internal.h"
#include "engine/numtext.h"
#include "files/varsfile.h"

namespace {

using kc::TCalcEngine;

// Declares V0 to V(count-1) first, then gives each Vi the value i.5, so V2 holds 2.5. Table
// entries are numbered from 1, so Vi sits in entry i + 1. A count of 0 gives an initialised engine
// with no variables.
std::unique_ptr<TCalcEngine> EngineWithVariables(int count) {
  auto e = std::make_unique<TCalcEngine>();
  kc::EngineInit(*e);
  for (int i = 0; i < count; ++i) kc::CalcExpression(*e, "DIM V" + std::to_string(i), false);
  for (int i = 0; i < count; ++i) kc::CalcExpression(*e, "V" + std::to_string(i) + "=" + std::to_string(i) + ".5", false);
  return e;
}

// Copies the encoded image into a vector, which the tests can then cut short or patch byte by
// byte.
std::vector<uint8_t> Image(const TCalcEngine& e) {
  kc::VarsImage image;
  kc::EncodeVars(e, image);
  return {image.begin(), image.end()};
}

// Byte image of everything a load may change.
std::vector<uint8_t> State(const TCalcEngine& e) {
  std::vector<uint8_t> s = Image(e);
  // The committed count is appended, low byte first, so that a refused load which moved just this
  // counter still fails the comparison.
  s.push_back(static_cast<uint8_t>(CoreOf(e).CommittedVarCount));
  s.push_back(static_cast<uint8_t>(CoreOf(e).CommittedVarCount >> 8));
  return s;
}

// Patches just the count, stored low byte first in bytes 0 and 1: 101 becomes 65 00 in hex. The
// entries stay as they were, so count and entries can disagree.
void SetCount(std::vector<uint8_t>& img, uint16_t n) {
  img[0] = static_cast<uint8_t>(n);
  img[1] = static_cast<uint8_t>(n >> 8);
}

// Uses every loaded variable the way the window would: the panel's number text, a few
// calculations through every answer mode. Nothing may crash or leave the status range.
void UseEveryVariable(TCalcEngine& e) {
  // Suffixes put after the variable's name. The product 1E4000*1E4000 would be 1E8000, beyond the
  // largest 80-bit value of about 1.19E4932, so that one forces an overflow.
  static const char* kUses[] = {"", "+1", "*0", "=1", "-1E4000*1E4000", "^2", " MOD 2", "\\2", " AND 1", ">1"};
  for (uint16_t i = 1; i <= e.VarCount; ++i) {
    kc::ShortString text;
    // The number text is taken before any calculation on this variable, because "=1" below assigns
    // to it.
    kc::NumberText(e.VarTable[i].Value, text);
    ASSERT_GT(text.Len, 0);
    // Built from the view's length, so a NUL inside a damaged name stays part of it. An empty name
    // is possible too and yields expressions such as "SIN()"; a failed calculation is fine here as
    // long as its status stays in range.
    const std::string name(e.VarTable[i].NameView());
    for (const char* use : kUses) {
      for (const std::string& expr : {name + use, "SIN(" + name + ")", "NOT " + name, "2^" + name, "SQR(" + name + ")"}) {
        // Odd entries pass true and even ones false (radians), so two variables are enough to
        // exercise both angle settings.
        kc::CalcExpression(e, expr, (i & 1) != 0);
        ASSERT_LE(e.CalcStatus, 26) << expr;
        kc::ShortString answer;
        for (uint8_t mode = 0; mode < 6; ++mode) kc::FormatAnswer(e.ResultText.View(), mode, 7, answer);
      }
    }
  }
}

// The engine starts with three variables of its own, so a load that wrote part of the table before
// refusing would show up in the state.
void ExpectRefusedUnchanged(const std::vector<uint8_t>& bytes, kc::VarsLoad why) {
  auto e = EngineWithVariables(3);
  const auto before = State(*e);
  EXPECT_EQ(kc::DecodeVars(bytes, *e), why);
  EXPECT_EQ(State(*e), before);
}

TEST(DamagedVariablesFile, EveryTruncationIsRefused) {
  const auto good = Image(*EngineWithVariables(5));
  // Stops one byte short of the full size, since the whole image would load.
  for (size_t n = 0; n < good.size(); ++n) {
    auto e = EngineWithVariables(3);
    const auto before = State(*e);
    ASSERT_EQ(kc::DecodeVars(std::vector<uint8_t>(good.begin(), good.begin() + long(n)), *e), kc::VarsLoad::TooShort) << n;
    ASSERT_EQ(State(*e), before) << n;
  }
}

TEST(DamagedVariablesFile, Counts) {
  const struct {
    uint16_t count;
    kc::VarsLoad load;
  } cases[] = {{0, kc::VarsLoad::Ok}, {1, kc::VarsLoad::Ok}, {100, kc::VarsLoad::Ok},
               {101, kc::VarsLoad::CountTooLarge}, {65535, kc::VarsLoad::CountTooLarge}};
  for (const auto& c : cases) {
    // All 100 entries are filled in, so every accepted count covers well-formed entries and the
    // count alone decides the outcome.
    auto img = Image(*EngineWithVariables(100));
    SetCount(img, c.count);
    if (c.load != kc::VarsLoad::Ok) {
      ExpectRefusedUnchanged(img, c.load);
      continue;
    }
    auto e = EngineWithVariables(2);
    ASSERT_EQ(kc::DecodeVars(img, *e), kc::VarsLoad::Ok) << c.count;
    EXPECT_EQ(e->VarCount, c.count);
    kc::CalcExpression(*e, "1+", false);  // a failing statement must not undo the load
    // The engine keeps a committed count beside VarCount; the second check catches a load that set
    // one without the other.
    EXPECT_EQ(e->VarCount, c.count);
    UseEveryVariable(*e);
  }
}

TEST(DamagedVariablesFile, NameLengthsInFirstMiddleAndLastEntry) {
  for (size_t entry : {size_t(1), size_t(50), size_t(100)}) {
    for (uint8_t length : {0, 40, 41, 255}) {
      auto img = Image(*EngineWithVariables(100));
      // The entry's first byte is its name length. 40 is the longest accepted and 41 the shortest
      // refused; 0 loads as an empty name.
      img[kc::VarEntryOffset(entry)] = length;
      if (length > 40) {
        ExpectRefusedUnchanged(img, kc::VarsLoad::NameTooLong);
        continue;
      }
      auto e = EngineWithVariables(0);
      ASSERT_EQ(kc::DecodeVars(img, *e), kc::VarsLoad::Ok) << entry << " " << int(length);
      EXPECT_EQ(e->VarTable[entry].NameView().size(), length);
      UseEveryVariable(*e);
    }
  }
}

TEST(DamagedVariablesFile, NamesWithNulAndUnmappedBytes) {
  auto img = Image(*EngineWithVariables(3));
  const uint8_t odd[][3] = {{'A', 0, 'B'}, {0x98, 0x98, 0x98}, {0, 0, 0}};
  // The name starts one byte after the length byte. The length is set to 3 afterwards, so all
  // three bytes count as the name, NULs included.
  for (size_t i = 0; i < 3; ++i) std::memcpy(&img[kc::VarEntryOffset(i + 1) + 1], odd[i], 3), img[kc::VarEntryOffset(i + 1)] = 3;
  auto e = EngineWithVariables(0);
  ASSERT_EQ(kc::DecodeVars(img, *e), kc::VarsLoad::Ok);
  UseEveryVariable(*e);
  // A new declaration must still succeed with such names in the table it is added to.
  kc::CalcExpression(*e, "DIM Q", false);
  EXPECT_EQ(e->CalcStatus, kc::stDeclared);
}

// The 80-bit encodings: (significand, sign and exponent).
struct Special {
  const char* name;
  uint64_t significand;
  uint16_t signExponent;
  const char* text;  // the panel's number text
};

TEST(DamagedVariablesFile, SpecialValues) {
  // Bit 63 of the significand is an explicit integer bit. Where it is clear under a nonzero
  // exponent, as in Unnormal (exponent 3FFF), the expected text is NAN; with a zero exponent the
  // tiny values show as 0. Infinity loses its sign in the text.
  const Special specials[] = {
      {"Infinity", 0x8000000000000000ull, 0x7FFF, "INF"},
      {"NegativeInfinity", 0x8000000000000000ull, 0xFFFF, "INF"},
      {"QuietNaN", 0xC000000000000000ull, 0x7FFF, "NAN"},
      {"SignalingNaN", 0x8000000000000001ull, 0x7FFF, "NAN"},
      {"PseudoInfinity", 0x0000000000000000ull, 0x7FFF, "NAN"},
      {"PseudoNaN", 0x0000000000000001ull, 0x7FFF, "NAN"},
      {"Unnormal", 0x0000000000000001ull, 0x3FFF, "NAN"},
      {"PseudoZero", 0x0000000000000000ull, 0x1234, "NAN"},
      {"Denormal", 0x0000000000000001ull, 0x0000, "0"},
      {"PseudoDenormal", 0x8000000000000001ull, 0x0000, "0"},
      {"NegativeZero", 0, 0x8000, "0"},
      {"Largest", 0xFFFFFFFFFFFFFFFFull, 0x7FFE, "1.18973149535723E4932"},
      {"SmallestNormal", 0x8000000000000000ull, 0x0001, "3.36210314311209E-4932"},
  };
  // One variable for each row above; a new row needs a larger number here, or its entry lies
  // beyond the count.
  auto img = Image(*EngineWithVariables(13));
  for (size_t i = 0; i < std::size(specials); ++i) {
    uint8_t* value = &img[kc::VarEntryOffset(i + 1) + kc::kVarValueOffset];
    // Copies the significand in the host's byte order, which matches the file on a little-endian
    // machine. Sign and exponent follow low byte first: 3FFF is stored as FF 3F.
    std::memcpy(value, &specials[i].significand, 8);
    value[8] = static_cast<uint8_t>(specials[i].signExponent);
    value[9] = static_cast<uint8_t>(specials[i].signExponent >> 8);
  }
  auto e = EngineWithVariables(0);
  ASSERT_EQ(kc::DecodeVars(img, *e), kc::VarsLoad::Ok);
  for (size_t i = 0; i < std::size(specials); ++i) {
    kc::ShortString text;
    kc::NumberText(e->VarTable[i + 1].Value, text);
    EXPECT_EQ(text.View(), specials[i].text) << specials[i].name;
  }
  UseEveryVariable(*e);
}

TEST(DamagedVariablesFile, RandomMutations) {
  // The fixed seed, with plain remainders instead of library distributions, gives the same edits
  // on every run, so a failing round number can be reproduced.
  std::mt19937_64 rng(5153);
  const auto good = Image(*EngineWithVariables(20));
  int taken = 0;
  for (int round = 0; round < 10000; ++round) {
    auto img = good;
    const int edits = 1 + int(rng() % 16);
    for (int k = 0; k < edits; ++k) {
      const size_t at = rng() % img.size();
      // A third of the edits on average goes to the first 64 bytes, where damage matters most:
      // spread evenly over the image, few would hit the count or entry 1's length byte at offset
      // 53.
      switch (rng() % 3) {
        case 0: img[at] = static_cast<uint8_t>(rng()); break;
        case 1: img[at] ^= static_cast<uint8_t>(1u << (rng() % 8)); break;
        default: img[at % 64] = static_cast<uint8_t>(rng()); break;  // the count and the first names
      }
    }
    auto e = EngineWithVariables(2);
    const auto before = State(*e);
    const kc::VarsLoad load = kc::DecodeVars(img, *e);
    if (load != kc::VarsLoad::Ok) {
      ASSERT_EQ(State(*e), before) << round;
      continue;
    }
    ++taken;
    // Using the variables is slow beside loading, so it is done just for accepted images in rounds
    // 0, 50, 100 and so on.
    if (round % 50 == 0) UseEveryVariable(*e);
  }
  // Without this check the test could pass with nearly every image refused, leaving the accepting
  // path barely tried.
  EXPECT_GT(taken, 100) << "the generator should also produce loadable files";
}

}  // namespace
