// SPDX-License-Identifier: GPL-3.0-or-later
// Digit grouping of answers for display.
#include "log/digit_groups.h"

#include <algorithm>

#include "log/log_line.h"

namespace kc {

namespace {

// A character of a number's run: a digit of any base, the point, the exponent's E.
bool InRun(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '.'; }

bool AllDecimal(std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; }

void AppendGrouped(std::string_view digits, size_t group, std::string_view separator, std::string& out) {
  for (size_t i = 0; i < digits.size(); ++i) {
    if (group != 0 && i != 0 && (digits.size() - i) % group == 0) out += separator;
    out += digits[i];
  }
}

}  // namespace

std::string_view DigitGroupSeparator() { return Translate(kLogContext, kDigitGroupSeparator); }

std::string GroupedAnswer(std::string_view answer, std::string_view separator) {
  std::string out;
  out.reserve(answer.size() + answer.size() / 3 * separator.size());
  size_t i = 0;
  while (i < answer.size()) {
    if (!InRun(answer[i])) {
      out += answer[i++];
      continue;
    }
    size_t end = i;
    while (end < answer.size() && InRun(answer[end])) ++end;
    const std::string_view run = answer.substr(i, end - i);
    const char mark = end < answer.size() ? answer[end] : '\0';
    // The digits of an exponent after its sign ("1E-5") stay as they are.
    const bool exponent = i >= 2 && (answer[i - 1] == '-' || answer[i - 1] == '+') && answer[i - 2] == 'E';
    if (mark == 'b' || mark == 'h') {
      AppendGrouped(run, 4, separator, out);
    } else if (mark == 'o') {
      AppendGrouped(run, 3, separator, out);
    } else if (mark == 'u' || exponent) {
      out += run;
    } else {
      // A decimal number: its integer part, up to the point or the exponent.
      const size_t whole = std::min(run.find('.'), run.find('E'));
      const std::string_view integer = run.substr(0, whole);
      if (AllDecimal(integer)) {
        AppendGrouped(integer, 3, separator, out);
        out += run.substr(integer.size());
      } else {
        out += run;  // INF, NAN
      }
    }
    i = end;
  }
  return out;
}

std::string GroupedLine(std::string_view line, std::string_view separator) {
  const TLineParts p = PartsOf(line);
  if (p.Kind != TLineKind::Answer) return std::string(line);
  const std::string_view answer = AnswerOf(line, p);
  std::string out(line.substr(0, line.size() - answer.size()));
  out += GroupedAnswer(answer, separator);
  return out;
}

}  // namespace kc
