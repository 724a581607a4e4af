// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV export of the log built from the parts of its lines (RFC 4180 quoting, UTF-8,
// CR LF), and a line's answer alone as a code literal for the clipboard. Plain C++ over
// UTF-8 text: the separators are ASCII, so any character of the expression passes through
// unchanged.
#pragma once

#include <string>
#include <string_view>

#include "engine/answer.h"  // TCopyStyle

namespace kc {

inline constexpr std::string_view kCsvHeader = "expression,answer,message";
inline constexpr std::string_view kCsvLineEnd = "\r\n";

// Appends field to out, in double quotes (each quote doubled) when it holds a comma, a
// quote, CR or LF.
void AppendCsvField(std::string_view field, std::string& out);

// Appends the CSV row of a log line (expression, answer, message and CR LF) to out: an
// answer line fills the first two, a message line the first and the last, any other line
// (a report) the message alone. A field that a spreadsheet would take for a formula (one
// beginning with "=", "+", "-", "@", a tab or CR) gets a leading apostrophe, so that it is
// shown as the text it is and never evaluated; an answer that is a decimal number ("-2",
// "-1.5E21") is left as it is and stays a number.
void AppendCsvRow(std::string_view logLine, std::string& out);

// The answer of a log line in style (StyledAnswer), or "" for a line without one.
std::string AnswerForCopy(std::string_view logLine, TCopyStyle style);

}  // namespace kc
