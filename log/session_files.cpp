// SPDX-License-Identifier: GPL-3.0-or-later
// The session files: appends, rewrites and reads through the file helpers.
#include "session_files.h"

#include <cerrno>

#include "file_io.h"
#include "user_folders.h"

namespace kc {

namespace {

std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

}  // namespace

TSessionFiles::TSessionFiles(std::string logPath, std::string varsPath)
    : logPath_(std::move(logPath)), varsPath_(std::move(varsPath)) {
  const size_t slash = logPath_.rfind('/'), dot = logPath_.rfind('.');
  const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  tablesPath_ = logPath_.substr(0, extension ? dot : logPath_.size()) + ".kct";
}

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

int TSessionFiles::SaveTables(const TLogLines& log) const {
  if (const int error = MakeFolderFor(tablesPath_); error != 0) return error;
  return WriteFileAtomically(tablesPath_, Bytes(EncodeTables(log)));
}

bool TSessionFiles::ReadTables(TLogTables& out) const {
  out = {};
  std::vector<uint8_t> bytes;
  const ReadResult read = ReadFileBytes(tablesPath_, kTablesFileMax, bytes);
  if (read.Status == ReadStatus::Failed) return read.Error == ENOENT;
  if (read.Status == ReadStatus::Ok && DecodeTables(bytes, out)) return true;
  out = {};
  return false;
}

TSessionRead TSessionFiles::ReadLog(TLogText& out) const {
  return ReadSessionLog(logPath_, kLogLinesMax, kLogFileMax, out);
}

}  // namespace kc
