// SPDX-License-Identifier: GPL-3.0-or-later
// Log lines into parts, CSV rows, and answers as literals.
#include "log_csv.h"

namespace kc {

namespace {

constexpr std::string_view kMessageMark = "  [";

// The prefix each style puts before the digits of an answer with a base mark.
struct TBaseMark {
  char Mark;
  std::string_view Prefix[kCopyStyleCount];  // by TCopyStyle; AsShown keeps the mark instead
};
constexpr TBaseMark kBaseMarks[] = {
    {'b', {"", "0b", "&B", ""}},
    {'o', {"", "0o", "&O", ""}},
    {'h', {"", "0x", "&H", ""}},
    {'u', {"", "", "&U", ""}},
};

}  // namespace

TLogFields SplitLogLine(std::string_view line) {
  const size_t open = line.rfind(kMessageMark);
  if (!line.empty() && line.back() == ']' && open != std::string_view::npos &&
      open + kMessageMark.size() < line.size()) {
    const size_t start = open + kMessageMark.size();
    return {line.substr(0, open), {}, line.substr(start, line.size() - 1 - start)};
  }
  const size_t eq = line.rfind('=');
  if (eq != std::string_view::npos) return {line.substr(0, eq), line.substr(eq + 1), {}};
  return {{}, {}, line};
}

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
  if (const size_t all = answer.find(" ("); all != std::string_view::npos) answer = answer.substr(0, all);
  while (!answer.empty() && answer.back() == ' ') answer.remove_suffix(1);
  if (answer.empty() || style == TCopyStyle::AsShown) return std::string(answer);
  for (const TBaseMark& m : kBaseMarks) {
    if (answer.back() != m.Mark) continue;
    std::string_view digits = answer.substr(0, answer.size() - 1);
    std::string out;
    if (!digits.empty() && digits.front() == '-') {
      out += '-';
      digits.remove_prefix(1);
    }
    out += m.Prefix[static_cast<size_t>(style)];
    out += digits;
    return out;
  }
  return std::string(answer);  // decimal
}

}  // namespace kc
