// SPDX-License-Identifier: GPL-3.0-or-later
// Numeral bases, powers and angle conversions: the digit alphabet, FormatInBase,
// ParseInBase, IntegerPower, RealPower, DegreesToRadians and RadiansToDegrees.
#pragma once

#include <cmath>
#include <string_view>

#include "engine/fpfault.h"
#include "engine/types.h"
#include "engine/x87math.h"

namespace kc {

inline constexpr std::string_view DigitAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Pi as the nearest extended value (significand C90FDAA22168C235, exponent 4000 hex).
inline constexpr Real kPi = 3.14159265358979323851280895940618620443274267017841339111328125L;

// Digits of the integer part of x in base 2..36, "-" first when x < 0, at most 255
// characters (the most significant ones). False, with out unchanged, when a digit
// cannot be resolved (an invalid operation).
bool FormatInBase(uint16_t base, Real x, ShortString& out);

// Value of a digit text in a base; characters that are not digits of the base are
// passed over.
Real ParseInBase(std::string_view digits, uint16_t base);

// The powers and the angle conversions are inline: an extended value passed to a
// function goes through memory, and storing one and loading it back is slow.
// x raised to the integer n by repeated squaring; a negative n takes the reciprocal
// of the positive power.
inline Fault IntegerPower(Real x, int32_t n, Real& r) {
  uint32_t y = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  Real result = 1;
  while (y > 0) {
    while ((y & 1u) == 0) {
      y >>= 1;
      if (Fault f = Mul(x, x, x); f != Fault::None) return f;
    }
    y -= 1;
    if (Fault f = Mul(result, x, result); f != Fault::None) return f;
  }
  if (n < 0) {
    if (Fault f = Div(1, result, result); f != Fault::None) return f;
  }
  r = result;
  return Fault::None;
}

// x raised to e: the ^ operator.
inline Fault RealPower(Real x, Real e, Real& r) {
  if (e == 0) { r = 1; return Fault::None; }
  if (x == 0 && e > 0) { r = 0; return Fault::None; }
  if (Trunc(e) == e && std::fabs(e) <= 2147483647.0L) return IntegerPower(x, static_cast<int32_t>(WholeToInt64(e)), r);
  // e raised to (e * ln x).
  if (x == 0) return Fault::ZeroDivide;
  if (x < 0) return Fault::Invalid;
  const Real ln = x87::Log(x);
  Real t;
  if (Fault f = Mul(e, ln, t); f != Fault::None) return f;
  const Real p = x87::Exp(t);
  if (Fault f = Classify1(p, t); f != Fault::None) return f;
  r = p;
  return Fault::None;
}

// x * pi / 180 and x * 180 / pi, each operation rounded; only the product can overflow
// (the division of a finite product by 180 or pi is finite, of an infinity or NaN no fault).
inline Fault DegreesToRadians(Real x, Real& r) {
  Real t;
  if (Fault f = Mul(x, kPi, t); f != Fault::None) return f;
  r = t / 180;
  return Fault::None;
}

inline Fault RadiansToDegrees(Real x, Real& r) {
  Real t;
  if (Fault f = Mul(x, 180, t); f != Fault::None) return f;
  r = t / kPi;
  return Fault::None;
}


}  // namespace kc
