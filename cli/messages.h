// SPDX-License-Identifier: GPL-3.0-or-later
// Building and printing the one-line messages of keshcalc-cli.
#pragma once

#include <string>
#include <string_view>

namespace kc::cli {

// text with its "%1" replaced by arg.
std::string Fill(std::string_view text, std::string_view arg);

// A short Russian reason for an errno value, to follow a message after ": ".
std::string SystemReason(int err);

// Writes "keshcalc-cli: " and message as one line to standard error.
void PrintError(std::string_view message);

}  // namespace kc::cli
