// SPDX-License-Identifier: GPL-3.0-or-later
// The log lines that report the outcome of a file command, shared by the "Файл"
// commands and the session files.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <string>

#include "log/log_line.h"
#include "mainwindow/report_text.h"

namespace kc {

inline const TReportText kVariablesSaved{QT_TRANSLATE_NOOP("Log", "Переменные сохранены")};
// The "c" after "при " is the Latin letter c, as the product has always written it.
inline const TReportText kVariablesSaveFailed{QT_TRANSLATE_NOOP("Log", "Ошибка при cохранении переменных")};
inline const TReportText kVariablesLoaded{kVariablesLoadedReport.data()};
inline const TReportText kVariablesLoadFailed{QT_TRANSLATE_NOOP("Log", "Ошибка при загрузке переменных")};
inline const TReportText kLogSaveFailed{QT_TRANSLATE_NOOP("Log", "Ошибка при сохранении лога")};
inline const TReportText kLogLoadFailed{QT_TRANSLATE_NOOP("Log", "Ошибка при загрузке лога")};
// A file of the program's own (the settings, keshcalc.conf, errors.log) that was not
// written because its name stands for a symbolic link or another user's file.
inline QString OwnFileRefusedLine(const std::string& path) {
  const size_t slash = path.rfind('/');
  const QString name = QFile::decodeName(slash == std::string::npos ? path.c_str() : path.c_str() + slash + 1);
  return QCoreApplication::translate("Log", "Файл %1 не записан: это ссылка или чужой файл").arg(name);
}
// The session files.
inline const TReportText kSessionFileRefused{QT_TRANSLATE_NOOP("Log", "Файл сеанса не открыт: это ссылка или чужой файл")};
inline const TReportText kSessionRestoreSkipped{
    QT_TRANSLATE_NOOP("Log", "Лог сеанса не восстановлен: прошлый запуск прервался на его восстановлении")};
inline const TReportText kSessionRestorePartial{QT_TRANSLATE_NOOP("Log", "Лог сеанса восстановлен не весь")};
// Followed by the file's name.
inline const TReportText kSessionSetAside{QT_TRANSLATE_NOOP("Log", "Прежний лог сеанса сохранён в файле ")};
// Followed by the file's name: the tables a recalculation of the log needs (the variables
// themselves are restored apart from them).
inline const TReportText kSessionTablesNotRead{QT_TRANSLATE_NOOP("Log", "Таблицы переменных лога не восстановлены из файла ")};

}  // namespace kc
