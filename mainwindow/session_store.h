// SPDX-License-Identifier: GPL-3.0-or-later
// The session ("Сохранять лог и переменные"): every line added to the log is appended at
// once to the session log, the variable table is saved after each change, and both are
// restored at the next start. Removing a line, clearing the log or loading a log file
// rewrites the session log whole. A failure to write is reported once per session and
// file as a log line; the line itself is always shown.
#pragma once

#include <string>

#include <QObject>

#include "varsfile.h"

namespace kc {

class TKCalc;

class TSessionStore : public QObject {
  Q_OBJECT
 public:
  // Keeps main's log and variables in the two files (by default the state folder's
  // session files); plugs itself into main. Nothing is read before Restore.
  TSessionStore(TKCalc& main, std::string logPath, std::string varsPath);
  explicit TSessionStore(TKCalc& main);
  ~TSessionStore() override;

  // With the option on: the log gets the newest lines of the session log (the last one
  // selected and in view), the engine the saved variable table.
  void Restore();
  // The option was turned on (the lines added from now on are appended; after a restore
  // the file is first made to match the log) or off (nothing more is written; nothing is
  // deleted).
  void SetEnabled(bool on);
  // Saves the variable table when it differs from the one last saved.
  void VariablesMayHaveChanged();

  const std::string& LogPath() const { return logPath_; }
  const std::string& VarsPath() const { return varsPath_; }

 private:
  void LinesAdded(int first, int last);
  void RewriteLog();
  void SaveVariables(bool evenIfSame);
  void RestoreLog();
  void RestoreVariables();
  // Reports a failed write once; false.
  void ReportOnce(bool& reported, const QString& line);

  TKCalc& main_;
  std::string logPath_;
  std::string varsPath_;
  bool enabled_ = true;
  bool restored_ = false;   // the log was filled from the file at the start
  bool restoring_ = false;  // the log is being filled from the file: nothing is written
  VarsImage saved_{};       // the table as last saved or restored
  bool savedKnown_ = false;
  bool logFailReported_ = false;
  bool varsFailReported_ = false;
};

}  // namespace kc
