// SPDX-License-Identifier: GPL-3.0-or-later
// engine_dump SEED COUNT [--text]: COUNT random expressions from SEED, each calculated in
// radians and in degrees, one line each (with the expression first under --text).
// Two builds of the engine agree when their outputs are equal:
//   diff <(old/engine_dump 7 1000000) <(new/engine_dump 7 1000000)
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/engine/engine_dump.h"
#include "tests/engine/random_expressions.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: engine_dump SEED COUNT [--text]\n");
    return 2;
  }
  const uint64_t seed = std::strtoull(argv[1], nullptr, 10);
  const long count = std::strtol(argv[2], nullptr, 10);
  const bool withText = argc > 3 && std::strcmp(argv[3], "--text") == 0;
  kc::test::RandomExpressions gen(seed);
  static kc::test::DumpEngines engines;
  for (long i = 0; i < count; ++i) {
    const std::string text = gen.Next();
    for (bool degrees : {false, true}) {
      const std::string line = kc::test::DumpLine(degrees ? engines.Degrees : engines.Radians, text, degrees);
      if (withText) std::printf("%s\t", text.c_str());
      std::printf("%s\n", line.c_str());
    }
  }
  return 0;
}
