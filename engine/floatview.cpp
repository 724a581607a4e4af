// SPDX-License-Identifier: GPL-3.0-or-later
// The float inspector: the fields of the three encodings and their exact decimal values,
// by a small decimal big integer (base 10^9 limbs).
#include "engine/floatview.h"

#include <cstring>
#include <vector>

#include "engine/numtext.h"

namespace kc {

namespace {

// Turns one extended value into the field-by-field views of three encodings and checks whether its
// shown text is exact. FloatViewOf narrows the value to float and double and copies out the raw
// bits, which Interchange and Extended split into sign, exponent and significand. Both reduce a
// finite value to an integer times a power of two, and ExactDecimal expands that through
// TBigDecimal into digits that DigitsText lays out. At the end TextDigits reads the shown and the
// exact text back into the same normalized form, so the two can be compared.
constexpr uint32_t kLimbBase = 1000000000u;

// A non-negative integer in base 10^9 limbs, least significant first.
struct TBigDecimal {
  std::vector<uint32_t> Limbs;

  // The loop runs at least once, so zero still gets one limb and Digits can rely on Limbs.back().
  explicit TBigDecimal(uint64_t n) {
    do {
      Limbs.push_back(uint32_t(n % kLimbBase));
      n /= kLimbBase;
    } while (n != 0);
  }
  void Multiply(uint32_t f) {
    uint64_t carry = 0;
    for (uint32_t& limb : Limbs) {
      // Cannot overflow: a limb below 10^9 times a 32-bit factor, plus the carry, stays below
      // 2^63.
      const uint64_t t = uint64_t(limb) * f + carry;
      limb = uint32_t(t % kLimbBase);
      carry = t / kLimbBase;
    }
    // The carry can itself exceed 10^9 when f does, so it may need two new limbs.
    while (carry != 0) {
      Limbs.push_back(uint32_t(carry % kLimbBase));
      carry /= kLimbBase;
    }
  }
  // Multiplies by base^count, by factors of at most 2^31.
  void MultiplyByPower(uint32_t base, int count) {
    // Packs as many factors as fit below 2^31 into one pass over the limbs: 2^30 for base 2, 5^13
    // for base 5. The base must be from 2 to 2^31 - 1, or one of the loops would not end.
    uint32_t step = 1;
    int per = 0;
    while (uint64_t(step) * base < (uint64_t(1) << 31)) {
      step *= base;
      ++per;
    }
    for (; count >= per; count -= per) Multiply(step);
    for (; count > 0; --count) Multiply(base);
  }
  std::string Digits() const {
    std::string s = std::to_string(Limbs.back());
    for (size_t i = Limbs.size() - 1; i-- > 0;) {
      const std::string part = std::to_string(Limbs[i]);
      // Limbs below the top one need their leading zeros: {5, 1} is 1000000005, not 15.
      s.append(9 - part.size(), '0').append(part);
    }
    return s;
  }
};

// The significant digits of a value (no leading or trailing zeros) and the position of the
// decimal point: the value is 0.digits * 10^point.
struct TDigits {
  std::string Digits;
  int Point = 0;
};

TDigits ExactDigits(uint64_t significand, int exponent) {
  TBigDecimal n(significand);
  TDigits d;
  if (exponent >= 0) n.MultiplyByPower(2, exponent);
  else n.MultiplyByPower(5, -exponent);  // m * 2^-k = m * 5^k / 10^k
  d.Digits = n.Digits();
  // Taken before the trailing zeros go, since dropping them does not move the point. For 3 * 2^-2,
  // 3 * 25 gives "75" and the point is 2 - 2 = 0, so 0.75.
  d.Point = int(d.Digits.size()) + (exponent < 0 ? exponent : 0);
  while (d.Digits.size() > 1 && d.Digits.back() == '0') d.Digits.pop_back();
  return d;
}

std::string DigitsText(bool negative, const TDigits& d) {
  std::string s = negative ? "-" : "";
  // No sign here; ExactDecimal answers a zero significand itself, "-0" included.
  if (d.Digits == "0") return "0";
  const int lead = d.Point - 1;  // the power of ten of the first digit
  // Digits "15" with Point -6 have lead -7 and become "1.5E-7".
  if (lead < -6 || lead > 20) {
    s += d.Digits[0];
    if (d.Digits.size() > 1) s.append(".").append(d.Digits, 1);
    s += "E" + std::to_string(lead);
    return s;
  }
  if (d.Point <= 0) {
    s.append("0.").append(size_t(-d.Point), '0').append(d.Digits);
  } else if (size_t(d.Point) >= d.Digits.size()) {
    s.append(d.Digits).append(size_t(d.Point) - d.Digits.size(), '0');
  } else {
    s.append(d.Digits, 0, size_t(d.Point)).append(".").append(d.Digits, size_t(d.Point));
  }
  return s;
}

// The digits of a number text as NumberText writes it ("-1.5E-7", "0.1", "123"); false for
// INF and NAN.
bool TextDigits(std::string_view text, TDigits& out) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  int exponent = 0;
  if (const size_t e = text.find('E'); e != std::string_view::npos) {
    const std::string_view x = text.substr(e + 1);
    const bool minus = !x.empty() && x.front() == '-';
    for (char c : x.substr(minus || (!x.empty() && x.front() == '+') ? 1 : 0)) exponent = exponent * 10 + (c - '0');
    if (minus) exponent = -exponent;
    text = text.substr(0, e);
  }
  std::string digits;
  // -1 means no point seen yet; the point then falls after the last digit.
  int point = -1;
  for (char c : text) {
    if (c == '.') point = int(digits.size());
    else if (c >= '0' && c <= '9') digits += c;
    else return false;
  }
  if (point < 0) point = int(digits.size());
  size_t lead = 0;
  while (lead + 1 < digits.size() && digits[lead] == '0') ++lead;
  // "0.05" is read as "005" with point 1; dropping two zeros leaves "5" with point -1.
  digits.erase(0, lead);
  point -= int(lead);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  out.Digits = digits;
  out.Point = digits == "0" ? 0 : point + exponent;
  return true;
}

std::string HexOf(uint64_t n, int digits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string s(size_t(digits), '0');
  for (int i = digits - 1; i >= 0; --i, n >>= 4) s[size_t(i)] = kHex[n & 15];
  return s;
}

// The fields of an IEEE interchange encoding of the given widths.
TFloatEncoding Interchange(TFloatFormat format, uint64_t bits, int exponentBits, int fractionBits) {
  TFloatEncoding e;
  e.Format = format;
  e.Hex = HexOf(bits, (1 + exponentBits + fractionBits) / 4);
  const uint64_t fraction = bits & ((uint64_t(1) << fractionBits) - 1);
  const uint32_t maxExp = (1u << exponentBits) - 1;
  // 127 for 8 exponent bits, 1023 for 11.
  const int bias = int(maxExp >> 1);
  e.Negative = (bits >> (exponentBits + fractionBits)) & 1;
  e.Exponent = uint32_t(bits >> fractionBits) & maxExp;
  e.Significand = HexOf(fraction, (fractionBits + 3) / 4);
  if (e.Exponent == maxExp) {
    e.Class = fraction ? TFloatClass::NaN : TFloatClass::Infinity;
    e.UnbiasedExponent = 0;
    e.Exact = fraction ? "NAN" : e.Negative ? "-INF" : "INF";
    return e;
  }
  const bool normal = e.Exponent != 0;
  e.Class = normal ? TFloatClass::Normal : fraction ? TFloatClass::Denormal : TFloatClass::Zero;
  // Denormals share the scale of the smallest normal exponent but get no implicit leading bit
  // below.
  e.UnbiasedExponent = normal ? int(e.Exponent) - bias : 1 - bias;
  const uint64_t m = normal ? fraction | uint64_t(1) << fractionBits : fraction;
  // The fraction bits count as an integer, hence the shift: 1.5 in binary32 is 12582912 * 2^-23.
  e.Exact = ExactDecimal(e.Negative, m, e.UnbiasedExponent - fractionBits);
  return e;
}

TFloatEncoding Extended(Real value) {
  // Ten bytes hold the x87 value, significand first; any padding in Real stays out.
  unsigned char bytes[10];
  std::memcpy(bytes, &value, sizeof bytes);
  uint64_t significand;
  uint16_t signExp;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signExp, bytes + 8, 2);
  TFloatEncoding e;
  e.Format = TFloatFormat::Extended80;
  e.Hex = HexOf(signExp, 4) + HexOf(significand, 16);
  e.Negative = signExp >> 15;
  e.Exponent = signExp & 0x7FFFu;
  e.Significand = HexOf(significand, 16);
  const bool integerBit = significand >> 63;
  if (e.Exponent == 0x7FFF || (e.Exponent != 0 && !integerBit)) {  // infinities, NaNs, unnormals
    // The shift drops the explicit integer bit, leaving the fraction to test.
    const bool infinity = e.Exponent == 0x7FFF && (significand << 1) == 0 && integerBit;
    e.Class = infinity ? TFloatClass::Infinity : TFloatClass::NaN;
    e.Exact = infinity ? (e.Negative ? "-INF" : "INF") : "NAN";
    return e;
  }
  const bool normal = e.Exponent != 0;
  e.Class = normal ? TFloatClass::Normal : significand ? TFloatClass::Denormal : TFloatClass::Zero;
  e.UnbiasedExponent = normal ? int(e.Exponent) - 16383 : 1 - 16383;
  // The integer bit is stored in the significand, so nothing is added and 63 bits lie below it.
  e.Exact = ExactDecimal(e.Negative, significand, e.UnbiasedExponent - 63);
  return e;
}

}  // namespace

