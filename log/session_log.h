// SPDX-License-Identifier: GPL-3.0-or-later
// The session log's reader: only the newest lines of a file that may have grown without
// bound are read, from its end, into the log's UTF-8 form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "log/log_text.h"

namespace kc {

// What reading the session log found.
struct TSessionRead {
  LogRead Status = LogRead::Failed;  // Ok (also for a missing file: no lines) or Failed
  bool Missing = false;              // there was no file
  bool Trimmed = false;              // older lines (or bytes) before the ones read were left out
  bool Partial = false;              // the file is longer than the bytes that were looked at
};

// Reads the newest lines of the session log at path into out: at most maxLines lines
// from its last maxBytes bytes (a line cut by that bound is left out), decoded as a log
// file is (CR LF, lone CR and lone LF), except that a zero byte is a damaged byte like
// any other and ends nothing. The file is read only up
// to the size it had when opened, so lines appended meanwhile wait for the next start.
// A symbolic link is not followed.
TSessionRead ReadSessionLog(const std::string& path, size_t maxLines, size_t maxBytes, TLogText& out);

}  // namespace kc
