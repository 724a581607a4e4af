// SPDX-License-Identifier: GPL-3.0-or-later
// The program's identity towards the desktop: its application id and its window icon.
#pragma once

#include <QIcon>

namespace kc {

// The id of the desktop entry, the AppStream metadata and the icon.
inline constexpr char kApplicationId[] = KC_APP_ID;

// The icon theme's icon of that name (the installed hicolor icons, or a theme's own
// drawing), or else the PNG renderings built into the program; either way at 16, 32, 48,
// 64, 128 and 256 pixels, in that order.
QIcon ProgramIcon();

// The built-in renderings alone, at 16, 32, 48, 64, 128 and 256 pixels.
QIcon BuiltInProgramIcon();

}  // namespace kc
