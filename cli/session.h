// SPDX-License-Identifier: GPL-3.0-or-later
// One calculation as the window's log sees it: UTF-8 expression in, UTF-8 log line out;
// a log file calculated again; and the variables file loaded and saved with the command
// line's messages.
#pragma once

#include <string>
#include <string_view>

#include "log/calc_line.h"
#include "engine/engine.h"

namespace kc::cli {

// How answers are written and angles read.
using AnswerSettings = TAnswerOptions;

// Evaluates expression (UTF-8) and returns the log line the window would append, in
// UTF-8, without a line end. An expression longer than 255 characters (in Windows-1251,
// where a well-formed UTF-8 sequence or a stray byte each make one), or one that cut says
// is only the beginning of a longer line, is not evaluated: its line shows the text and
// the over-long message instead of an answer, and the engine's state stays.
std::string EvaluateLine(TCalcEngine& e, std::string_view expression, const AnswerSettings& s, bool cut = false);

// Loads the variables file at path into the engine; false, engine untouched, with a
// one-line message in error when it cannot be read or is damaged.
bool LoadVars(TCalcEngine& e, const std::string& path, std::string& error);

// Prints one log line, followed by a line end, or (csv) as its CSV row; grouped: a log
// line's answer with its digits grouped for reading (a CSV row never is).
void PrintLogLine(std::string_view line, bool csv, bool grouped = false);

// Prints the log file at path with every calculation line calculated again in order,
// from the engine's variables on, as log lines or (csv) CSV rows; report lines are printed
// as they stand, control characters as their pictures (ShownText). The file is read a
// line at a time: the memory taken is bounded by its longest line. False with a one-line
// message in error when the file cannot be read or is too large (nothing printed then,
// unless the file changes between the check and the reading).
bool RecalculateLog(TCalcEngine& e, const std::string& path, const AnswerSettings& s, bool csv, std::string& error,
                    bool grouped = false);

// Saves the engine's variables to path, replacing a file only when the whole file is
// written; a device, a pipe or a name of an open descriptor (/dev/stdout) is written
// into where it stands. False with a one-line message in error.
bool SaveVars(const TCalcEngine& e, const std::string& path, std::string& error);

}  // namespace kc::cli
