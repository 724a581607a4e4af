// SPDX-License-Identifier: GPL-3.0-or-later
// The fast conversions against the C library over millions of random values: ToDecimal18
// against snprintf's digits, rounded to 18 by the test itself; DecimalToReal against
// strtold; NumberText's integer path against plain integer printing. Fixed seeds, so a
// failure repeats; the value's bits are printed with it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <utility>

#include "engine/numtext.h"
#include "tests/numtext/real_bits.h"

namespace {

using kc::Real;
using kc::test::RealFromBits;
using Limits = std::numeric_limits<Real>;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kScale = 5;   // the sanitizer build runs the same checks on fewer values
#else
constexpr int kScale = 1;
#endif

constexpr int Count(int n) { return n / kScale; }

// The significant digits and the decimal exponent of |v| as snprintf writes them with
// `digits` significant digits.
std::pair<std::string, int> Printed(Real v, int digits) {
  std::string buf(size_t(digits) + 32, '\0');
  std::snprintf(buf.data(), buf.size(), "%.*Le", digits - 1, std::fabs(v));
  std::string significant;
  const char* p = buf.c_str();
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') significant += *p;
  return {significant, *p == 'e' ? std::atoi(p + 1) : 0};
}

// The reference for ToDecimal18, sharing nothing with its code: 40 significant digits
// from snprintf, rounded here to 18, half to even. When the 22 digits after the 18th
// read as an exact half, the 40 digits may have been rounded into it, so the value is
// printed again with every digit it has (an extended value with its lowest bit at 2^e
// has at most 64 + |e| significant digits) and rounded from that.
kc::Decimal18 ReferenceDecimal18(Real v) {
  constexpr size_t kKept = 18;
  auto [digits, exponent] = Printed(v, 40);
  const auto isHalf = [&] {
    return digits[kKept] == '5' && digits.find_first_not_of('0', kKept + 1) == std::string::npos;
  };
  if (isHalf()) {
    const int lowestBit = std::ilogb(v) - 63;
    std::tie(digits, exponent) = Printed(v, 64 + std::abs(lowestBit));
  }
  uint64_t kept = 0;
  for (size_t i = 0; i < kKept; ++i) kept = kept * 10 + uint64_t(digits[i] - '0');
  const size_t beyond = digits.find_first_not_of('0', kKept + 1);
  const bool up = digits[kKept] > '5' || (digits[kKept] == '5' && (beyond != std::string::npos || kept % 2 == 1));
  if (up && ++kept == 1000000000000000000ull) {
    kept /= 10;
    ++exponent;
  }
  return {kept, exponent};
}

std::string Describe(Real v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.21Le", v);
  return std::string(buf) + " (bits " + kc::test::BitsText(v) + ")";
}

// Checks every value that `next` produces; stops at the first few mismatches.
template <typename Next>
void CompareDigits(int count, Next next) {
  int failures = 0;
  for (int i = 0; i < count && failures < 5; ++i) {
    const Real v = next();
    const kc::Decimal18 got = kc::ToDecimal18(v);
    const kc::Decimal18 want = ReferenceDecimal18(v);
    if (got.Digits != want.Digits || got.Exponent != want.Exponent) {
      ++failures;
      ADD_FAILURE() << Describe(v) << ": got " << got.Digits << "e" << got.Exponent << ", want "
                    << want.Digits << "e" << want.Exponent;
    }
  }
}

TEST(ToDecimal18Random, MatchesPrintfOverTheWholeExponentRange) {
  std::mt19937_64 rng(1);
  CompareDigits(Count(1000000), [&] {
    const uint16_t se = uint16_t(1 + rng() % 0x7FFE) | uint16_t(rng() & 0x8000);
    return RealFromBits(se, rng() | (1ull << 63));
  });
}

TEST(ToDecimal18Random, MatchesPrintfOnDenormals) {
  std::mt19937_64 rng(2);
  CompareDigits(Count(200000), [&] { return RealFromBits(0, rng() >> (1 + rng() % 63)); });
}

TEST(ToDecimal18Random, MatchesPrintfOnEverydayMagnitudes) {
  // 1e-40 .. 1e40, where results of ordinary calculations lie.
  std::mt19937_64 rng(3);
  CompareDigits(Count(1000000), [&] {
    return RealFromBits(uint16_t(16383 - 133 + rng() % 266), rng() | (1ull << 63));
  });
}

TEST(ToDecimal18Random, MatchesPrintfOnIntegers) {
  std::mt19937_64 rng(4);
  CompareDigits(Count(500000), [&] {
    const uint64_t n = rng() >> (rng() % 64);
    const Real v = static_cast<Real>(n) * std::ldexp(Real(1), int(rng() % 70));
    return v == 0 ? Real(1) : v;
  });
}

TEST(ToDecimal18Random, MatchesPrintfOnTiesAndTheirNeighbours) {
  // n * 2^-s = n * 5^s / 10^s: with n * 5^s a 19-digit number ending in 5, the value
  // is an exact tie at 18 digits; times 10 (when exact) it is a tie of a 20-digit integer.
  std::mt19937_64 rng(5);
  CompareDigits(Count(600000), [&] {
    const int s = int(rng() % 27);
    uint64_t five = 1;
    for (int i = 0; i < s; ++i) five *= 5;
    const uint64_t lo = (1000000000000000000ull + five - 1) / five;
    const uint64_t hi = 9999999999999999999ull / five;
    uint64_t n = lo + rng() % (hi - lo + 1);
    if (s == 0) n = n / 10 * 10 + 5;
    else n |= 1;
    if (n > hi) n -= 2;
    Real v = std::ldexp(static_cast<Real>(n), -s);
    switch (rng() % 4) {
      case 1: v = std::nextafter(v, Real(0)); break;
      case 2: v = std::nextafter(v, Limits::infinity()); break;
      case 3: if (s == 0 && n < 3600000000000000000ull) v = 10 * v; break;
      default: break;
    }
    return v;
  });
}

// Checks DecimalToReal against strtold on each text that `next` produces.
template <typename Next>
void CompareReading(int count, Next next) {
  int failures = 0;
  std::string text;
  for (int i = 0; i < count && failures < 5; ++i) {
    next(text);
    const Real got = kc::DecimalToReal(text.data(), text.data() + text.size());
    const Real want = std::strtold(text.c_str(), nullptr);
    if (!kc::test::SameBits(got, want)) {
      ++failures;
      ADD_FAILURE() << '"' << text << "\": got " << Describe(got) << ", want " << Describe(want);
    }
  }
}

void AppendDigits(std::string& text, std::mt19937_64& rng, int n) {
  for (int i = 0; i < n; ++i) text += char('0' + rng() % 10);
}

TEST(DecimalToRealRandom, MatchesStrtoldOnShortDecimals) {
  std::mt19937_64 rng(6);
  CompareReading(Count(1500000), [&](std::string& text) {
    text.assign(rng() % 4 == 0 ? size_t(rng() % 4) : 0, '0');  // leading zeros
    AppendDigits(text, rng, 1 + int(rng() % 19));
    if (rng() % 4 != 0) {
      text += '.';
      AppendDigits(text, rng, int(rng() % 20));
    }
    if (rng() % 4 == 0) text.append(size_t(rng() % 30), '0');  // trailing zeros
  });
}

TEST(DecimalToRealRandom, MatchesStrtoldOnLongAndExtremeDecimals) {
  std::mt19937_64 rng(7);
  CompareReading(Count(300000), [&](std::string& text) {
    const int kind = int(rng() % 3);
    text.clear();
    if (kind == 0) {  // many significant digits
      AppendDigits(text, rng, 1 + int(rng() % 30));
      text += '.';
      AppendDigits(text, rng, int(rng() % 30));
    } else if (kind == 1) {  // tiny: zeros after the point
      text = "0.";
      text.append(size_t(rng() % 60), '0');
      AppendDigits(text, rng, 1 + int(rng() % 19));
    } else {  // huge: zeros before the point
      AppendDigits(text, rng, 1 + int(rng() % 19));
      text.append(size_t(rng() % 60), '0');
    }
  });
}

TEST(NumberTextRandom, WritesIntegersBelowTenPow15LikeIntegerPrinting) {
  std::mt19937_64 rng(8);
  kc::ShortString out;
  int failures = 0;
  for (int i = 0; i < Count(1000000) && failures < 5; ++i) {
    const int64_t n = int64_t(rng() % 1000000000000000ull >> (rng() % 50)) * (rng() % 2 ? 1 : -1);
    if (n == 0) continue;
    kc::NumberText(static_cast<Real>(n), out);
    if (out.View() != std::to_string(n)) {
      ++failures;
      ADD_FAILURE() << n << " gives " << out.View();
    }
  }
}

}  // namespace
