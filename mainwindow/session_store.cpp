// SPDX-License-Identifier: GPL-3.0-or-later
// The session files on the toolkit: the log model's signals drive the appends and
// rewrites, a comparison with the image last saved decides whether the variables are
// written.
#include "mainwindow/session_store.h"

#include <algorithm>
#include <cerrno>

#include "mainwindow/file_messages.h"
#include "mainwindow/log_view.h"
#include "log/kept_vars.h"

namespace kc {

TSessionStore::TSessionStore(TLogModel& log, TCalcEngine& engine, TReport report, std::string logPath,
                             std::string varsPath, bool enabled)
    : log_(log), engine_(engine), report_(std::move(report)), files_(std::move(logPath), std::move(varsPath)),
      vars_(files_), enabled_(enabled) {
  follow_.setInterval(kFollowMs);
  connect(&follow_, &QTimer::timeout, this, &TSessionStore::FollowOthers);
  connect(&log_, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) { LinesAdded(first, last); });
  connect(&log_, &QAbstractItemModel::rowsRemoved, this, &TSessionStore::RewriteLog);
  connect(&log_, &QAbstractItemModel::modelReset, this, &TSessionStore::RewriteLog);
}

TSessionStore::~TSessionStore() { files_.EndRestore(); }

void TSessionStore::Restore() {
  if (!enabled_) return;
  restored_ = true;
  if (files_.BeginRestore()) {
    RestoreLog();
  } else {
    SetLogAside(kSessionRestoreSkipped);
  }
  const bool variables = RestoreVariables();
  if (shortened_) {
    // The lines kept start from the variables of now that none of them declares (those
    // were declared in the lines dropped), so that a recalculation still finds them.
    VarsImage now{};
    EncodeVars(engine_, now);
    log_.SetTables({StandInStartTable(log_.Lines(), now), {}, {}});
    shortened_ = false;
    if (enabled_ && files_.SaveTables(log_.Lines()) != 0) ReportOnce(logFailReported_, kLogSaveFailed);
  }
  vars_.Known();
  follow_.start();
  emit Restored(variables);
}

void TSessionStore::RestoreShown() { files_.EndRestore(); }

void TSessionStore::RestoreLog() {
  TLogText text;
  const TSessionRead read = files_.ReadLog(text);
  if (files_.LogRefused()) {
    ReportOnce(refusalReported_, kSessionFileRefused);
    return;
  }
  if (read.Status != LogRead::Ok) {
    SetLogAside(kLogLoadFailed);
    return;
  }
  // The lines of the start (its messages) come after the restored ones.
  const QStringList before = log_.AllLines();
  restoring_ = true;
  log_.SetText(std::move(text));
  restoring_ = false;
  shortened_ = read.Partial || read.Trimmed;
  if (read.Partial) {
    // Only the file's end was read: the file is kept whole aside, the lines shown go on
    // in a new one.
    SetLogAside(kSessionRestorePartial, true);
  } else if (read.Trimmed) {
    // Older lines beyond the count are dropped from the file now; the tables of the log's
    // beginning went with them (the lines kept get a stand-in start table once the
    // variables are read).
    RewriteLog();
  } else {
    RestoreTables();
  }
  for (const QString& line : before) log_.Append(line);
}

void TSessionStore::SetLogAside(const QString& why, bool rewrite) {
  const std::string aside = files_.SetLogAside();
  if (rewrite) RewriteLog();
  report_(why);
  if (!aside.empty()) report_(kSessionSetAside + QString::fromLocal8Bit(aside.c_str()));
}

void TSessionStore::RestoreTables() {
  TLogTables tables;
  const bool read = files_.ReadTables(tables);
  KeepTablesOfLines(log_.Lines(), tables);
  log_.SetTables(tables);
  // A tables file refused (a link, another user's file, no regular file) or damaged is
  // named: the variables themselves may well have come back.
  if (!read) {
    const std::string& path = files_.TablesPath();
    report_(kSessionTablesNotRead + QString::fromLocal8Bit(path.substr(path.rfind('/') + 1).c_str()));
  }
}

bool TSessionStore::RestoreVariables() {
  const TVarsRead read = files_.ReadVars(engine_);
  if (read.Read.Status == ReadStatus::Failed && read.Read.Error == ENOENT) return false;
  if (files_.RefusedNow()) {
    ReportOnce(refusalReported_, kSessionFileRefused);
    return false;
  }
  // A short, long or damaged file is refused whole; the table stays empty.
  if (!read.Loaded) {
    report_(kVariablesLoadFailed);
    return false;
  }
  EncodeVars(engine_, saved_);
  savedKnown_ = varsOnDisk_ = true;
  return true;
}

void TSessionStore::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  if (!on) return;
  // The file holds the restored lines and those added until the option went off: it is
  // made to match the log. Without a restore it holds an earlier session's lines, which
  // stay; the new lines follow them.
  if (restored_) RewriteLog();
  SaveVariables();
  follow_.start();
}

