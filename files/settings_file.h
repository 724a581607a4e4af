// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file "KeshCalc.Bin" of the current directory: the record's 184 bytes.
#pragma once

#include "settings_record.h"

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
// Deletes the settings file ("Сбросить настройки"); false when it was there and stays.
bool RemoveSettingsFile();

}  // namespace kc
