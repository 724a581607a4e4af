// SPDX-License-Identifier: GPL-3.0-or-later
// The session ("Сохранять лог и переменные") on the toolkit: the log model's signals drive
// the appends and rewrites of the session files (session_files.h), the window's call
// after anything that may have changed the variables (VariablesMayHaveChanged) decides
// whether the table is written, and the log, its tables and the variables come back at
// the next start. A failure to write is reported once per session and file through the
// report callback; the line itself is always shown.
#pragma once

#include <functional>
#include <string>

#include <QObject>
#include <QString>
#include <QTimer>

#include "engine/engine.h"
#include "log/session_files.h"
#include "log/session_vars.h"
#include "files/varsfile.h"

namespace kc {

class TLogModel;

class TSessionStore : public QObject {
  Q_OBJECT
 public:
  using TReport = std::function<void(const QString& line)>;
  // Keeps log's lines, the tables they carry and engine's variables in the session files
  // (the log at logPath, its tables beside it, the variables at varsPath), the option on or
  // off as enabled says; report adds a line to the log. Nothing is read before Restore.
  TSessionStore(TLogModel& log, TCalcEngine& engine, TReport report, std::string logPath, std::string varsPath,
                bool enabled);
  ~TSessionStore() override;

  // With the option on: the log gets the newest lines of the session log, the engine the
  // saved variable table; Restored says so. Lines the log held before (messages of the
  // start) follow the restored ones. A session log that cannot be restored whole (too long,
  // unreadable, or its restore ended the program last time) is set aside under a name of
  // its own, said in the log, and never written again; the log starts a new file.
  void Restore();
  // The window shows the restored lines: a later start may restore them again.
  void RestoreShown();
  // The option was turned on (the lines added from now on are appended; after a restore
  // the file is first made to match the log) or off (nothing more is written; nothing is
  // deleted).
  void SetEnabled(bool on);

  // Before a recalculation is taken over: writes the log it gives (lines), its tables and
  // the variable table after it (engine's) to the session files as one step. On a
  // failure the files are as they were, the failure is reported and false returned. With
  // the option off nothing is written: true.
  bool WriteRecalculated(const TLogLines& lines, const TCalcEngine& engine);

  TSessionFiles& Files() { return files_; }

  // The session files as they were before a recalculation, and what the store knew of them.
  struct TImage {
    bool Taken = false;  // the option was on: the files were read
    TSessionFiles::TImage Files;
    VarsImage Saved{};
    bool SavedKnown = false;
    bool VarsOnDisk = false;
  };
  // The files as they are now (with the option off nothing is read: true); false when they
  // cannot be read whole, so that what follows could not be taken back.
  bool TakeImage(TImage& out);
  // Puts the files back as image holds them (nothing with the option off or when nothing was
  // taken); errno (EBUSY: another program wrote to the session log since) or 0. A write that
  // failed is reported as a failed save of the log.
  int PutBack(const TImage& image);

  // Saves the variable table when it differs from the one last saved.
  void VariablesMayHaveChanged();

  // Takes in what other programs on the folder (a second window, a terminal) added to the
  // session log and changed in the variables; the store does so every kFollowMs while the
  // option is on.
  void FollowOthers();
  static constexpr int kFollowMs = 100;
  // Whether the window may take other programs' lines and variables in now (it may not
  // while a recalculation runs the events); they wait until it may.
  void SetFollowAllowed(std::function<bool()> allowed) { followAllowed_ = std::move(allowed); }

 signals:
  // A restore filled the log (and the engine's table, when variables).
  void Restored(bool variables);
  // Lines of other programs were appended to the log; the engine's table took in other
  // programs' changes.
  void LinesFollowed();
  void VariablesFollowed();

 private:
  void LinesAdded(int first, int last);
  void RewriteLog();
  // Reports a step's failure (always, or once) and keeps image as the table saved when the
  // variables file got it; whether the step was done.
  bool StepWritten(const TSessionFiles::TStepResult& step, const VarsImage& image, bool always);
  // Writes the variable table when it differs from the one last saved.
  void SaveVariables();
  void RestoreLog();
  void RestoreTables();
  bool RestoreVariables();
  // Reports a failed write once (a refused file with its own message).
  void ReportOnce(bool& reported, const QString& line);
  // Sets the session log aside, starts a new one from the log when rewrite says so, and
  // reports why and where the old one went.
  void SetLogAside(const QString& why, bool rewrite = false);

  TLogModel& log_;
  TCalcEngine& engine_;
  TReport report_;
  TSessionFiles files_;
  TSessionVars vars_;
  QTimer follow_;
  std::function<bool()> followAllowed_;
  bool following_ = false;  // other programs' lines are being added: nothing is written
  bool enabled_ = true;
  bool restored_ = false;   // the log was filled from the file at the start
  bool restoring_ = false;  // the log is being filled from the file: nothing is written
  bool shortened_ = false;  // the restore dropped the session log's oldest lines
  VarsImage saved_{};       // the table as last saved or restored
  bool savedKnown_ = false;
  bool varsOnDisk_ = false;  // saved_ is what the variables file holds
  bool logFailReported_ = false;
  bool varsFailReported_ = false;
  bool refusalReported_ = false;
};

}  // namespace kc
