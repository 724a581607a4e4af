// SPDX-License-Identifier: GPL-3.0-or-later
// Extended-precision functions whose C library versions are short x87 instruction
// sequences (or, for the hyperbolic functions, a few operations over them; for the
// arcsine, sine and cosine, polynomials and a table of the library's), run inline:
// the same operations in the same order, so the same bits, without the call, the
// library's argument checks and the extended values' trips through memory.
// Each equals its library function for every argument (arguments off the common path go to
// the library itself); tests/engine/x87math_test.cpp compares them bit for bit. On another
// processor they are the library's functions.
// The formulas, constants and table follow the GNU C Library's extended-precision code
// (GNU LGPL 2.1 or later, which allows its use under this file's GPL 3 or later).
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

// sinl and cosl for |x| up to just above pi/4 (the arguments the library takes without a
// reduction; the others go to it), in the library's own formulas: below 0.1484375 one
// polynomial in x^2 for each, above it x = h + l with h = 0.1484375 + k/128 the table point
// at most 1/256 away, and sin(h + l), cos(h + l) from the sine and cosine of h (64 bits
// and at least 64 more, from the table) and polynomials for sin(l) and cos(l) - 1.
// SinCos computes both side by side (the library's sincosl runs the two kernels one after
// the other, with the same values).
inline constexpr Real kSinCosDirect = 0xc90fdaa2ffffffffp-64L;  // the largest such argument
inline constexpr Real kSinCosTablePart = 0.1484375L;            // where the table points begin

