// SPDX-License-Identifier: GPL-3.0-or-later
// The value nearest to a power of ten, for LG's exact cases (the functions themselves
// are inline in elementary.h).
#include "engine/elementary.h"

#include <cmath>
#include <cstdio>

#include "engine/kmath.h"
#include "engine/numtext.h"

namespace kc {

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

}  // namespace kc
