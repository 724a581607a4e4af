// SPDX-License-Identifier: GPL-3.0-or-later
// CSV rows of log lines, and answers as literals.
#include "log_csv.h"

#include "log_line.h"

namespace kc {

void AppendCsvField(std::string_view field, std::string& out) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendCsvRow(std::string_view logLine, std::string& out) {
  const TLineParts p = PartsOf(logLine);
  const bool calculation = IsCalculation(p.Kind);
  AppendCsvField(calculation ? ExpressionOf(logLine, p) : std::string_view(), out);
  out += ',';
  AppendCsvField(AnswerOf(logLine, p), out);
  out += ',';
  AppendCsvField(calculation ? MessageOf(logLine, p) : logLine, out);
  out += kCsvLineEnd;
}

std::string AnswerForCopy(std::string_view logLine, TCopyStyle style) {
  return StyledAnswer(AnswerOf(logLine, PartsOf(logLine)), style);
}

}  // namespace kc
