// SPDX-License-Identifier: GPL-3.0-or-later
// Answer texts by answer mode, message texts by status, and the end of a log line.
#include "answer.h"

#include "kmath.h"
#include "numtext.h"

namespace kc {

namespace {

// Appends the digits of x in base b followed by suffix; false on a conversion overflow.
bool AppendDigits(ShortString& out, Real x, uint16_t base, std::string_view suffix) {
  ShortString digits;
  if (!FormatInBase(base, x, digits)) return false;
  out.Append(digits.View());
  out.Append(suffix);
  return true;
}

// The answer text with x as the number the other bases write (exact: x is not read back).
bool FormatNumber(std::string_view resultText, const Real* exact, uint8_t answerBase, uint16_t userBase,
                  ShortString& out) {
  out.Clear();
  if (answerBase > amAll || (answerBase == amUser && !ValidUserBase(userBase))) answerBase = amDec;
  if (answerBase == amDec) {
    out.Assign(resultText);
    return true;
  }
  Real x;
  if (exact) {
    x = *exact;
  } else if (!ReadNumberText(resultText, x)) {
    return false;
  }
  switch (answerBase) {
    case amBin: return AppendDigits(out, x, 2, "b");
    case amOct: return AppendDigits(out, x, 8, "o ");
    case amHex: return AppendDigits(out, x, 16, "h");
    case amUser: return AppendDigits(out, x, userBase, "u ");
    default: break;
  }
  out.Assign(resultText);
  out.Append(" (");
  if (!AppendDigits(out, x, 2, "b, ") || !AppendDigits(out, x, 8, "o, ") || !AppendDigits(out, x, 16, "h"))
    return false;
  if (ValidUserBase(userBase)) {
    out.Append(", ");
    if (!AppendDigits(out, x, userBase, "u")) return false;
  }
  out.Append(")");
  return true;
}

}  // namespace

bool IsExactInteger(Real result) {
  constexpr Real kTwoPow64 = 18446744073709551616.0L;
  return result > -kTwoPow64 && result < kTwoPow64 && Trunc(result) == result;
}

bool FormatAnswer(std::string_view resultText, uint8_t answerBase, uint16_t userBase, ShortString& out) {
  return FormatNumber(resultText, nullptr, answerBase, userBase, out);
}

bool FormatAnswerExact(std::string_view resultText, Real result, uint8_t answerBase, uint16_t userBase,
                       ShortString& out) {
  return FormatNumber(resultText, IsExactInteger(result) ? &result : nullptr, answerBase, userBase, out);
}

void MessageAnswer(uint16_t status, std::string_view resultText, ShortString& out) {
  out.Assign(StatusMessageCp1251(status));
  if (status == stAssigned) out.Append(resultText);
}

LineTail LogLineTail(uint16_t status, std::string_view resultText, uint8_t answerBase, uint16_t userBase,
                     ShortString& answer, std::string& tail, const Real* exact) {
  tail.clear();
  if (status == stOk) {
    const bool converted = exact ? FormatAnswerExact(resultText, *exact, answerBase, userBase, answer)
                                 : FormatAnswer(resultText, answerBase, userBase, answer);
    if (!converted) return LineTail::ReplaceLine;
    tail.append(kAnswerSeparator).append(answer.View());
    return LineTail::Answer;
  }
  MessageAnswer(status, resultText, answer);
  tail.append(kMessageOpen).append(answer.View()).append(kMessageClose);
  return LineTail::Message;
}

}  // namespace kc
