// SPDX-License-Identifier: GPL-3.0-or-later
// Table searches: turn a name or an operator text read by the lexer into a token.
#include "engine/core.h"

namespace kc {

namespace {

template <typename Table>
bool SearchTable(TCalcEngine& e, const Table& table, uint8_t kind) {
  const std::string_view text = CoreOf(e).TokenText.View();
  // Unrolled whole, every comparison is with a known name: a length test and a few
  // character tests instead of a library call per entry.
#pragma GCC unroll 32
  for (size_t i = 0; i < table.size(); ++i) {
    if (!table[i].Name.empty() && table[i].Name == text) {
      CoreOf(e).Token = {kind, static_cast<uint16_t>(i)};
      return true;
    }
  }
  return false;
}

// For each character, 1 + the index of the first one-character name that is it, or 0:
// operator runs are most often one character long.
template <size_t N>
constexpr std::array<uint8_t, 256> SingleCharIndex(const std::array<TOperatorDef, N>& table) {
  std::array<uint8_t, 256> index{};
  for (size_t i = 0; i < N; ++i) {
    const std::string_view name = table[i].Name;
    if (name.size() == 1 && index[static_cast<unsigned char>(name[0])] == 0)
      index[static_cast<unsigned char>(name[0])] = static_cast<uint8_t>(i + 1);
  }
  return index;
}
constexpr auto kSingleBinary = SingleCharIndex(BinaryOps);
constexpr auto kSingleUnary = SingleCharIndex(UnaryOps);

// SearchTable, with a one-character text looked up in the index instead.
template <size_t N>
bool SearchOperators(TCalcEngine& e, const std::array<TOperatorDef, N>& table, const std::array<uint8_t, 256>& single,
                     uint8_t kind) {
  const ShortString& text = CoreOf(e).TokenText;
  if (text.Len == 1) {
    const uint8_t k = single[static_cast<unsigned char>(text.Chars[0])];
    if (k == 0) return false;
    CoreOf(e).Token = {kind, static_cast<uint16_t>(k - 1)};
    return true;
  }
  return SearchTable(e, table, kind);
}

// Back-off: while nothing matches, give the last character of an operator run back to
// the lexer and search again.
template <size_t N>
bool SearchWithBackOff(TCalcEngine& e, const std::array<TOperatorDef, N>& table, const std::array<uint8_t, 256>& single,
                       uint8_t kind) {
  TCalcCore& c = CoreOf(e);
  for (;;) {
    if (SearchOperators(e, table, single, kind)) return true;
    if (c.TokenText.Len <= 1 || c.Token.Kind != tkOperatorText) return false;
    --c.TokenText.Len;
    --c.Pos;
  }
}

}  // namespace

bool FindKeyword(TCalcEngine& e) { return SearchTable(e, Keywords, tkKeyword); }
bool FindBinaryOp(TCalcEngine& e) { return SearchWithBackOff(e, BinaryOps, kSingleBinary, tkBinaryOp); }
bool FindWordOp(TCalcEngine& e) { return SearchTable(e, WordOps, tkWordOp); }
bool FindUnaryOp(TCalcEngine& e) { return SearchWithBackOff(e, UnaryOps, kSingleUnary, tkUnaryOp); }
bool FindFunction(TCalcEngine& e) { return SearchTable(e, Functions, tkFunction); }

bool FindVariable(TCalcEngine& e) {
  const ShortString& text = CoreOf(e).TokenText;
  const uint16_t i = VariableNamed(e, text.Chars, text.Len, text.Len <= 8 ? ReadNameWord(text.Chars, text.Len) : 0);
  if (i == 0) return false;
  CoreOf(e).Token = {tkVariable, i};
  return true;
}

bool IsUnknownName(TCalcEngine& e) {
  return !(FindWordOp(e) || FindBinaryOp(e) || FindUnaryOp(e) || FindKeyword(e) || FindFunction(e) ||
           FindVariable(e));
}

}  // namespace kc