void TSessionStore::FollowOthers() {
  if (!enabled_ || restoring_ || (followAllowed_ && !followAllowed_())) return;
  TLogText added;
  if (files_.FollowLog(added) == 0 && added.Count() > 0) {
    following_ = true;
    for (size_t i = 0; i < added.Count(); ++i) log_.Append(QString::fromUtf8(added.Line(i).data(), qsizetype(added.Line(i).size())));
    following_ = false;
    emit LinesFollowed();
  }
  if (vars_.Follow(engine_, saved_)) {
    savedKnown_ = varsOnDisk_ = true;
    emit VariablesFollowed();
  }
}

void TSessionStore::VariablesMayHaveChanged() { SaveVariables(); }

void TSessionStore::SaveVariables() {
  if (!enabled_) return;
  VarsImage image{};
  EncodeVars(engine_, image);
  if (savedKnown_ && image == saved_) return;
  // A table that was never filled need not be written (nothing to keep yet).
  if (!savedKnown_ && GetVarCount(engine_) == 0) {
    saved_ = image;
    savedKnown_ = true;
    return;
  }
  // Written merged with what other programs changed meanwhile (session_vars.h).
  bool merged = false;
  if (vars_.Save(engine_, saved_, merged) != 0) {
    ReportOnce(varsFailReported_, kVariablesSaveFailed);
    return;
  }
  savedKnown_ = varsOnDisk_ = true;
  if (merged) emit VariablesFollowed();
}

void TSessionStore::LinesAdded(int first, int last) {
  if (!enabled_ || restoring_ || following_) return;
  const TLogLines& lines = log_.Lines();
  // The report of a load of the variables brings in a table: the log, its tables and the
  // variables (that table) change as one step.
  const VarsImage* loaded = nullptr;
  for (int row = first; row <= last; ++row)
    if (const VarsImage* table = lines.TableOf(size_t(row))) loaded = table;
  if (loaded) {
    const VarsImage image = *loaded;
    const TSessionFiles::TStepResult step = files_.WriteStep(lines, &image);
    if (step.Done) {
      StepWritten(step, image, false);
      return;
    }
    // The step could not be written (a file refused, a full disk): the line goes on as
    // any other, file by file, so that it is not lost where only one file is refused.
  }
  // After a failed write the whole log is written, and its tables with it; so too when
  // the file was written anew with its newest lines only (its rows count from another).
  bool tables = files_.Stale() || loaded;
  const size_t from = files_.FileFrom();
  const bool appended = files_.AppendLines(lines, size_t(first), size_t(last)) == 0;
  tables = tables || files_.FileFrom() != from;
  if (!appended || (tables && files_.SaveTables(lines) != 0)) ReportOnce(logFailReported_, kLogSaveFailed);
}

void TSessionStore::RewriteLog() {
  if (!enabled_ || restoring_) return;
  if (files_.RewriteLog(log_.Lines()) != 0 || files_.SaveTables(log_.Lines()) != 0)
    ReportOnce(logFailReported_, kLogSaveFailed);
}

bool TSessionStore::WriteRecalculated(const TLogLines& lines, const TCalcEngine& engine) {
  if (!enabled_) return true;
  VarsImage image{};
  EncodeVars(engine, image);
  // The log, its tables and the variables as one step. A recalculation that fails is
  // always reported (the report's own append, should it fail too, adds nothing more).
  return StepWritten(files_.WriteStep(lines, &image), image, true);
}

bool TSessionStore::StepWritten(const TSessionFiles::TStepResult& step, const VarsImage& image, bool always) {
  if (step.Error != 0) {
    const bool vars = step.Failed == TSessionFiles::TSessionFile::Vars;
    bool& reported = vars ? varsFailReported_ : logFailReported_;
    const QString& line = vars ? kVariablesSaveFailed : kLogSaveFailed;
    if (always) {
      reported = true;
      report_(line);
    } else {
      ReportOnce(reported, line);
    }
  }
  if (step.Done && step.Failed != TSessionFiles::TSessionFile::Vars) {
    saved_ = image;
    savedKnown_ = varsOnDisk_ = true;
    vars_.Known();
  }
  return step.Done;
}

bool TSessionStore::TakeImage(TImage& out) {
  out = {};
  if (!enabled_) return true;
  out.Taken = files_.TakeImage(out.Files);
  out.Saved = saved_;
  out.SavedKnown = savedKnown_;
  out.VarsOnDisk = varsOnDisk_;
  return out.Taken;
}

int TSessionStore::PutBack(const TImage& image) {
  if (!enabled_ || !image.Taken) return 0;
  if (const int error = files_.PutBack(image.Files); error != 0) {
    if (error != EBUSY) report_(kLogSaveFailed);
    return error;
  }
  saved_ = image.Saved;
  savedKnown_ = image.SavedKnown;
  varsOnDisk_ = image.VarsOnDisk;
  vars_.Known();
  return 0;
}

void TSessionStore::ReportOnce(bool& reported, const QString& line) {
  if (files_.RefusedNow()) {
    if (refusalReported_) return;
    refusalReported_ = true;
    report_(kSessionFileRefused);
    return;
  }
  if (reported) return;
  reported = true;
  report_(line);
}

}  // namespace kc
