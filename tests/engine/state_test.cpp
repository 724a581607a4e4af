// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's state across calculations: the variable table and its count, the
// result text, the user base, RND's clock and the length limit of the text.
#include <string>

#include "tests/engine/engine_fixture.h"

namespace kc::test {
namespace {

// Runs short sequences of calculations on one engine and checks what each leaves for the next:
// variables, result text, user base and clock. Calc returns the status, Result reads the text left
// behind, and E gives direct access to the engine for setting up or reading the table. The steps
// of a test depend on their order, while each test builds its own EngineTest, so none relies on
// another.
TEST(EngineState, StartsEmpty) {
  EngineTest t;
  EXPECT_EQ(GetVarCount(t.E()), 0);
  EXPECT_EQ(t.Result(), "");
}

TEST(EngineState, DeclarationRaisesCountAndKeepsResult) {
  EngineTest t;
  t.Calc("7");
  EXPECT_EQ(t.Calc("DIM A, B"), stDeclared);
  EXPECT_EQ(GetVarCount(t.E()), 2);
  EXPECT_EQ(t.Result(), "7");
  EXPECT_EQ(t.E().VarTable[1].NameView(), "A");
  EXPECT_EQ(t.E().VarTable[2].NameView(), "B");
  EXPECT_EQ(t.E().VarTable[2].Value, 0);
}

TEST(EngineState, FailedDeclarationIsUndone) {
  EngineTest t;
  t.Prelude({"DIM A"});
  // P and Q are acceptable and only the 5 is refused; the count must still fall back to the 1 of
  // A.
  EXPECT_EQ(t.Calc("DIM P, Q, 5"), stWrongToken);
  EXPECT_EQ(GetVarCount(t.E()), 1);
  EXPECT_EQ(t.Calc("P"), stUnknownIdent);
  EXPECT_EQ(t.Calc("DIM P"), stDeclared) << "the undone name can be declared again";
}

TEST(EngineState, LoadedCountSurvivesFailingExpression) {
  EngineTest t;
  for (int i = 1; i <= 3; ++i) {
    t.E().VarTable[i].NameLen = 1;
    // Names start at B: i = 1, 2, 3 gives B, C, D with the values 1, 2, 3, which add up to 6.
    t.E().VarTable[i].Name[0] = char('A' + i);
    t.E().VarTable[i].Value = i;
  }
  SetVarCount(t.E(), 3);
  EXPECT_EQ(t.Calc("5+"), stUnexpectedEnd);
  EXPECT_EQ(GetVarCount(t.E()), 3);
  EXPECT_EQ(t.Calc("B+C+D"), stOk);
  EXPECT_EQ(t.Result(), "6");
}

TEST(EngineState, HundredVariablesAtMost) {
  EngineTest t;
  for (int i = 0; i < 100; ++i) ASSERT_EQ(t.Calc("DIM V" + std::to_string(i)), stDeclared) << i;
  EXPECT_EQ(t.Calc("DIM Z"), stTooManyVars);
  EXPECT_EQ(GetVarCount(t.E()), 100);
  // V0 to V99 fill the table, so V99 is its last entry, still assignable after the refused
  // declaration.
  EXPECT_EQ(t.Calc("V99=4"), stAssigned);
}

TEST(EngineState, FailedExpressionChangesNoVariable) {
  EngineTest t;
  t.Prelude({"DIM X", "X=3"});
  EXPECT_EQ(t.Calc("X=X+1/0"), stDivByZero);
  EXPECT_EQ(t.Calc("X=(X,1)"), stSurplusOperands);
  EXPECT_EQ(t.Calc("X=X,1"), stSurplusOperands);
  EXPECT_EQ(t.E().VarTable[1].Value, 3);
}

TEST(EngineState, ResultTextAfterFailures) {
  EngineTest t;
  t.Calc("2+3");
  EXPECT_EQ(t.Calc("1+1/0"), stDivByZero);
  EXPECT_EQ(t.Result(), "5") << "an earlier failing operation keeps the result";
  EXPECT_EQ(t.Calc("1/0"), stDivByZero);
  EXPECT_EQ(t.Result(), "1") << "a failing last operation leaves its first operand";
  EXPECT_EQ(t.Calc("2+"), stUnexpectedEnd);
  EXPECT_EQ(t.Result(), "1");
}

TEST(EngineState, TextOf255CharactersIsReadWhole) {
  EngineTest t;
  std::string text = "1";
  while (text.size() < 255) text += "+1";  // 255 characters: 128 ones
  ASSERT_EQ(text.size(), 255u);
  EXPECT_EQ(t.Calc(text), stOk);
  EXPECT_EQ(t.Result(), "128");
  EXPECT_EQ(t.Calc(text + "#"), stOk) << "the 256th character is not read";
  // The first 254 characters end in a plus sign, so # is the 255th and still read.
  EXPECT_EQ(t.Calc(text.substr(0, 254) + "#"), stUnknownChar);
}

TEST(EngineState, ControlCharactersAreUnknown) {
  EngineTest t;
  // The length 4 is given because the text holds a zero byte, and the literal is split because \02
  // would be one octal escape.
  EXPECT_EQ(t.Calc(std::string("1+\0" "2", 4)), stUnknownChar);
  EXPECT_EQ(t.Calc("1+2\r+#"), stOk) << "a carriage return ends the text";
  EXPECT_EQ(t.Result(), "3");
}

struct UserBaseCase {
  uint16_t base;
  const char* text;
  uint16_t status;
};

TEST(EngineState, UserBaseLiterals) {
  const UserBaseCase cases[] = {
      {3, "&U12", stOk}, {3, "&U3", stBadBaseNumber}, {36, "&UZZ", stOk}, {0, "&U1", stBadBaseNumber},
      {1, "&U0", stBadBaseNumber}, {37, "&U1", stBadBaseNumber}, {65535, "&U1", stBadBaseNumber},
  };
  for (const auto& c : cases) {
    EngineTest t;
    SetUserBase(t.E(), c.base);
    EXPECT_EQ(t.Calc(c.text), c.status) << c.base << " " << c.text;
  }
  EngineTest t;
  SetUserBase(t.E(), 3);
  t.Calc("&u12");
  // In base 3, 12 is 1*3 + 2 = 5.
  EXPECT_EQ(t.Result(), "5");
}

uint32_t FixedClock() { return 45296789; }  // 12:34:56.789

TEST(EngineState, RndComesFromTheClock) {
  EngineTest t;
  t.E().Clock = FixedClock;
  ASSERT_EQ(t.Calc("RND"), stOk);
  // Unsigned 32-bit arithmetic wraps modulo 2^32, so seed/4294967296 stays below 1.
  const uint32_t seed = 45296789u * 134775813u + 1u;
  ShortString expected;
  // A second engine divides and formats the expected value, so both texts are rounded alike and t
  // keeps its own result.
  const std::string want = [&] {
    EngineTest u;
    u.Calc(std::to_string(seed) + "/4294967296");
    return u.Result();
  }();
  EXPECT_EQ(t.Result(), want);
  EXPECT_EQ(t.Calc("RND-RND"), stOk) << "two RND in the same millisecond are equal";
  EXPECT_EQ(t.Result(), "0");
}

TEST(EngineState, RndFromSystemClockIsBelowOne) {
  EngineTest t;
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(t.Calc("RND>=0 AND RND<1"), stOk);
    EXPECT_EQ(t.Result(), "1");
  }
}

TEST(EngineState, AngleUnitIsTakenPerCalculation) {
  EngineTest t;
  t.Calc("SIN(30)", true);
  EXPECT_EQ(t.Result(), "0.5");
  // The same text now means 30 radians: the unit of the call before must not carry over.
  t.Calc("SIN(30)", false);
  EXPECT_EQ(t.Result(), "-0.988031624092862");
}

}  // namespace
}  // namespace kc::test
