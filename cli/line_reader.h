// SPDX-License-Identifier: GPL-3.0-or-later
// Lines of standard input read with a bound: LF, CR LF and a lone CR end a line, and of
// a line longer than a kept prefix only the prefix is held; the rest is read and dropped.
#pragma once

#include <cstddef>
#include <string_view>

namespace kc::cli {

// One line of input, valid until the next call of LineReader::Next.
struct InputLine {
  std::string_view Text;  // the line, or its first kLineKept bytes
  bool Cut = false;       // bytes beyond Text were dropped
  bool Blank = true;      // nothing but spaces and tabs in the whole line
};

class LineReader {
 public:
  // More bytes than 255 characters of four bytes each: a longer line is always over-long.
  static constexpr size_t kLineKept = 1024;

  enum class Result { Line, End, Error };

  // Reads fd; beforeWait runs before every read that may block (to flush output).
  LineReader(int fd, void (*beforeWait)()) : fd_(fd), beforeWait_(beforeWait) {}

  // The next line; Error leaves the errno value in Error().
  Result Next(InputLine& line);
  int Error() const { return error_; }

 private:
  bool Fill();  // false on a read error

  int fd_;
  void (*beforeWait_)();
  char buffer_[65536];
  size_t pos_ = 0, size_ = 0;
  bool eof_ = false;
  bool afterCr_ = false;  // the last line ended with CR: a LF right after it belongs to it
  int error_ = 0;
  char line_[kLineKept];
};

}  // namespace kc::cli