std::string ExactDecimal(bool negative, uint64_t significand, int exponent) {
  if (significand == 0) return negative ? "-0" : "0";
  return DigitsText(negative, ExactDigits(significand, exponent));
}

TFloatView FloatViewOf(Real value) {
  TFloatView v;
  const float f = static_cast<float>(value);
  const double d = static_cast<double>(value);
  uint32_t f32;
  uint64_t f64;
  std::memcpy(&f32, &f, sizeof f32);
  std::memcpy(&f64, &d, sizeof f64);
  v.Encodings[0] = Interchange(TFloatFormat::Binary32, f32, 8, 23);
  v.Encodings[1] = Interchange(TFloatFormat::Binary64, f64, 11, 52);
  v.Encodings[2] = Extended(value);
  ShortString shown;
  NumberText(value, shown);
  v.Shown.assign(shown.View());
  const TFloatEncoding& x = v.Encodings[2];
  TDigits text, exact;
  if (x.Class == TFloatClass::Infinity || x.Class == TFloatClass::NaN) {
    // These have no digits, so the spelling itself must match.
    v.ShownExact = v.Shown == x.Exact;
  } else if (TextDigits(v.Shown, text)) {
    if (x.Class == TFloatClass::Zero) exact = {"0", 0};
    else TextDigits(x.Exact, exact);
    // Normalized pairs make notation irrelevant: "100" and "1E2" both give "1" with point 3.
    // TextDigits drops the sign, so it plays no part.
    v.ShownExact = text.Digits == exact.Digits && text.Point == exact.Point;
  }
  return v;
}

}  // namespace kc
