// SPDX-License-Identifier: GPL-3.0-or-later
// The session ("keep the log and the variables") as decisions over the session files:
// every line added to the log is appended, the log is rewritten when lines go or are
// replaced, a load's report and a recalculation are written with the variables and the
// tables as one step, the variables when they changed; a session log that cannot be
// restored whole is set aside; and what goes wrong is reported by code, a failed write once
// per session and file, a refused file once in all. The log is the caller's, reached
// through TSessionLog; the caller says each event in its own words and runs the timer
// that calls FollowOthers. Plain C++ without Qt.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "files/varsfile.h"
#include "log/log_lines.h"
#include "log/log_tables.h"
#include "log/session_files.h"
#include "log/session_vars.h"

namespace kc {

// What the session tells the user.
enum class TSessionEvent : uint8_t {
  LogSaveFailed,   // a write of the session log or its tables failed
  VarsSaveFailed,  // a write of the variables file failed
  VarsLoadFailed,  // the saved variables were damaged: refused whole
  LogLoadFailed,   // the session log could not be read (it is set aside)
  FileRefused,     // a session file is a symbolic link or another user's: never opened
  RestoreSkipped,  // the last start ended in the restore: the session log is set aside
  RestorePartial,  // only the end of the session log came back (it is set aside)
  SetAside,        // the session log set aside has the name given
  TablesNotRead,   // the tables file (the name given) was refused or damaged
};
// Told an event and, for SetAside and TablesNotRead, a file's name (without its folder).
using TSessionReport = std::function<void(TSessionEvent event, const std::string& name)>;

// The log the session keeps, as its owner holds it. Its changes (appends, removals, a new
// text) come back to the session through LinesAdded and LogReplaced.
class TSessionLog {
 public:
  virtual ~TSessionLog() = default;
  virtual const TLogLines& Lines() const = 0;
  // The log becomes text (no values, no tables, an empty start table).
  virtual void SetText(TLogText text) = 0;
  virtual void SetTables(const TLogTables& tables) = 0;
  virtual void Append(std::string_view utf8) = 0;
};

class TSessionPolicy {
 public:
  // The session of log and engine in the files at logPath (and its tables beside it) and
  // varsPath, the option on or off as enabled says. Nothing is read before Restore.
  TSessionPolicy(TSessionLog& log, TCalcEngine& engine, TSessionReport report, std::string logPath,
                 std::string varsPath, bool enabled);
  ~TSessionPolicy();

  bool Enabled() const { return enabled_; }

  // With the option on: the log gets the newest lines of the session log (the lines it held
  // before follow them), the engine the saved table; whether the variables came back. A
  // session log that cannot be restored whole is set aside and never written again.
  bool Restore();
  // The log and the engine's table were read by the owner itself (variables: the table
  // came from the variables file), the session log left where it is: the session goes on
  // from them as after a restore.
  void Restored(bool variables);
  // The restored lines are shown: a later start may restore them again.
  void RestoreShown() { files_.EndRestore(); }
  // The option turned on (after a restore the file is made to match the log first, and the
  // variables are saved) or off (nothing more is written); true when the engine's table
  // took in other programs' changes.
  bool SetEnabled(bool on);

  // The log's rows [first, last] were added / the log lost or replaced lines.
  void LinesAdded(size_t first, size_t last);
  void LogReplaced();
  // The engine's table may have changed: saved when it differs from the one last saved;
  // true when the save took in other programs' changes.
  bool VariablesMayHaveChanged();
  // Before a recalculation is taken over: lines, their tables and engine's table written as
  // one step. On a failure the files are as they were, the failure is reported (always)
  // and false returned. With the option off: true. A line the recalculation gave a new
  // expression is named by correction (its text before and after).
  bool WriteRecalculated(const TLogLines& lines, const TCalcEngine& engine,
                         const TSessionFiles::TCorrection* correction = nullptr);

  // What other programs on the folder changed, taken in.
  struct TFollowed {
    bool Lines = false;      // lines appended to the log
    bool Variables = false;  // the engine's table changed
  };
  TFollowed FollowOthers();
  // Each half of it: lines appended to the log / the engine's table changed.
  bool FollowLines();
  bool FollowVariables();

  // The session files as they were before a recalculation, and what the session knew of
  // them.
  struct TImage {
    bool Taken = false;  // the option was on: the files were read
    TSessionFiles::TImage Files;
    VarsImage Saved{};
    bool SavedKnown = false;
    bool VarsOnDisk = false;
  };
  // The files as they are now (with the option off nothing is read: true); false when they
  // cannot be read whole.
  bool TakeImage(TImage& out);
  // Puts the files back as image holds them (nothing with the option off or when nothing
  // was taken); errno (EBUSY: another program wrote to the session log since) or 0. A
  // failed write is reported as a failed save of the log.
  int PutBack(const TImage& image);

  TSessionFiles& Files() { return files_; }

 private:
  // A write's outcome as the call that made it left it.
  struct TWrite {
    int Error = 0;
    bool Refused = false;  // a session file was a link or another user's
  };
  TWrite Outcome(int error) const { return {error, error != 0 && files_.RefusedNow()}; }
  // Reports a failed write once (a refusal once in all, with its own event).
  void ReportOnce(const TWrite& write, bool& reported, TSessionEvent event);
  void ReportRefusal();
  bool StepWritten(const TSessionFiles::TStepResult& step, const VarsImage& image, bool always);
  bool SaveVariables();
  // Whether the lines restored are the session log's newest only.
  bool RestoreLog();
  void RestoreTables();
  bool RestoreVariables();
  void SetLogAside(TSessionEvent why, bool rewrite = false);

  TSessionLog& log_;
  TCalcEngine& engine_;
  TSessionReport report_;
  TSessionFiles files_;
  TSessionVars vars_;
  bool enabled_ = true;
  bool restored_ = false;   // the log was filled from the file at the start
  bool restoring_ = false;  // the log is being filled from the file: nothing is written
  bool following_ = false;  // other programs' lines are being added: nothing is written
  VarsImage saved_{};       // the table as last saved or restored
  bool savedKnown_ = false;
  bool varsOnDisk_ = false;  // saved_ is what the variables file holds
  bool logFailReported_ = false;
  bool varsFailReported_ = false;
  bool refusalReported_ = false;
};

}  // namespace kc
