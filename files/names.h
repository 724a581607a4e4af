// SPDX-License-Identifier: GPL-3.0-or-later
// Fixed names of the program: the application title, the main window's caption and the
// files it opens by name (in the folders of user_folders.h).
#pragma once

namespace kc {

inline constexpr char kApplicationTitle[] = "KeshCalc 2.0";
inline constexpr char kMainCaption[] = "KeshCalc";
inline constexpr char kSettingsFileName[] = "KeshCalc.Bin";
inline constexpr char kErrorFileName[] = "errors.log";
// The options added after the settings record, one "key=value" line each (INI).
inline constexpr char kConfFileName[] = "keshcalc.conf";
// The session: every log line as it is added (log-file format) and the variable table
// after each change (variables-file format), restored at the next start.
inline constexpr char kSessionLogName[] = "session.kcl";
inline constexpr char kSessionVarsName[] = "session.kcv";

}  // namespace kc
