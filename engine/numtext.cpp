// SPDX-License-Identifier: GPL-3.0-or-later
// Value <-> decimal text. The common cases are exact integer arithmetic on the value's
// bits (no printf, no strtold, no locale); only what that arithmetic cannot settle goes
// to the C library's correctly rounded conversions: an 18-digit rounding within 2^-65 of
// a tie for magnitudes outside about 1e-38..2e37 (practically never), and literals with
// more than 19 significant digits or a power of ten beyond 10^27.
#include "engine/numtext.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>

#include "engine/pow10.h"

namespace kc {

namespace {

constexpr uint64_t kTen15 = 1000000000000000ull;
constexpr uint64_t kTen17 = 100000000000000000ull;
constexpr uint64_t kTen18 = 1000000000000000000ull;

locale_t CLocale() {
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

// The 10 bytes of an extended value: 64-bit significand (explicit integer bit) and the
// sign with the 15-bit biased exponent.
struct Bits {
  uint64_t Significand;
  uint16_t SignExp;
  int ExpField() const { return SignExp & 0x7FFF; }
  bool Negative() const { return SignExp >> 15; }
};

// Reads exactly the 10 bytes an extended store writes: a wider read of the sign and
// exponent (the compiler's choice for a copy of the whole 16-byte object) overlaps the
// padding and cannot take its data from a store still in flight, which cost a wait
// of several nanoseconds for the value a calculation has just stored.
Bits BitsOf(const Real& v) {
  Bits b;
  const unsigned char* raw = reinterpret_cast<const unsigned char*>(&v);
  std::memcpy(&b.Significand, raw, 8);
  std::memcpy(&b.SignExp, raw + 8, 2);
  return b;
}

constexpr int kExpBias = 16383;

// |v| = m * 2^e with m in [2^63, 2^64); false for zero and the 0x7FFF exponent.
// Denormals (and the other encodings with a clear integer bit) are normalized.
bool Split(Bits b, uint64_t& m, int& e) {
  const int field = b.ExpField();
  if (field == 0x7FFF || b.Significand == 0) return false;
  const int lz = std::countl_zero(b.Significand);
  m = b.Significand << lz;
  e = (field ? field : 1) - kExpBias - 63 - lz;
  return true;
}

// floor(n * log10(2)), exact for |n| < 2^17.
constexpr int FloorLog10Pow2(int n) { return int((int64_t(n) * 169464822037455ll) >> 49); }

enum class Rounding { Down, Up, Unsure };

// d = floor(m * 2^e * 10^q) (at most 1 too small when q is outside 0..55) and how the
// rest rounds to nearest with ties to even. Unsure when the product's error band
// covers the half-way point or the integer part does not fit.
Rounding ScaleByPow10(uint64_t m, int e, int q, uint64_t& d) {
  const bool exact = q >= 0 && q <= kExactPow10Max;
  const Pow10Entry p = exact ? kExactPow10[q] : Pow10(q);
  // 192-bit product w2:w1:w0 of m and the significand.
  const Uint128 lo = Uint128(m) * uint64_t(p.Significand);
  const Uint128 hi = Uint128(m) * uint64_t(p.Significand >> 64) + uint64_t(lo >> 64);
  const uint64_t w2 = uint64_t(hi >> 64);
  const Uint128 low = (hi << 64) | uint64_t(lo);
  const int intBits = 192 + e + p.Exp2;  // the product's integer part is its top intBits bits
  if (intBits < 1 || intBits > 64) {
    d = 0;
    return Rounding::Unsure;
  }
  const int r = 64 - intBits;
  d = w2 >> r;
  // The fraction's first 128 bits (bits r..127+r of the product) and whether any bit
  // below them is set.
  const Uint128 frac = r ? (low >> r) | (Uint128(w2) << (128 - r)) : low;
  const bool sticky = r && (low << (128 - r)) != 0;
  const Uint128 half = Uint128(1) << 127;
  if (frac > half || (frac == half && sticky)) return Rounding::Up;
  if (exact) {
    if (frac == half) return (d & 1) ? Rounding::Up : Rounding::Down;
    return Rounding::Down;
  }
  // Inexact power: the true product exceeds the computed one by less than 3m < 2^66
  // units of its last bit, and one unit of frac is at least that large.
  return half - frac > (Uint128(1) << 66) ? Rounding::Down : Rounding::Unsure;
}

// The same for |v| >= 1e18 below 2^124, which is m * 2^e with -4 <= e <= 60: exact
// integer division of 16|v| by 16 * 10^-q.
Rounding ScaleLarge(uint64_t m, int e, int q, uint64_t& d) {
  const Uint128 n = Uint128(m) << (e + 4);
  const Uint128 div = kIntPow10[-q] << 4;
  const Uint128 quot = n / div;
  const Uint128 rem = n % div;
  if (quot >> 64) {
    d = 0;
    return Rounding::Unsure;
  }
  d = uint64_t(quot);
  if (2 * rem > div) return Rounding::Up;
  if (2 * rem == div) return (d & 1) ? Rounding::Up : Rounding::Down;
  return Rounding::Down;
}

Real RealOf(Bits b) {
  unsigned char raw[sizeof(Real)] = {};
  std::memcpy(raw, &b.Significand, 8);
  std::memcpy(raw + 8, &b.SignExp, 2);
  Real v;
  std::memcpy(&v, raw, sizeof v);
  return v;
}

// Kept out of line: its buffer would otherwise give every caller a stack check.
[[gnu::noinline]] Decimal18 ToDecimal18Printf(Bits b) {
  const Real v = RealOf(b);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(v));
  uint64_t digits = 0;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits = digits * 10 + uint64_t(*p - '0');
  const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  return {digits, exponent};
}

// The general method: a power of ten from the table, checked and corrected.
[[gnu::noinline]] Decimal18 ToDecimal18Wide(Bits b) {
  uint64_t m;
  int e;
  if (!Split(b, m, e)) return {0, 0};
  // |v| lies in [2^(e+63), 2^(e+64)), so its decimal exponent is x or x + 1.
  int x = FloorLog10Pow2(e + 63);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int q = 17 - x;
    if (q < kPow10Min || q > kPow10Max) break;
    uint64_t d;
    const bool large = q < 0 && q >= -34 && e >= -4 && e <= 60;
    const Rounding r = large ? ScaleLarge(m, e, q, d) : ScaleByPow10(m, e, q, d);
    if (d >= kTen18) {
      ++x;
      continue;
    }
    if (d < kTen17 && r != Rounding::Unsure) {
      --x;
      continue;
    }
    if (r == Rounding::Unsure) break;
    if (r == Rounding::Up && ++d == kTen18) {
      d = kTen17;
      ++x;
    }
    return {d, x};
  }
  return ToDecimal18Printf(b);
}

// The 18 digits from the exact digits d (18 or 19 of them) of |v| * 10^(17-x) and the
// fraction after them: above, at or below one half, or zero. Nineteen digits mean a
// decimal exponent one higher: the last digit then rounds with the fraction.
Decimal18 RoundExact(uint64_t d, int x, bool aboveHalf, bool atHalf, bool zero) {
  bool up;
  if (d >= kTen18) {
    const unsigned last = unsigned(d % 10);
    d /= 10;
    ++x;
    up = last > 5 || (last == 5 && (!zero || (d & 1)));
  } else {
    up = aboveHalf || (atHalf && (d & 1));
  }
  if (up && ++d == kTen18) {
    d = kTen17;
    ++x;
  }
  return {d, x};
}

// For a significand scaled by 2^-s with 4 <= s <= 90 (magnitudes from about 7.5e-9 up
// to about 9.2e18): the decimal exponent estimate x and, with q = 17 - x,
// 10^q * 2^(64-s) = 5^q * 2^(q+64-s), an integer (q + 64 >= s here) below 2^61
// (|v| * 10^q < 2 * 10^18), so that the significand times it is |v| * 10^q * 2^64
// exactly: the digits in the product's high word, the fraction in its low word.
struct ScaledPow10 {
  uint64_t Multiplier;
  int Exponent;
};
constexpr int kScaledMin = 4, kScaledMax = 90;
constexpr auto kScaledPow10 = [] {
  std::array<ScaledPow10, kScaledMax - kScaledMin + 1> t{};
  for (int s = kScaledMin; s <= kScaledMax; ++s) {
    const int x = FloorLog10Pow2(63 - s), q = 17 - x;
    uint64_t five = 1;
    for (int k = 0; k < q; ++k) five *= 5;
    t[s - kScaledMin] = {five << (q + 64 - s), x};  // a negative shift would not compile
  }
  return t;
}();
static_assert(kScaledPow10[0].Multiplier == uint64_t(1) << 60 && kScaledPow10[0].Exponent == 17);
static_assert(kScaledPow10[64 - kScaledMin].Multiplier == 1000000000000000000ull);
static_assert(kScaledPow10.back().Multiplier >> 61 == 0);

// The 18 digits of magnitudes from about 7.5e-9 up to about 9.2e18 by one exact 64 x
// 64-bit product with a power from the table above, rounded without an error band; a
// decimal exponent one too low is mended by dividing the product by ten instead of
// multiplying again. Other magnitudes take the general method.
Decimal18 ToDecimal18Of(Bits b) {
  const int s = kExpBias + 63 - b.ExpField();  // |v| = Significand * 2^-s for a normal value
  if (unsigned(s - kScaledMin) > unsigned(kScaledMax - kScaledMin) || !(b.Significand >> 63))
    return ToDecimal18Wide(b);
  const ScaledPow10 p = kScaledPow10[s - kScaledMin];
  const Uint128 product = Uint128(b.Significand) * p.Multiplier;
  const uint64_t rest = uint64_t(product);  // the fraction, scaled to 2^64
  constexpr uint64_t half = uint64_t(1) << 63;
  return RoundExact(uint64_t(product >> 64), p.Exponent, rest > half, rest == half, rest == 0);
}

// "00".."99" as two characters in a word, the first in its low byte.
constexpr std::array<uint16_t, 100> kPairChars = [] {
  std::array<uint16_t, 100> t{};
  for (int i = 0; i < 100; ++i) t[i] = uint16_t(('0' + i / 10) | ('0' + i % 10) << 8);
  return t;
}();

// Puts the two digits of pair (0..99) at `to`: two stores, which the compiler joins into
// one. A memcpy of two bytes to a place found at run time in a buffer of known size is a
// checked library call with _FORTIFY_SOURCE=3.
void PutPair(char* to, unsigned pair) {
  to[0] = char(kPairChars[pair] & 0xFF);
  to[1] = char(kPairChars[pair] >> 8);
}

// The 8 decimal digits of n (< 10^8) as 8 characters in a word, the first in its lowest
// byte: its four pairs found side by side (three independent divisions by constants,
// each pair one subtraction from them) and looked up together, so that the digits are
// ready after about one multiplication, one subtraction and one load, and the text
// never goes through memory before it is stored.
uint64_t Digits8(uint32_t n) {
  const uint32_t a = n / 1000000, b = n / 10000, c = n / 100;
  return uint64_t(kPairChars[a]) | uint64_t(kPairChars[b - a * 100]) << 16 |
         uint64_t(kPairChars[c - b * 100]) << 32 | uint64_t(kPairChars[n - c * 100]) << 48;
}

// The 16 digits of n (< 10^16), leading zeros included, as 16 characters, the first in
// the lowest byte.
Uint128 Digits16(uint64_t n) {
  return Digits8(uint32_t(n / 100000000)) | Uint128(Digits8(uint32_t(n % 100000000))) << 64;
}

constexpr Uint128 kZeroChars = Uint128(0x3030303030303030ull) << 64 | 0x3030303030303030ull;

// The index of the first character of d that is not '0' (one of them is not).
int FirstNonZero(Uint128 d) {
  const Uint128 x = d ^ kZeroChars;
  const uint64_t lo = uint64_t(x);
  return lo ? std::countr_zero(lo) / 8 : 8 + std::countr_zero(uint64_t(x >> 64)) / 8;
}

// The index of the last character of d that is not '0' (one of them is not).
int LastNonZero(Uint128 d) {
  const Uint128 x = d ^ kZeroChars;
  const uint64_t hi = uint64_t(x >> 64);
  return hi ? 8 + (63 - std::countl_zero(hi)) / 8 : (63 - std::countl_zero(uint64_t(x))) / 8;
}

// Stores the 8 characters of d at p.
void Put8(char* p, uint64_t d) { std::memcpy(p, &d, 8); }

// Writes n (< 10^8) at p without leading zeros; returns the end.
char* PutUpTo8(char* p, uint32_t n) {
  const uint64_t d = Digits8(n);
  const int lead = std::countr_zero((d ^ 0x3030303030303030ull) | (uint64_t(1) << 56)) / 8;
  Put8(p, d >> (8 * lead));
  return p + 8 - lead;
}

// Stores the 16 characters of d at p.
void Put16(char* p, Uint128 d) { std::memcpy(p, &d, 16); }

// The integer value of b when |v| is an integer below 10^15.
bool SmallInteger(const Bits& b, uint64_t& n) {
  const int e = b.ExpField() - kExpBias - 63;
  if (e >= 0 || e < -63) return false;  // |v| >= 2^63 or |v| < 1
  if (b.Significand << (64 + e)) return false;  // a fraction
  n = b.Significand >> -e;
  return n < kTen15;
}

// Writes the integer n (1 <= n < 10^15) at p; returns the end. Most answers are small.
char* PutInteger(char* p, uint64_t n) {
  if (n < 100) {
    if (n < 10) {
      *p = char('0' + n);
      return p + 1;
    }
    PutPair(p, unsigned(n));
    return p + 2;
  }
  if (n < 10000) {
    const unsigned high = unsigned(n) / 100;
    const uint32_t d = kPairChars[high] | uint32_t(kPairChars[unsigned(n) - high * 100]) << 16;
    const int lead = n < 1000;
    const uint32_t text = d >> (8 * lead);  // without the leading '0' of 100..999
    std::memcpy(p, &text, 4);
    return p + 4 - lead;
  }
  if (n < 100000000) return PutUpTo8(p, uint32_t(n));
  const Uint128 d = Digits16(n);  // at least one leading '0'
  const int lead = FirstNonZero(d);
  Put16(p, d >> (8 * lead));
  return p + 16 - lead;
}

// Writes the text of a finite nonzero normal value after its sign from its 18 digits.
char* PutDecimal(char* p, const Decimal18& dec) {
  // The 15 digits: the 18 rounded with a 16th digit of 5 rounding up, as one division of
  // digits + 500, and their first 7 straight from it (floor(floor(a / 1000) / 10^8)).
  const uint64_t a = dec.Digits + 500;
  uint64_t n15 = a / 1000;
  uint64_t top = a / 100000000000ull;
  int x = dec.Exponent;
  if (n15 >= kTen15) {
    n15 = kTen15 / 10;
    top = n15 / 100000000;
    ++x;
  }
  const uint32_t low = uint32_t(n15 - top * 100000000);
  // Short results (6.25, 0.3, 59.97) have no digits among the last eight.
  const uint64_t lowText = low ? Digits8(low) : 0x3030303030303030ull;
  const Uint128 all = Digits8(uint32_t(top)) | Uint128(lowText) << 64;
  // its first character is '0'
  const int n = LastNonZero(all);  // digits to write, 1..15
  const Uint128 digits = all >> 8;  // the 15 digits, then a zero byte
  const int E = x + 1;  // magnitude 0.d1d2... * 10^E

  if (E >= -3 && E <= 15) {
    if (E <= 0) {
      std::memcpy(p, "0.000", 5);
      p += 2 - E;
      Put16(p, digits);
      return p + n;
    }
    Put16(p, digits);  // the digits beyond the n-th are '0' up to the 15th
    p += E;
    if (n > E) {
      *p++ = '.';
      Put16(p, digits >> (8 * E));
      p += n - E;
    }
    return p;
  }
  *p++ = char(digits);
  if (n > 1) {
    *p++ = '.';
    Put16(p, digits >> 8);
    p += n - 1;
  }
  *p++ = 'E';
  int e = E - 1;
  if (e < 0) {
    *p++ = '-';
    e = -e;
  }
  return PutUpTo8(p, uint32_t(e));
}

// The longest text: "-0.000" and 15 digits, or "-d." 14 digits "E-4951". The text is
// written straight into the result with 16-character stores, which may reach 16
// characters beyond its end.
static_assert(32 + 16 <= kShortMax);

// The special values; true when v is one (its text is in out).
bool SpecialText(const Bits& b, ShortString& out) {
  const int field = b.ExpField();
  if (field == 0) { out.Assign("0"); return true; }  // zero, denormal, pseudo-denormal
  if (!(b.Significand >> 63)) { out.Assign("NAN"); return true; }  // unnormal, pseudo-NaN/infinity
  if (field == 0x7FFF) { out.Assign((b.Significand << 1) ? "NAN" : "INF"); return true; }
  return false;
}

}  // namespace

