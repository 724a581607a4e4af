// SPDX-License-Identifier: GPL-3.0-or-later
// The window side of the engine's character set: QString to and from Windows-1251.
#pragma once

#include <string>
#include <string_view>

#include <QString>

#include "engine/cp1251.h"

namespace kc {

// Windows-1251 text as a QString.
inline QString FromCp1251(std::string_view text) { return QString::fromStdString(Cp1251ToUtf8(text)); }

// A QString in Windows-1251; a character it cannot hold becomes "?".
inline std::string ToCp1251(const QString& text) { return Utf8ToCp1251(text.toStdString()); }

}  // namespace kc
