// SPDX-License-Identifier: GPL-3.0-or-later
// Digit grouping for reading: the digits of an answer in groups of three (decimal, octal)
// or four (binary, hexadecimal), the separator the interface's language writes between
// them. For display only: the log's lines, its files and the clipboard never hold the
// separators.
#pragma once

#include <string>
#include <string_view>

#include "lang/language.h"

namespace kc {

// The separator between digit groups, as the source language (Russian) writes it: a narrow
// no-break space (U+202F), which never breaks a number across lines. A translation gives
// its own (English: ","); DigitGroupSeparator() is the current language's.
//: the separator of digit groups in answers (a narrow no-break space in Russian)
inline constexpr std::string_view kDigitGroupSeparator = QT_TRANSLATE_NOOP("Log", "\u202F");
std::string_view DigitGroupSeparator();

// answer (as an answer line shows it: "-1234567.5", "1.5E15", "FFFFFFFFh", "377o ", the
// All mode's "10 (1010b, 12o, Ah)") with the integer digits of each number grouped from
// the right: in threes for decimal and octal, in fours for binary and hexadecimal; a
// fraction, an exponent, a sign and a user-base number stay as they are.
std::string GroupedAnswer(std::string_view answer, std::string_view separator);

// line with its answer grouped (an answer line), or line itself (any other line).
std::string GroupedLine(std::string_view line, std::string_view separator);

}  // namespace kc