Decimal18 ToDecimal18(const Real& v) { return ToDecimal18Of(BitsOf(v)); }

Decimal18 ToDecimal18General(const Real& v) { return ToDecimal18Wide(BitsOf(v)); }

void NumberText(const Real& v, ShortString& out) {
  const Bits b = BitsOf(v);
  if (SpecialText(b, out)) return;
  char* p = out.Chars;
  if (b.Negative()) *p++ = '-';
  uint64_t whole;
  p = SmallInteger(b, whole) ? PutInteger(p, whole) : PutDecimal(p, ToDecimal18Of(b));
  out.Len = uint8_t(p - out.Chars);
}

void NumberTextGeneral(const Real& v, ShortString& out) {
  const Bits b = BitsOf(v);
  if (SpecialText(b, out)) return;
  char* p = out.Chars;
  if (b.Negative()) *p++ = '-';
  p = PutDecimal(p, ToDecimal18Wide(b));
  out.Len = uint8_t(p - out.Chars);
}

namespace {


bool IsDigit(char c) { return c >= '0' && c <= '9'; }

Real DecimalToRealStrtold(const char* first, size_t n) {
  char buf[kShortMax + 1];
  std::memcpy(buf, first, n);
  buf[n] = 0;
  return strtold_l(buf, nullptr, CLocale());
}

}  // namespace

