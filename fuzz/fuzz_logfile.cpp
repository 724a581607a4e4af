// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the log file's text. Any bytes are read into lines; the lines hold no line
// end, fit in the bytes read, and saving and reading them again gives the same lines.
// The bytes as one log line also give a CSV row and the answer in every copy style.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "log_csv.h"
#include "log_file_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kc::TLogLines lines;
  kc::DecodeLog(std::span(data, size), lines);
  if (lines.Chars.size() > size) __builtin_trap();
  std::string saved;
  for (size_t i = 0; i < lines.Count(); ++i) {
    const std::u16string_view line = lines.Line(i);
    if (line.find_first_of(u"\r\n") != std::u16string_view::npos || line.find(u'\0') != std::u16string_view::npos)
      __builtin_trap();
    kc::AppendLogLine(line, saved);
  }
  kc::TLogLines again;
  kc::DecodeLog(std::span(reinterpret_cast<const uint8_t*>(saved.data()), saved.size()), again);
  if (again.Chars != lines.Chars || again.Ends != lines.Ends) __builtin_trap();

  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const kc::TLogFields f = kc::SplitLogLine(line);
  if (f.Expression.size() + f.Answer.size() + f.Message.size() > size) __builtin_trap();
  std::string row;
  kc::AppendCsvRow(line, row);
  if (row.size() < 4 || row.compare(row.size() - 2, 2, "\r\n") != 0) __builtin_trap();
  for (int style = 0; style < kc::kCopyStyleCount; ++style)
    if (kc::AnswerForCopy(line, static_cast<kc::TCopyStyle>(style)).size() > f.Answer.size() + 3) __builtin_trap();
  return 0;
}
