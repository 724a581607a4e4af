// SPDX-License-Identifier: GPL-3.0-or-later
// The language's names (functions, word operators, NOT and DIM) in one table that the
// parser reads with a single look-up: a name of at most eight characters, taken as one
// little-endian word, is hashed by one multiplication into a table where no two names
// meet (the multiplier is found at compile time), and one comparison confirms it.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/engine_internal.h"

namespace kc {

// The characters of a name of at most eight characters as one word, the first in the low byte.
constexpr uint64_t NameWord(std::string_view name) {
  uint64_t w = 0;
  for (size_t i = 0; i < name.size() && i < 8; ++i) w |= uint64_t(static_cast<unsigned char>(name[i])) << (8 * i);
  return w;
}

// The low len bytes of a word (len <= 8).
constexpr uint64_t LowBytesMask(unsigned len) { return len >= 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * len)) - 1; }

// The word of the name of len characters at text (len <= 8; eight bytes from text are
// readable). The parser gathers the words of the text's names as it reads them.
inline uint64_t ReadNameWord(const char* text, unsigned len) {
  uint64_t w;
  std::memcpy(&w, text, sizeof w);
  return w & LowBytesMask(len);
}

struct TVocabularyEntry {
  uint64_t Word = 0;
  TToken Token;
  int8_t ArgCount = 0;  // a function's number of arguments (its Functions entry's), else 0
};

inline constexpr size_t kVocabularySize = Functions.size() + WordOps.size() + 2;

constexpr std::array<TVocabularyEntry, kVocabularySize> MakeVocabulary() {
  std::array<TVocabularyEntry, kVocabularySize> v{};
  size_t n = 0;
  for (size_t i = 0; i < Functions.size(); ++i)
    v[n++] = {NameWord(Functions[i].Name), {tkFunction, uint16_t(i)}, static_cast<int8_t>(Functions[i].ArgCount)};
  for (size_t i = 0; i < WordOps.size(); ++i) v[n++] = {NameWord(WordOps[i].Name), {tkWordOp, uint16_t(i)}};
  v[n++] = {NameWord(UnaryOps[unNot].Name), {tkUnaryOp, unNot}};
  v[n++] = {NameWord(Keywords[0].Name), {tkKeyword, 0}};
  return v;
}
inline constexpr auto kVocabulary = MakeVocabulary();

constexpr bool VocabularyFitsWords() {
  for (const auto& f : Functions) if (f.Name.empty() || f.Name.size() > 8) return false;
  for (const auto& w : WordOps) if (w.Name.empty() || w.Name.size() > 8) return false;
  return UnaryOps[unNot].Name.size() <= 8 && Keywords.size() == 1 && Keywords[0].Name.size() <= 8;
}
static_assert(VocabularyFitsWords(), "every name of the vocabulary is one word");

inline constexpr int kVocabularyBits = 7;  // 128 slots for the 33 names

constexpr unsigned VocabularySlot(uint64_t word, uint64_t multiplier) {
  return static_cast<unsigned>((word * multiplier) >> (64 - kVocabularyBits));
}

// The first multiplier of a fixed sequence under which every name has a slot of its own.
constexpr uint64_t FindVocabularyMultiplier() {
  uint64_t state = 0x243F6A8885A308D3ull;
  for (int attempt = 0; attempt < 100000; ++attempt) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    const uint64_t m = (z ^ (z >> 31)) | 1;
    bool used[1 << kVocabularyBits] = {};
    bool ok = true;
    for (const auto& entry : kVocabulary) {
      const unsigned s = VocabularySlot(entry.Word, m);
      if (used[s]) { ok = false; break; }
      used[s] = true;
    }
    if (ok) return m;
  }
  return 0;
}
inline constexpr uint64_t kVocabularyMultiplier = FindVocabularyMultiplier();
static_assert(kVocabularyMultiplier != 0, "the names hash apart");

// For each slot, 1 + the index of its name in kVocabulary, or 0.
inline constexpr auto kVocabularySlots = [] {
  std::array<uint8_t, 1 << kVocabularyBits> slots{};
  for (size_t i = 0; i < kVocabulary.size(); ++i)
    slots[VocabularySlot(kVocabulary[i].Word, kVocabularyMultiplier)] = static_cast<uint8_t>(i + 1);
  return slots;
}();

inline constexpr TVocabularyEntry kNotInVocabulary{0, {tkName, 0}, 0};

// The vocabulary's entry of the name whose word is word, or kNotInVocabulary for any
// other name (a word of 0 is no name).
inline const TVocabularyEntry& NameEntry(uint64_t word) {
  const uint8_t k = kVocabularySlots[VocabularySlot(word, kVocabularyMultiplier)];
  if (k != 0 && kVocabulary[k - 1].Word == word) return kVocabulary[k - 1];
  return kNotInVocabulary;
}

// The token of the vocabulary's name whose word is word, or {tkName, 0} for any other name.
inline TToken LookUpName(uint64_t word) { return NameEntry(word).Token; }

}  // namespace kc
