// SPDX-License-Identifier: GPL-3.0-or-later
// The bounded line reader over read(2), waiting with poll(2) on a non-blocking descriptor.
#include "line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace kc::cli {

bool LineReader::Fill() {
  beforeWait_();
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
    if (n >= 0) {
      pos_ = 0;
      size_ = size_t(n);
      eof_ = n == 0;
      return true;
    }
    if (errno == EAGAIN) {
      pollfd p{fd_, POLLIN, 0};
      ::poll(&p, 1, -1);
    } else if (errno != EINTR) {
      error_ = errno;
      return false;
    }
  }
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
  return any ? Result::Line : Result::End;
}

}  // namespace kc::cli
