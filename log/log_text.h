// SPDX-License-Identifier: GPL-3.0-or-later
// The log file's text: the log's lines as Windows-1251 text, each line followed by CR LF,
// with no header. Reading ends the text at its first zero byte and cuts it into lines at
// every CR LF, lone CR and lone LF. In memory the lines are UTF-8, back to back with their
// ends: one decoder reads every log text (a loaded log file, the session log, the help
// file, the fuzz targets) straight into that form, and one writer turns a line back.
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

// Lines back to back in UTF-8; line i ends at Ends[i].
struct TLogText {
  std::string Utf8;
  std::vector<uint32_t> Ends;

  size_t Count() const { return Ends.size(); }
  size_t Start(size_t i) const { return i == 0 ? 0 : Ends[i - 1]; }
  std::string_view Line(size_t i) const { return std::string_view(Utf8).substr(Start(i), Ends[i] - Start(i)); }
  void Add(std::string_view line) {
    Utf8.append(line);
    Ends.push_back(uint32_t(Utf8.size()));
  }
};

// The most characters of one line that are shown: a longer line (a loaded file may hold a
// line of hundreds of megabytes) is shown as its beginning and the cut mark, its text
// kept whole.
inline constexpr size_t kLineShownMax = 4096;
inline constexpr std::string_view kLineCutMark = "…";

// The bytes of the UTF-8 line that are shown: all of them, or the first kLineShownMax
// characters (the cut mark follows them).
size_t ShownLength(std::string_view utf8);

// Appends the UTF-8 line to out as the log file holds it: Windows-1251, then CR LF. A
// character that Windows-1251 cannot represent, and a byte of no well-formed sequence,
// becomes "?".
void AppendLogFileLine(std::string_view utf8, std::string& out);

// Cuts Windows-1251 log text that arrives in pieces into lines, each appended to out as
// UTF-8 as soon as it is complete (a CR at the end of one piece and an LF at the start of
// the next are one line end); Finish ends the last line. Runs of ASCII are copied as they
// are. A zero byte ends the text, or, with zeroEnds false (the session log, where it can
// only be damage), stands for itself like any other byte that holds no character.
class TLogDecoder {
 public:
  explicit TLogDecoder(TLogText& out, bool zeroEnds = true) : out_(out), zeroEnds_(zeroEnds) {}
  void Feed(std::span<const uint8_t> bytes);
  void Finish();
  // A zero byte has ended the text (or Finish was called): later bytes are ignored.
  bool Ended() const { return ended_; }

 private:
  void EndLine() {
    out_.Ends.push_back(uint32_t(out_.Utf8.size()));
    open_ = false;
  }
  TLogText& out_;
  bool open_ = false;     // a line has begun since the last line end
  bool afterCR_ = false;  // the last byte was a CR (an LF next belongs to it)
  bool ended_ = false;    // a zero byte ended the text
  bool zeroEnds_ = true;
};

// Reads a whole log text into out (replacing what it held): the text up to the first zero
// byte, cut at CR LF, lone CR and lone LF; a last line without a line end is still a line,
// and an empty text has no lines.
void DecodeLog(std::span<const uint8_t> bytes, TLogText& out);

enum class LogRead : uint8_t { Ok, TooLarge, Failed };

// Reads the log file at path into out (replacing what it held) a piece at a time: Ok;
// TooLarge (out emptied) beyond kLogLinesMax lines or kLogFileMax bytes; Failed when it
// cannot be read or is no regular file.
LogRead ReadLogText(const std::string& path, TLogText& out);

// Reads the log file at path as ReadLogText does, but hands each line (UTF-8, valid during
// the call) to onLine as soon as it is complete, holding only the line being read, so
// that the memory it takes is bounded by the longest line, not by the file. onLine returns
// false to stop reading (the result is Ok then). TooLarge beyond kLogLinesMax lines or
// kLogFileMax bytes, Failed when the file cannot be read or is no regular file: the lines
// before have been handed on.
LogRead ForEachLogLine(const std::string& path, const std::function<bool(std::string_view)>& onLine);

}  // namespace kc
