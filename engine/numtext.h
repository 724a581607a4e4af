// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between values and decimal text: NumberText (the program's one way of
// writing a number), the reading of decimal literals and of result texts.
#pragma once

#include <array>
#include <string_view>

#include "engine/types.h"

namespace kc {

// Decimal text of v: 15 significant digits (rounded first to 18, then to 15 with a 16th
// digit of 5 or more rounding up), "." as separator, fixed notation for magnitudes from
// 0.0001 up to below 10^15, otherwise scientific ("1E15", "1.5E-5"). Zero and denormals
// give "0", infinities "INF", NaNs "NAN".
void NumberText(Real v, ShortString& out);

// The 18 significant digits of |v| (finite, nonzero, normal) correctly rounded to nearest
// (ties to even): digits in [10^17, 10^18) and the exponent x with |v| ~ digits * 10^(x-17).
struct Decimal18 {
  uint64_t Digits;
  int Exponent;
};
Decimal18 ToDecimal18(Real v);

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

// Reads a number written by NumberText back: optional "-", digits with an optional "."
// and an optional "E" exponent, or INF or NAN. False when the text is none of these.
bool ReadNumberText(std::string_view text, Real& out);

}  // namespace kc
