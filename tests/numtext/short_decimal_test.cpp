// SPDX-License-Identifier: GPL-3.0-or-later
// The lexer's integer reading of short literals (ShortDecimalInto) against the extended
// division it replaces (ShortDecimalToReal), bit for bit: every mantissa below 10^5 and
// the edges of every digit count and every power of two, with each fraction length from
// 0 to 19, and millions of random mantissas of every length. Fixed seed, so a failure
// repeats.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "engine/numtext.h"
#include "tests/numtext/real_bits.h"

namespace {

using kc::Real;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kRandomPerLength = 20000;  // the sanitizer build checks fewer values
#else
constexpr int kRandomPerLength = 200000;
#endif

constexpr uint64_t kMantissaLimit = 9999999999999999999ull;  // 19 digits

// The number of mismatches of mantissa / 10^k for k = 0..19; the first is reported.
int Mismatches(uint64_t mantissa) {
  int bad = 0;
  for (int k = 0; k <= 19; ++k) {
    Real fast;
    kc::ShortDecimalInto(fast, mantissa, k);
    const Real slow = kc::ShortDecimalToReal(mantissa, k);
    if (!kc::test::SameBits(fast, slow)) {
      if (bad++ == 0) ADD_FAILURE() << mantissa << " / 10^" << k;
    }
  }
  return bad;
}

TEST(ShortDecimalInto, EqualsTheExtendedDivisionOnSmallMantissasAndEdges) {
  int bad = 0;
  for (uint64_t m = 0; m < 100000; ++m) bad += Mismatches(m);
  for (int k = 1; k <= 19; ++k) {
    const uint64_t p = kc::kUint64Pow10[k];
    for (uint64_t m : {p - 1, p + 1, p / 2, p / 2 + 1, p - p / 10}) bad += Mismatches(m);
    if (k < 19) bad += Mismatches(p);
  }
  for (int b = 1; b < 64; ++b) {
    const uint64_t p = uint64_t(1) << b;
    for (uint64_t m : {p - 1, p, p + 1})
      if (m <= kMantissaLimit) bad += Mismatches(m);
  }
  bad += Mismatches(kMantissaLimit);
  EXPECT_EQ(bad, 0);
}

TEST(ShortDecimalInto, EqualsTheExtendedDivisionOnRandomMantissas) {
  std::mt19937_64 rng(20270103);
  int bad = 0;
  for (int digits = 1; digits <= 19 && bad < 20; ++digits) {
    const uint64_t low = kc::kUint64Pow10[digits - 1], high = digits == 19 ? kMantissaLimit : kc::kUint64Pow10[digits] - 1;
    std::uniform_int_distribution<uint64_t> pick(low, high);
    for (int i = 0; i < kRandomPerLength && bad < 20; ++i) bad += Mismatches(pick(rng));
  }
  EXPECT_EQ(bad, 0);
}

}  // namespace
