// SPDX-License-Identifier: GPL-3.0-or-later
// One calculation as the log records it: the engine runs the expression, the outcome
// becomes the end of its log line (answer or message), with the answer's full value, and
// the expression and that end are joined into the line. The window's submission, the
// command line and recalculation all go through here, so a line reads the same whichever
// made it.
#pragma once

#include <string>
#include <string_view>

#include "engine/answer.h"
#include "engine/engine.h"
#include "log/log_lines.h"

namespace kc {

// How answers are written and angles read.
struct TAnswerOptions {
  uint8_t AnswerBase = amDec;
  uint16_t UserBase = 0;
  bool AnglesInDegrees = false;
  bool ExactIntegers = false;  // integers below 2^64 are written with every digit, from the full value
  TWordSize Word;              // the word of the bitwise operators and of the other bases
                               // (a chosen word writes integers from the full value)
};

struct TCalcLine {
  // Answer or Message; ReplaceLine: the conversion into another base overflowed, and the
  // whole line is ConversionOverflowLine().
  LineTail Kind = LineTail::Message;
  bool Evaluated = false;       // false: longer than 255 characters, the engine untouched
  uint16_t Status = 0;          // the engine's status (when evaluated)
  ShortString Answer;           // the answer or the message (Windows-1251)
  std::string Tail;             // what follows the expression: "=answer" or "  [message]" (Windows-1251)
  TLogLines::TValue Value;      // the full value of an answer
};

// The log's own texts in the program's language (UTF-8): the message of an over-long
// expression and the line of an overflowed conversion.
std::string_view TextTooLongMessage();
std::string_view ConversionOverflowLine();

// Calculates expression (UTF-8, as typed: a character Windows-1251 cannot hold reaches the
// engine as "?"). An expression longer than 255 characters is not evaluated (the engine
// would see only its beginning): its line ends in the over-long message instead.
TCalcLine CalculateLine(TCalcEngine& e, std::string_view expression, const TAnswerOptions& o);

// Appends to out (UTF-8) the log line of c, the calculation of expression: the expression
// as it is to be shown, then c's tail; or, when the conversion overflowed, the overflow
// line alone.
void AppendCalcLine(std::string_view expression, const TCalcLine& c, std::string& out);

// The same line as a string of its own.
std::string CalcLineText(std::string_view expression, const TCalcLine& c);

}  // namespace kc
