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

// Evaluates expression (UTF-8; the engine sees its first 255 Windows-1251 characters)
// and returns the log line the window would append, in UTF-8, without a line end.
std::string EvaluateLine(TCalcEngine& e, std::string_view expression, const AnswerSettings& s);

// The number of characters the engine would see in text: a well-formed UTF-8 sequence or
// a stray byte each count one.
size_t CharacterCount(std::string_view text);

// text as its log line shows it, on one line: a byte outside well-formed UTF-8 becomes
// "?", a control character its control picture (LF "␊", CR "␍", TAB "␉", DEL "␡"),
// and beyond 255 characters the rest is replaced by kCutMark.
std::string ShownText(std::string_view text);
inline constexpr std::string_view kCutMark = "…";

// The log line of an expression longer than 255 characters: the shown text and the
// message instead of an answer.
std::string OverlongLine(std::string_view expression);

// Loads the variables file at path into the engine; false, engine untouched, with a
// one-line message in error when it cannot be read or is damaged.
bool LoadVarsFile(TCalcEngine& e, const std::string& path, std::string& error);

// Saves the engine's variables to path, replacing it only when the whole file is written;
// false with a one-line message in error.
bool SaveVarsFile(const TCalcEngine& e, const std::string& path, std::string& error);

}  // namespace kc::cli
