// SPDX-License-Identifier: GPL-3.0-or-later
// The engine against its recorded outcomes: 4,000 random expressions (seed 1), each in
// radians and in degrees, must give the status, result text, 80-bit value and variable
// count recorded in golden/random_expressions.txt. Any change to a result shows here
// with its expression. After an intended change, write the file again with
//   build/tests/engine/engine_dump 1 4000 > tests/engine/golden/random_expressions.txt
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/engine/engine_dump.h"
#include "tests/engine/random_expressions.h"

#ifndef KC_GOLDEN_FILE
#error "KC_GOLDEN_FILE names the recorded outcomes"
#endif

TEST(EngineGolden, RandomExpressionsGiveTheRecordedOutcomes) {
  std::ifstream in(KC_GOLDEN_FILE);
  ASSERT_TRUE(in) << "cannot read " << KC_GOLDEN_FILE;
  kc::test::RandomExpressions gen(1);
  kc::test::DumpEngines engines;
  int lines = 0, differences = 0;
  for (int i = 0; i < 4000; ++i) {
    const std::string text = gen.Next();
    for (bool degrees : {false, true}) {
      std::string expected;
      ASSERT_TRUE(std::getline(in, expected)) << "the file ends at line " << lines + 1;
      ++lines;
      const std::string got = kc::test::DumpLine(degrees ? engines.Degrees : engines.Radians, text, degrees);
      if (got != expected && ++differences <= 20)
        ADD_FAILURE() << "line " << lines << (degrees ? " (degrees): " : " (radians): ") << text << "\n  expected "
                      << expected << "\n  got      " << got;
    }
  }
  EXPECT_EQ(differences, 0);
  std::string rest;
  EXPECT_FALSE(std::getline(in, rest)) << "the file has more lines than the test makes";
}
