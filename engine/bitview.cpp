// SPDX-License-Identifier: GPL-3.0-or-later
// The bit view's computation: patterns, rows, readings, the toggled-bit expression and
// an answer read back from its text.
#include "engine/bitview.h"

#include <charconv>
#include <cmath>

#include "engine/answer.h"
#include "engine/kmath.h"
#include "engine/numtext.h"

namespace kc {

namespace {

constexpr std::string_view kNoAnswerNote = "Нет ответа";
constexpr std::string_view kNotIntegerNote = "Ответ не целый";
constexpr std::string_view kOutOfRangeNote = "Ответ вне 64 бит";

// The base of an answer's mark character, 0 for none.
uint16_t MarkBase(char c, uint16_t userBase) {
  const TBaseMark* m = FindBaseMark(c);
  if (!m) return 0;
  if (m->Base != 0) return m->Base;
  return ValidUserBase(userBase) ? userBase : 0;
}

// "-" and digits of base followed by the base's suffix, as FormatInBase and the answer
// modes write them (the trailing space already dropped). False for anything else.
bool ReadSuffixed(std::string_view text, uint16_t userBase, Real& out) {
  if (text.size() < 2) return false;
  const uint16_t base = MarkBase(text.back(), userBase);
  if (base == 0) return false;
  text.remove_suffix(1);
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return false;
  const std::string_view valid = DigitAlphabet.substr(0, base);
  for (char c : text)
    if (valid.find(c) == std::string_view::npos) return false;
  // Exact below 2^64: every partial sum is an integer below 2^64 (64-bit significand).
  const Real magnitude = ParseInBase(text, base);
  out = negative ? -magnitude : magnitude;
  return true;
}

// The hexadecimal item ("...h") of the list in "(...)" after the All mode's decimal text.
std::string_view HexItem(std::string_view list) {
  if (list.ends_with(kListClose)) list.remove_suffix(kListClose.size());
  while (!list.empty()) {
    const size_t comma = list.find(kListSeparator);
    const std::string_view item = list.substr(0, comma);
    if (!item.empty() && MarkBase(item.back(), 0) == 16) return item;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + kListSeparator.size());
  }
  return {};
}

// Upper-case hexadecimal digits of n after prefix.
void WriteHex(std::string_view prefix, uint64_t n, TBitText& out) {
  char* p = out;
  for (char c : prefix) *p++ = c;
  char* const digits = p;
  p = std::to_chars(p, out + sizeof(TBitText) - 1, n, 16).ptr;
  *p = '\0';
  for (char* d = digits; d < p; ++d)
    if (*d >= 'a' && *d <= 'f') *d = char(*d - 'a' + 'A');
}

}  // namespace

TBitView BitViewOf(Real value) {
  TBitView v;
  if (std::isnan(value) || (std::isfinite(value) && std::trunc(value) != value)) {
    v.Kind = TBitViewKind::NotInteger;
  } else if (!(value >= -kTwoPow63 && value < kTwoPow64)) {
    v.Kind = TBitViewKind::OutOfRange;
  } else {
    v.Kind = TBitViewKind::Bits;
    v.Negative = value < 0;
    v.Pattern = v.Negative ? uint64_t(int64_t(value)) : uint64_t(value);
  }
  return v;
}

bool AnswerValueOf(std::string_view answer, uint16_t userBase, Real& value) {
  // An empty answer (a line without one) reads as none.
  const size_t open = answer.find(kListOpen);
  if (open != std::string_view::npos) {
    if (!ReadNumberText(answer.substr(0, open), value)) return false;
    // The hexadecimal part holds the same integer, or all its digits where the decimal
    // text has only 15.
    Real hex;
    if (BitViewOf(value).Kind == TBitViewKind::Bits &&
        ReadSuffixed(HexItem(answer.substr(open + kListOpen.size())), userBase, hex))
      value = hex;
    return true;
  }
  if (!answer.empty() && answer.back() == ' ') answer.remove_suffix(1);
  return ReadSuffixed(answer, userBase, value) || ReadNumberText(answer, value);
}

TBitView BitViewOfAnswer(std::string_view answer, uint16_t userBase) {
  Real value;
  if (!AnswerValueOf(answer, userBase, value)) return {};
  return BitViewOf(value);
}

void BitRowText(uint64_t pattern, int row, char (&out)[kBitRowChars + 1]) {
  for (int c = 0; c < kBitRowChars; ++c) {
    const int bit = BitAtColumn(row, c);
    out[c] = bit < 0 ? ' ' : char('0' + ((pattern >> bit) & 1));
  }
  out[kBitRowChars] = '\0';
}

int BitAtColumn(int row, int column) {
  if (row < 0 || row >= kBitRows || column < 0 || column >= kBitRowChars || column % 5 == 4) return -1;
  return (kBitRows - row) * kBitsPerRow - 1 - (column / 5 * 4 + column % 5);
}

void BitReading(uint64_t pattern, int bits, bool isSigned, TBitText& out) {
  const uint64_t mask = bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1;
  const uint64_t low = pattern & mask;
  char* end;
  if (isSigned) {
    const uint64_t sign = uint64_t(1) << (bits - 1);
    const int64_t value = int64_t((low ^ sign) - sign);  // sign-extended, no overflow
    end = std::to_chars(out, out + sizeof(TBitText) - 1, value).ptr;
  } else {
    end = std::to_chars(out, out + sizeof(TBitText) - 1, low).ptr;
  }
  *end = '\0';
}

void ToggledBitExpression(const TBitView& v, int bit, TBitText& out) {
  const uint64_t p = v.Pattern ^ (uint64_t(1) << (bit & 63));
  if (v.Negative && (p >> 63) != 0) WriteHex("-&H", uint64_t(0) - p, out);
  else WriteHex("&H", p, out);
}

std::string_view BitViewNote(TBitViewKind kind) {
  switch (kind) {
    case TBitViewKind::NotInteger: return kNotIntegerNote;
    case TBitViewKind::OutOfRange: return kOutOfRangeNote;
    default: return kNoAnswerNote;
  }
}

}  // namespace kc
