// SPDX-License-Identifier: GPL-3.0-or-later
// The bounded line reader over file_io's ReadSome (which also waits on a non-blocking
// descriptor).
#include "cli/line_reader.h"

#include <cerrno>

#include "files/file_io.h"

namespace kc::cli {

// Splits a descriptor's bytes into lines: Next takes them from a buffer that Fill replaces once it
// is used up, so a line may span many reads.
bool LineReader::Fill() {
  beforeWait_();
  const ssize_t n = ReadSome(fd_, buffer_, sizeof buffer_);
  if (n < 0) {
    error_ = errno;
    return false;
  }
  pos_ = 0;
  size_ = size_t(n);
  eof_ = n == 0;
  return true;
}

LineReader::Result LineReader::Next(InputLine& line) {
  size_t kept = 0;
  bool any = false;
  line.Cut = false;
  line.Blank = true;
  for (;;) {
    if (pos_ == size_) {
      if (!eof_ && !Fill()) return Result::Error;
      if (eof_) break;
      continue;
    }
    const char c = buffer_[pos_++];
    if (afterCr_) {
      // Cleared by whichever byte follows the CR, so "a\r\n\nb" gives "a", an empty line and "b".
      afterCr_ = false;
      if (c == '\n') continue;
    }
    if (c == '\n' || c == '\r') {
      afterCr_ = c == '\r';
      line.Text = {line_, kept};
      return Result::Line;
    }
    any = true;
    if (c != ' ' && c != '\t') line.Blank = false;
    if (kept < kLineKept) line_[kept++] = c;
    else line.Cut = true;
  }
  line.Text = {line_, kept};
  // Text without a final line end still counts as a line.
  return any ? Result::Line : Result::End;
}

}  // namespace kc::cli
