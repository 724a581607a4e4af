// SPDX-License-Identifier: GPL-3.0-or-later
// The inline x87 sequences against the C library's functions they stand for, bit for bit
// (all 80 bits, NaNs included), over a table of edge arguments and a fixed-seed random
// sweep across every exponent (for the sine and cosine also every table point, the
// halfway points between them and a dense sweep below pi/4), and the library's sincosl
// against its sinl and cosl (TAN and CTG take both from it). A difference here means the toolchain or the library has
// changed under the engine: its results would no longer be the recorded ones.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/x87math.h"
#include "tests/numtext/real_bits.h"

namespace kc {
namespace {

using Lim = std::numeric_limits<Real>;

Real FromBits(uint64_t significand, uint16_t signAndExponent) {
  return kc::test::RealFromBits(signAndExponent, significand);
}

std::string Bits(Real x) { return kc::test::BitsText(x); }

struct Pair {
  const char* name;
  Real (*mine)(Real);
  Real (*library)(Real);
};

const Pair kPairs[] = {
    {"atan", x87::Atan, [](Real x) { return atanl(x); }},
    {"asin", x87::Asin, [](Real x) { return asinl(x); }},
    {"acos", x87::Acos, [](Real x) { return acosl(x); }},
    {"log", x87::Log, [](Real x) { return logl(x); }},
    {"log10", x87::Log10, [](Real x) { return log10l(x); }},
    {"log2", x87::Log2, [](Real x) { return log2l(x); }},
    {"exp", x87::Exp, [](Real x) { return expl(x); }},
    {"rint", x87::Rint, [](Real x) { return rintl(x); }},
    {"expm1", x87::Expm1, [](Real x) { return expm1l(x); }},
    {"sinh", x87::Sinh, [](Real x) { return sinhl(x); }},
    {"cosh", x87::Cosh, [](Real x) { return coshl(x); }},
    {"tanh", x87::Tanh, [](Real x) { return tanhl(x); }},
    {"sin", x87::Sin, [](Real x) { return sinl(x); }},
    {"cos", x87::Cos, [](Real x) { return cosl(x); }},
    {"sincos sine", [](Real x) { Real s, c; x87::SinCos(x, s, c); return s; }, [](Real x) { Real s, c; sincosl(x, &s, &c); return s; }},
    {"sincos cosine", [](Real x) { Real s, c; x87::SinCos(x, s, c); return c; }, [](Real x) { Real s, c; sincosl(x, &s, &c); return c; }},
};

// Arguments where the sequences or the library change course, and the special values.
std::vector<Real> EdgeArguments() {
  const Real inf = Lim::infinity();
  std::vector<Real> base = {
      0, Lim::denorm_min(), Lim::min(), Lim::max(), inf, Lim::quiet_NaN(), Lim::signaling_NaN(),
      1, 0.5L, 2.5L, 1000, 1e-30L, 1e300L, 1e4000L,
      1 + x87::kNearOne, 1 - x87::kNearOne,  // where the logarithms change instruction
      0x1p-67L, 0x1p15L,                     // where the exponential's sequence begins and ends
      11356.5L, 11356.52340629414394L, 11355.1L, 11399.5L, 11450,  // overflow and underflow of e^x
      0.5L, 1.5L, 2.5L, 0x1p62L, 0x1p63L, 0x1p64L,  // ties and large whole numbers for rint
      0x1p-64L, 128, 0x1p-32L, 0x1p-55L, x87::kHalfLn2, 22, 23, 25,  // where the hyperbolic ones change formula
      0x1p-33L, 0xf999p-16L,  // where the arcsine changes formula (and 0.5, 1 above)
      x87::kSinCosDirect, 0.785398163397448309615660845819875721L,  // where sine and cosine need a reduction
  };
  // The sine's and cosine's table points and the halfway points between them, where the
  // table row changes, and where their polynomials take over from the table.
  for (int k = -1; k <= 83; ++k) {
    base.push_back(x87::kSinCosTablePart + k / 128.0L);
    base.push_back(x87::kSinCosTablePart + (k - 0.5L) / 128.0L);
  }
  std::vector<Real> out;
  for (Real x : base)
    for (Real v : {x, -x}) {
      out.push_back(v);
      out.push_back(std::nextafter(v, inf));
      out.push_back(std::nextafter(v, -inf));
    }
  return out;
}

// Random arguments: random significands over every exponent, and denser sweeps where the
// functions do their work.
std::vector<Real> RandomArguments(size_t n) {
  std::mt19937_64 g(20270104);
  std::vector<Real> out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const uint64_t m = g() | 1ull << 63;
    const uint16_t sign = static_cast<uint16_t>((g() & 1) << 15);
    switch (i % 7) {
      case 0: {  // any exponent, subnormals included
        uint16_t se = static_cast<uint16_t>(g());
        if ((se & 0x7fff) == 0x7fff) se ^= 1;
        out.push_back(FromBits((se & 0x7fff) == 0 ? m >> 1 : m, se));
        break;
      }
      case 1: out.push_back(FromBits(m, sign | static_cast<uint16_t>(0x3f80 + g() % 0x90))); break;  // 2^-127..2^16
      case 2: out.push_back(FromBits(m, static_cast<uint16_t>(0x3ffd + g() % 3))); break;           // [0.25, 2)
      case 3: out.push_back(FromBits(m, sign | static_cast<uint16_t>(0x3fc0 + g() % 0x3f))); break; // |x| < 1
      case 4: out.push_back(static_cast<Real>(static_cast<int64_t>(g())) * 0x1p-63L * (i % 12 == 4 ? 11400 : 30)); break;
      case 5: out.push_back(FromBits(m, sign | static_cast<uint16_t>(g() % 2 ? 0x3fba + g() % 4 : 0x400b + g() % 4))); break;
      default: out.push_back(static_cast<Real>(static_cast<int64_t>(g())) * 0x1p-63L * 0.8L);  // sine and cosine, |x| < 0.8
    }
  }
  return out;
}

void ExpectSameBits(const std::vector<Real>& args) {
  for (const Pair& p : kPairs) {
    int reported = 0, differences = 0;
    for (Real x : args) {
      const Real a = p.mine(x), b = p.library(x);
      if (std::memcmp(&a, &b, 10) != 0) {
        ++differences;
        if (reported++ < 5) ADD_FAILURE() << p.name << "(" << Bits(x) << "): " << Bits(a) << ", library " << Bits(b);
      }
    }
    EXPECT_EQ(differences, 0) << p.name;
  }
}

TEST(X87Math, EdgeArgumentsGiveTheLibrarysBits) { ExpectSameBits(EdgeArguments()); }

TEST(X87Math, RandomArgumentsGiveTheLibrarysBits) { ExpectSameBits(RandomArguments(300000)); }

TEST(X87Math, SincosGivesTheBitsOfSinAndCos) {
  std::vector<Real> args = EdgeArguments();
  const std::vector<Real> random = RandomArguments(200000);
  args.insert(args.end(), random.begin(), random.end());
  for (int k = -2000; k <= 2000; ++k) {  // on both sides of the multiples of pi/4
    const Real x = k * 0.785398163397448309615660845819875721L;
    for (Real v : {x, std::nextafter(x, Lim::infinity()), std::nextafter(x, -Lim::infinity())}) args.push_back(v);
  }
  int differences = 0;
  for (Real x : args) {
    Real s, c;
    sincosl(x, &s, &c);
    const Real s1 = sinl(x), c1 = cosl(x);
    if (std::memcmp(&s, &s1, 10) != 0 || std::memcmp(&c, &c1, 10) != 0)
      if (differences++ < 5) ADD_FAILURE() << "sincosl(" << Bits(x) << ")";
  }
  EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace kc