Real DecimalToReal(const char* first, const char* last) {
  const size_t n = size_t(last - first) < size_t(kShortMax) ? size_t(last - first) : size_t(kShortMax);
  const char* const end = first + n;
  // Integer digits [ib, ie), fraction digits [fb, fe).
  const char* ib = first;
  const char* ie = ib;
  while (ie < end && IsDigit(*ie)) ++ie;
  const char* fb = ie;
  const char* fe = ie;
  if (ie < end && *ie == '.') {
    fb = fe = ie + 1;
    while (fe < end && IsDigit(*fe)) ++fe;
  }
  // The exponent [xb, xe), its digits cut at a size that over- or underflows anyway.
  int written = 0;
  const char* xe = fe;
  if (xe < end && (*xe == 'E' || *xe == 'e')) {
    ++xe;
    const bool negative = xe < end && *xe == '-';
    if (xe < end && (*xe == '-' || *xe == '+')) ++xe;
    const char* const xb = xe;
    for (; xe < end && IsDigit(*xe); ++xe)
      if (written < kLiteralExponentMax) written = written * 10 + (*xe - '0');
    if (xe == xb) return DecimalToRealStrtold(first, n);
    if (negative) written = -written;
  }
  if (xe != end || ie == ib) return DecimalToRealStrtold(first, n);

  // The value is the digits ib..ie fb..fe times 10^exponent; drop the zeros that do
  // not change it.
  const char* const point = fb;
  while (fe > fb && fe[-1] == '0') --fe;
  int exponent = written - int(fe - point);
  while (ib < ie && *ib == '0') ++ib;
  if (fb == fe)
    while (ie > ib && ie[-1] == '0') { --ie; ++exponent; }
  if (ib == ie)
    while (fb < fe && *fb == '0') ++fb;
  const int count = int(ie - ib) + int(fe - fb);
  if (count == 0) return 0;
  if (count > 19) return DecimalToRealStrtold(first, n);

  uint64_t w = 0;
  for (const char* p = ib; p < ie; ++p) w = w * 10 + uint64_t(*p - '0');
  for (const char* p = fb; p < fe; ++p) w = w * 10 + uint64_t(*p - '0');
  // One correctly rounded operation on exact operands gives the nearest value.
  if (exponent > kExactRealPow10Max && count + exponent - kExactRealPow10Max <= 19) {
    w *= kUint64Pow10[exponent - kExactRealPow10Max];
    exponent = kExactRealPow10Max;
  }
  if (exponent >= 0 && exponent <= kExactRealPow10Max) return Real(w) * kExactRealPow10[exponent];
  if (exponent < 0 && -exponent <= kExactRealPow10Max) return Real(w) / kExactRealPow10[-exponent];
  return DecimalToRealStrtold(first, n);
}

