// SPDX-License-Identifier: GPL-3.0-or-later
// Arithmetic with the three failures of the floating-point environment made explicit:
// division by zero, overflow and invalid operation. Results are classified instead of
// reading the processor's flags: an infinity from finite operands is an overflow (or a
// division by zero), a NaN from non-NaN operands an invalid operation. Underflow is
// never a failure.
#pragma once

#include <cmath>

#include "engine/types.h"

namespace kc {

// The last two are the functions' own: an argument outside a logarithm's domain (zero or
// negative) and outside another function's domain (ARCSIN(2), CTH(0)).
enum class Fault : uint8_t { None, ZeroDivide, Overflow, Invalid, LogDomain, Domain };

inline bool IsNan(Real x) { return x != x; }
inline bool IsInf(Real x) { return x - x != x - x && x == x; }
inline bool IsFinite(Real x) { return x - x == 0; }

// Classifies r = a op b for +, - and *.
inline Fault Classify(Real r, Real a, Real b) {
  if (IsFinite(r)) return Fault::None;
  if (IsNan(r)) return IsNan(a) || IsNan(b) ? Fault::None : Fault::Invalid;
  return IsFinite(a) && IsFinite(b) ? Fault::Overflow : Fault::None;
}

// Classifies r = f(a) for a one-argument operation whose infinite result from a finite
// argument is an overflow.
inline Fault Classify1(Real r, Real a) {
  if (IsFinite(r)) return Fault::None;
  if (IsNan(r)) return IsNan(a) ? Fault::None : Fault::Invalid;
  return IsFinite(a) ? Fault::Overflow : Fault::None;
}

inline Fault Add(Real a, Real b, Real& r) { r = a + b; return Classify(r, a, b); }
inline Fault Sub(Real a, Real b, Real& r) { r = a - b; return Classify(r, a, b); }
inline Fault Mul(Real a, Real b, Real& r) { r = a * b; return Classify(r, a, b); }

inline Fault Div(Real a, Real b, Real& r) {
  if (b == 0) {
    if (IsNan(a) || IsInf(a)) { r = a / b; return Fault::None; }
    return a == 0 ? Fault::Invalid : Fault::ZeroDivide;
  }
  r = a / b;
  return Classify(r, a, b);
}

// x (|x| < 2^63) rounded to the nearest integer as the processor rounds (to nearest, ties
// to even), stored as it stands; exact for a whole number. A cast would switch the
// processor's rounding mode to truncation and back, and two switches cost more than a
// division.
inline int64_t RoundToInt64(Real x) {
#if defined(__x86_64__) || defined(__i386__)
  int64_t n;
  __asm__("fistpll %0" : "=m"(n) : "t"(x) : "st");
  return n;
#else
  return std::llrint(x);
#endif
}

// A whole number x in [-2^63, 2^63) as an integer.
inline int64_t WholeToInt64(Real x) { return RoundToInt64(x); }

// Truncation toward zero, as std::trunc (zeros keep the argument's sign); never fails (an
// infinity or NaN stays as it is). Below 2^62 in magnitude by rounding to the nearest
// integer and a step toward zero, without std::trunc's two switches of the rounding mode.
inline Real Trunc(Real x) {
  if (std::fabs(x) < 0x1p62L) {
    Real n = static_cast<Real>(RoundToInt64(x));
    if (x >= 0) {
      if (n > x) n -= 1;
    } else if (n < x) {
      n += 1;
    }
    return n == 0 ? x * 0 : n;
  }
  return std::trunc(x);
}

// x truncated toward zero to a signed 64-bit integer; false when it does not fit.
inline bool TruncToInt64(Real x, int64_t& out) {
  // -2^63 - 1 < x < 2^63 (both bounds are exact extended values); NaN fails both tests.
  if (!(x < kTwoPow63 && x > -kTwoPow63 - 1)) return false;
  out = WholeToInt64(Trunc(x));
  return true;
}

}  // namespace kc
