// SPDX-License-Identifier: GPL-3.0-or-later
// The lexer: cuts the upper-cased text into tokens, one per call.
#include "engine/core.h"
#include "engine/fpfault.h"
#include "engine/kmath.h"
#include "engine/numtext.h"

namespace kc {

namespace {

// After the digits of a number: "E", an optional sign and at least one digit make an
// exponent, which moves Pos past it and lowers scale by its value (cut at a size that
// already over- or underflows any literal). Anything else is no exponent ("2E", "2E+X":
// the E is a name, as it always was) and leaves Pos on the "E". Kept out of NextToken,
// which runs for every token, together with the other rare steps of a number.
[[gnu::noinline]] void ReadExponent(TCalcCore& c, int& scale) {
  uint16_t p = c.Pos + 1;
  const bool negative = c.Text[p] == '-';
  if (negative || c.Text[p] == '+') ++p;
  if (!Is(c.Text[p], ccDigit)) return;
  int exponent = 0;
  for (; Is(c.Text[p], ccDigit); ++p)
    if (exponent < kLiteralExponentMax) exponent = exponent * 10 + (c.Text[p] - '0');
  scale += negative ? exponent : -exponent;
  c.Pos = p;
}

// The value of a literal that ReadNumber cannot convert with one division.
[[gnu::noinline]] void ReadOtherLiteral(TCalcEngine& e, uint64_t mantissa, int digits, int scale) {
  TCalcCore& c = CoreOf(e);
  Real& value = c.NumberPool[c.PoolCount];
  if (digits <= 19 && scale < 0 && scale >= -kExactRealPow10Max) {
    value = static_cast<Real>(mantissa) * kExactRealPow10[-scale];  // exact operands, one rounding
  } else {
    value = LiteralToReal(c.Text + c.Mark, c.Text + c.Pos);
    if (IsInf(value)) e.CalcStatus = stOverflow;  // too small a literal is 0, as any underflow
  }
}

}  // namespace

[[gnu::noinline]] void ReadNumber(TCalcEngine& e) {
  TCalcCore& c = CoreOf(e);
  if (c.Text[c.Pos] == '.') { c.Token = {tkBadNumber, 0}; return; }
  c.Mark = c.Pos;
  // Short literals are converted while they are read; longer ones by the general reader.
  uint64_t mantissa = 0;
  int digits = 0, scale = 0;  // the value is mantissa / 10^scale
  for (; Is(c.Text[c.Pos], ccDigit); ++c.Pos, ++digits) mantissa = mantissa * 10 + uint64_t(c.Text[c.Pos] - '0');
  if (c.Text[c.Pos] == '.') {
    ++c.Pos;
    for (; Is(c.Text[c.Pos], ccDigit); ++c.Pos, ++digits, ++scale)
      mantissa = mantissa * 10 + uint64_t(c.Text[c.Pos] - '0');
  }
  if (c.Text[c.Pos] == 'E') ReadExponent(c, scale);
  if (digits <= 19 && static_cast<unsigned>(scale) <= 19u)
    ShortDecimalInto(c.NumberPool[c.PoolCount], mantissa, scale);
  else if (digits <= 19 && static_cast<unsigned>(scale) <= unsigned(kExactRealPow10Max))
    c.NumberPool[c.PoolCount] = ShortDecimalToReal(mantissa, scale);
  else
    ReadOtherLiteral(e, mantissa, digits, scale);
  c.Token = {tkNumber, c.PoolCount};
  ++c.PoolCount;
}

namespace {

[[gnu::noinline]] void ReadIdentifier(TCalcEngine& e) {
  TCalcCore& c = CoreOf(e);
  c.Mark = c.Pos;
  ++c.Pos;
  while (Is(c.Text[c.Pos], ccNameCont)) ++c.Pos;
  c.TokenText.Assign(std::string_view(c.Text + c.Mark, c.Pos - c.Mark));
  if (c.Pos - c.Mark > kNameMax) e.CalcStatus = stBadIdent;
  c.Token = {tkName, 0};
}

[[gnu::noinline]] void ReadOperator(TCalcEngine& e) {
  TCalcCore& c = CoreOf(e);
  c.Mark = c.Pos;
  c.Token = {tkOperatorText, 0};
  if (!Is(c.Text[c.Pos + 1], ccOperator)) {  // most operators stand alone
    c.TokenText.Chars[0] = c.Text[c.Pos++];
    c.TokenText.Len = 1;
    return;
  }
  while (Is(c.Text[c.Pos], ccOperator)) ++c.Pos;
  c.TokenText.Assign(std::string_view(c.Text + c.Mark, c.Pos - c.Mark));
}

[[gnu::noinline]] void ReadBaseLiteral(TCalcEngine& e) {
  TCalcCore& c = CoreOf(e);
  uint16_t base;
  switch (c.Text[c.Pos]) {
    case 'B': base = 2; break;
    case 'O': base = 8; break;
    case 'H': base = 16; break;
    case 'U': base = c.UserBase >= 2 && c.UserBase <= 36 ? c.UserBase : 0; break;
    default: c.Token = {tkBadPrefix, 0}; return;
  }
  const std::string_view digits = DigitAlphabet.substr(0, base);
  ++c.Pos;
  c.Mark = c.Pos;
  while (digits.find(c.Text[c.Pos]) != std::string_view::npos) ++c.Pos;
  if (c.Pos == c.Mark || Is(c.Text[c.Pos], ccNameCont)) {
    e.CalcStatus = stBadBaseNumber;
    return;
  }
  c.NumberPool[c.PoolCount] = ParseInBase(std::string_view(c.Text + c.Mark, c.Pos - c.Mark), base);
  c.Token = {tkNumber, c.PoolCount};
  ++c.PoolCount;
}

}  // namespace

// The readers are called, not inlined: this function then saves no registers, and the
// one-character tokens, most of a text, cost a few instructions.
void NextToken(TCalcEngine& e) {
  TCalcCore& c = CoreOf(e);
  const char ch = c.Text[c.Pos];
  if (ch == kEndMarker) { c.Token = {tkEnd, 0}; return; }
  if (ch == ' ') {
    while (c.Text[c.Pos] == ' ') ++c.Pos;
    c.Token = {tkBlank, 0};
    return;
  }
  if (ch == '&') { ++c.Pos; ReadBaseLiteral(e); return; }
  if (ch == '(') { c.Token = {tkOpen, 0}; ++c.Pos; return; }
  if (ch == ')') { c.Token = {tkClose, 0}; ++c.Pos; return; }
  if (ch == ',') { c.Token = {tkComma, 0}; ++c.Pos; return; }
  if (Is(ch, ccOperator)) { ReadOperator(e); return; }
  if (Is(ch, ccDigit) || ch == '.') { ReadNumber(e); return; }
  if (Is(ch, ccNameStart)) { ReadIdentifier(e); return; }
  e.CalcStatus = stUnknownChar;
}

}  // namespace kc
