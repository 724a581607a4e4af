// SPDX-License-Identifier: GPL-3.0-or-later
// The log lines that report the outcome of a file command, shared by the "Файл"
// commands and the session files.
#pragma once

#include <QString>

namespace kc {

inline const QString kVariablesSaved = QStringLiteral("Переменные сохранены");
// The "c" after "при " is the Latin letter c, as the product has always written it.
inline const QString kVariablesSaveFailed =
    QStringLiteral("Ошибка при ") + QLatin1Char('c') + QStringLiteral("охранении переменных");
inline const QString kVariablesLoaded = QStringLiteral("Переменные загружены");
inline const QString kVariablesLoadFailed = QStringLiteral("Ошибка при загрузке переменных");
inline const QString kLogSaveFailed = QStringLiteral("Ошибка при сохранении лога");
inline const QString kLogLoadFailed = QStringLiteral("Ошибка при загрузке лога");

}  // namespace kc
