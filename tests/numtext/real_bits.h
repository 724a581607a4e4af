// SPDX-License-Identifier: GPL-3.0-or-later
// Building extended values from their 10-byte image, for the tests' odd encodings.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/types.h"

namespace kc::test {

// The value whose image is the 64-bit significand and the sign-and-exponent word.
inline Real RealFromBits(uint16_t signExp, uint64_t significand) {
  unsigned char raw[sizeof(Real)] = {};
  std::memcpy(raw, &significand, 8);
  std::memcpy(raw + 8, &signExp, 2);
  Real v;
  std::memcpy(&v, raw, sizeof v);
  return v;
}

// The 10 meaningful bytes of v, for exact comparisons.
inline bool SameBits(Real a, Real b) { return std::memcmp(&a, &b, 10) == 0; }

}  // namespace kc::test
