// Fuzz target: the log file's text. Any bytes are read into lines; the lines hold no line
// end, fit in the bytes read, and saving and reading them again gives the same lines.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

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
  return 0;
}