Real LiteralToReal(const char* first, const char* last) {
  constexpr Real kSmallestNormal = std::numeric_limits<Real>::min();
  constexpr Real kSmallestNormalText = 3.36210314311209E-4932L;
  static_assert(kSmallestNormalText < kSmallestNormal);
  const Real v = DecimalToReal(first, last);
  return v >= kSmallestNormalText && v < kSmallestNormal ? kSmallestNormal : v;
}

bool ReadNumberText(std::string_view text, Real& out) {
  if (text == "INF") { out = HUGE_VALL; return true; }
  if (text == "NAN") { out = NAN; return true; }
  char buf[kShortMax + 1];
  if (text.empty() || text.size() > kShortMax) return false;
  size_t i = 0;
  if (text[0] == '-') ++i;
  bool digit = false, point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') digit = true;
    else if (c == '.' && !point) point = true;
    else break;
  }
  if (!digit) return false;
  if (i < text.size()) {
    if (text[i] != 'E') return false;
    ++i;
    if (i < text.size() && text[i] == '-') ++i;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
      if (text[i] < '0' || text[i] > '9') return false;
  }
  std::memcpy(buf, text.data(), text.size());
  buf[text.size()] = 0;
  out = strtold_l(buf, nullptr, CLocale());
  return true;
}

}  // namespace kc
