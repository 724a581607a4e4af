// SPDX-License-Identifier: GPL-3.0-or-later
// The interactive mode's session: the same log and variables as the window's, through the
// session files of the state folder. Its log is the session log as read at the start,
// followed by each line it calculates (appended to the file at once) and the lines other
// programs append meanwhile; its variables start from the session's and take in the
// other programs' changes before each line. The window's commands are lines that start
// with ":" (no expression does): answer mode, user base, angle unit, exact integers,
// clearing and recalculating the log, the variables and log files. A mode changed here
// changes this session only. Without "Сохранять лог и переменные" nothing is read or
// written. What each change writes and what is reported is decided by the window's own
// session policy (log/session_policy.h). Plain C++.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/session.h"
#include "log/log_lines.h"
#include "log/session_policy.h"

namespace kc::cli {

// The commands, as Tab completes them.
std::span<const std::string_view> TerminalCommands();

class TTerminalSession {
 public:
  // Where the output goes: one log line (what was added to the log or printed for the
  // user) and its kind; Note is a line that is not in the log (a command's answer).
  enum class TShown { LogLine, Note, Error };
  using TSink = std::function<void(std::string_view text, TShown kind)>;

  // keep: the session files are used (logPath, varsPath); else the session is this
  // program's alone.
  TTerminalSession(TCalcEngine& e, const AnswerSettings& s, bool keep, std::string logPath, std::string varsPath,
                   TSink sink);

  // Reads the session log and variables: the expressions of the log, oldest first, for
  // the history.
  std::vector<std::string> Start();

  // A line as typed: a command (":...") or an expression; blank lines do nothing. True
  // when the line was a command.
  bool Enter(std::string_view line);

  // Takes in what other programs added to the log: the expressions of their new lines
  // for the history.
  std::vector<std::string> FollowLog();

  // The window's switch "Сохранять лог и переменные" as it is now: off, nothing more is
  // read or written (nothing is deleted); on again, a session log read at the start is
  // first made to match this session's log, as the window does, and the lines added from
  // then on are appended.
  void SetKeep(bool on);

  const AnswerSettings& Settings() const { return settings_; }
  const TLogLines& Log() const { return log_; }

 private:
  void Calculate(std::string_view expression);
  void Command(std::string_view name, std::string_view argument);
  // Adds a line to the log and the session log, and shows it.
  void AddLine(std::string_view line, const Real* value = nullptr, const VarsImage* table = nullptr);
  // What the session reports, shown and kept in this session's log (the file is not
  // written again).
  void Report(TSessionEvent event);
  void Note(std::string_view text) { sink_(text, TShown::Note); }
  void Error(std::string_view text) { sink_(text, TShown::Error); }
  std::string ModesText() const;

  // The log as the session's policy reaches it.
  class TPolicyLog : public TSessionLog {
   public:
    explicit TPolicyLog(TLogLines& log) : log_(log) {}
    const TLogLines& Lines() const override { return log_; }
    void SetText(TLogText text) override { log_.Assign(std::move(text)); }
    void SetTables(const TLogTables& tables) override;
    void Append(std::string_view utf8) override { log_.Append(utf8); }

   private:
    TLogLines& log_;
  };

  TCalcEngine& engine_;
  AnswerSettings settings_;
  TLogLines log_;
  TSink sink_;
  TPolicyLog policyLog_{log_};
  TSessionPolicy policy_;
};

}  // namespace kc::cli
