// SPDX-License-Identifier: GPL-3.0-or-later
// What Tab completes in the interactive mode: the language's functions (with their
// opening bracket when they take an argument: "lo" gives "LOG2("), keywords and word
// operators (with a space after them), the variables declared so far, and at the start
// of a line the session's commands (":help"). Case is ignored; names are completed in
// upper case, as the engine reads them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace kc::cli {

// The candidates for word, which starts at byte wordStart of line (the text before the
// cursor), in the order functions, keywords, word operators, variables; commands are the
// given ones. None inside a number ("&hF", "1E").
std::vector<std::string> CompletionsOf(std::string_view line, size_t wordStart, std::string_view word,
                                       const TCalcEngine& e, std::span<const std::string_view> commands);

}  // namespace kc::cli
