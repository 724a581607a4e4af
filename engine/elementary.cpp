// SPDX-License-Identifier: GPL-3.0-or-later
// Logarithms, inverse trigonometric and hyperbolic functions over the C library's
// extended-precision functions (a few units of the last of 64 bits off at most), with
// the domains checked first and the exact cases made exact.
#include "engine/elementary.h"

#include <cmath>
#include <cstdio>

#include "engine/kmath.h"
#include "engine/numtext.h"

namespace kc {

namespace {

// Within 8 to 16 units of the last bit of the whole number n (n != 0).
bool NearWhole(Real x, Real n) { return std::fabs(x - n) <= std::fabs(n) * 0x1p-60L; }

// The value nearest to 10^n, read as a literal would be: 10^n exact up to 10^27, one
// correctly rounded division down to 10^-27 (as DecimalToReal does for "1E-5"), and
// the literal's text read back beyond.
Real NearestPow10(int n) {
  if (n >= 0 && n <= kExactRealPow10Max) return kExactRealPow10[n];
  if (n < 0 && -n <= kExactRealPow10Max) return 1 / kExactRealPow10[-n];
  char text[16];
  const int len = std::snprintf(text, sizeof text, "1E%d", n);
  return DecimalToReal(text, text + len);
}

}  // namespace

Fault Ln(Real x, Real& r) {
  if (x <= 0) return Fault::LogDomain;
  r = std::log(x);
  return Fault::None;
}

Fault Lg(Real x, Real& r) {
  if (x <= 0) return Fault::LogDomain;
  r = std::log10(x);
  // The library's result for a power of ten can be a unit of the last bit off (LG(1000)
  // would not equal 3); the nearest value to log10(x) is then n itself.
  // rint, not nearbyint: the same rounding to nearest, without nearbyint's saving and
  // restoring of the floating-point environment (30 times the cost).
  const Real n = std::rint(r);
  if (n != r && NearWhole(r, n) && x == NearestPow10(static_cast<int>(n))) r = n;
  return Fault::None;
}

Fault Log2(Real x, Real& r) {
  if (x <= 0) return Fault::LogDomain;
  r = std::log2(x);
  return Fault::None;
}

Fault Arcsin(Real x, Real& r) {
  if (std::fabs(x) > 1) return Fault::Domain;
  r = std::asin(x);
  return Fault::None;
}

Fault Arccos(Real x, Real& r) {
  if (std::fabs(x) > 1) return Fault::Domain;
  r = std::acos(x);
  return Fault::None;
}

Fault Arcctg(Real x, Real& r) {
  // arctan(1/x) keeps its precision where pi/2 - arctan(x) would cancel (large x).
  if (x > 0) r = std::atan(1 / x);
  else if (x < 0) r = kPi + std::atan(1 / x);
  else if (x == 0) r = kPi / 2;
  else r = x;  // NaN
  return Fault::None;
}

Fault Sh(Real x, Real& r) {
  r = std::sinh(x);
  return Classify1(r, x);
}

Fault Ch(Real x, Real& r) {
  r = std::cosh(x);
  return Classify1(r, x);
}

Fault Th(Real x, Real& r) {
  r = std::tanh(x);
  return Fault::None;
}

Fault Cth(Real x, Real& r) {
  if (x == 0) return Fault::Domain;
  return Div(1, std::tanh(x), r);  // overflows for a denormal x
}

Fault AngleResultInDegrees(Real x, Real& r) {
  Real d;
  if (Fault f = RadiansToDegrees(x, d); f != Fault::None) return f;
  const Real n = std::rint(d);
  r = n != 0 && NearWhole(d, n) ? n : d;
  return Fault::None;
}

}  // namespace kc
