// SPDX-License-Identifier: GPL-3.0-or-later
// One calculation into the end of its log line.
#include "log/calc_line.h"

#include "engine/cp1251.h"

namespace kc {

TCalcLine CalculateLine(TCalcEngine& e, std::string_view expression, const TAnswerOptions& o) {
  TCalcLine c;
  const std::string text = Utf8ToCp1251(expression);  // one byte a character
  if (text.size() > size_t(kTextMax)) {
    c.Answer.Assign(Utf8ToCp1251(kTextTooLongMessage));
    AppendMessageTail(c.Answer.View(), c.Tail);
    return c;
  }
  SetWordSize(e, o.Word);
  CalcExpression(e, text, o.AnglesInDegrees);
  c.Evaluated = true;
  c.Status = e.CalcStatus;
  Real value = 0;
  c.Value.Known = ResultValue(e, value);  // all 64 bits, for the other bases and the line
  c.Value.Value = value;
  // A word's bit pattern is written from the full value too: a pattern of the value rounded
  // to 15 digits would mean nothing.
  const Real* exact = c.Value.Known && o.ExactIntegers ? &value : nullptr;
  const Real* full = c.Value.Known ? &value : nullptr;
  c.Kind = LogLineTail(e.CalcStatus, e.ResultText.View(), o.AnswerBase, o.UserBase, c.Answer, c.Tail, exact, o.Word, full);
  return c;
}

void AppendCalcLine(std::string_view expression, const TCalcLine& c, std::string& out) {
  if (c.Kind == LineTail::ReplaceLine) {
    out += kConversionOverflowLine;
    return;
  }
  out += expression;
  out += Cp1251ToUtf8(c.Tail);
}

std::string CalcLineText(std::string_view expression, const TCalcLine& c) {
  std::string line;
  AppendCalcLine(expression, c, line);
  return line;
}

}  // namespace kc
