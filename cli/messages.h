// SPDX-License-Identifier: GPL-3.0-or-later
// Building and printing the one-line messages of keshcalc-cli, and user text made fit
// for one output line.
#pragma once

#include <cstddef>
#include <string>
#include <span>
#include <string_view>

namespace kc::cli {

// text as a log line shows it, on one line: a byte outside well-formed UTF-8 becomes "?",
// a control character its control picture (LF "␊", CR "␍", TAB "␉", DEL "␡"), and
// beyond maxChars characters the rest is replaced by kCutMark.
std::string ShownText(std::string_view text, size_t maxChars);
inline constexpr std::string_view kCutMark = "…";

// text (a text of texts.h, marked for translation) in the program's language.
std::string_view Tr(std::string_view text);

// text, translated, with its "%1" replaced by arg as ShownText shows it (uncut), so that an option,
// value or file name given by the user never puts raw bytes into a message.
std::string Fill(std::string_view text, std::string_view arg);

// The reasons SystemReason gives, in Russian (for the translation's test).
std::span<const std::string_view> ReasonTexts();

// A short reason, in the program's language, for an errno value, to follow a message after ": ".
std::string SystemReason(int err);

// Writes "keshcalc-cli: " and message as one line to standard error.
void PrintError(std::string_view message);

}  // namespace kc::cli
