// SPDX-License-Identifier: GPL-3.0-or-later
// The session files as plain file operations: every line added to the log is appended
// to the session log (one write per line, O_APPEND), the log is rewritten whole through
// the atomic writer when lines go or are replaced, the variable table is written through
// the atomic writer, and both are read back at the next start (the newest lines of the
// log, the variables refused whole when damaged). Beside the session log, the tables file
// (log_tables.h) keeps the tables the log needs to be calculated again. Every call returns
// what happened and reports nothing: the window decides what the user sees.
#pragma once

#include <string>

#include "log_lines.h"
#include "log_tables.h"
#include "session_log.h"
#include "varsfile.h"

namespace kc {

class TSessionFiles {
 public:
  // The tables file is the session log's name with the extension ".kct".
  TSessionFiles(std::string logPath, std::string varsPath);

  const std::string& LogPath() const { return logPath_; }
  const std::string& VarsPath() const { return varsPath_; }
  const std::string& TablesPath() const { return tablesPath_; }

  // Appends the lines [first, last] of log, each with one write of its own, so that a line
  // shown is a line kept even if the program is killed right after, and the lines of two
  // programs never mix. The folder is made when missing. errno of the first failure, or 0.
  int AppendLines(const TLogLines& log, size_t first, size_t last) const;
  // Replaces the session log with every line of log; errno or 0.
  int RewriteLog(const TLogLines& log) const;
  // Replaces the variables file with image; errno or 0.
  int SaveVars(const VarsImage& image) const;
  // Replaces the tables file with log's tables; errno or 0.
  int SaveTables(const TLogLines& log) const;

  // The newest lines of the session log (at most kLogLinesMax from its last kLogFileMax
  // bytes).
  TSessionRead ReadLog(TLogText& out) const;
  // The saved variable table into e; a file of any other size than 5153 bytes, or a
  // damaged one, is refused whole and e stays as it was.
  TVarsRead ReadVars(TCalcEngine& e) const { return LoadVarsFile(varsPath_, e, true); }
  // The saved tables; false when the file is there but cannot be read or is damaged (out
  // then holds an empty start table and no loads, as for a missing file).
  bool ReadTables(TLogTables& out) const;

 private:
  std::string logPath_;
  std::string varsPath_;
  std::string tablesPath_;
};

}  // namespace kc
