// The log file: the log's lines as Windows-1251 text, each line followed by CR LF, with
// no header. Reading ends the text at its first zero byte and cuts it into lines at
// every CR LF, lone CR and lone LF. Plain C++ over byte buffers, so that it is tested
// and fuzzed without the window; the window converts to and from its own strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kc {

inline constexpr std::string_view kLogLineEnd = "\r\n";

// The longest log file that is loaded: room for a million lines of 260 characters (a
// million typical lines take about 20 MB).
inline constexpr size_t kLogFileMax = size_t(256) << 20;

// Appends line (UTF-16) to out in Windows-1251, followed by CR LF. A character that
// Windows-1251 cannot represent becomes one "?" (a surrogate pair is one character; a
// lone surrogate is one as well).
void AppendLogLine(std::u16string_view line, std::string& out);

// Lines read from a log file, their characters back to back in one buffer.
struct TLogLines {
  std::u16string Chars;      // every line's characters, without line ends
  std::vector<size_t> Ends;  // line i is Chars[Start(i), Ends[i])

  size_t Count() const { return Ends.size(); }
  size_t Start(size_t i) const { return i == 0 ? 0 : Ends[i - 1]; }
  std::u16string_view Line(size_t i) const { return std::u16string_view(Chars).substr(Start(i), Ends[i] - Start(i)); }
};

// Reads a log file's bytes into out (replacing what it held): the text up to the first
// zero byte, cut at CR LF, lone CR and lone LF; a last line without a line end is still
// a line, and an empty text has no lines.
void DecodeLog(std::span<const uint8_t> bytes, TLogLines& out);

}  // namespace kc
