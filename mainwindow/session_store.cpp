// SPDX-License-Identifier: GPL-3.0-or-later
// The session on the toolkit: the log model's signals go to the policy, the policy's
// events become the log's lines, a timer follows the other programs.
#include "mainwindow/session_store.h"

#include "mainwindow/file_messages.h"
#include "mainwindow/log_view.h"

namespace kc {

const TLogLines& TSessionStore::TModelLog::Lines() const { return log_.Lines(); }
void TSessionStore::TModelLog::SetText(TLogText text) { log_.SetText(std::move(text)); }
void TSessionStore::TModelLog::SetTables(const TLogTables& tables) { log_.SetTables(tables); }
void TSessionStore::TModelLog::Append(std::string_view utf8) { log_.Append(utf8); }

// The member order in the class matters here: model_ and report_ are declared before policy_,
// which is handed the first and a callback that uses the second. The timer gets its interval but
// is not started; Restore and SetEnabled do that, so nothing is polled before one of them has run.
TSessionStore::TSessionStore(TLogModel& log, TCalcEngine& engine, TReport report, std::string logPath,
                             std::string varsPath, bool enabled)
    : model_(log), report_(std::move(report)),
      policy_(model_, engine, [this](TSessionEvent event, const std::string& name) { report_(EventLine(event, name)); },
              std::move(logPath), std::move(varsPath), enabled) {
  follow_.setInterval(kFollowMs);
  connect(&follow_, &QTimer::timeout, this, &TSessionStore::FollowOthers);
  // Qt gives first and last as inclusive rows, so a single line added at row 4 arrives as 4 and 4.
  connect(&log, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) { policy_.LinesAdded(size_t(first), size_t(last)); });
  // A removal is not passed on row by row: whichever lines went, the policy is told that the log
  // was replaced, the same as after a model reset.
  connect(&log, &QAbstractItemModel::rowsRemoved, this, [this] { policy_.LogReplaced(); });
  connect(&log, &QAbstractItemModel::modelReset, this, [this] { policy_.LogReplaced(); });
}

TSessionStore::~TSessionStore() = default;

QString TSessionStore::EventLine(TSessionEvent event, const std::string& name) {
  switch (event) {
    case TSessionEvent::LogSaveFailed: return kLogSaveFailed;
    case TSessionEvent::VarsSaveFailed: return kVariablesSaveFailed;
    case TSessionEvent::VarsLoadFailed: return kVariablesLoadFailed;
    case TSessionEvent::LogLoadFailed: return kLogLoadFailed;
    case TSessionEvent::FileRefused: return kSessionFileRefused;
    case TSessionEvent::RestoreSkipped: return kSessionRestoreSkipped;
    case TSessionEvent::RestorePartial: return kSessionRestorePartial;
    // The name comes as bytes in the system's 8-bit encoding and is decoded here; this case and
    // the next are the ones that add it to their fixed text.
    case TSessionEvent::SetAside: return kSessionSetAside + QString::fromLocal8Bit(name.c_str());
    case TSessionEvent::TablesNotRead: return kSessionTablesNotRead + QString::fromLocal8Bit(name.c_str());
  }
  return {};
}

void TSessionStore::Restore() {
  // With the option off there is neither a Restored signal nor a running timer.
  if (!policy_.Enabled()) return;
  const bool variables = policy_.Restore();
  follow_.start();
  emit Restored(variables);
}

void TSessionStore::RestoreShown() { policy_.RestoreShown(); }

void TSessionStore::SetEnabled(bool on) {
  // A repeated setting stops here, so it neither reaches the policy nor calls start on a running
  // timer, which would begin its wait anew.
  if (on == policy_.Enabled()) return;
  const bool merged = policy_.SetEnabled(on);
  if (!on) return;
  if (merged) emit VariablesFollowed();
  follow_.start();
}

bool TSessionStore::WriteRecalculated(const TLogLines& lines, const TCalcEngine& engine,
                                      const TSessionFiles::TCorrection* correction) {
  return policy_.WriteRecalculated(lines, engine, correction);
}

bool TSessionStore::TakeImage(TImage& out) { return policy_.TakeImage(out); }

int TSessionStore::PutBack(const TImage& image) { return policy_.PutBack(image); }

void TSessionStore::VariablesMayHaveChanged() {
  if (policy_.VariablesMayHaveChanged()) emit VariablesFollowed();
}

void TSessionStore::FollowOthers() {
  // A refused tick takes nothing in, and the timer asks again after kFollowMs. With no callback
  // set, following is allowed.
  if (followAllowed_ && !followAllowed_()) return;
  Announce(policy_.FollowOthers());
}

void TSessionStore::Announce(const TSessionPolicy::TFollowed& followed) {
  if (followed.Lines) emit LinesFollowed();
  if (followed.Variables) emit VariablesFollowed();
}

}  // namespace kc
