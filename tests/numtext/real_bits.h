// SPDX-License-Identifier: GPL-3.0-or-later
// Building extended values from their 10-byte image, for the tests' odd encodings.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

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

// v's image as "SSSS:MMMMMMMMMMMMMMMM" (sign and exponent, significand), for messages.
inline std::string BitsText(Real v) {
  uint64_t m;
  uint16_t se;
  std::memcpy(&m, &v, 8);
  std::memcpy(&se, reinterpret_cast<const char*>(&v) + 8, 2);
  char text[24];
  std::snprintf(text, sizeof text, "%04x:%016llx", se, static_cast<unsigned long long>(m));
  return text;
}

// The 10 meaningful bytes of v, for exact comparisons.
inline bool SameBits(Real a, Real b) { return std::memcmp(&a, &b, 10) == 0; }

}  // namespace kc::test
