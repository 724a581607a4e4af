// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between values and decimal text: NumberText (the program's one way of
// writing a number), the reading of decimal literals and of result texts.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/types.h"

namespace kc {

// Decimal text of v: 15 significant digits (rounded first to 18, then to 15 with a 16th
// digit of 5 or more rounding up), "." as separator, fixed notation for magnitudes from
// 0.0001 up to below 10^15, otherwise scientific ("1E15", "1.5E-5"). Zero and denormals
// give "0", infinities "INF", NaNs "NAN".
void NumberText(const Real& v, ShortString& out);

// The 18 significant digits of |v| (finite, nonzero, normal) correctly rounded to nearest
// (ties to even): digits in [10^17, 10^18) and the exponent x with |v| ~ digits * 10^(x-17).
struct Decimal18 {
  uint64_t Digits;
  int Exponent;
};
Decimal18 ToDecimal18(const Real& v);

// ToDecimal18 and NumberText by the general method alone, without the shortcuts for
// common values, which must give the same results: for tests.
Decimal18 ToDecimal18General(const Real& v);
void NumberTextGeneral(const Real& v, ShortString& out);

// The nearest value of a decimal literal: digits, optionally "." and more digits, then
// optionally an exponent ("E" or "e", an optional sign, digits); no sign in front. The
// text is [first, last).
Real DecimalToReal(const char* first, const char* last);

// Exponents are read up to this size: beyond it any literal of at most 255 characters
// overflows or underflows anyway.
inline constexpr int kLiteralExponentMax = 100000;

// A decimal literal as the lexer reads it: DecimalToReal, except that the literals from
// 3.36210314311209E-4932 (NumberText of the smallest normal value, whose nearest value
// is denormal and would be written "0") up to the smallest normal value read as that
// value, so that every text NumberText writes reads back to itself.
Real LiteralToReal(const char* first, const char* last);

// 10^k for 0 <= k <= 27, each exact in the extended type (5^27 < 2^64).
inline constexpr int kExactRealPow10Max = 27;
inline constexpr auto kExactRealPow10 = [] {
  std::array<Real, kExactRealPow10Max + 1> t{};
  Real p = 1;
  for (int k = 0; k <= kExactRealPow10Max; ++k, p *= 10) t[k] = p;
  return t;
}();

// The nearest value of mantissa / 10^fractionDigits for a mantissa below 10^19 and at
// most 27 fraction digits: both are exact, so one division rounds correctly.
inline Real ShortDecimalToReal(uint64_t mantissa, int fractionDigits) {
  const Real m = static_cast<Real>(mantissa);
  return fractionDigits == 0 ? m : m / kExactRealPow10[fractionDigits];
}

// 10^k for 0 <= k <= 19 (10^19 < 2^64).
inline constexpr auto kUint64Pow10 = [] {
  std::array<uint64_t, 20> t{};
  uint64_t p = 1;
  for (int k = 0; k < 20; ++k, p *= 10) t[k] = p;
  return t;
}();

// ShortDecimalToReal for at most 19 fraction digits, bit for bit, by integer arithmetic
// written straight into the 10 bytes of out: the significand is the quotient of the two
// normalized integers, rounded to nearest with ties to even as the extended division
// rounds. It spares the conversion of the mantissa to the extended type, the division
// and the store of the extended result (the slow part of reading a literal).
inline void ShortDecimalInto(Real& out, uint64_t mantissa, int fractionDigits) {
  uint64_t significand = 0;
  int exponent = 0;  // biased
  if (mantissa != 0) {
    const int lm = std::countl_zero(mantissa);
    const uint64_t m = mantissa << lm;  // mantissa = m * 2^-lm
    if (fractionDigits == 0) {
      significand = m;
      exponent = 16383 + 63 - lm;
    } else {
      const uint64_t divisor = kUint64Pow10[fractionDigits];
      const int ld = std::countl_zero(divisor);
      const uint64_t d = divisor << ld;  // mantissa / divisor = m / d * 2^(ld - lm)
      exponent = 16383 + ld - lm;
      // The 128-bit dividend m * 2^63 (m >= d) or m * 2^64 (m < d): a quotient in [2^63, 2^64).
      uint64_t hi = m >> 1, lo = m << 63;
      if (m < d) { hi = m; lo = 0; --exponent; }
      uint64_t q, r;
#if defined(__x86_64__)
      __asm__("divq %4" : "=a"(q), "=d"(r) : "a"(lo), "d"(hi), "rm"(d) : "cc");
#else
      const unsigned __int128 n = (static_cast<unsigned __int128>(hi) << 64) | lo;
      q = static_cast<uint64_t>(n / d);
      r = static_cast<uint64_t>(n % d);
#endif
      if (r > d - r || (r == d - r && (q & 1))) {
        if (++q == 0) { q = uint64_t(1) << 63; ++exponent; }
      }
      significand = q;
    }
  }
  const uint16_t signExp = static_cast<uint16_t>(exponent);
  unsigned char* bytes = reinterpret_cast<unsigned char*>(&out);
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signExp, 2);
}

// Reads a number written by NumberText back: optional "-", digits with an optional "."
// and an optional "E" exponent, or INF or NAN. False when the text is none of these.
bool ReadNumberText(std::string_view text, Real& out);

}  // namespace kc
