// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line options of keshcalc-cli: what they set and how argv is read.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/answer.h"
#include "lang/language.h"

namespace kc::cli {

// Everything the command line chose; the defaults are the program's default settings.
struct CliOptions {
  uint8_t AnswerBase = amDec;
  uint16_t UserBase = 0;
  bool AnglesInDegrees = false;
  bool ExactIntegers = false;  // other bases write integers below 2^64 exactly
  TWordSize Word;              // the word of the bitwise operators (standard by default)
  bool Csv = false;            // CSV rows instead of log lines
  bool Group = false;          // log lines with the answers' digits grouped for reading
  std::string LoadVars;  // empty: none
  std::string SaveVars;  // empty: none
  std::string Recalculate;  // a log file whose lines are calculated again; empty: none
  bool Interactive = false;  // the interactive mode even when standard input is no terminal
  std::optional<TLanguage> Language;  // --language; none: the environment's
  bool Help = false;
  bool Version = false;
  std::vector<std::string> Expressions;  // empty: read standard input
};

// Reads the arguments after the program name; false with a one-line message in error
// (no program prefix, no line end) on a usage error or a bad option value.
// The language --language asks for among the options (before the first expression or
// "--"), the last one given; none when it is not given or not a language there is. Read
// before the options themselves, so that their messages are in that language.
std::optional<TLanguage> LanguageAsked(std::span<const char* const> args);

bool ParseOptions(std::span<const char* const> args, CliOptions& out, std::string& error);

}  // namespace kc::cli
