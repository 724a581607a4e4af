// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's command line: --help and --version answer and end the program
// before any window or file is made; the toolkit's standard options (-platform xcb,
// -style Fusion, ...) are left for the toolkit; anything else on the line is a usage error.
#pragma once

#include <optional>

namespace kc {

// The exit code when the command line is answered here (0 after --help or --version,
// 2 and a message on standard error for anything else), or nothing when the program is
// to start (no arguments, only the toolkit's options, --new-instance). newInstance, when
// given, is set to whether --new-instance was given.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, bool* newInstance = nullptr);

}  // namespace kc
