// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the log file's text. Any bytes are read into lines; the lines hold no line
// end, are at most three UTF-8 bytes a byte read, and saving and reading them again gives
// the same lines. The bytes as one log line are read back by the one rule (parts within
// the line, in order) and also give a CSV row and the answer in every copy style.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "log/log_csv.h"
#include "log/log_line.h"
#include "log/log_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kc::TLogText lines;
  kc::DecodeLog(std::span(data, size), lines);
  if (lines.Utf8.size() > 3 * size) __builtin_trap();
  std::string saved;
  for (size_t i = 0; i < lines.Count(); ++i) {
    const std::string_view line = lines.Line(i);
    if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) __builtin_trap();
    kc::AppendLogFileLine(line, saved);
  }
  kc::TLogText again;
  kc::DecodeLog(std::span(reinterpret_cast<const uint8_t*>(saved.data()), saved.size()), again);
  if (again.Utf8 != lines.Utf8 || again.Ends != lines.Ends) __builtin_trap();

  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const kc::TLineParts p = kc::PartsOf(line);
  if (p.ExpressionEnd > p.TailStart || p.TailStart > size) __builtin_trap();
  const std::string_view answer = kc::AnswerOf(line, p), message = kc::MessageOf(line, p);
  if (answer.size() + message.size() > size - p.TailStart) __builtin_trap();
  std::string row;
  kc::AppendCsvRow(line, row);
  if (row.size() < 4 || row.compare(row.size() - 2, 2, "\r\n") != 0) __builtin_trap();
  for (int style = 0; style < kc::kCopyStyleCount; ++style)
    if (kc::AnswerForCopy(line, static_cast<kc::TCopyStyle>(style)).size() > answer.size() + 3) __builtin_trap();
  return 0;
}
