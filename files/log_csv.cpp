// SPDX-License-Identifier: GPL-3.0-or-later
// CSV rows of log lines, and answers as literals.
#include "log_csv.h"

#include <iterator>

namespace kc {

namespace {

// The prefix each style puts before the digits of an answer, by the answer's entry of
// kBaseMarks (b, o, h, u) and by TCopyStyle; AsShown keeps the mark instead.
constexpr std::string_view kStylePrefixes[std::size(kBaseMarks)][kCopyStyleCount] = {
    {"", "0b", "&B", ""},
    {"", "0o", "&O", ""},
    {"", "0x", "&H", ""},
    {"", "", "&U", ""},
};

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
  const TLogFields f = SplitLogLine(logLine);
  AppendCsvField(f.Expression, out);
  out += ',';
  AppendCsvField(f.Answer, out);
  out += ',';
  AppendCsvField(f.Message, out);
  out += kCsvLineEnd;
}

std::string AnswerForCopy(std::string_view logLine, TCopyStyle style) {
  std::string_view answer = SplitLogLine(logLine).Answer;
  if (const size_t all = answer.find(kListOpen); all != std::string_view::npos) answer = answer.substr(0, all);
  while (!answer.empty() && answer.back() == ' ') answer.remove_suffix(1);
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

}  // namespace kc
