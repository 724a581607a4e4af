// SPDX-License-Identifier: GPL-3.0-or-later
// Extended-precision functions whose C library versions are short x87 instruction
// sequences (or, for the hyperbolic functions, a few operations over them), run inline:
// the same operations in the same order, so the same bits, without the call, the
// library's argument checks and the extended values' trips through memory.
// Each equals its library function for every argument (arguments off the common path go to
// the library itself); tests/engine/x87math_test.cpp compares them bit for bit. On another
// processor they are the library's functions.
#pragma once

#include <cmath>
#include <cstring>

#include "engine/types.h"

namespace kc::x87 {

#if defined(__x86_64__) || defined(__i386__)

// The partial arctangent of y / x (the result takes the place of y).
inline Real PartialAtan(Real y, Real x) {
  Real r;
  __asm__("fpatan" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  return r;
}

// atanl: the partial arctangent of x / 1.
inline Real Atan(Real x) { return PartialAtan(x, 1); }

// acosl for |x| <= 1: the partial arctangent of |sqrt((1 - x)(1 + x))| / x.
inline Real Acos(Real x) {
  if (!(std::fabs(x) <= 1)) [[unlikely]] return std::acos(x);
  const Real s = (1 - x) * (1 + x);
  Real root;
  __asm__("fsqrt\n\tfabs" : "=t"(root) : "0"(s));
  return PartialAtan(root, x);
}

// asinl for 2^-33 <= |x| < 1, in the library's formulas: x + x p(x^2)/q(x^2) below 0.5;
// above, from t = (1 - |x|)/2 and s = sqrt(t), near pi/2 - 2(s + s p(t)/q(t)), with s split
// in two (its upper 32 bits w) below 0.975 for the extra precision there.
inline Real Asin(Real x) {
  const Real a = std::fabs(x);
  if (!(a >= 0x1p-33L && a < 1)) [[unlikely]] return std::asin(x);
  constexpr Real p0 = -0xa.164f3cfc6a9ea38p+0L, p1 = 0xb.a844ea59e253b0fp+1L, p2 = -0x9.50db77b8d869bd4p+1L,
                 p3 = 0xb.dc5d4dc68108bf5p-1L, p4 = -0x9.cb47fab93e6be97p-4L, p5 = 0xf.7867009350959d1p-12L;
  constexpr Real q0 = -0xf.2176db7a9feded7p+2L, q1 = 0xa.71f775413554c69p+4L, q2 = -0xa.ac8b4fdbe0fe11ap+4L,
                 q3 = 0x9.d67e943f36fb5c3p+3L, q4 = -0xf.af309e985161229p+0L;
  constexpr Real halfPiHigh = 0xc.90fdaa22168c235p-3L, halfPiLow = -0xe.ce675d1fc8f8cbbp-69L,
                 quarterPiHigh = 0xc.90fdaa22168c235p-4L;
  const auto p = [](Real t) { return t * (p0 + t * (p1 + t * (p2 + t * (p3 + t * (p4 + t * p5))))); };
  const auto q = [](Real t) { return q0 + t * (q1 + t * (q2 + t * (q3 + t * (q4 + t)))); };
  if (a < 0.5L) {
    const Real t = x * x;
    const Real w = p(t) / q(t);
    return x + x * w;
  }
  const Real t = (1 - a) * 0.5L;
  const Real pt = p(t), qt = q(t);
  Real s;
  __asm__("fsqrt" : "=t"(s) : "0"(t));
  Real r;
  if (a >= 0xf999p-16L) {
    const Real w = pt / qt;
    r = halfPiHigh - (2 * (s + s * w) - halfPiLow);
  } else {
    Real w = s;
    std::memset(&w, 0, 4);  // the low half of the significand
    const Real c = (t - w * w) / (s + w);
    const Real ratio = pt / qt;
    const Real head = 2 * s * ratio - (halfPiLow - 2 * c);
    const Real tail = quarterPiHigh - 2 * w;
    r = quarterPiHigh - (head - tail);
  }
  return x < 0 ? -r : r;
}

// logl, log10l and log2l for x > 0 (and +infinity): y * log2(x) with y = ln 2, lg 2 or 1,
// taken from t = x - 1 (the more precise instruction) within 0.29 of 1 and from x
// elsewhere. The bound is the double nearest to 0.29, as the library has it.
inline constexpr Real kNearOne = 0.29;

inline Real YLog2(Real x, Real y) {
  const Real t = x - 1;
  Real r;
  if (std::fabs(t) > kNearOne) __asm__("fyl2x" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  else __asm__("fyl2xp1" : "=t"(r) : "0"(t), "u"(y) : "st(1)");
  return r;
}

// ln 2, lg 2 and log2(e) as the processor's constant loads give them.
inline Real Ln2() {
  Real c;
  __asm__("fldln2" : "=t"(c));
  return c;
}
inline Real Lg2() {
  Real c;
  __asm__("fldlg2" : "=t"(c));
  return c;
}
inline Real Log2E() {
  Real c;
  __asm__("fldl2e" : "=t"(c));
  return c;
}

inline Real Log(Real x) {
  if (!(x > 0)) [[unlikely]] return std::log(x);
  return YLog2(x, Ln2());
}
inline Real Log10(Real x) {
  if (!(x > 0)) [[unlikely]] return std::log10(x);
  return YLog2(x, Lg2());
}
inline Real Log2(Real x) {
  if (!(x > 0)) [[unlikely]] return std::log2(x);
  return YLog2(x, 1);
}

// rintl: x rounded to a whole number in the current rounding mode (the engine's is to
// nearest, ties to even).
inline Real Rint(Real x) {
  Real r;
  __asm__("frndint" : "=t"(r) : "0"(x));
  return r;
}

// expl and expm1l: 2^(x log2 e) as 2^i 2^f, with i the whole number nearest to x log2(e)
// and f the rest, computed from log2(e) in two parts (c0 with 16 bits, c1 the remainder)
// and x in two parts (its nearest whole number xi, and x - xi). The library sets rounding
// to nearest around its two roundings to whole numbers; the engine always runs with it.
inline constexpr Real kLog2EHigh = 0xb8aap-15L;             // c0
inline constexpr Real kLog2ELow = 0xeca5705fc2eefa20p-81L;  // c1

// 2^f - 1, with i.
inline Real Exp2Fraction(Real x, Real& i) {
  i = Rint(Log2E() * x);
  const Real xi = Rint(x);
  Real f = kLog2EHigh * xi - i;
  f = f + kLog2EHigh * (x - xi);
  f = f + kLog2ELow * x;
  Real p;
  __asm__("f2xm1" : "=t"(p) : "0"(f));
  return p;
}

// x 2^i for a whole number i.
inline Real Scale(Real x, Real i) {
  Real r;
  __asm__("fscale" : "=t"(r) : "0"(x), "u"(i));
  return r;
}

// expl for 2^-67 <= |x| < 2^15 (1 + x below): (2^f - 1 + 1) 2^i. Everything else
// (overflow, NaN, infinities) goes to the library.
inline Real Exp(Real x) {
  const Real a = std::fabs(x);
  if (!(a < 0x1p15L)) [[unlikely]] return std::exp(x);
  if (a < 0x1p-67L) return 1 + x;
  Real i;
  const Real p = Exp2Fraction(x, i);
  return Scale(p + 1, i);
}

// expm1l for 2^-64 <= |x| < 128: (2^f - 1) 2^i + (2^i - 1).
inline Real Expm1(Real x) {
  const Real a = std::fabs(x);
  if (!(a >= 0x1p-64L && a < 128)) [[unlikely]] return std::expm1(x);
  Real i;
  const Real p = Exp2Fraction(x, i);
  return Scale(p, i) + (Scale(1, i) - 1);
}

// The hyperbolic functions, in the library's own formulas over Exp and Expm1 where they
// use expl and expm1l: sinhl for 2^-32 <= |x| < 25, coshl for 0.5 ln 2 (the bound the
// library uses) <= |x| < 22, tanhl for 2^-55 <= |x| < 23; elsewhere the library.
inline constexpr Real kHalfLn2 = 0xb17217f7p-33L;

inline Real Sinh(Real x) {
  const Real a = std::fabs(x);
  if (!(a >= 0x1p-32L && a < 25)) [[unlikely]] return std::sinh(x);
  const Real h = x < 0 ? -0.5L : 0.5L;
  const Real t = Expm1(a);
  if (a < 1) return h * ((t + t) - t * t / (t + 1));
  return h * (t + t / (t + 1));
}

inline Real Cosh(Real x) {
  const Real a = std::fabs(x);
  if (!(a >= kHalfLn2 && a < 22)) [[unlikely]] return std::cosh(x);
  const Real t = Exp(a);
  return 0.5L * t + 0.5L / t;
}

inline Real Tanh(Real x) {
  const Real a = std::fabs(x);
  if (!(a >= 0x1p-55L && a < 23)) [[unlikely]] return std::tanh(x);
  Real z;
  if (a >= 1) {
    const Real t = Expm1(2 * a);
    z = 1 - 2 / (t + 2);
  } else {
    const Real t = Expm1(-2 * a);
    z = -t / (t + 2);
  }
  return x < 0 ? -z : z;
}

#else

inline Real Expm1(Real x) { return std::expm1(x); }
inline Real Sinh(Real x) { return std::sinh(x); }
inline Real Cosh(Real x) { return std::cosh(x); }
inline Real Tanh(Real x) { return std::tanh(x); }
inline Real Atan(Real x) { return std::atan(x); }
inline Real Asin(Real x) { return std::asin(x); }
inline Real Acos(Real x) { return std::acos(x); }
inline Real Log(Real x) { return std::log(x); }
inline Real Log10(Real x) { return std::log10(x); }
inline Real Log2(Real x) { return std::log2(x); }
inline Real Exp(Real x) { return std::exp(x); }
inline Real Rint(Real x) { return std::rint(x); }

#endif

}  // namespace kc::x87
