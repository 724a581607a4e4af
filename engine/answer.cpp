// SPDX-License-Identifier: GPL-3.0-or-later
// Answer texts by answer mode, message texts by status, the end of a log line, and an
// answer in the copy styles.
#include "engine/answer.h"

#include <iterator>

#include "engine/kmath.h"
#include "engine/numtext.h"

namespace kc {

namespace {

// x as the digits in other bases write it: in a chosen word the word's bit pattern of
// its integer part (from -2^63 up to 2^64 - 1; beyond that x itself).
Real InWord(Real x, TWordSize word) {
  uint64_t pattern;
  if (word.Standard() || !TruncToPattern(Trunc(x), pattern)) return x;
  return static_cast<Real>(pattern & WordMask(word.Bits));
}

// Appends the digits of x in the base of m followed by its mark; false on a conversion
// overflow.
bool AppendDigits(ShortString& out, Real x, const TBaseMark& m, uint16_t userBase, TWordSize word) {
  ShortString digits;
  if (!FormatInBase(m.Base ? m.Base : userBase, InWord(x, word), digits)) return false;
  out.Append(digits.View());
  out.Append(m.Mark);
  return true;
}

// The decimal part of an answer: every digit of *exact (an integer below 2^64 in
// magnitude), or resultText.
void DecimalPart(std::string_view resultText, const Real* exact, ShortString& out) {
  if (exact && FormatInBase(10, *exact, out)) return;
  out.Assign(resultText);
}

// The answer text with x as the number the other bases write (exact: x is not read back);
// exactDecimal: the decimal text is written from *exact too.
bool FormatNumber(std::string_view resultText, const Real* exact, bool exactDecimal, uint8_t answerBase,
                  uint16_t userBase, TWordSize word, ShortString& out) {
  out.Clear();
  if (answerBase > amAll || (answerBase == amUser && !ValidUserBase(userBase))) answerBase = amDec;
  const Real* decimal = exactDecimal ? exact : nullptr;
  if (answerBase == amDec) {
    DecimalPart(resultText, decimal, out);
    return true;
  }
  Real x;
  if (exact) {
    x = *exact;
  } else if (!ReadNumberText(resultText, x)) {
    return false;
  }
  for (const TBaseMark& m : kBaseMarks) {
    if (m.Mode != answerBase) continue;
    if (!AppendDigits(out, x, m, userBase, word)) return false;
    if (m.Spaced) out.Append(" ");
    return true;
  }
  // All: the decimal text and the list of the other bases, the user base when there is one.
  DecimalPart(resultText, decimal, out);
  out.Append(kListOpen);
  for (const TBaseMark& m : kBaseMarks) {
    if (m.Base == 0 && !ValidUserBase(userBase)) continue;
    if (&m != kBaseMarks) out.Append(kListSeparator);
    if (!AppendDigits(out, x, m, userBase, word)) return false;
  }
  out.Append(kListClose);
  return true;
}

// True when result is an integer of magnitude below 2^64, which the other bases can write
// exactly.
bool IsExactInteger(Real result) {
  return result > -kTwoPow64 && result < kTwoPow64 && Trunc(result) == result;
}

// The prefix each copy style puts before the digits of an answer, by the answer's entry of
// kBaseMarks (b, o, h, u) and by TCopyStyle; AsShown keeps the mark instead.
constexpr std::string_view kStylePrefixes[std::size(kBaseMarks)][kCopyStyleCount] = {
    {"", "0b", "&B", ""},
    {"", "0o", "&O", ""},
    {"", "0x", "&H", ""},
    {"", "", "&U", ""},
};

}  // namespace

bool FormatAnswer(std::string_view resultText, uint8_t answerBase, uint16_t userBase, ShortString& out,
                  TWordSize word) {
  return FormatNumber(resultText, nullptr, false, answerBase, userBase, word, out);
}

bool FormatAnswerExact(std::string_view resultText, Real result, uint8_t answerBase, uint16_t userBase,
                       ShortString& out, TWordSize word) {
  return FormatNumber(resultText, IsExactInteger(result) ? &result : nullptr, false, answerBase, userBase, word, out);
}

void MessageAnswer(uint16_t status, std::string_view resultText, ShortString& out) {
  out.Assign(StatusMessageCp1251(status));
  if (status == stAssigned) out.Append(resultText);
}

namespace {

// The answer without the list of its other forms and the spaces before it.
std::string_view ShownAnswerPart(std::string_view answer) {
  if (const size_t all = answer.find(kListOpen); all != std::string_view::npos) answer = answer.substr(0, all);
  while (!answer.empty() && answer.back() == ' ') answer.remove_suffix(1);
  return answer;
}

}  // namespace

std::string StyledAnswer(std::string_view answer, TCopyStyle style) {
  answer = ShownAnswerPart(answer);
  if (answer.empty() || style == TCopyStyle::AsShown) return std::string(answer);
  const TBaseMark* mark = FindBaseMark(answer.back());
  if (!mark) return std::string(answer);  // decimal
  std::string_view digits = answer.substr(0, answer.size() - 1);
  std::string out;
  if (!digits.empty() && digits.front() == '-') {
    out += '-';
    digits.remove_prefix(1);
  }
  out += kStylePrefixes[mark - kBaseMarks][static_cast<size_t>(style)];
  out += digits;
  return out;
}

bool ExactDecimalText(Real value, ShortString& out) { return IsExactInteger(value) && FormatInBase(10, value, out); }

bool ExactAnswerText(std::string_view answer, Real value, uint16_t userBase, std::string& out, TWordSize word) {
  answer = ShownAnswerPart(answer);
  if (answer.empty() || !IsExactInteger(value)) return false;
  const TBaseMark* mark = FindBaseMark(answer.back());
  const uint16_t base = !mark ? 10 : mark->Base ? mark->Base : userBase;
  ShortString digits;
  if (!ValidUserBase(base) || !FormatInBase(base, mark ? InWord(value, word) : value, digits)) return false;
  out.assign(digits.View());
  if (mark) out += mark->Mark;
  return true;
}

void AppendMessageTail(std::string_view message, std::string& out) {
  out.append(kMessageOpen).append(message).append(kMessageClose);
}

LineTail LogLineTail(uint16_t status, std::string_view resultText, uint8_t answerBase, uint16_t userBase,
                     ShortString& answer, std::string& tail, const Real* exact, TWordSize word,
                     const Real* value) {
  tail.clear();
  if (status == stOk) {
    const Real* full = exact ? exact : word.Standard() ? nullptr : value;
    const Real* x = full && IsExactInteger(*full) ? full : nullptr;
    if (!FormatNumber(resultText, x, exact != nullptr, answerBase, userBase, word, answer)) return LineTail::ReplaceLine;
    tail.append(kAnswerSeparator).append(answer.View());
    return LineTail::Answer;
  }
  MessageAnswer(status, resultText, answer);
  AppendMessageTail(answer.View(), tail);
  return LineTail::Message;
}

}  // namespace kc
