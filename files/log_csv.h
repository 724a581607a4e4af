// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV export of the log built from the parts of its lines (RFC 4180 quoting, UTF-8,
// CR LF), and the answer part alone as a code literal for the clipboard. Plain C++ over UTF-8 text: the separators are ASCII,
// so any character of the expression passes through unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "answer.h"  // TLogFields, SplitLogLine

namespace kc {

inline constexpr std::string_view kCsvHeader = "expression,answer,message";
inline constexpr std::string_view kCsvLineEnd = "\r\n";

// Appends field to out, in double quotes (each quote doubled) when it holds a comma, a
// quote, CR or LF.
void AppendCsvField(std::string_view field, std::string& out);

// Appends the CSV row of a log line (three fields and CR LF) to out. A field that a
// spreadsheet would take for a formula (one beginning with "=", "+", "-", "@", a tab or CR)
// gets a leading apostrophe, so that it is shown as the text it is and never evaluated;
// an answer that is a decimal number ("-2", "-1.5E21") is left as it is and stays a number.
void AppendCsvRow(std::string_view logLine, std::string& out);

// How "Копировать ответ" writes an answer: as the log shows it (FFh), as a C literal
// (0xFF, 0b1010, 0o17), as a Basic literal (&HFF, &B1010, &O17) or as digits alone (FF).
enum class TCopyStyle : uint8_t { AsShown = 0, C = 1, Basic = 2, Digits = 3 };
inline constexpr int kCopyStyleCount = 4;

// The answer of a log line in style, or "" for a line without one. The base is read from
// the answer's mark (b, o, h, u); an All-mode answer gives its decimal part; a decimal
// answer is the same in every style; the trailing space of the Oct and user-base texts is
// dropped. A user-base answer has no C literal: its C style is the digits alone.
std::string AnswerForCopy(std::string_view logLine, TCopyStyle style);

}  // namespace kc