namespace sincos {

// sin x ~ x + x^3 (s1 + s2 x^2 + ... + s8 x^14) and cos x ~ 1 + x^2 (c1 + ... + c8 x^14)
// below 0.1484375; sin l ~ l (1 + l^2 (t1 + ... + t5 l^8)) and cos l - 1 ~ l^2 (u1 + ... + u5 l^8)
// for |l| <= 1/256.
inline constexpr Real s1 = -0xa.aaaaaaaaaaaaaabp-6L, s2 = 0x8.888888888888889p-10L, s3 = -0xd.00d00d00d00d00dp-16L,
                      s4 = 0xb.8ef1d2ab6399c7dp-22L, s5 = -0xd.7322b3faa270b64p-29L, s6 = 0xb.092309d408a402ap-36L,
                      s7 = -0xd.73f9ead779863dep-44L, s8 = 0xc.a8808ad55fc3d67p-52L;
inline constexpr Real c1 = -0x8p-4L, c2 = 0xa.aaaaaaaaaaaaaabp-8L, c3 = -0xb.60b60b60b60b60bp-13L,
                      c4 = 0xd.00d00d00d00d00dp-19L, c5 = -0x9.3f27dbbc4fad541p-25L, c6 = 0x8.f76c77fc40e8f49p-32L,
                      c7 = -0xc.9cba4b49154b00fp-40L, c8 = 0xd.72fc0cbe5e6e57cp-48L;
inline constexpr Real t1 = -0xa.aaaaaaaaaaaaaabp-6L, t2 = 0x8.888888888888889p-10L, t3 = -0xd.00d00d00d00d00dp-16L,
                      t4 = 0xb.8ef1d2ab6320635p-22L, t5 = -0xd.73227748623ee39p-29L;
inline constexpr Real u1 = -0x8p-4L, u2 = 0xa.aaaaaaaaaaaaaabp-8L, u3 = -0xb.60b60b60b60b60bp-13L,
                      u4 = 0xd.00d00d00cf7016ep-19L, u5 = -0x9.3f27aee731be586p-25L;

// For h = 0.1484375 + k/128, k = 0..82: cos h (nearest), the rest of cos h, sin h, the rest of sin h.
alignas(16) inline constexpr Real kTable[83][4] = {
    0xf.d2f5320e1b79021p-4L, -0xc.9644ba0ce10c6abp-69L, 0x9.77142f255c47436p-6L, 0xb.c3e8847ea1c67adp-71L,  // 0
    0xf.ce1a053e621438bp-4L, 0xd.ac18edd188b7e15p-69L, 0x9.f598962eb365a9p-6L, -0xa.665264d1bc1535ep-71L,  // 1
    0xf.c8ffa01ba680741p-4L, 0xf.c0b2c561b3fbe4p-69L, 0xa.73f526e2f93d995p-6L, -0xc.49aa7f1a07decb6p-71L,  // 2
    0xf.c3a6170f767ac73p-4L, 0xb.ac7b3353a873c3bp-69L, 0xa.f227e7d09379521p-6L, 0xe.f3e701d928a4a96p-71L,  // 3
    0xf.be0d7f7fef11e71p-4L, -0xa.b788ea81612b75p-69L, 0xb.702ee02d26a5fffp-6L, -0xc.b1722e072462085p-72L,  // 4
    0xf.b835efcf670dd2dp-4L, -0xc.80c36dcb408af61p-71L, 0xb.ee0817dd795a8adp-6L, 0xb.50e23c97c2b12c4p-71L,  // 5
    0xf.b21f7f5c156696bp-4L, 0xa.c1fe28ac5fd7667p-76L, 0xc.6bb1977d54a1dbep-6L, 0xb.b3a688d59c4c91cp-74L,  // 6
    0xf.abca467fb3cb8f2p-4L, -0xb.e583f89c5731487p-70L, 0xc.e9296867618919cp-6L, 0x8.7b016226fa7d28ap-71L,  // 7
    0xf.a5365e8f1d3ca28p-4L, -0x8.3c494512a3364dp-69L, 0xd.666d94bd03b2667p-6L, 0xf.895052642b0ef0bp-71L,  // 8
    0xf.9e63e1d9e8b6f6fp-4L, 0xb.8a5aeb96d7b6704p-70L, 0xd.e37c276e30ccb38p-6L, 0xd.2b53d865582e452p-72L,  // 9
    0xf.9752eba9fff6b99p-4L, -0xf.7a82a4a9f56ad9ap-69L, 0xe.60532c4144d14f3p-6L, -0xd.09bc87c6b2b990ap-73L,  // 10
    0xf.90039843324f9b9p-4L, 0x8.082d833096d97dap-69L, 0xe.dcf0afdad2e7d9ap-6L, 0xe.f9499c81f0d9651p-72L,  // 11
    0xf.887604e2c39dbb2p-4L, 0xe.4ec5825059a78ap-72L, 0xf.5952bfc572d15e8p-6L, 0xf.ca854698aba3304p-72L,  // 12
    0xf.80aa4fbef750ba8p-4L, -0xf.859868d40d60eb8p-69L, 0xf.d5776a798abb5d4p-6L, 0x9.debdc7351e8b1afp-71L,  // 13
    0xf.78a098069792dabp-4L, -0x8.6c237b4dc9074b3p-69L, 0x8.28ae5fb28aadcc9p-5L, -0xc.29dfd8ec7722b84p-72L,  // 14
    0xf.7058fde0788dfc8p-4L, 0xb.71fd10f13c9e84ap-73L, 0x8.66806779b21acc1p-5L, -0xc.28324f8ad1eeeb9p-70L,  // 15
    0xf.67d3a26af7d07aap-4L, 0x9.7ada855f1800dp-69L, 0x8.a430d54a6ef5641p-5L, 0xe.fc9493d4b8e81aap-70L,  // 16
    0xf.5f10a7bb77d3dfap-4L, 0xc.1da8b5784278328p-72L, 0x8.e1beb2635c3b28cp-5L, 0xe.dfc1b9fe8ffc637p-73L,  // 17
    0xf.561030ddd7a7896p-4L, 0xe.a9f4a32c6521555p-72L, 0x9.1f29088d579ad62p-5L, -0x8.0334eff185e4d91p-72L,  // 18
    0xf.4cd261d3e6c15bbp-4L, 0xd.a721d618c34abp-70L, 0x9.5c6ee21f5a4f915p-5L, 0xa.7133e5b00d466e7p-70L,  // 19
    0xf.43575f94d4f6b27p-4L, 0xb.d7eddac534a992bp-70L, 0x9.998f4a024fc3bc2p-5L, -0xd.252fcf3f4e6b821p-70L,  // 20
    0xf.399f500c9e9fd38p-4L, -0xa.2cd51b384a8ef12p-69L, 0x9.d6894bb4e9ec004p-5L, 0xf.554121e0e69c511p-73L,  // 21
    0xf.2faa5a1b74e82fdp-4L, 0xc.3f40bf22ee701d2p-69L, 0xa.135bf34f734b41fp-5L, -0xe.3ab82e2cfaf335fp-71L,  // 22
    0xf.2578a595224dd2ep-4L, 0xd.7f45d65f3398ceap-69L, 0xa.50064d879e90304p-5L, 0xe.e9aec23ab20b082p-70L,  // 23
    0xf.1b0a5b406b526d9p-4L, -0xf.275402a46e5e467p-69L, 0xa.8c8767b453bd367p-5L, -0xa.3aa8443c333413p-70L,  // 24
    0xf.105fa4d66b607a6p-4L, 0xf.a89c084e4a40887p-69L, 0xa.c8de4fd17acb97cp-5L, 0xe.97587fc195c8a44p-70L,  // 25
    0xf.0578ad01ede708p-4L, -0xb.8c7ec4728cf6a02p-69L, 0xb.050a1483c3ba8d9p-5L, -0x9.fd15dbb32444032p-76L,  // 26
    0xe.fa559f5ec3aec3ap-4L, 0x9.d6066324f145a84p-69L, 0xb.4109c51c6bfb44fp-5L, -0x9.202444aace28b31p-72L,  // 27
    0xe.eef6a879146af0cp-4L, -0xc.8d42ba2bea7e584p-73L, 0xb.7cdc719d012aa85p-5L, 0xf.053ba76834d921p-70L,  // 28
    0xe.e35bf5ccac89053p-4L, -0xc.9b889232cb16e07p-70L, 0xb.b8812abb2109e91p-5L, 0xa.519d68926379761p-70L,  // 29
    0xe.d785b5c44741b45p-4L, -0xd.8752868c598ebd6p-69L, 0xb.f3f701e436a6c94p-5L, -0xe.f36afd6bc774eb4p-70L,  // 30
    0xe.cb7417b8d4ee3ffp-4L, -0xf.21516fe3156dc38p-70L, 0xc.2f3d094134a4b15p-5L, -0xf.c592814c7f06b68p-70L,  // 31
    0xe.bf274bf0bda4f62p-4L, 0x8.8fcad4126c4cf32p-69L, 0xc.6a5253ba4c97a89p-5L, 0x8.0ba9d98c9762aa3p-70L,  // 32
    0xe.b29f839f201fd14p-4L, -0x8.d90d2fb0dd2b0e2p-69L, 0xc.a535f4faa36252cp-5L, 0xc.7b065f02a102847p-70L,  // 33
    0xe.a5dcf0e30cf03e7p-4L, -0xd.1221e9c27b35d41p-69L, 0xc.dfe701740288214p-5L, -0xe.32e6fa7ae02d015p-71L,  // 34
    0xe.98dfc6c6be031e6p-4L, 0xd.d3089cbdd18a75bp-72L, 0xd.1a648e628664f2ep-5L, 0xe.f1c4af313337712p-70L,  // 35
    0xe.8ba8393eca7821bp-4L, -0xb.5384f96dc93dfddp-69L, 0xd.54adb1d0493b69dp-5L, 0xd.829d87f8fe79567p-70L,  // 36
    0xe.7e367d2956cfb17p-4L, -0x9.2abdc357cc65ff5p-69L, 0xd.8ec182990b0b4a4p-5L, -0x9.0b2e67d464eb54ep-70L,  // 37
    0xe.708ac84d4172a3ep-4L, 0x9.cdd98884d0a785p-70L, 0xd.c89f186dd621439p-5L, -0xa.d2f6c3ff0b2b846p-72L,  // 38
    0xe.62a551594b970a7p-4L, 0xe.162ba83a981c908p-69L, 0xe.02458bd8a05191ap-5L, -0xc.c540b02cbf333c8p-76L,  // 39
    0xe.54864fe33e8575dp-4L, -0xa.81485e3461c9cafp-69L, 0xe.3bb3f63fe8cef0ap-5L, 0xe.b2e5c2a7d9ca71cp-70L,  // 40
    0xe.462dfc670d421abp-4L, 0xf.468564048a3c51bp-70L, 0xe.74e971ea528f6dp-5L, 0xd.d7b494759fd810cp-71L,  // 41
    0xe.379c9045f29d518p-4L, -0xe.dfdd56da0f7ea13p-70L, 0xe.ade51a023b30a51p-5L, 0x9.129d7f0a71de6f6p-70L,  // 42
    0xe.28d245c58baef72p-4L, 0x8.9788caaf000f10ep-70L, 0xe.e6a60a994e4d21bp-5L, -0xc.e47a38099865318p-70L,  // 43
    0xe.19cf580eeec046bp-4L, -0xb.d7ba0b16ff02621p-69L, 0xf.1f2b60ac153477bp-5L, -0x9.042133f11e39cf7p-71L,  // 44
    0xe.0a94032dbea7ceep-4L, -0x8.444c4ba0a0a4cf5p-69L, 0xf.57743a2582f7f44p-5L, -0x9.b43c9b027c8499ap-70L,  // 45
    0xd.fb20840f3a9b36fp-4L, 0xf.5c58a2a6851216cp-69L, 0xf.8f7fb5e27cbda2ep-5L, 0x8.4be29d496fec44fp-70L,  // 46
    0xd.eb7518814a7a932p-4L, -0x8.866ee7dec657c76p-69L, 0xf.c74cf3b55e4b8cfp-5L, -0xd.5ea1a5feb97b4dfp-71L,  // 47
    0xd.db91ff318799173p-4L, -0x8.5b75a5eb8eec15dp-69L, 0xf.fedb14697abd1f5p-5L, -0xa.cda2df492ba9884p-70L,  // 48
    0xd.cb7777ac4207051p-4L, 0xd.1e63c7d6f019d39p-69L, 0x8.1b149ce34caa5a5p-4L, -0xc.d78397b01594aacp-71L,  // 49
    0xd.bb25c25b8260c15p-4L, -0x9.1843671366e48f4p-72L, 0x8.369b434a372da7fp-4L, -0x9.46eb1c039263c3fp-69L,  // 50
    0xd.aa9d20860827064p-4L, -0x8.6b8fd85ea859b34p-74L, 0x8.52010f4f0800521p-4L, 0xd.e2f6375851d4f42p-70L,  // 51
    0xd.99ddd44e44a43d5p-4L, -0xa.d717049ab7efbe4p-70L, 0x8.6d45935ab396cb5p-4L, -0xd.ef0bee908d58655p-71L,  // 52
    0xd.88e820b1526311ep-4L, -0xa.a78410fcf9596b2p-70L, 0x8.8868625b4e1dbb2p-4L, 0xc.4cc404cc08949c8p-70L,  // 53
    0xd.77bc4985e93a608p-4L, -0xd.89e5d1be510e51p-70L, 0x8.a3690fc5bfc11cp-4L, -0xd.5943b18caf5da17p-69L,  // 54
    0xd.665a937b4ef2b1fp-4L, 0xd.aa375adb3114883p-69L, 0x8.be472f9776d809bp-4L, -0xd.477e8edbc29c299p-72L,  // 55
    0xd.54c3441844897fdp-4L, -0xe.0f581f3541c8b2dp-69L, 0x8.d902565817ee784p-4L, -0xc.863865daff3fdcdp-69L,  // 56
    0xd.42f6a1b9f0168cep-4L, -0xf.ce3d09c3726cfb2p-72L, 0x8.f39a191b2ba6123p-4L, -0xb.80b617c54b80058p-69L,  // 57
    0xd.30f4f392c357abp-4L, 0xc.c38bf514fb364ccp-69L, 0x9.0e0e0d81ca67879p-4L, 0xd.992591d518502b8p-69L,  // 58
    0xd.1ebe81a95ee752ep-4L, 0x9.144d79a65add246p-69L, 0x9.285dc9bc45dd9eap-4L, 0xf.40915ef33967106p-70L,  // 59
    0xd.0c5394d77222819p-4L, 0xb.c4ae6d806ae8e1p-69L, 0x9.4288e48bd0335fcp-4L, 0x8.38997a524092f52p-69L,  // 60
    0xc.f9b476c897c25c6p-4L, -0x8.0315e45819ee2a1p-69L, 0x9.5c8ef544210ec0cp-4L, -0xd.c76c85aabec2f5dp-69L,  // 61
    0xc.e6e171f92f2e27fp-4L, 0xc.8894c9fb110376cp-70L, 0x9.766f93cd18413a7p-4L, -0xa.a07c607207aea89p-69L,  // 62
    0xc.d3dad1b5328a2e4p-4L, 0xb.3f327e9ea211034p-69L, 0x9.902a58a45e27bedp-4L, 0xd.0825684d6cebdaap-69L,  // 63
    0xc.c0a0e21709883a4p-4L, -0xf.f6ee1ee5f811c43p-76L, 0x9.a9bedcdf01b38dap-4L, -0xd.81850fbf0fc43aep-69L,  // 64
    0xc.ad33f00658fe5e8p-4L, 0x8.12ef03ce99a839bp-70L, 0x9.c32cba2b14156efp-4L, 0xa.4ad89f0af32394dp-73L,  // 65
    0xc.99944936cf48c89p-4L, 0x8.ffc9ff3259eedbdp-71L, 0x9.dc738ad14204e69p-4L, -0xc.a74fa5e0f4fb34ep-69L,  // 66
    0xc.85c23c26ed7b6fp-4L, 0xa.77aa3623c94b411p-71L, 0x9.f592e9b66a9cf9p-4L, 0xd.478f54782033309p-69L,  // 67
    0xc.71be181ecd6875dp-4L, -0xe.92d4f52fe19aefcp-71L, 0xa.0e8a725d33c828cp-4L, 0x8.fd287ecf4d0afffp-71L,  // 68
    0xc.5d882d2ee48030cp-4L, 0xf.80fa51d303c6901p-69L, 0xa.2759c0e79c35582p-4L, 0xa.4f8656abea80b83p-69L,  // 69
    0xc.4920cc2ec38fb89p-4L, 0xd.9c413ed844427e3p-71L, 0xa.400072188acf49dp-4L, -0xa.53a31f687f1f2e4p-70L,  // 70
    0xc.348846bbd363134p-4L, -0xe.003a802c45d8fccp-69L, 0xa.587e23555bb0808p-4L, 0xd.a05738cc59ba526p-69L,  // 71
    0xc.1fbeef380e4ffddp-4L, 0xb.4c27d90e45ec88p-69L, 0xa.70d272a76a8d4b7p-4L, -0x9.7c4dbe3b5122dd2p-70L,  // 72
    0xc.0ac518c8b6ae711p-4L, -0x8.b90b8228de69d4ap-69L, 0xa.88fcfebd9a8dd48p-4L, -0xe.861c48830ede337p-71L,  // 73
    0xb.f59b17550a44068p-4L, 0xe.b2d252cacf9e7c7p-69L, 0xa.a0fd66eddb92123p-4L, 0xb.0a14834e446e281p-70L,  // 74
    0xb.e0413f84f2a771cp-4L, 0xc.2928d51197e9b44p-69L, 0xa.b8d34b36acd9872p-4L, 0x8.769a1f632ebf1d7p-71L,  // 75
    0xb.cab7e6bfb2a14aap-4L, -0x9.dba7516b912826dp-69L, 0xa.d07e4c409d08c5p-4L, -0xb.8adf5089ea7b68fp-69L,  // 76
    0xb.b4ff632a908f73fp-4L, -0xf.ab9f18d1899b12cp-70L, 0xa.e7fe0b5fc786b2ep-4L, -0xd.323c52a1d7eb6efp-69L,  // 77
    0xb.9f180ba77dd0751p-4L, 0xc.51c26b52a10532p-69L, 0xa.ff522a954f2ba17p-4L, -0x9.88408efa4730286p-70L,  // 78
    0xb.890237d3bb3c285p-4L, -0x9.3d6bf58dfd280bep-69L, 0xb.167a4c90d63c424p-4L, 0x9.9ea9276f98477a8p-69L,  // 79
    0xb.72be40067aaf2cp-4L, 0xa.1b7b6f42987afaap-69L, 0xb.2d7614b1f3aaa25p-4L, -0x8.34a477d62078d7p-70L,  // 80
    0xb.5c4c7d4f7dae916p-4L, -0xa.70f266169cb6ce6p-69L, 0xb.44452709a597529p-4L, 0xb.226eca8694b3a22p-73L,  // 81
    0xb.45ad4975b1294cbp-4L, -0x8.d6cc2fc4dc37566p-70L, 0xb.5ae7285bc10cf51p-4L, 0xa.ea708fd1f16f462p-69L,  // 82
};

inline Real SmallSin(Real x, Real z) {
  return x + (x * (z * (s1 + z * (s2 + z * (s3 + z * (s4 + z * (s5 + z * (s6 + z * (s7 + z * s8)))))))));
}
inline Real SmallCos(Real z) {
  return 1 + (z * (c1 + z * (c2 + z * (c3 + z * (c4 + z * (c5 + z * (c6 + z * (c7 + z * c8))))))));
}

// |x| = a = h + l for 0.1484375 <= a <= kSinCosDirect: the table row of h, sin l and cos l - 1.
struct Split {
  const Real* row;
  Real sinL, cosLm1;
};

inline Split SplitAt(Real a) {
  // The library takes k as the whole part of 128 (a - (0.1484375 - 1/256)), and l = a - h,
  // which is exact. Here the same from u = 128 (a - 0.1484375), exact for every such a:
  // k is u's nearest whole number with halves rounded up, and l = (u - k) / 128 exactly,
  // one operation fewer on the way to the polynomials.
  const Real u = 128 * (a - kSinCosTablePart);
  Real k;
  __asm__("frndint" : "=t"(k) : "0"(u));
  Real f = u - k;
  if (f == 0.5L) [[unlikely]] {  // a half rounded down to even
    k += 1;
    f = -0.5L;
  }
  int32_t index;
  __asm__("fistpl %0" : "=m"(index) : "t"(k) : "st");
  const Real l = f * 0x1p-7L;
  const Real z = l * l;
  return {kTable[index], l * (1 + z * (t1 + z * (t2 + z * (t3 + z * (t4 + z * t5))))),
          z * (u1 + z * (u2 + z * (u3 + z * (u4 + z * u5))))};
}

inline Real TableSin(const Split& p) { return p.row[2] + (p.row[3] + (p.row[2] * p.cosLm1) + (p.row[0] * p.sinL)); }
inline Real TableCos(const Split& p) { return p.row[0] + (p.row[1] - (p.row[2] * p.sinL - p.row[0] * p.cosLm1)); }

}  // namespace sincos

