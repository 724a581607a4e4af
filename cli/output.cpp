// SPDX-License-Identifier: GPL-3.0-or-later
// The buffer of standard output and its writing, waiting on a non-blocking descriptor.
#include "output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "messages.h"
#include "texts.h"

namespace kc::cli {

namespace {

constexpr size_t kBufferSize = 16384;
char g_buffer[kBufferSize];
size_t g_used = 0;

[[noreturn]] void OutputFailed(int err) {
  PrintError(std::string(kStdoutFailed) + ": " + SystemReason(err));
  std::_Exit(2);
}

void WriteAll(const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, data, size);
    if (n > 0) {
      data += n;
      size -= size_t(n);
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{STDOUT_FILENO, POLLOUT, 0};
      ::poll(&p, 1, -1);
    } else if (n < 0 && errno != EINTR) {
      OutputFailed(errno);
    } else if (n == 0) {
      OutputFailed(EIO);
    }
  }
}

}  // namespace

void Out(std::string_view text) {
  if (g_used + text.size() > kBufferSize) FlushOut();
  if (text.size() >= kBufferSize) {
    WriteAll(text.data(), text.size());
    return;
  }
  std::memcpy(g_buffer + g_used, text.data(), text.size());
  g_used += text.size();
}

void FlushOut() {
  WriteAll(g_buffer, g_used);
  g_used = 0;
}

}  // namespace kc::cli
