// SPDX-License-Identifier: GPL-3.0-or-later
// The evaluator's stack: values deep under the top and brought back up, the first
// operand of every operation in the right place, and integer literals on both sides of
// the ones the evaluator takes from its table, with their full values.
#include <cmath>
#include <cstdlib>
#include <string>

#include "tests/engine/engine_fixture.h"

namespace kc::test {
namespace {

TEST(EvaluatorStack, OperandsAtEveryDepth) {
  const struct {
    const char* text;
    const char* result;
  } cases[] = {
      {"1-(2-(3-(4-(5-(6-7)))))", "4"},           // right-nested: six values deep
      {"((((1-2)-3)-4)-5)-6", "-19"},             // left-nested: never deeper than two
      {"2^(3^(1+1))", "512"},
      {"100/(2*(3+2))/5", "2"},
      {"1-2*3-4/2^2", "-6"},
      {"(7 mod 4)-(17 mod (2*3))", "-2"},         // the word operator reads its first operand too
      {"(6 xor 3)-(1 shl (1+1))-(8 shr 2)", "-1"},
      {"-(1-3)*-(4-1)", "-6"},
      {"2-pi*0-abs(-(3-10))", "-5"},
      {"(1<2)-(3>=(2+2))+(5<>5)", "1"},
      {"X-(X-(X-(X-1)))", "1"},
      // Results of operations (and decimal literals) three and more values deep, taken
      // down under newer values and brought back up.
      {"(1+1)*((2+2)-((3+3)-((4+4)-(5+5))))", "-8"},
      {"(X*2)-((X+1)-((X*X)-(X/5)))", "7.25"},
      {"1.5-(2.25-(3.125-(4.0625-0.5)))", "-1.1875"},
      {"(1+2)-(3*4)+(5-6)*(7+8)-(9/3)", "-27"},
  };
  EngineTest t;
  t.Prelude({"DIM X", "X=2.5"});
  for (const auto& c : cases) {
    ASSERT_EQ(t.Calc(c.text), stOk) << c.text;
    EXPECT_EQ(t.Result(), c.result) << c.text;
  }
  EXPECT_EQ(t.Calc("X=1-(2-(3-4))"), stAssigned);
  EXPECT_EQ(t.Result(), "X=-2");
  EXPECT_EQ(t.Calc("X=1,2"), stSurplusOperands);
  EXPECT_EQ(t.Calc("X"), stOk);
  EXPECT_EQ(t.Result(), "-2") << "a surplus operand changes no variable";
}

TEST(EvaluatorStack, IntegerLiteralsKeepTheirValues) {
  EngineTest t;
  for (const char* digits : {"0", "1", "7", "999", "1022", "1023", "1024", "1025", "65535", "65536"}) {
    const Real want = std::stold(digits);
    const std::string d(digits);
    for (const std::string& text : {d, "000" + d, d + ".", d + ".0", "0+" + d, d + "*1"}) {
      ASSERT_EQ(t.Calc(text), stOk) << text;
      Real got = -1;
      ASSERT_TRUE(ResultValue(t.E(), got)) << text;
      EXPECT_EQ(got, want) << text;
      EXPECT_FALSE(std::signbit(got)) << text;
      EXPECT_EQ(t.Result(), d) << text;
    }
  }
  // More digits than a 64-bit integer holds: their low bits are no small integer.
  for (const char* text : {"18446744073709551616", "18446744073709551617", "18446744073709552639", "36893488147419103232"}) {
    ASSERT_EQ(t.Calc(text), stOk) << text;
    Real got = -1;
    ASSERT_TRUE(ResultValue(t.E(), got)) << text;
    EXPECT_EQ(got, std::strtold(text, nullptr)) << text;
  }
}

}  // namespace
}  // namespace kc::test
