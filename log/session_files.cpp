// SPDX-License-Identifier: GPL-3.0-or-later
// The session files: appends, rewrites and reads through the file helpers.
#include "session_files.h"

#include "file_io.h"
#include "user_folders.h"

namespace kc {

namespace {

std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

}  // namespace

int TSessionFiles::AppendLines(const TLogLines& log, size_t first, size_t last) const {
  int error = 0;
  std::string line;
  log.ForEach(first, last + 1, [&](size_t, std::string_view utf8) {
    if (error != 0) return;
    line.clear();
    AppendLogFileLine(utf8, line);
    error = AppendMakingFolder(logPath_, {}, line);
  });
  return error;
}

int TSessionFiles::RewriteLog(const TLogLines& log) const {
  if (const int error = MakeFolderFor(logPath_); error != 0) return error;
  return WriteFileAtomically(logPath_, Bytes(log.FileText()));
}

int TSessionFiles::SaveVars(const VarsImage& image) const {
  if (const int error = MakeFolderFor(varsPath_); error != 0) return error;
  return SaveVarsFile(varsPath_, image);
}

TSessionRead TSessionFiles::ReadLog(TLogText& out) const {
  return ReadSessionLog(logPath_, kLogLinesMax, kLogFileMax, out);
}

}  // namespace kc
