// A first check that the engine evaluates an expression end to end.
#include <gtest/gtest.h>

#include <memory>

#include "engine.h"

TEST(EngineSmoke, AddsTwoNumbers) {
  auto e = std::make_unique<kc::TCalcEngine>();
  kc::EngineInit(*e);
  kc::CalcExpression(*e, "2+3", false);
  EXPECT_EQ(e->CalcStatus, 0);
  EXPECT_EQ(e->ResultText.View(), "5");
}
