// SPDX-License-Identifier: GPL-3.0-or-later
// One calculation into the end of its log line.
#include "log/calc_line.h"

#include "engine/cp1251.h"
#include "lang/language.h"

namespace kc {

namespace {

// c's message in the program's language: the engine's message is found by its status and
// translated; an assignment's "X=5" follows it as the engine wrote it.
void TranslateMessage(const TCalcEngine& e, TCalcLine& c) {
  if (CurrentLanguage() == kRussian || c.Kind != LineTail::Message) return;
  std::string text = Utf8ToCp1251(Translate(kStatusContext, StatusMessage(c.Status)));
  if (c.Status == stAssigned) text += e.ResultText.View();
  c.Answer.Assign(text);
  c.Tail.clear();
  AppendMessageTail(c.Answer.View(), c.Tail);
}

}  // namespace

std::string_view TextTooLongMessage() { return Translate(kLogContext, kTextTooLongMessage); }

std::string_view ConversionOverflowLine() { return Translate(kLogContext, kConversionOverflowLine); }

TCalcLine CalculateLine(TCalcEngine& e, std::string_view expression, const TAnswerOptions& o) {
  TCalcLine c;
  const std::string text = Utf8ToCp1251(expression);  // one byte a character
  if (text.size() > size_t(kTextMax)) {
    c.Answer.Assign(Utf8ToCp1251(TextTooLongMessage()));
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
  TranslateMessage(e, c);
  return c;
}

void AppendCalcLine(std::string_view expression, const TCalcLine& c, std::string& out) {
  if (c.Kind == LineTail::ReplaceLine) {
    out += ConversionOverflowLine();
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
