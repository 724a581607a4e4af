// SPDX-License-Identifier: GPL-3.0-or-later
// The variables file image: the bytes against a hand-built image, round trips and
// every refusal (engine untouched).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "engine/cp1251.h"
#include "engine/engine_internal.h"
#include "engine/kmath.h"
#include "files/varsfile.h"

namespace {

using kc::TCalcEngine;

std::unique_ptr<TCalcEngine> NewEngine() {
  auto e = std::make_unique<TCalcEngine>();
  kc::EngineInit(*e);
  return e;
}

// Evaluates a UTF-8 expression in radian mode.
void Calc(TCalcEngine& e, std::string_view text) { kc::CalcExpression(e, kc::Utf8ToCp1251(text), false); }

// The engine's table (names as held, the 10 significant bytes of each value) and its
// counts as bytes, for "nothing changed" comparisons.
std::vector<uint8_t> Snapshot(const TCalcEngine& e) {
  std::vector<uint8_t> s;
  for (const kc::TVariable& v : e.VarTable) {
    s.push_back(v.NameLen);
    s.insert(s.end(), v.Name, v.Name + kc::kNameMax);
    const auto* value = reinterpret_cast<const uint8_t*>(&v.Value);
    s.insert(s.end(), value, value + 10);
  }
  for (uint16_t n : {e.VarCount, CoreOf(e).CommittedVarCount}) {
    s.push_back(static_cast<uint8_t>(n));
    s.push_back(static_cast<uint8_t>(n >> 8));
  }
  return s;
}

std::vector<uint8_t> Encoded(const TCalcEngine& e) {
  kc::VarsImage image;
  kc::EncodeVars(e, image);
  return {image.begin(), image.end()};
}

TEST(VarsImage, MatchesHandBuiltBytes) {
  auto e = NewEngine();
  Calc(*e, "dim a, bc");
  Calc(*e, "a=1");
  Calc(*e, "bc=-2.5");

  std::vector<uint8_t> expected(5153, 0);
  expected[0] = 2;  // count, little-endian
  // Entry 1 at 2 + 51: "A" = 1.0 (significand 8000000000000000, exponent 3FFF).
  const uint8_t entry1[] = {1, 'A'};
  const uint8_t one[] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
  // Entry 2 at 2 + 102: "BC" = -2.5 (significand A000000000000000, sign and exponent C000).
  const uint8_t entry2[] = {2, 'B', 'C'};
  const uint8_t minusTwoAndAHalf[] = {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0};
  std::memcpy(&expected[53], entry1, sizeof entry1);
  std::memcpy(&expected[53 + 41], one, sizeof one);
  std::memcpy(&expected[104], entry2, sizeof entry2);
  std::memcpy(&expected[104 + 41], minusTwoAndAHalf, sizeof minusTwoAndAHalf);

  EXPECT_EQ(Encoded(*e), expected);
}

TEST(VarsImage, ExtendedValuesKeepEveryBit) {
  const kc::Real values[] = {0.0L, -0.0L, 1.0L / 3, std::numeric_limits<kc::Real>::max(),
                             std::numeric_limits<kc::Real>::denorm_min(), -std::numeric_limits<kc::Real>::infinity(),
                             std::numeric_limits<kc::Real>::quiet_NaN()};
  for (kc::Real v : values) {
    uint8_t image[10];
    kc::PutExtended(image, v);
    const kc::Real back = kc::GetExtended(image);
    EXPECT_EQ(std::memcmp(&back, &v, 10), 0) << static_cast<double>(v);
  }
  uint8_t pi[10];
  kc::PutExtended(pi, kc::kPi);
  const uint8_t piImage[] = {0x35, 0xC2, 0x68, 0x21, 0xA2, 0xDA, 0x0F, 0xC9, 0x00, 0x40};
  EXPECT_EQ(std::memcmp(pi, piImage, 10), 0);
}

TEST(VarsImage, RoundTripRestoresTheTable) {
  auto source = NewEngine();
  Calc(*source, "dim x, длина, " + std::string(40, 'N'));
  Calc(*source, "x=1/3");
  Calc(*source, "ДЛИНА=-10^4000");
  Calc(*source, "dim a, b, 5");  // a failed declaration leaves names above the count
  const auto image = Encoded(*source);

  auto target = NewEngine();
  Calc(*target, "dim old");
  ASSERT_EQ(kc::DecodeVars(image, *target), kc::VarsLoad::Ok);
  EXPECT_EQ(Snapshot(*target), Snapshot(*source));
  EXPECT_EQ(Encoded(*target), image);

  Calc(*target, "x*3");
  EXPECT_EQ(target->ResultText.View(), "1");
  Calc(*target, "old");
  EXPECT_EQ(target->CalcStatus, kc::stUnknownIdent);
  Calc(*target, "dim y");  // the loaded count is committed: declaring goes on after it
  EXPECT_EQ(target->VarCount, 4);
}

// A refused image: a valid one with three variables, then damaged.
struct Damage {
  const char* Name;
  size_t Size;
  size_t Offset;  // byte to overwrite with Byte, when inside the image
  uint8_t Byte;
  kc::VarsLoad Expected;
};

void PrintTo(const Damage& row, std::ostream* os) { *os << row.Name; }

class VarsRefusal : public testing::TestWithParam<Damage> {};

TEST_P(VarsRefusal, LeavesTheEngineUntouched) {
  const Damage& d = GetParam();
  auto source = NewEngine();
  Calc(*source, "dim p, q, r");
  auto image = Encoded(*source);
  image.resize(d.Size);
  if (d.Offset < image.size()) image[d.Offset] = d.Byte;

  auto e = NewEngine();
  Calc(*e, "dim keep");
  Calc(*e, "keep=5");
  const auto before = Snapshot(*e);
  EXPECT_EQ(kc::DecodeVars(image, *e), d.Expected);
  EXPECT_EQ(Snapshot(*e), before);
}

INSTANTIATE_TEST_SUITE_P(VarsImage, VarsRefusal, testing::ValuesIn(std::vector<Damage>{
    {"Empty", 0, 5153, 0, kc::VarsLoad::TooShort},
    {"OneByte", 1, 5153, 0, kc::VarsLoad::TooShort},
    {"CountOnly", 2, 5153, 0, kc::VarsLoad::TooShort},
    {"OneByteShort", 5152, 5153, 0, kc::VarsLoad::TooShort},
    {"Count101", 5153, 0, 101, kc::VarsLoad::CountTooLarge},
    {"CountHighByte", 5153, 1, 1, kc::VarsLoad::CountTooLarge},
    {"FirstNameLength41", 5153, 53, 41, kc::VarsLoad::NameTooLong},
    {"LastUsedNameLength255", 5153, 2 + 51 * 3, 255, kc::VarsLoad::NameTooLong},
}), [](const auto& info) { return std::string(info.param.Name); });

// Accepted images that look odd: what lies outside the used entries is not checked.
TEST(VarsImage, OnlyUsedEntriesAreChecked) {
  auto source = NewEngine();
  Calc(*source, "dim p");
  auto image = Encoded(*source);
  image[2] = 77;                // entry 0's length byte: entry 0 never holds a variable
  image[2 + 51 * 2] = 200;      // an entry above the count
  image.push_back(0xEE);        // bytes beyond 5153 are ignored
  auto e = NewEngine();
  ASSERT_EQ(kc::DecodeVars(image, *e), kc::VarsLoad::Ok);
  EXPECT_EQ(e->VarCount, 1);
  Calc(*e, "p+1");
  EXPECT_EQ(e->ResultText.View(), "1");
  Calc(*e, "dim s");  // overwrites the odd entry above the count
  Calc(*e, "s=2");
  EXPECT_EQ(e->ResultText.View(), "S=2");
}

TEST(VarsImage, FullTableOf100LongNames) {
  auto source = NewEngine();
  for (int i = 0; i < 100; ++i) {
    std::string name(40, 'Z');
    name.replace(0, 3, std::to_string(100 + i));
    name[0] = 'V';
    Calc(*source, "dim " + name);
    ASSERT_EQ(source->CalcStatus, kc::stDeclared) << name;
  }
  auto e = NewEngine();
  ASSERT_EQ(kc::DecodeVars(Encoded(*source), *e), kc::VarsLoad::Ok);
  EXPECT_EQ(e->VarCount, 100);
  Calc(*e, "dim one_more");
  EXPECT_EQ(e->CalcStatus, kc::stTooManyVars);
}

}  // namespace
