// SPDX-License-Identifier: GPL-3.0-or-later
// The shortcuts of NumberText and ToDecimal18 (small integers written straight from the
// value, one exact 64-bit product for magnitudes from about 7.5e-9 to 9.2e18) against the general method,
// bit for bit, over their edges: the largest integer taken and the first beyond, every
// power of ten and of two with its neighbours, the carries 999..., both signs, the first
// and last value of every binary exponent the product covers and those just outside,
// exact ties, and random values in each binary exponent. Fixed seed, so a failure repeats.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/numtext.h"
#include "tests/numtext/real_bits.h"

namespace {

using kc::Real;
using kc::test::RealFromBits;
using Limits = std::numeric_limits<Real>;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kRandomPerExponent = 300;  // the sanitizer build checks fewer values
#else
constexpr int kRandomPerExponent = 3000;
#endif

std::string Describe(Real v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.21Lg", v);
  return std::string(buf) + " (bits " + kc::test::BitsText(v) + ")";
}

// Compares v and -v by both methods; returns the number of mismatches (the first few
// are reported).
class Comparer {
 public:
  void Check(Real v) {
    for (const Real w : {v, -v}) {
      kc::ShortString fast, general;
      kc::NumberText(w, fast);
      kc::NumberTextGeneral(w, general);
      const kc::Decimal18 a = kc::ToDecimal18(w), b = kc::ToDecimal18General(w);
      if (fast.View() != general.View() || a.Digits != b.Digits || a.Exponent != b.Exponent) {
        if (bad_++ < 5)
          ADD_FAILURE() << Describe(w) << ": text " << fast.View() << " / " << general.View()
                        << ", digits " << a.Digits << "e" << a.Exponent << " / " << b.Digits << "e"
                        << b.Exponent;
      }
    }
  }
  // v and the few values on each side of it.
  void CheckAround(Real v, int steps = 3) {
    Real down = v, up = v;
    Check(v);
    for (int i = 0; i < steps; ++i) {
      down = std::nextafter(down, Real(0));
      up = std::nextafter(up, Limits::infinity());
      Check(down);
      Check(up);
    }
  }
  int Bad() const { return bad_; }

 private:
  int bad_ = 0;
};

TEST(NumberTextShortcuts, SmallIntegersAsTheGeneralMethod) {
  Comparer c;
  for (int n = 0; n <= 100000; ++n) c.Check(Real(n));
  Real p = 1;
  for (int k = 0; k <= 19; ++k, p *= 10) {
    for (Real d : {-3.0L, -2.0L, -1.0L, 0.0L, 1.0L, 2.0L, 3.0L, 0.5L, -0.5L}) c.Check(p + d);
    c.Check(p / 2);
    c.CheckAround(p);
  }
  for (int b = 0; b < 64; ++b) c.CheckAround(std::ldexp(Real(1), b));
  // The largest integer taken (10^15 - 1) and the first one beyond.
  c.CheckAround(999999999999999.0L, 8);
  c.CheckAround(1000000000000000.0L, 8);
  c.Check(-0.0L);
  EXPECT_EQ(c.Bad(), 0);
}

TEST(NumberTextShortcuts, ExactProductAsTheGeneralMethodOverItsEdges) {
  Comparer c;
  // Binary exponents from 2^-32 to 2^70: the product covers 2^-27 up to 2^60.
  for (int b = -32; b <= 70; ++b) {
    const Real low = std::ldexp(Real(1), b);
    c.CheckAround(low, 4);
    c.CheckAround(std::nextafter(std::ldexp(Real(1), b + 1), Real(0)), 4);
  }
  // Powers of ten, where the decimal exponent changes, and the 18-digit carries below
  // them: 99...9 followed by 5 at the 19th digit rounds to the next power.
  for (int k = -10; k <= 21; ++k) {
    const Real p = k < 0 ? 1 / std::pow(Real(10), Real(-k)) : std::pow(Real(10), Real(k));
    c.CheckAround(p, 6);
    c.CheckAround(p * 0.9999999999999999995L, 6);
    c.CheckAround(p * 0.99999999999999995L, 6);
    c.CheckAround(p * 0.999999999999999L, 6);
  }
  // The smallest and largest values at all: outside the shortcuts.
  for (Real v : {Limits::min(), Limits::max(), Limits::denorm_min(), Limits::infinity(),
                 Limits::quiet_NaN(), RealFromBits(0x3FFF, 0x4000000000000000ull)})
    c.Check(v);
  EXPECT_EQ(c.Bad(), 0);
}

TEST(NumberTextShortcuts, ExactProductAsTheGeneralMethodOnTiesAndRandomValues) {
  Comparer c;
  std::mt19937_64 rng(33);
  // Exact ties of the 18-digit rounding: n * 2^-s with n * 5^s of 19 digits ending in 5,
  // and the same times ten when it stays exact.
  for (int s = 0; s <= 26; ++s) {
    uint64_t five = 1;
    for (int i = 0; i < s; ++i) five *= 5;
    const uint64_t lo = (1000000000000000000ull + five - 1) / five, hi = 9999999999999999999ull / five;
    for (int i = 0; i < kRandomPerExponent; ++i) {
      uint64_t n = lo + rng() % (hi - lo + 1);
      n = s == 0 ? n / 10 * 10 + 5 : n | 1;
      if (n > hi) n -= 2;
      const Real v = std::ldexp(static_cast<Real>(n), -s);
      c.CheckAround(v, 1);
      if (s == 0 && n < 1800000000000000000ull) c.Check(10 * v);
    }
  }
  // Random significands in every binary exponent the product covers and a few beyond.
  for (int b = -32; b <= 72; ++b)
    for (int i = 0; i < kRandomPerExponent; ++i)
      c.Check(RealFromBits(uint16_t(16383 + b), rng() | (uint64_t(1) << 63)));
  EXPECT_EQ(c.Bad(), 0);
}

}  // namespace
