// SPDX-License-Identifier: GPL-3.0-or-later
// The "Файл" commands: saving and loading the variables (the engine's table as a
// 5153-byte image) and the log (Windows-1251 text, CR LF), with the remembered file
// names. Every outcome is a line at the end of the log. Saving writes a temporary file
// and renames it, so a failed save leaves the previous file as it was; a damaged
// variables file is refused whole and the variables stay as they were. The log can also
// be saved as CSV (UTF-8, CR LF; expression, answer and message of each line).
#include <algorithm>
#include <new>

#include <QFile>
#include <QFileInfo>

#include "file_io.h"
#include "kcalc.h"
#include "log_csv.h"
#include "log_file_format.h"
#include "log_view.h"
#include "varsfile.h"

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

const QString kSaveTitle = QStringLiteral("Введите имя файла для сохранения");
const QString kOpenTitle = QStringLiteral("Выберите файл для открытия");

const QString kVariablesSaved = QStringLiteral("Переменные сохранены");
// The "c" after "при " is the Latin letter c, as the product has always written it.
const QString kVariablesSaveFailed = QStringLiteral("Ошибка при ") + QLatin1Char('c') + QStringLiteral("охранении переменных");
const QString kVariablesLoaded = QStringLiteral("Переменные загружены");
const QString kVariablesLoadFailed = QStringLiteral("Ошибка при загрузке переменных");
const QString kLogSaveFailed = QStringLiteral("Ошибка при сохранении лога");
const QString kLogLoadFailed = QStringLiteral("Ошибка при загрузке лога");

std::string LocalName(const QString& name) { return QFile::encodeName(name).toStdString(); }

std::u16string_view Utf16(const QString& s) { return {reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size())}; }

// Appends line (characters of the 16-bit range, as the log file's decoding gives) to out
// in UTF-8: one byte for ASCII, two or three for the rest.
void AppendUtf8(std::u16string_view line, std::string& out) {
  size_t ascii = 0;
  while (ascii < line.size() && line[ascii] < 0x80) ++ascii;
  const size_t at = out.size();
  out.resize(at + ascii + (line.size() - ascii) * 3);
  char* p = out.data() + at;
  for (size_t i = 0; i < ascii; ++i) *p++ = char(line[i]);
  for (size_t i = ascii; i < line.size(); ++i) {
    const char16_t c = line[i];
    if (c < 0x80) {
      *p++ = char(c);
    } else if (c < 0x800) {
      *p++ = char(0xC0 | (c >> 6));
      *p++ = char(0x80 | (c & 0x3F));
    } else {
      *p++ = char(0xE0 | (c >> 12));
      *p++ = char(0x80 | ((c >> 6) & 0x3F));
      *p++ = char(0x80 | (c & 0x3F));
    }
  }
  out.resize(size_t(p - out.data()));
}

}  // namespace

std::optional<QString> TKCalc::AskFileName(bool save, const QString& filter, const char* suffix,
                                           QString* chosenFilter) {
  QString& offered = save ? dialogMemory_.SaveDialog1 : dialogMemory_.OpenDialog1;
  const TFileDialogSetup setup{save ? kSaveTitle : kOpenTitle, filter, QString::fromLatin1(suffix), offered,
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
  VarsImage image{};
  EncodeVars(links_.Engine, image);
  AddLogLine(WriteFileAtomically(LocalName(name), image) == 0 ? kVariablesSaved : kVariablesSaveFailed);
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
  std::vector<uint8_t> bytes;
  const bool read = ReadFileBytes(LocalName(*chosen), kVarsFileSize, bytes).Status != ReadStatus::Failed;
  if (!read || DecodeVars(bytes, links_.Engine) != VarsLoad::Ok) {
    AddLogLine(kVariablesLoadFailed);
    return;
  }
  AddLogLine(kVariablesLoaded);
  RefreshVarPanel();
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
  const std::string bytes = fileNames_.LogAsCsv ? LogCsvText() : LogFileText();
  const std::span<const uint8_t> image(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  if (WriteFileAtomically(LocalName(name), image) != 0) AddLogLine(kLogSaveFailed);
}

std::string TKCalc::LogFileText() const {
  const TLogModel& log = *ui_.Log;
  size_t size = 0;  // the UTF-8 bytes: at least the Windows-1251 ones
  for (int i = 0; i < log.Count(); ++i) size += log.Utf8(i).size() + kLogLineEnd.size();
  std::string bytes;
  bytes.reserve(size);
  for (int i = 0; i < log.Count(); ++i) {
    const std::string_view line = log.Utf8(i);
    if (std::all_of(line.begin(), line.end(), [](char c) { return uchar(c) < 0x80; })) {
      bytes.append(line).append(kLogLineEnd);  // ASCII is the same in both
    } else {
      AppendLogLine(Utf16(log.Line(i)), bytes);
    }
  }
  return bytes;
}

std::string TKCalc::LogCsvText() const {
  const TLogModel& log = *ui_.Log;
  std::string bytes(kCsvHeader);
  bytes += kCsvLineEnd;
  for (int i = 0; i < log.Count(); ++i) AppendCsvRow(log.Utf8(i), bytes);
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
  // The file is decoded a piece at a time straight into the new lines' one UTF-8 buffer
  // (room for the file's bytes made at once: one a character for ASCII text); the current
  // log stays until they are complete, and stays for good when the file is refused or the
  // memory runs out.
  static_assert(kLogFileMax * 3 <= TLogModel::kBytesMax, "a loaded log's offsets fit in 32 bits");
  std::string bytes;
  std::vector<uint32_t> ends;
  LogRead read = LogRead::Failed;
  try {
    if (const qint64 size = QFileInfo(*chosen).size(); size <= qint64(kLogFileMax)) bytes.reserve(size_t(size));
    read = ReadLogFile(LocalName(*chosen), [&bytes, &ends](std::u16string_view line) {
      AppendUtf8(line, bytes);
      ends.push_back(uint32_t(bytes.size()));
    });
  } catch (const std::bad_alloc&) {
    read = LogRead::Failed;
  }
  if (read != LogRead::Ok) {
    bytes = std::string();
    ends = {};
    AddLogLine(kLogLoadFailed);
    return;
  }
  ui_.Log->SetText(std::move(bytes), std::move(ends));
}

}  // namespace kc
