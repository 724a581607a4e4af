// SPDX-License-Identifier: GPL-3.0-or-later
// One calculation as the window's log sees it: UTF-8 expression in, UTF-8 log line out,
// and the variables file loaded and saved with the command line's messages.
#pragma once

#include <string>
#include <string_view>

#include "engine.h"

namespace kc::cli {

// How answers are written and angles read.
struct AnswerSettings {
  uint8_t AnswerBase = 2;
  uint16_t UserBase = 0;
  bool AnglesInDegrees = false;
  bool ExactIntegers = false;
};

// Evaluates expression (UTF-8) and returns the log line the window would append, in
// UTF-8, without a line end. An expression longer than 255 characters (in Windows-1251,
// where a well-formed UTF-8 sequence or a stray byte each make one), or one that cut says
// is only the beginning of a longer line, is not evaluated: its line shows the text and
// the over-long message instead of an answer, and the engine's state stays.
std::string EvaluateLine(TCalcEngine& e, std::string_view expression, const AnswerSettings& s, bool cut = false);

// Loads the variables file at path into the engine; false, engine untouched, with a
// one-line message in error when it cannot be read or is damaged.
bool LoadVarsFile(TCalcEngine& e, const std::string& path, std::string& error);

// Saves the engine's variables to path, replacing a file only when the whole file is
// written; a device, a pipe or a name of an open descriptor (/dev/stdout) is written
// into where it stands. False with a one-line message in error.
bool SaveVarsFile(const TCalcEngine& e, const std::string& path, std::string& error);

}  // namespace kc::cli
