// SPDX-License-Identifier: GPL-3.0-or-later
// The log as the window keeps it (UTF-8 lines back to back with 32-bit end offsets),
// filled from a log file, and the session log's reader: only the newest lines of a file
// that may have grown without bound are read, from its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "log_file_format.h"

namespace kc {

// Lines back to back in UTF-8; line i ends at Ends[i].
struct TLogText {
  std::string Utf8;
  std::vector<uint32_t> Ends;
};

// Appends line (characters of the 16-bit range, as the log file's decoding gives) to out
// in UTF-8: one byte for ASCII, two or three for the rest.
void AppendUtf8(std::u16string_view line, std::string& out);

// Reads the log file at path into out (replacing what it held) a piece at a time: Ok;
// TooLarge (out emptied) beyond kLogLinesMax lines or kLogFileMax bytes; Failed when it
// cannot be read or is no regular file.
LogRead ReadLogText(const std::string& path, TLogText& out);

// What reading the session log found.
struct TSessionRead {
  LogRead Status = LogRead::Failed;  // Ok (also for a missing file: no lines) or Failed
  bool Missing = false;              // there was no file
  bool Trimmed = false;              // older lines (or bytes) before the ones read were left out
};

// Reads the newest lines of the session log at path into out: at most maxLines lines
// from its last maxBytes bytes (a line cut by that bound is left out), decoded as a log
// file is (text up to a zero byte, CR LF, lone CR and lone LF). The file is read only up
// to the size it had when opened, so lines appended meanwhile wait for the next start.
TSessionRead ReadSessionLog(const std::string& path, size_t maxLines, size_t maxBytes, TLogText& out);

}  // namespace kc
