// SPDX-License-Identifier: GPL-3.0-or-later
// The logarithms, the inverse trigonometric functions and the hyperbolic functions of the
// language over the C library's extended-precision functions (a few units of the last of
// 64 bits off at most; those that are short x87 sequences run inline from x87math.h, with
// the same bits), with their domains checked first and the exact cases made exact:
// each gives its result in r, or the fault that the evaluator turns into a status (r is
// then untouched). A NaN argument gives NaN. They are inline: an extended value passed to
// a function goes through memory, and storing one and loading it back is slow.
#pragma once

#include <cmath>

#include "engine/fpfault.h"
#include "engine/kmath.h"
#include "engine/types.h"
#include "engine/x87math.h"

namespace kc {

// The value nearest to 10^n, read as the literal "1En" would be.
Real NearestPow10(int n);

// x rounded to a whole number as rint rounds it (to nearest, ties to even): the library's
// rintl is the one rounding instruction, run inline.
inline Real RoundToWhole(Real x) { return x87::Rint(x); }

// Within 8 to 16 units of the last bit of the whole number n (for n = 0: x is a zero).
inline bool NearWhole(Real x, Real n) { return std::fabs(x - n) <= std::fabs(n) * 0x1p-60L; }

// Natural, decimal and binary logarithms; LogDomain for x <= 0. The decimal logarithm of
// the value nearest to 10^n is n exactly, the binary logarithm of 2^n is n.
inline Fault Ln(Real x, Real& r) {
  if (x <= 0) return Fault::LogDomain;
  r = x87::Log(x);
  return Fault::None;
}

inline Fault Lg(Real x, Real& r) {
  if (x <= 0) return Fault::LogDomain;
  r = x87::Log10(x);
  // The library's result for a power of ten can be a unit of the last bit off (LG(1000)
  // would not equal 3); the nearest value to log10(x) is then n itself.
  // Not nearbyint: the same rounding, without its saving and restoring of the
  // floating-point environment (30 times the cost).
  const Real n = RoundToWhole(r);
  if (n != r && NearWhole(r, n) && x == NearestPow10(static_cast<int>(n))) r = n;
  return Fault::None;
}

inline Fault Log2(Real x, Real& r) {
  if (x <= 0) return Fault::LogDomain;
  r = x87::Log2(x);
  return Fault::None;
}

// Arcsine in [-pi/2, pi/2] and arccosine in [0, pi], in radians; Domain for |x| > 1.
// Arccotangent in (0, pi), in radians: defined for every x (ARCCTG(0) is pi/2).
inline Fault Arcsin(Real x, Real& r) {
  if (std::fabs(x) > 1) return Fault::Domain;
  r = x87::Asin(x);
  return Fault::None;
}

inline Fault Arccos(Real x, Real& r) {
  if (std::fabs(x) > 1) return Fault::Domain;
  r = x87::Acos(x);
  return Fault::None;
}

inline Fault Arcctg(Real x, Real& r) {
  // arctan(1/x) keeps its precision where pi/2 - arctan(x) would cancel (large x).
  if (x > 0) r = x87::Atan(1 / x);
  else if (x < 0) r = kPi + x87::Atan(1 / x);
  else if (x == 0) r = kPi / 2;
  else r = x;  // NaN
  return Fault::None;
}

// Hyperbolic sine, cosine, tangent and cotangent; Overflow when SH or CH is too large,
// Domain for CTH(0).
inline Fault Sh(Real x, Real& r) {
  r = x87::Sinh(x);
  return Classify1(r, x);
}

inline Fault Ch(Real x, Real& r) {
  r = x87::Cosh(x);
  return Classify1(r, x);
}

inline Fault Th(Real x, Real& r) {
  r = x87::Tanh(x);
  return Fault::None;
}

inline Fault Cth(Real x, Real& r) {
  if (x == 0) return Fault::Domain;
  return Div(1, x87::Tanh(x), r);  // overflows for a denormal x
}

// An angle in radians given in degrees, as an inverse trigonometric function's result:
// a result within a few units of its last bit of a whole number of degrees is that
// number (ARCSIN(0.5) is 30, not 30 plus a rounding error of the conversion).
// x is an inverse function's result (|x| <= pi, or NaN): its conversion cannot fail.
inline void AngleResultInDegrees(Real x, Real& r) {
  const Real d = x * 180 / kPi;
  // A branch, not a selection (the empty statement keeps the compiler from making it one):
  // the result is not kept waiting for the test.
  r = d;
  // No test of n against zero: for n = 0 the test holds only when d is a zero, and then n
  // is that same zero (the rounding keeps its sign).
  Real n = RoundToWhole(d);
  if (__builtin_expect(NearWhole(d, n), 0)) {
    __asm__ volatile("" : "+t"(n));
    r = n;
  }
}

}  // namespace kc
