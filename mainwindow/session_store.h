// SPDX-License-Identifier: GPL-3.0-or-later
// The session ("Сохранять лог и переменные") on the toolkit: the log model's signals are
// passed on to the session's policy (log/session_policy.h), which decides what is written,
// set aside and reported; here its events become the log's lines, its follow-up of other
// programs runs on a timer, and what it took in is announced through signals.
#pragma once

#include <functional>
#include <string>

#include <QObject>
#include <QString>
#include <QTimer>

#include "engine/engine.h"
#include "log/session_files.h"
#include "log/session_policy.h"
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
  // the option off nothing is written: true. A line given a new expression is named by
  // correction (its text before and after), so that other programs on the folder replace it.
  bool WriteRecalculated(const TLogLines& lines, const TCalcEngine& engine,
                         const TSessionFiles::TCorrection* correction = nullptr);

  TSessionFiles& Files() { return policy_.Files(); }

  // The session files as they were before a recalculation, and what the session knew of them.
  using TImage = TSessionPolicy::TImage;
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
  // The log model as the policy reaches it.
  class TModelLog : public TSessionLog {
   public:
    explicit TModelLog(TLogModel& log) : log_(log) {}
    const TLogLines& Lines() const override;
    void SetText(TLogText text) override;
    void SetTables(const TLogTables& tables) override;
    void Append(std::string_view utf8) override;

   private:
    TLogModel& log_;
  };
  // The log's line for event (name: the file it names, if any).
  static QString EventLine(TSessionEvent event, const std::string& name);
  void Announce(const TSessionPolicy::TFollowed& followed);

  TModelLog model_;
  TReport report_;
  TSessionPolicy policy_;
  QTimer follow_;
  std::function<bool()> followAllowed_;
};

}  // namespace kc
