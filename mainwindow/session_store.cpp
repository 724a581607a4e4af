// SPDX-License-Identifier: GPL-3.0-or-later
// The session files: the log model's signals drive the appends and rewrites, a
// comparison with the image last saved decides whether the variables are written.
#include "session_store.h"

#include <QItemSelectionModel>
#include <QTimer>

#include "file_io.h"
#include "file_messages.h"
#include "kcalc.h"
#include "log_file_format.h"
#include "log_view.h"
#include "names.h"
#include "session_log.h"
#include "user_folders.h"

namespace kc {

namespace {

std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

}  // namespace

TSessionStore::TSessionStore(TKCalc& main, std::string logPath, std::string varsPath)
    : main_(main), logPath_(std::move(logPath)), varsPath_(std::move(varsPath)) {
  enabled_ = main.Conf().KeepSession();
  TLogModel* log = main.Log();
  connect(log, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) { LinesAdded(first, last); });
  connect(log, &QAbstractItemModel::rowsRemoved, this, &TSessionStore::RewriteLog);
  connect(log, &QAbstractItemModel::modelReset, this, &TSessionStore::RewriteLog);
  main.SetSession(this);
}

TSessionStore::TSessionStore(TKCalc& main)
    : TSessionStore(main, StateFile(kSessionLogName), StateFile(kSessionVarsName)) {}

TSessionStore::~TSessionStore() { main_.SetSession(nullptr); }

void TSessionStore::Restore() {
  if (!enabled_) return;
  restored_ = true;
  RestoreLog();
  RestoreVariables();
  TLogView* view = main_.ListBox1();
  // The last line is selected now and scrolled into view once the window has its size:
  // scrolling before would lay out every line one more time (a million at most) for
  // nothing.
  view->selectionModel()->setCurrentIndex(view->model()->index(main_.Log()->Count() - 1, 0),
                                          QItemSelectionModel::ClearAndSelect);
  QTimer::singleShot(0, view, [view] { view->scrollTo(view->currentIndex()); });
}

void TSessionStore::RestoreLog() {
  TLogText text;
  const TSessionRead read = ReadSessionLog(logPath_, kLogLinesMax, kLogFileMax, text);
  if (read.Status != LogRead::Ok) {
    main_.AddLogLine(kLogLoadFailed);
    return;
  }
  restoring_ = true;
  main_.Log()->SetText(std::move(text.Utf8), std::move(text.Ends));
  restoring_ = false;
  // Older lines beyond the bounds are dropped from the file now.
  if (read.Trimmed) RewriteLog();
}

void TSessionStore::RestoreVariables() {
  std::vector<uint8_t> bytes;
  const ReadResult read = ReadFileBytes(varsPath_, kVarsFileSize, bytes);
  if (read.Status == ReadStatus::Failed && read.Error == ENOENT) return;
  // A short, long or damaged file is refused whole; the table stays empty.
  if (read.Status != ReadStatus::Ok || DecodeVars(bytes, main_.Engine()) != VarsLoad::Ok) {
    main_.AddLogLine(kVariablesLoadFailed);
    return;
  }
  EncodeVars(main_.Engine(), saved_);
  savedKnown_ = true;
  main_.RefreshVarPanel();
}

void TSessionStore::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  if (!on) return;
  // The file holds the restored lines and those added until the option went off: it is
  // made to match the log. Without a restore it holds an earlier session's lines, which
  // stay; the new lines follow them.
  if (restored_) RewriteLog();
  SaveVariables(false);
}

void TSessionStore::VariablesMayHaveChanged() { SaveVariables(false); }

void TSessionStore::SaveVariables(bool evenIfSame) {
  if (!enabled_) return;
  VarsImage image{};
  EncodeVars(main_.Engine(), image);
  if (!evenIfSame && savedKnown_ && image == saved_) return;
  // A table that was never filled need not be written (nothing to keep yet).
  if (!evenIfSame && !savedKnown_ && GetVarCount(main_.Engine()) == 0) {
    saved_ = image;
    savedKnown_ = true;
    return;
  }
  if (MakeFolderFor(varsPath_) != 0 || WriteFileAtomically(varsPath_, image) != 0) {
    ReportOnce(varsFailReported_, kVariablesSaveFailed);
    return;
  }
  saved_ = image;
  savedKnown_ = true;
}

void TSessionStore::LinesAdded(int first, int last) {
  if (!enabled_ || restoring_) return;
  const TLogModel& log = *main_.Log();
  std::string line;
  for (int row = first; row <= last; ++row) {
    line.clear();
    log.AppendFileLine(row, line);
    // One write per line, appended: a line shown is a line kept, even if the program is
    // killed right after; lines of two programs running at once never mix.
    if (AppendMakingFolder(logPath_, {}, line) != 0) {
      ReportOnce(logFailReported_, kLogSaveFailed);
      return;
    }
  }
}

void TSessionStore::RewriteLog() {
  if (!enabled_ || restoring_) return;
  const std::string text = main_.Log()->FileText();
  if (MakeFolderFor(logPath_) != 0 || WriteFileAtomically(logPath_, Bytes(text)) != 0)
    ReportOnce(logFailReported_, kLogSaveFailed);
}

void TSessionStore::ReportOnce(bool& reported, const QString& line) {
  if (reported) return;
  reported = true;
  main_.AddLogLine(line);
}

}  // namespace kc
