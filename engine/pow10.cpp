// SPDX-License-Identifier: GPL-3.0-or-later
// Pow10: the coarse powers 10^(56j), computed at compile time with a small fixed-size
// big integer, times an exact power from 10^0 to 10^55.
#include "engine/pow10.h"

#include <bit>

namespace kc {

namespace {

// A non-negative integer in 32-bit limbs, least significant first; large enough for
// 2^11872 and for 5^(56 * 89).
struct BigNum {
  static constexpr int kLimbs = 372;
  uint32_t Limb[kLimbs] = {};
  int Size = 0;  // limbs in use; the top one is nonzero
};

constexpr void MulSmall(BigNum& x, uint32_t k) {
  uint64_t carry = 0;
  for (int i = 0; i < x.Size; ++i) {
    const uint64_t t = uint64_t(x.Limb[i]) * k + carry;
    x.Limb[i] = uint32_t(t);
    carry = t >> 32;
  }
  if (carry) x.Limb[x.Size++] = uint32_t(carry);
}

// x = floor(x / d). Repeated floor divisions equal one floor division by the product,
// so a chain of these gives floor(2^N / 5^k) exactly.
constexpr void DivSmall(BigNum& x, uint32_t d) {
  uint64_t rem = 0;
  for (int i = x.Size - 1; i >= 0; --i) {
    const uint64_t cur = (rem << 32) | x.Limb[i];
    x.Limb[i] = uint32_t(cur / d);
    rem = cur % d;
  }
  while (x.Size > 0 && x.Limb[x.Size - 1] == 0) --x.Size;
}

constexpr int BitLength(const BigNum& x) {
  return x.Size == 0 ? 0 : 32 * x.Size - std::countl_zero(x.Limb[x.Size - 1]);
}

// floor(x / 2^shift), which must be below 2^128.
constexpr Uint128 ShiftDown(const BigNum& x, int shift) {
  Uint128 r = 0;
  for (int bit = BitLength(x) - 1; bit >= shift; --bit)
    r = (r << 1) | ((x.Limb[bit / 32] >> (bit % 32)) & 1);
  return r;
}

constexpr uint32_t kFive13 = 1220703125;  // 5^13; 5^56 = (5^13)^4 * 5^4
constexpr uint32_t kFive4 = 625;

using CoarseTable = std::array<Pow10Entry, 2 * kPow10Blocks + 1>;

// Entry kPow10Blocks + j is 10^(56j) truncated to 128 bits (0 <= theta < 1).
constexpr CoarseTable MakeCoarse() {
  CoarseTable t{};
  t[kPow10Blocks] = kExactPow10[0];

  BigNum up;  // 5^(56j)
  up.Limb[0] = 1;
  up.Size = 1;
  for (int j = 1; j <= kPow10Blocks; ++j) {
    for (int i = 0; i < 4; ++i) MulSmall(up, kFive13);
    MulSmall(up, kFive4);
    const int shift = BitLength(up) - 128;  // 10^k = 5^k * 2^k
    t[kPow10Blocks + j] = {ShiftDown(up, shift), shift + kPow10Step * j};
  }

  constexpr int n = 32 * (BigNum::kLimbs - 1);
  BigNum down;  // floor(2^n / 5^(56j))
  down.Limb[BigNum::kLimbs - 1] = 1;
  down.Size = BigNum::kLimbs;
  for (int j = 1; j <= kPow10Blocks; ++j) {
    for (int i = 0; i < 4; ++i) DivSmall(down, kFive13);
    DivSmall(down, kFive4);
    // floor(2^(n - shift) / 5^k) = (significand + theta) with 10^-k = that * 2^-(n - shift) * 2^-k
    const int shift = BitLength(down) - 128;
    t[kPow10Blocks - j] = {ShiftDown(down, shift), shift - n - kPow10Step * j};
  }
  return t;
}

constexpr CoarseTable kCoarse = MakeCoarse();

}  // namespace

Pow10Entry Pow10(int q) {
  if (q >= 0 && q <= kExactPow10Max) return kExactPow10[q];
  const int j = q >= 0 ? q / kPow10Step : -((kPow10Step - 1 - q) / kPow10Step);
  const Pow10Entry& a = kCoarse[kPow10Blocks + j];
  const Pow10Entry& b = kExactPow10[q - kPow10Step * j];
  // Top 128 bits of the 256-bit product. With A + alpha (alpha < 1) the true coarse
  // significand and B exact, the dropped part (low bits + alpha * B) / 2^127 stays below 3.
  const uint64_t a1 = uint64_t(a.Significand >> 64), a0 = uint64_t(a.Significand);
  const uint64_t b1 = uint64_t(b.Significand >> 64), b0 = uint64_t(b.Significand);
  const Uint128 p00 = Uint128(a0) * b0, p01 = Uint128(a0) * b1;
  const Uint128 p10 = Uint128(a1) * b0, p11 = Uint128(a1) * b1;
  const Uint128 mid = (p00 >> 64) + uint64_t(p01) + uint64_t(p10);
  const Uint128 hi = p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
  const int exp2 = a.Exp2 + b.Exp2;
  if (hi >> 127) return {hi, exp2 + 128};
  return {(hi << 1) | (uint64_t(mid) >> 63), exp2 + 127};
}

}  // namespace kc
