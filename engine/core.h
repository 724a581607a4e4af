// SPDX-License-Identifier: GPL-3.0-or-later
// Internal steps of the engine shared by the lexer, the parser and the evaluator.
#pragma once

#include <array>
#include <string_view>

#include "engine/engine_internal.h"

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
inline int OperatorPriority(const TToken& t) {
  switch (t.Kind) {
    case tkBinaryOp: return BinaryOps[t.Ref].Priority;
    case tkWordOp: return WordOps[t.Ref].Priority;
    case tkUnaryOp: return UnaryOps[t.Ref].Priority;
    default: return -1;
  }
}

}  // namespace kc
