// SPDX-License-Identifier: GPL-3.0-or-later
// The word the bitwise operators and the answers in other bases work in: 8, 16, 32 or 64
// bits, signed or unsigned, or the standard word (32-bit signed operators, a 64-bit NOT,
// answers in other bases with a sign). In a chosen word every word operator takes the
// low bits of its operands' 64-bit patterns and its result is the word read back, so a
// result outside the word wraps as the word does; answers in other bases show the
// word's bit pattern. Plain functions over values, no allocation.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/types.h"

namespace kc {

struct TWordSize {
  uint8_t Bits = 0;       // 8, 16, 32 or 64; 0: the standard word
  bool Unsigned = false;  // the word is read without a sign

  bool Standard() const { return Bits == 0; }
  friend bool operator==(const TWordSize&, const TWordSize&) = default;
};

// The words a user can choose, the standard one first, with their names in options
// ("" for the standard word, then "8s", "8u", ..., "64u").
struct TWordChoice {
  std::string_view Name;
  TWordSize Word;
};
inline constexpr std::array<TWordChoice, 9> kWordChoices{{
    {"", {0, false}},
    {"8s", {8, false}},   {"8u", {8, true}},   {"16s", {16, false}}, {"16u", {16, true}},
    {"32s", {32, false}}, {"32u", {32, true}}, {"64s", {64, false}}, {"64u", {64, true}},
}};

// The index of w in kWordChoices (0 for a word that is none of them).
inline constexpr size_t WordChoiceIndex(TWordSize w) {
  for (size_t i = 0; i < kWordChoices.size(); ++i)
    if (kWordChoices[i].Word == w) return i;
  return 0;
}

// Reads a word name: "8", "16", "32" or "64", optionally followed by "s" (signed, the
// default) or "u" (either case); "standard" is the standard word. False otherwise.
inline bool ParseWordName(std::string_view text, TWordSize& out) {
  if (text == "standard") { out = {}; return true; }
  if (text.empty() || text.size() > 3) return false;
  char name[3] = {};
  size_t n = 0;
  for (char c : text) name[n++] = c == 'S' ? 's' : c == 'U' ? 'u' : c;
  if (name[n - 1] != 's' && name[n - 1] != 'u') {
    if (n == 3) return false;
    name[n++] = 's';
  }
  for (const TWordChoice& c : kWordChoices)
    if (!c.Name.empty() && c.Name == std::string_view(name, n)) { out = c.Word; return true; }
  return false;
}

// The mask of a word's bits (all 64 for the standard word's NOT).
inline constexpr uint64_t WordMask(uint8_t bits) { return bits >= 64 || bits == 0 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1; }

// The 64-bit pattern of x truncated toward zero: two's complement from -2^63 up to 2^64 - 1
// (the values a 64-bit word, signed or unsigned, can hold); false beyond, or for a NaN.
inline bool TruncToPattern(Real x, uint64_t& out) {
  if (!(x > -kTwoPow63 - 1 && x < kTwoPow64)) return false;
  if (x < kTwoPow63) out = static_cast<uint64_t>(static_cast<int64_t>(x));
  else out = static_cast<uint64_t>(x);
  return true;
}

// The low bits of pattern read as the word w (a chosen word) reads them.
inline Real WordValue(uint64_t pattern, TWordSize w) {
  const uint64_t mask = WordMask(w.Bits);
  pattern &= mask;
  if (w.Unsigned) return static_cast<Real>(pattern);
  const uint64_t sign = (mask >> 1) + 1;
  if (pattern & sign) return static_cast<Real>(static_cast<int64_t>(pattern | ~mask));
  return static_cast<Real>(pattern);
}

}  // namespace kc
