// SPDX-License-Identifier: GPL-3.0-or-later
// Powers of ten as 128-bit binary significands, for the exact conversions between
// values and decimal text. 10^q = (Significand + theta) * 2^Exp2 with the significand's
// top bit set; theta is 0 for 0 <= q <= 55 (5^55 still fits in 128 bits) and below 3
// elsewhere, so a caller can bound the error of a product with it.
#pragma once

#include <array>
#include <cstdint>

namespace kc {

__extension__ typedef unsigned __int128 Uint128;

struct Pow10Entry {
  Uint128 Significand;  // in [2^127, 2^128)
  int Exp2;
};

inline constexpr int kExactPow10Max = 55;

// 10^q for 0 <= q <= kExactPow10Max, exact (theta = 0).
constexpr std::array<Pow10Entry, kExactPow10Max + 1> MakeExactPow10() {
  std::array<Pow10Entry, kExactPow10Max + 1> t{};
  Uint128 five = 1;  // 5^q
  for (int q = 0; q <= kExactPow10Max; ++q) {
    int bits = 0;
    while (bits < 128 && (five >> bits) != 0) ++bits;
    const int shift = 128 - bits;  // 10^q = 5^q * 2^q = (5^q << shift) * 2^(q - shift)
    t[q] = {five << shift, q - shift};
    five *= 5;
  }
  return t;
}
inline constexpr std::array<Pow10Entry, kExactPow10Max + 1> kExactPow10 = MakeExactPow10();

// The range of q that Pow10 covers: every power a normal or denormal extended value
// needs to bring 18 digits into the integer part, with room for one correction.
inline constexpr int kPow10Step = 56;
inline constexpr int kPow10Blocks = 89;
inline constexpr int kPow10Min = -kPow10Step * kPow10Blocks;
inline constexpr int kPow10Max = kPow10Step * kPow10Blocks + kPow10Step - 1;

// 10^q for kPow10Min <= q <= kPow10Max: exact from the table above for 0 <= q <= 55,
// otherwise with 0 <= theta < 3.
Pow10Entry Pow10(int q);

// 10^k as an integer, 0 <= k <= 38.
constexpr std::array<Uint128, 39> MakeIntPow10() {
  std::array<Uint128, 39> t{};
  Uint128 p = 1;
  for (int k = 0; k <= 38; ++k) {
    t[k] = p;
    if (k < 38) p *= 10;
  }
  return t;
}
inline constexpr std::array<Uint128, 39> kIntPow10 = MakeIntPow10();

}  // namespace kc
