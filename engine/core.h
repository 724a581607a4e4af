// SPDX-License-Identifier: GPL-3.0-or-later
// Internal steps of the engine shared by the lexer, the parser and the evaluator.
#pragma once

#include <array>
#include <string_view>

#include "engine/engine_internal.h"
#include "engine/vocabulary.h"

namespace kc {

// Character classes of the expression language (after upper-casing).
enum CharClass : uint8_t {
  ccDigit = 1,
  ccOperator = 2,
  ccNameStart = 4,
  ccNameCont = 8,
};

constexpr std::array<uint8_t, 256> MakeCharClasses() {
  std::array<uint8_t, 256> t{};
  constexpr std::string_view operators = "*+-/<=>\\^";
  for (unsigned c = 0; c < 256; ++c) {
    const bool digit = c >= '0' && c <= '9';
    const bool upper = c >= 'A' && c <= 'Z';
    const bool lower = c >= 'a' && c <= 'z';
    const bool cyrUpper = c >= 192 && c <= 223;
    const bool cyrLower = c >= 224;
    uint8_t k = 0;
    if (digit) k |= ccDigit;
    if (operators.find(char(c)) != std::string_view::npos) k |= ccOperator;
    if (upper || lower || c == '_' || cyrUpper || cyrLower) k |= ccNameStart;
    if (digit || upper || c == '_' || cyrUpper) k |= ccNameCont;  // also the base-literal end guard
    t[c] = k;
  }
  return t;
}
inline constexpr std::array<uint8_t, 256> kCharClass = MakeCharClasses();

inline bool Is(char c, uint8_t cls) { return kCharClass[static_cast<unsigned char>(c)] & cls; }

// Table searches over TokenText; each sets Token on success.
bool FindKeyword(TCalcEngine& e);
bool FindBinaryOp(TCalcEngine& e);  // with back-off
bool FindWordOp(TCalcEngine& e);
bool FindUnaryOp(TCalcEngine& e);   // with back-off
bool FindFunction(TCalcEngine& e);
bool FindVariable(TCalcEngine& e);
bool IsUnknownName(TCalcEngine& e);

// Priority of an operator token on the stack; -1 for anything that is not an operator.
inline int OperatorPriority(const TToken& t) { return int(t.Rank) - 1; }

// The first variable (VarTable index) named as the len characters at name, or 0; word
// is their NameWord when len is 1 to 8.
inline uint16_t VariableNamed(const TCalcEngine& e, const char* name, unsigned len, uint64_t word) {
  const unsigned n = e.VarCount < kVarEntries ? e.VarCount : kVarEntries - 1;
  if (len - 1 < 8u) {
    const uint64_t mask = LowBytesMask(len);
    for (unsigned i = 1; i <= n; ++i) {
      const TVariable& v = e.VarTable[i];
      if (v.NameLen != len) continue;
      uint64_t w;
      std::memcpy(&w, v.Name, sizeof w);
      if ((w & mask) == word) return static_cast<uint16_t>(i);
    }
  } else if (len != 0 && len <= unsigned(kNameMax)) {
    const std::string_view text(name, len);
    for (unsigned i = 1; i <= n; ++i)
      if (e.VarTable[i].NameView() == text) return static_cast<uint16_t>(i);
  }
  return 0;
}

// The lexer's readers of a number from Pos (into Token and the next NumberPool entry).
void ReadNumber(TCalcEngine& e);

}  // namespace kc
