// SPDX-License-Identifier: GPL-3.0-or-later
// The log lines that report the outcome of a file command, shared by the "Файл"
// commands and the session files.
#pragma once

#include <QFile>
#include <QString>

#include <string>

namespace kc {

inline const QString kVariablesSaved = QStringLiteral("Переменные сохранены");
// The "c" after "при " is the Latin letter c, as the product has always written it.
inline const QString kVariablesSaveFailed =
    QStringLiteral("Ошибка при ") + QLatin1Char('c') + QStringLiteral("охранении переменных");
inline const QString kVariablesLoaded = QStringLiteral("Переменные загружены");
inline const QString kVariablesLoadFailed = QStringLiteral("Ошибка при загрузке переменных");
inline const QString kLogSaveFailed = QStringLiteral("Ошибка при сохранении лога");
inline const QString kLogLoadFailed = QStringLiteral("Ошибка при загрузке лога");
// A file of the program's own (the settings, keshcalc.conf, errors.log) that was not
// written because its name stands for a symbolic link or another user's file.
inline QString OwnFileRefusedLine(const std::string& path) {
  const size_t slash = path.rfind('/');
  const QString name = QFile::decodeName(slash == std::string::npos ? path.c_str() : path.c_str() + slash + 1);
  return QStringLiteral("Файл ") + name + QStringLiteral(" не записан: это ссылка или чужой файл");
}
// The session files.
inline const QString kSessionFileRefused = QStringLiteral("Файл сеанса не открыт: это ссылка или чужой файл");
inline const QString kSessionRestoreSkipped =
    QStringLiteral("Лог сеанса не восстановлен: прошлый запуск прервался на его восстановлении");
inline const QString kSessionRestorePartial = QStringLiteral("Лог сеанса восстановлен не весь");
// Followed by the file's name.
inline const QString kSessionSetAside = QStringLiteral("Прежний лог сеанса сохранён в файле ");
// Followed by the file's name: the tables a recalculation of the log needs (the variables
// themselves are restored apart from them).
inline const QString kSessionTablesNotRead = QStringLiteral("Таблицы переменных лога не восстановлены из файла ");

}  // namespace kc
