// SPDX-License-Identifier: GPL-3.0-or-later
// Every entry of the powers-of-ten table against exact big-integer arithmetic: the
// conversions' error bounds rest on 10^q = (Significand + theta) * 2^Exp2 with
// 0 <= theta < 3, and theta = 0 where the table claims exactness.
#include <gtest/gtest.h>

#include <vector>

#include "engine/pow10.h"

namespace {

using kc::Uint128;

// A non-negative integer in 32-bit limbs, least significant first.
using Big = std::vector<uint32_t>;

void Trim(Big& x) {
  while (!x.empty() && x.back() == 0) x.pop_back();
}

Big FromUint128(Uint128 v) {
  Big x;
  for (; v; v >>= 32) x.push_back(uint32_t(v));
  return x;
}

void MulSmall(Big& x, uint32_t k) {
  uint64_t carry = 0;
  for (uint32_t& limb : x) {
    const uint64_t t = uint64_t(limb) * k + carry;
    limb = uint32_t(t);
    carry = t >> 32;
  }
  if (carry) x.push_back(uint32_t(carry));
}

Big Mul(const Big& a, const Big& b) {
  Big r(a.size() + b.size(), 0);
  for (size_t i = 0; i < a.size(); ++i) {
    uint64_t carry = 0;
    for (size_t j = 0; j < b.size(); ++j) {
      const uint64_t t = uint64_t(a[i]) * b[j] + r[i + j] + carry;
      r[i + j] = uint32_t(t);
      carry = t >> 32;
    }
    r[i + b.size()] = uint32_t(carry);
  }
  Trim(r);
  return r;
}

Big ShiftLeft(const Big& x, int bits) {
  Big r(size_t(bits / 32), 0);
  uint32_t carry = 0;
  for (uint32_t limb : x) {
    r.push_back(bits % 32 ? (limb << (bits % 32)) | carry : limb);
    carry = bits % 32 ? limb >> (32 - bits % 32) : 0;
  }
  r.push_back(carry);
  Trim(r);
  return r;
}

int Compare(const Big& a, const Big& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = a.size(); i-- > 0;)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

// Checks lo * 2^exp2 <= value < hi * 2^exp2 for value = num / den (one of them 1).
::testing::AssertionResult Brackets(int q, const Big& num, const Big& den, Uint128 lo, Uint128 hi,
                                    int exp2) {
  // Bring both sides to integers: lo * den * 2^max(exp2, 0) against num * 2^max(-exp2, 0).
  const Big left = ShiftLeft(Mul(FromUint128(lo), den), exp2 > 0 ? exp2 : 0);
  const Big leftHi = ShiftLeft(Mul(FromUint128(hi), den), exp2 > 0 ? exp2 : 0);
  const Big right = ShiftLeft(num, exp2 < 0 ? -exp2 : 0);
  if (Compare(left, right) <= 0 && Compare(right, leftHi) < 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "10^" << q << " is outside its entry's bounds";
}

// Checks the entry of 10^q, where power = 10^|q|.
void CheckEntry(int q, const Big& power) {
  const Big one{1};
  const kc::Pow10Entry p = kc::Pow10(q);
  ASSERT_EQ(p.Significand >> 127, 1u) << "10^" << q << " is not normalized";
  const bool exact = q >= 0 && q <= kc::kExactPow10Max;
  const Uint128 hi = p.Significand + (exact ? 1 : 3);
  ASSERT_TRUE(q >= 0 ? Brackets(q, power, one, p.Significand, hi, p.Exp2)
                     : Brackets(q, one, power, p.Significand, hi, p.Exp2));
  if (exact) {  // theta = 0: the lower bound holds with equality
    const Big left = ShiftLeft(FromUint128(p.Significand), p.Exp2 > 0 ? p.Exp2 : 0);
    ASSERT_EQ(Compare(left, ShiftLeft(power, p.Exp2 < 0 ? -p.Exp2 : 0)), 0) << "10^" << q;
  }
}

TEST(Pow10, EveryEntryBracketsItsPowerOfTen) {
  Big power{1};  // 10^k
  for (int k = 0; k <= kc::kPow10Max || -k >= kc::kPow10Min; ++k) {
    if (k <= kc::kPow10Max) CheckEntry(k, power);
    if (k > 0 && -k >= kc::kPow10Min) CheckEntry(-k, power);
    if (HasFatalFailure()) return;
    MulSmall(power, 10);
  }
}

}  // namespace
