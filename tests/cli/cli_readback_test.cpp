// SPDX-License-Identifier: GPL-3.0-or-later
// Every decimal answer reads back: texts written by NumberText (the answers, the
// assignment confirmations and the variables panel all use it), typed back into
// keshcalc-cli as expressions, give themselves as the answer. A million values: random
// bit patterns over the whole range, values of everyday size, and the edges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/cli/cli_support.h"
#include "engine/numtext.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kValues = 200000;
#else
constexpr size_t kValues = 1000000;
#endif

std::string Text(long double v) {
  kc::ShortString s;
  kc::NumberText(v, s);
  return std::string(s.View());
}

TEST(CliReadBack, EveryDecimalAnswerReadsBackToItself) {
  using Limits = std::numeric_limits<long double>;
  std::vector<std::string> texts;
  texts.reserve(kValues);
  for (long double v : {Limits::max(), Limits::min(), std::nextafter(Limits::min(), 1.0L), 1e15L, 1e15L - 1,
                        999999999999999.5L, 0.0001L, 0.00009999999999999999L, 1 / 3.0L, 2 / 3.0L, 0x1p64L})
    for (long double s : {1.0L, -1.0L}) texts.push_back(Text(s * v));
  std::mt19937_64 rng(20261214);
  while (texts.size() < kValues) {
    // Half over every exponent of the normal range, half from 1e-8 to 1e20.
    const int exponent = texts.size() % 2 ? int(rng() % 32766) - 16382 : int(rng() % 94) - 27;
    const long double v = std::ldexp(static_cast<long double>(rng() | 1ull << 63), exponent - 63);
    texts.push_back(Text(rng() % 2 ? -v : v));
  }
  std::string input;
  for (const std::string& t : texts) input += t + "\n";

  const auto run = kctest::RunCli({}, input);
  ASSERT_EQ(run.Exit, 0) << run.Err;
  size_t at = 0, wrong = 0;
  for (const std::string& t : texts) {
    const size_t end = run.Out.find('\n', at);
    ASSERT_NE(end, std::string::npos) << "output ends before " << t;
    const std::string_view line(run.Out.data() + at, end - at);
    if (line != t + "=" + t && ++wrong <= 10) ADD_FAILURE() << t << " gave " << line;
    at = end + 1;
  }
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(at, run.Out.size());
}

}  // namespace
