// SPDX-License-Identifier: GPL-3.0-or-later
// One log line read back: its kind and where its expression and its tail lie. One rule
// serves every caller (putting a line back into the field, recall, the CSV export, the
// answer for the clipboard and the bit view, recalculation), for the lines of this session
// and for lines loaded from a file alike. Plain C++ over UTF-8 (the marks are ASCII).
#pragma once

#include <cstdint>
#include <string_view>

#include "lang/language.h"

namespace kc {

// What a line is: a calculation's answer ("expression=answer") or message
// ("expression  [message]"), a report of a file command or any other text, or the line
// that stands for an answer whose conversion into another base overflowed.
enum class TLineKind : uint8_t { Answer, Message, Report, Overflow };

// Where the parts of a line lie, in bytes. The expression is [0, ExpressionEnd): the text
// before the mark, without the spaces before it. The tail is [TailStart, end): "=answer"
// for an answer, "  [message]" for a message; the text between the two is spaces. A
// report or the overflow line has no tail (TailStart is the line's length) and its
// "expression" is what putting the line back into the field gives: the text before its
// last "[" (a report such as "x[1]"), or the whole line.
struct TLineParts {
  TLineKind Kind = TLineKind::Report;
  uint32_t ExpressionEnd = 0;
  uint32_t TailStart = 0;
};

// The rule: a line that ends in "]" and holds "  [" is a message line, cut at its last
// "  ["; any other line is cut at its rightmost "=" or "[" (its last character is never
// taken for a mark): an answer line at "=", a report at "[" or, with neither mark,
// nowhere. The line "Переполнение при переводе в другую систему счисления" is the overflow
// line, in any of the program's languages.
TLineParts PartsOf(std::string_view line);

// The parts themselves, as views into line.
inline std::string_view ExpressionOf(std::string_view line, const TLineParts& p) {
  return line.substr(0, p.ExpressionEnd);
}
// The answer of an answer line (after "="), or "".
std::string_view AnswerOf(std::string_view line, const TLineParts& p);
// The message of a message line (inside the brackets), or "".
std::string_view MessageOf(std::string_view line, const TLineParts& p);

// The report of a variables file loaded into the log: the line the variable table it
// brought in belongs to (Russian, the source text of its translations).
inline constexpr std::string_view kVariablesLoadedReport = QT_TRANSLATE_NOOP("Log", "Переменные загружены");

// A line that holds a calculation: an answer or a message line. Only these are recalled,
// and only these are calculated again.
inline bool IsCalculation(TLineKind k) { return k == TLineKind::Answer || k == TLineKind::Message; }

}  // namespace kc
