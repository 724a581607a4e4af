// SPDX-License-Identifier: GPL-3.0-or-later
// The float inspector's computation: an answer's encodings as IEEE binary32, binary64 and
// the x87 80-bit extended value, each with its sign, exponent and significand fields and
// the exact decimal value it holds, and whether the 15-digit answer text is exactly the
// extended value. Plain C++ over values; the texts are built when the inspector asks.
#pragma once

#include <cstdint>
#include <string>

#include "engine/types.h"

namespace kc {

enum class TFloatFormat : uint8_t { Binary32, Binary64, Extended80 };
inline constexpr int kFloatFormats = 3;

// What an encoding holds.
enum class TFloatClass : uint8_t { Zero, Denormal, Normal, Infinity, NaN };

struct TFloatEncoding {
  TFloatFormat Format = TFloatFormat::Binary64;
  TFloatClass Class = TFloatClass::Zero;
  std::string Hex;          // the whole encoding, upper-case hexadecimal (8, 16 or 20 digits)
  bool Negative = false;    // the sign bit
  uint32_t Exponent = 0;    // the biased exponent field
  int UnbiasedExponent = 0; // the power of two of the leading bit (normal and denormal values)
  std::string Significand;  // the significand field in hexadecimal (23, 52 or 64 bits)
  std::string Exact;        // the exact decimal value held: digits, or "INF", "-INF", "NAN"
};

// The answer's three encodings (binary32 and binary64 rounded to nearest from the extended
// value, which can overflow to an infinity or underflow to a denormal or zero) and the
// shown text's exactness.
struct TFloatView {
  TFloatEncoding Encodings[kFloatFormats];
  std::string Shown;       // the 15-digit answer text (NumberText)
  bool ShownExact = false; // Shown is exactly the extended value
};

TFloatView FloatViewOf(Real value);

// The exact decimal value of significand * 2^exponent (negative: with "-"): every digit, in
// fixed notation for decimal exponents from -6 to 20, otherwise as "d.dddE±x".
std::string ExactDecimal(bool negative, uint64_t significand, int exponent);

}  // namespace kc