inline Real Sin(Real x) {
  const Real a = std::fabs(x);
  if (!(a <= kSinCosDirect)) [[unlikely]] return std::sin(x);
  if (a < kSinCosTablePart) return a < 0x1p-33L ? x : sincos::SmallSin(x, x * x);
  const Real s = sincos::TableSin(sincos::SplitAt(a));
  return x < 0 ? -s : s;
}

inline Real Cos(Real x) {
  const Real a = std::fabs(x);
  if (!(a <= kSinCosDirect)) [[unlikely]] return std::cos(x);
  if (a < kSinCosTablePart) return a < 0x1p-33L ? 1 : sincos::SmallCos(a * a);
  return sincos::TableCos(sincos::SplitAt(a));
}

// sincosl: both of the above.
inline void SinCos(Real x, Real& s, Real& c) {
  const Real a = std::fabs(x);
  if (!(a <= kSinCosDirect)) [[unlikely]] {
    sincosl(x, &s, &c);
    return;
  }
  if (a < kSinCosTablePart) {
    if (a < 0x1p-33L) {
      s = x;
      c = 1;
      return;
    }
    const Real z = x * x;
    s = sincos::SmallSin(x, z);
    c = sincos::SmallCos(z);
    return;
  }
  const sincos::Split p = sincos::SplitAt(a);
  const Real si = sincos::TableSin(p);
  c = sincos::TableCos(p);
  s = x < 0 ? -si : si;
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
inline Real Sin(Real x) { return std::sin(x); }
inline Real Cos(Real x) { return std::cos(x); }
inline void SinCos(Real x, Real& s, Real& c) { sincosl(x, &s, &c); }

#endif

}  // namespace kc::x87
