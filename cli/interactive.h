// SPDX-License-Identifier: GPL-3.0-or-later
// keshcalc-cli's interactive mode: a prompt, line editing and history (line_editor.h),
// the window's session (terminal_session.h), colours on a colour terminal.
#pragma once

#include "cli/options.h"
#include "engine/engine.h"

namespace kc::cli {

// Whether the command line asks for the interactive mode: -i, or no expressions, no log
// to calculate again and standard input a terminal.
bool WantsInteractive(const CliOptions& o);

// Runs the session until Ctrl+D or the end of the input; the exit status.
int RunInteractive(TCalcEngine& e, const CliOptions& o);

}  // namespace kc::cli
