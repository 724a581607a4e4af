// SPDX-License-Identifier: GPL-3.0-or-later
// Numeral bases, powers and angle conversions.
#include "engine/kmath.h"

#include <cmath>

namespace kc {

bool FormatInBase(uint16_t base, Real x, ShortString& out) {
  if (base < 2 || base > 36) return false;
  const bool negative = x < 0;
  const Real b = base;
  x = std::fabs(Trunc(x));
  // Digits come least significant first; a ring of 255 keeps the most significant ones.
  char ring[kShortMax];
  unsigned produced = 0;
  auto put = [&](Real d) {
    if (!(d >= 0 && d < b)) return false;
    ring[produced % kShortMax] = DigitAlphabet[static_cast<unsigned>(d)];
    ++produced;
    return true;
  };
  // From 2^64 on, digits by extended division; below it by integer division, which is
  // exact and spares the x87 rounding-mode switches of Trunc and of each digit's
  // conversion (slow, and on some processors many times slower with some code layouts).
  while (x >= kTwoPow64) {
    const Real q = Trunc(x / b);
    if (!put(x - q * b)) return false;
    x = q;
  }
  if (!(x >= 0)) return false;  // NaN
  for (uint64_t n = static_cast<uint64_t>(x);; n /= base) {
    ring[produced % kShortMax] = DigitAlphabet[n % base];
    ++produced;
    if (n < base) break;
  }

  out.Clear();
  if (negative) out.Append('-');
  const unsigned kept = produced < unsigned(kShortMax) ? produced : unsigned(kShortMax);
  for (unsigned i = 0; i < kept && out.Len < kShortMax; ++i)
    out.Append(ring[(produced - 1 - i) % kShortMax]);
  return true;
}

Real ParseInBase(std::string_view digits, uint16_t base) {
  const std::string_view valid = DigitAlphabet.substr(0, base <= 36 ? base : 36);
  Real value = 0;
  Real weight = 1;
  for (size_t k = digits.size(); k-- > 0;) {
    const size_t i = valid.find(digits[k]);
    if (i == std::string_view::npos) continue;
    value += static_cast<Real>(i) * weight;
    weight *= base;
  }
  return value;
}

}  // namespace kc
