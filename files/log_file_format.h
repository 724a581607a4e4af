// SPDX-License-Identifier: GPL-3.0-or-later
// The log file: the log's lines as Windows-1251 text, each line followed by CR LF, with
// no header. Reading ends the text at its first zero byte and cuts it into lines at
// every CR LF, lone CR and lone LF. Plain C++ over byte buffers, so that it is tested
// and fuzzed without the window; the window converts to and from its own strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kc {

inline constexpr std::string_view kLogLineEnd = "\r\n";

// The longest log file that is loaded: room for a million lines of 260 characters (a
// million typical lines take about 20 MB); and the most lines a loaded log may have.
inline constexpr size_t kLogFileMax = size_t(256) << 20;
inline constexpr size_t kLogLinesMax = 1000000;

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

// The same cutting, over a text that arrives in pieces: each line goes to the handler
// as soon as it is complete (a CR at the end of one piece and an LF at the start of the
// next are one line end); Finish hands on the last line.
class TLogDecoder {
 public:
  using THandler = std::function<void(std::u16string_view)>;
  explicit TLogDecoder(THandler onLine) : onLine_(std::move(onLine)) {}
  void Feed(std::span<const uint8_t> bytes);
  void Finish();
  size_t Lines() const { return lines_; }
  // A zero byte has ended the text (or Finish was called): later bytes are ignored.
  bool Ended() const { return ended_; }

 private:
  void EndLine();
  THandler onLine_;
  std::u16string line_;   // the characters of the line not yet complete
  bool open_ = false;     // a line has begun since the last line end
  bool afterCR_ = false;  // the last byte was a CR (an LF next belongs to it)
  bool ended_ = false;    // a zero byte ended the text
  size_t lines_ = 0;
};

enum class LogRead : uint8_t { Ok, TooLarge, Failed };


}  // namespace kc
