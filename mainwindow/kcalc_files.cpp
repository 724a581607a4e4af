// SPDX-License-Identifier: GPL-3.0-or-later
// The "Файл" commands: saving and loading the variables (the engine's table as a
// 5153-byte image) and the log (Windows-1251 text, CR LF), with the remembered file
// names. Every outcome is a line at the end of the log. Saving writes a temporary file
// and renames it, so a failed save leaves the previous file as it was; a damaged
// variables file is refused whole and the variables stay as they were. The log can also
// be saved as CSV (UTF-8, CR LF; expression, answer and message of each line).
#include <QCoreApplication>
#include <QFile>

#include "files/file_io.h"
#include "mainwindow/file_messages.h"
#include "mainwindow/kcalc.h"
#include "log/log_csv.h"
#include "log/log_text.h"
#include "mainwindow/log_view.h"
#include "files/varsfile.h"

namespace kc {

namespace {

struct TFileKind {
  const char* Filter;  // the description and the masks, upper and lower case
  const char* Suffix;  // added to a name typed without an extension
};

constexpr TFileKind kVariablesFile{"KeshCalc Variables (*.KCV *.kcv)", "KCV"};
constexpr TFileKind kLogFile{"KeshCalc Log (*.KCL *.kcl)", "KCL"};
constexpr TFileKind kCsvFile{"CSV (UTF-8) (*.csv *.CSV)", "csv"};

// The save dialog of the log offers both; the first is the log file.
QString LogSaveFilters() { return QString::fromLatin1(kLogFile.Filter) + ";;" + QString::fromLatin1(kCsvFile.Filter); }

const char* const kSaveTitle = QT_TRANSLATE_NOOP("KCalc", "Введите имя файла для сохранения");
const char* const kOpenTitle = QT_TRANSLATE_NOOP("KCalc", "Выберите файл для открытия");

std::string LocalName(const QString& name) { return QFile::encodeName(name).toStdString(); }

}  // namespace

std::optional<QString> TKCalc::AskFileName(bool save, const QString& filter, const char* suffix,
                                           QString* chosenFilter) {
  QString& offered = save ? dialogMemory_.SaveDialog1 : dialogMemory_.OpenDialog1;
  const TFileDialogSetup setup{save ? QCoreApplication::translate("KCalc", kSaveTitle) : QCoreApplication::translate("KCalc", kOpenTitle), filter, QString::fromLatin1(suffix), offered,
                               chosenFilter};
  std::optional<QString> name = save ? links_.Dialogs.SaveFile(this, setup) : links_.Dialogs.OpenFile(this, setup);
  if (name) offered = *name;
  return name;
}

void TKCalc::SaveVariables() {
  QString& name = fileNames_.VarFileName;
  if (name.isEmpty()) {
    const std::optional<QString> chosen =
        AskFileName(true, QString::fromLatin1(kVariablesFile.Filter), kVariablesFile.Suffix);
    if (!chosen) return;
    name = *chosen;
  }
  AddLogLine(SaveVarsFile(LocalName(name), links_.Engine) == 0 ? kVariablesSaved : kVariablesSaveFailed);
}

void TKCalc::SaveVariablesAs() {
  fileNames_.VarFileName.clear();
  SaveVariables();
}

void TKCalc::LoadVariables() {
  const std::optional<QString> chosen =
      AskFileName(false, QString::fromLatin1(kVariablesFile.Filter), kVariablesFile.Suffix);
  if (!chosen) return;
  fileNames_.VarFileName = *chosen;
  if (!LoadVarsFile(LocalName(*chosen), links_.Engine).Loaded) {
    AddLogLine(kVariablesLoadFailed);
    return;
  }
  // The report carries the table it brought in: a recalculation passing it takes it again.
  const VarsImage table = CurrentTable();
  AddLogLine(kVariablesLoaded, nullptr, &table);
  VariablesChanged();
}

void TKCalc::SaveLog() {
  QString& name = fileNames_.LogFileName;
  if (name.isEmpty()) {
    QString filter;
    const std::optional<QString> chosen = AskFileName(true, LogSaveFilters(), kLogFile.Suffix, &filter);
    if (!chosen) return;
    name = *chosen;
    fileNames_.LogAsCsv = filter == QLatin1String(kCsvFile.Filter) || name.endsWith(".csv", Qt::CaseInsensitive);
  }
  const std::string bytes = fileNames_.LogAsCsv ? LogCsvText() : ui_.Log->FileText();
  const std::span<const uint8_t> image(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  if (WriteFileAtomically(LocalName(name), image) != 0) AddLogLine(kLogSaveFailed);
}

std::string TKCalc::LogCsvText() const {
  const TLogLines& lines = ui_.Log->Lines();
  std::string bytes(kCsvHeader);
  bytes += kCsvLineEnd;
  lines.ForEach(0, lines.Count(), [&bytes](size_t, std::string_view line) { AppendCsvRow(line, bytes); });
  return bytes;
}

void TKCalc::SaveLogAs() {
  fileNames_.LogFileName.clear();
  SaveLog();
}

void TKCalc::LoadLog() {
  const std::optional<QString> chosen = AskFileName(false, QString::fromLatin1(kLogFile.Filter), kLogFile.Suffix);
  if (!chosen) return;
  fileNames_.LogFileName = *chosen;
  fileNames_.LogAsCsv = false;
  // The current log stays until the new lines are complete, and stays for good when the
  // file is refused or the memory runs out.
  TLogText text;
  if (ReadLogText(LocalName(*chosen), text) != LogRead::Ok) {
    AddLogLine(kLogLoadFailed);
    return;
  }
  // The loaded lines start from the variables as they are now (recalculation).
  ui_.Log->SetText(std::move(text), CurrentTable());
}

}  // namespace kc
