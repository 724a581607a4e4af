// SPDX-License-Identifier: GPL-3.0-or-later
// The buffer of standard output and its writing (file_io's WriteAll, which also waits on
// a non-blocking descriptor).
#include "cli/output.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "files/file_io.h"
#include "cli/messages.h"
#include "cli/texts.h"

namespace kc::cli {

namespace {

constexpr size_t kBufferSize = 16384;
char g_buffer[kBufferSize];
size_t g_used = 0;

[[noreturn]] void OutputFailed(int err) {
  PrintError(std::string(Tr(kStdoutFailed)) + ": " + SystemReason(err));
  std::_Exit(2);
}

void WriteAll(const char* data, size_t size) {
  if (const int err = kc::WriteAll(STDOUT_FILENO, data, size); err != 0) OutputFailed(err);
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
