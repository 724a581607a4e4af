// Answer texts by answer mode, message texts by status, and the end of a log line.
#include "answer.h"

#include "kmath.h"
#include "numtext.h"

namespace kc {

namespace {

// Separators of the log line formats.
constexpr std::string_view kAnswerSeparator = "=";
constexpr std::string_view kMessageOpen = "  [";
constexpr std::string_view kMessageClose = "]";

// Appends the digits of x in base b followed by suffix; false on a conversion overflow.
bool AppendDigits(ShortString& out, Real x, uint16_t base, std::string_view suffix) {
  ShortString digits;
  if (!FormatInBase(base, x, digits)) return false;
  out.Append(digits.View());
  out.Append(suffix);
  return true;
}

}  // namespace

bool FormatAnswer(std::string_view resultText, uint8_t answerBase, uint16_t userBase, ShortString& out) {
  out.Clear();
  if (answerBase > amAll || (answerBase == amUser && !ValidUserBase(userBase))) answerBase = amDec;
  if (answerBase == amDec) {
    out.Assign(resultText);
    return true;
  }
  Real x;
  if (!ReadNumberText(resultText, x)) return false;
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

void MessageAnswer(uint16_t status, std::string_view resultText, ShortString& out) {
  out.Assign(StatusMessageCp1251(status));
  if (status == stAssigned) out.Append(resultText);
}

LineTail LogLineTail(uint16_t status, std::string_view resultText, uint8_t answerBase, uint16_t userBase,
                     ShortString& answer, std::string& tail) {
  tail.clear();
  if (status == stOk) {
    if (!FormatAnswer(resultText, answerBase, userBase, answer)) return LineTail::ReplaceLine;
    tail.append(kAnswerSeparator).append(answer.View());
    return LineTail::Answer;
  }
  MessageAnswer(status, resultText, answer);
  tail.append(kMessageOpen).append(answer.View()).append(kMessageClose);
  return LineTail::Message;
}

}  // namespace kc
