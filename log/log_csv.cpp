// SPDX-License-Identifier: GPL-3.0-or-later
// CSV rows of log lines, and answers as literals.
#include "log/log_csv.h"

#include "log/log_line.h"

namespace kc {

namespace {

// Whether a spreadsheet takes a cell that begins with c for a formula (or, after a tab or
// CR, may strip them and look again).
constexpr bool OpensFormula(char c) { return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether text is a decimal answer as the log writes one: an optional minus, digits, an
// optional fraction and an optional exponent ("-0.5", "-1.18059162071741E21").
bool IsDecimalNumber(std::string_view text) {
  size_t i = 0;
  const auto digits = [&] {
    const size_t from = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i > from;
  };
  if (i < text.size() && text[i] == '-') ++i;
  if (!digits()) return false;
  if (i < text.size() && text[i] == '.' && (++i, !digits())) return false;
  if (i < text.size() && text[i] == 'E') {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (!digits()) return false;
  }
  return i == text.size();
}

// Appends a cell as AppendCsvField does, with an apostrophe in front when a spreadsheet
// would read its text as a formula; a number may stay a number.
void AppendGuardedField(std::string_view field, bool numberKept, std::string& out) {
  if (field.empty() || !OpensFormula(field.front()) || (numberKept && IsDecimalNumber(field))) {
    AppendCsvField(field, out);
    return;
  }
  std::string text = "'";
  text += field;
  AppendCsvField(text, out);
}

}  // namespace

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
  AppendGuardedField(calculation ? ExpressionOf(logLine, p) : std::string_view(), false, out);
  out += ',';
  AppendGuardedField(AnswerOf(logLine, p), true, out);
  out += ',';
  AppendGuardedField(calculation ? MessageOf(logLine, p) : logLine, false, out);
  out += kCsvLineEnd;
}

std::string AnswerForCopy(std::string_view logLine, TCopyStyle style) {
  return StyledAnswer(AnswerOf(logLine, PartsOf(logLine)), style);
}

}  // namespace kc
