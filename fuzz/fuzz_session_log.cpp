// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the session log's reader. The first two bytes choose the bounds (lines,
// bytes), the rest is the file. The lines read are within the bounds and hold no line
// end; with the whole file in bounds and no zero byte in it (where a log file's load ends)
// they are exactly the newest lines that reading the whole file as a log file gives;
// loading it as a log file gives all of those lines.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "log/session_log.h"

namespace {

std::string folder;  // made at the first input, removed at exit

void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// The session log's path in a fresh folder of the fuzzer's own.
std::string SessionPath() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kc-fuzz-session-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) __builtin_trap();
  folder = pattern;
  std::atexit(RemoveFolder);
  return folder + "/session.kcl";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t maxLines = 1 + data[0] % 8;
  const size_t maxBytes = data[1] == 0xFF ? size_t(1) << 20 : 1 + data[1];
  const std::span<const uint8_t> file(data + 2, size - 2);

  // A plain file of the fuzzer's own: the reader refuses links (a /proc/self/fd name is one).
  static const std::string path = SessionPath();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) __builtin_trap();
  const bool written = file.empty() || ::write(fd, file.data(), file.size()) == ssize_t(file.size());
  ::close(fd);
  if (!written) __builtin_trap();
  kc::TLogText text;
  const kc::TSessionRead read = kc::ReadSessionLog(path, maxLines, maxBytes, text);
  if (read.Status != kc::LogRead::Ok || text.Ends.size() > maxLines) __builtin_trap();
  // A zero byte is a character like any other here (only a log file's load ends at one).
  if (text.Utf8.find_first_of("\r\n") != std::string::npos) __builtin_trap();

  // Loading the file as a log file gives every line that decoding it whole gives.
  kc::TLogText all;
  kc::DecodeLog(file, all);
  auto newest = [&all](size_t first) {
    kc::TLogText t;
    for (size_t i = first; i < all.Count(); ++i) t.Add(all.Line(i));
    return t;
  };
  kc::TLogText loaded;
  if (kc::ReadLogText(path, loaded) != kc::LogRead::Ok) __builtin_trap();
  const kc::TLogText whole = newest(0);
  if (loaded.Utf8 != whole.Utf8 || loaded.Ends != whole.Ends) __builtin_trap();

  if (file.size() > maxBytes || std::find(file.begin(), file.end(), 0) != file.end()) return 0;
  const size_t first = all.Count() > maxLines ? all.Count() - maxLines : 0;
  const kc::TLogText expected = newest(first);
  if (text.Utf8 != expected.Utf8 || text.Ends != expected.Ends || read.Trimmed != (first > 0)) __builtin_trap();
  return 0;
}
