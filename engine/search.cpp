// SPDX-License-Identifier: GPL-3.0-or-later
// Table searches: turn a name or an operator text read by the lexer into a token.
#include "engine/core.h"

namespace kc {

namespace {

template <typename Table>
bool SearchTable(TCalcEngine& e, const Table& table, uint8_t kind) {
  const std::string_view text = e.Core.TokenText.View();
  // Unrolled whole, every comparison is with a known name: a length test and a few
  // character tests instead of a library call per entry.
#pragma GCC unroll 32
  for (size_t i = 0; i < table.size(); ++i) {
    if (!table[i].Name.empty() && table[i].Name == text) {
      e.Core.Token = {kind, static_cast<uint16_t>(i)};
      return true;
    }
  }
  return false;
}

// Back-off: while nothing matches, give the last character of an operator run back to
// the lexer and search again.
template <typename Table>
bool SearchWithBackOff(TCalcEngine& e, const Table& table, uint8_t kind) {
  TCalcCore& c = e.Core;
  for (;;) {
    if (SearchTable(e, table, kind)) return true;
    if (c.TokenText.Len <= 1 || c.Token.Kind != tkOperatorText) return false;
    --c.TokenText.Len;
    --c.Pos;
  }
}

}  // namespace

bool FindKeyword(TCalcEngine& e) { return SearchTable(e, Keywords, tkKeyword); }
bool FindBinaryOp(TCalcEngine& e) { return SearchWithBackOff(e, BinaryOps, tkBinaryOp); }
bool FindWordOp(TCalcEngine& e) { return SearchTable(e, WordOps, tkWordOp); }
bool FindUnaryOp(TCalcEngine& e) { return SearchWithBackOff(e, UnaryOps, tkUnaryOp); }
bool FindFunction(TCalcEngine& e) { return SearchTable(e, Functions, tkFunction); }

bool FindVariable(TCalcEngine& e) {
  const std::string_view text = e.Core.TokenText.View();
  for (uint16_t i = 1; i <= e.VarCount && i < kVarEntries; ++i) {
    if (e.VarTable[i].NameView() == text && !text.empty()) {
      e.Core.Token = {tkVariable, i};
      return true;
    }
  }
  return false;
}

bool IsUnknownName(TCalcEngine& e) {
  return !(FindWordOp(e) || FindBinaryOp(e) || FindUnaryOp(e) || FindKeyword(e) || FindFunction(e) ||
           FindVariable(e));
}

int OperatorPriority(const TToken& t) {
  switch (t.Kind) {
    case tkBinaryOp: return BinaryOps[t.Ref].Priority;
    case tkWordOp: return WordOps[t.Ref].Priority;
    case tkUnaryOp: return UnaryOps[t.Ref].Priority;
    default: return -1;
  }
}

}  // namespace kc
