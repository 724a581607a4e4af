// SPDX-License-Identifier: GPL-3.0-or-later
// The session's decisions: the restore, the writes each change of the log or the variables
// makes, and the reports of what failed.
#include "log/session_policy.h"

#include <cerrno>
#include <vector>

#include "log/kept_vars.h"

namespace kc {

namespace {

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

TSessionPolicy::TSessionPolicy(TSessionLog& log, TCalcEngine& engine, TSessionReport report, std::string logPath,
                               std::string varsPath, bool enabled)
    : log_(log), engine_(engine), report_(std::move(report)), files_(std::move(logPath), std::move(varsPath)),
      vars_(files_), enabled_(enabled) {}

TSessionPolicy::~TSessionPolicy() { files_.EndRestore(); }

bool TSessionPolicy::Restore() {
  if (!enabled_) return false;
  restored_ = true;
  bool shortened = false;
  if (files_.BeginRestore()) {
    shortened = RestoreLog();
  } else {
    SetLogAside(TSessionEvent::RestoreSkipped);
  }
  const bool variables = RestoreVariables();
  if (shortened) {
    // The lines kept start from the variables of now that none of them declares (those
    // were declared in the lines dropped), so that a recalculation still finds them.
    VarsImage now{};
    EncodeVars(engine_, now);
    log_.SetTables({StandInStartTable(log_.Lines(), now), {}, {}});
    if (enabled_) {
      const TWrite write = Outcome(files_.SaveTables(log_.Lines()));
      if (write.Error != 0) ReportOnce(write, logFailReported_, TSessionEvent::LogSaveFailed);
    }
  }
  vars_.Known();
  return variables;
}

void TSessionPolicy::Restored(bool variables) {
  if (!enabled_) return;
  restored_ = true;
  if (variables) {
    EncodeVars(engine_, saved_);
    savedKnown_ = varsOnDisk_ = true;
  }
  vars_.Known();
}

bool TSessionPolicy::RestoreLog() {
  TLogText text;
  const TSessionRead read = files_.ReadLog(text);
  if (files_.LogRefused()) {
    ReportRefusal();
    return false;
  }
  if (read.Status != LogRead::Ok) {
    SetLogAside(TSessionEvent::LogLoadFailed);
    return false;
  }
  // The lines of the start (its messages) come after the restored ones.
  std::vector<std::string> before;
  log_.Lines().ForEach(0, log_.Lines().Count(), [&before](size_t, std::string_view line) { before.emplace_back(line); });
  restoring_ = true;
  log_.SetText(std::move(text));
  restoring_ = false;
  if (read.Partial) {
    // Only the file's end was read: the file is kept whole aside, the lines shown go on
    // in a new one.
    SetLogAside(TSessionEvent::RestorePartial, true);
  } else if (read.Trimmed) {
    // Older lines beyond the count are dropped from the file now; the tables of the log's
    // beginning went with them (the lines kept get a stand-in start table once the
    // variables are read).
    LogReplaced();
  } else {
    RestoreTables();
  }
  for (const std::string& line : before) log_.Append(line);
  return read.Partial || read.Trimmed;
}

void TSessionPolicy::SetLogAside(TSessionEvent why, bool rewrite) {
  const std::string aside = files_.SetLogAside();
  if (rewrite) LogReplaced();
  report_(why, {});
  if (!aside.empty()) report_(TSessionEvent::SetAside, aside);
}

void TSessionPolicy::RestoreTables() {
  TLogTables tables;
  const bool read = files_.ReadTables(tables);
  KeepTablesOfLines(log_.Lines(), tables);
  log_.SetTables(tables);
  // A tables file refused (a link, another user's file, no regular file) or damaged is
  // named: the variables themselves may well have come back.
  if (!read) report_(TSessionEvent::TablesNotRead, BaseName(files_.TablesPath()));
}

bool TSessionPolicy::RestoreVariables() {
  const TVarsRead read = files_.ReadVars(engine_);
  if (read.Read.Status == ReadStatus::Failed && read.Read.Error == ENOENT) return false;
  if (files_.RefusedNow()) {
    ReportRefusal();
    return false;
  }
  // A short, long or damaged file is refused whole; the table stays empty.
  if (!read.Loaded) {
    report_(TSessionEvent::VarsLoadFailed, {});
    return false;
  }
  EncodeVars(engine_, saved_);
  savedKnown_ = varsOnDisk_ = true;
  return true;
}

bool TSessionPolicy::SetEnabled(bool on) {
  if (on == enabled_) return false;
  enabled_ = on;
  if (!on) return false;
  // The file holds the restored lines and those added until the option went off: it is
  // made to match the log. Without a restore it holds an earlier session's lines, which
  // stay; the new lines follow them.
  if (restored_) LogReplaced();
  return SaveVariables();
}

TSessionPolicy::TFollowed TSessionPolicy::FollowOthers() {
  TFollowed followed;
  followed.Lines = FollowLines();
  followed.Variables = FollowVariables();
  return followed;
}

bool TSessionPolicy::FollowLines() {
  if (!enabled_ || restoring_) return false;
  TLogText added;
  if (files_.FollowLog(added) != 0 || added.Count() == 0) return false;
  following_ = true;
  for (size_t i = 0; i < added.Count(); ++i) log_.Append(added.Line(i));
  following_ = false;
  return true;
}

bool TSessionPolicy::FollowVariables() {
  if (!enabled_ || restoring_ || !vars_.Follow(engine_, saved_)) return false;
  savedKnown_ = varsOnDisk_ = true;
  return true;
}

bool TSessionPolicy::VariablesMayHaveChanged() { return SaveVariables(); }

bool TSessionPolicy::SaveVariables() {
  if (!enabled_) return false;
  VarsImage image{};
  EncodeVars(engine_, image);
  if (savedKnown_ && image == saved_) return false;
  // A table that was never filled need not be written (nothing to keep yet).
  if (!savedKnown_ && GetVarCount(engine_) == 0) {
    saved_ = image;
    savedKnown_ = true;
    return false;
  }
  // Written merged with what other programs changed meanwhile (session_vars.h).
  bool merged = false;
  const TWrite write = Outcome(vars_.Save(engine_, saved_, merged));
  if (write.Error != 0) {
    ReportOnce(write, varsFailReported_, TSessionEvent::VarsSaveFailed);
    return false;
  }
  savedKnown_ = varsOnDisk_ = true;
  return merged;
}

void TSessionPolicy::LinesAdded(size_t first, size_t last) {
  if (!enabled_ || restoring_ || following_) return;
  const TLogLines& lines = log_.Lines();
  // The report of a load of the variables brings in a table: the log, its tables and the
  // variables (that table) change as one step.
  const VarsImage* loaded = nullptr;
  for (size_t row = first; row <= last; ++row)
    if (const VarsImage* table = lines.TableOf(row)) loaded = table;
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
  TWrite write = Outcome(files_.AppendLines(lines, first, last));
  tables = tables || files_.FileFrom() != from;
  if (write.Error == 0 && tables) write = Outcome(files_.SaveTables(lines));
  if (write.Error != 0) ReportOnce(write, logFailReported_, TSessionEvent::LogSaveFailed);
}

void TSessionPolicy::LogReplaced() {
  if (!enabled_ || restoring_) return;
  TWrite write = Outcome(files_.RewriteLog(log_.Lines()));
  if (write.Error == 0) write = Outcome(files_.SaveTables(log_.Lines()));
  if (write.Error != 0) ReportOnce(write, logFailReported_, TSessionEvent::LogSaveFailed);
}

bool TSessionPolicy::WriteRecalculated(const TLogLines& lines, const TCalcEngine& engine,
                                       const TSessionFiles::TCorrection* correction) {
  if (!enabled_) return true;
  VarsImage image{};
  EncodeVars(engine, image);
  // The log, its tables and the variables as one step. A recalculation that fails is
  // always reported (the report's own append, should it fail too, adds nothing more).
  return StepWritten(files_.WriteStep(lines, &image, correction), image, true);
}

bool TSessionPolicy::StepWritten(const TSessionFiles::TStepResult& step, const VarsImage& image, bool always) {
  if (step.Error != 0) {
    const bool vars = step.Failed == TSessionFiles::TSessionFile::Vars;
    bool& reported = vars ? varsFailReported_ : logFailReported_;
    const TSessionEvent event = vars ? TSessionEvent::VarsSaveFailed : TSessionEvent::LogSaveFailed;
    if (always) {
      reported = true;
      report_(event, {});
    } else {
      ReportOnce(Outcome(step.Error), reported, event);
    }
  }
  if (step.Done && step.Failed != TSessionFiles::TSessionFile::Vars) {
    saved_ = image;
    savedKnown_ = varsOnDisk_ = true;
    vars_.Known();
  }
  return step.Done;
}

bool TSessionPolicy::TakeImage(TImage& out) {
  out = {};
  if (!enabled_) return true;
  out.Taken = files_.TakeImage(out.Files);
  out.Saved = saved_;
  out.SavedKnown = savedKnown_;
  out.VarsOnDisk = varsOnDisk_;
  return out.Taken;
}

int TSessionPolicy::PutBack(const TImage& image) {
  if (!enabled_ || !image.Taken) return 0;
  if (const int error = files_.PutBack(image.Files); error != 0) {
    if (error != EBUSY) report_(TSessionEvent::LogSaveFailed, {});
    return error;
  }
  saved_ = image.Saved;
  savedKnown_ = image.SavedKnown;
  varsOnDisk_ = image.VarsOnDisk;
  vars_.Known();
  return 0;
}

void TSessionPolicy::ReportOnce(const TWrite& write, bool& reported, TSessionEvent event) {
  if (write.Refused) {
    ReportRefusal();
    return;
  }
  if (reported) return;
  reported = true;
  report_(event, {});
}

void TSessionPolicy::ReportRefusal() {
  if (refusalReported_) return;
  refusalReported_ = true;
  report_(TSessionEvent::FileRefused, {});
}

}  // namespace kc
