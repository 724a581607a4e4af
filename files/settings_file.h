// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file "KeshCalc.Bin" in the configuration folder: the record's 184 bytes.
#pragma once

#include "files/settings_record.h"

namespace kc {

// Reads the file into s. False when it is missing, cannot be read or is shorter than
// 184 bytes; the bytes that could be read are then loaded over the record all the same.
bool ReadSettingsFile(TCalcSettings& s);
// The same; unreadable tells a file that exists but cannot be read (no permission, a
// pipe or device in its place), which must not be written over, from a missing one.
bool ReadSettingsFile(TCalcSettings& s, bool& unreadable);

// Writes the record's 184 bytes, replacing the file whole or leaving it as it was;
// false on failure.
bool WriteSettingsFile(const TCalcSettings& s);
// Removes the settings ("Сбросить настройки"), so that the next start builds the
// defaults. In portable use the file, which marks the folder for portable use, is emptied
// instead (a file shorter than the record counts as missing). The path is used as the
// bytes it is. False when the file was there and stays as it was.
bool RemoveSettingsFile();

}  // namespace kc
