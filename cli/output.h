// SPDX-License-Identifier: GPL-3.0-or-later
// Standard output of keshcalc-cli: one buffer written with write(2). A failed write ends
// the program at once with a message and status 2, also when SIGPIPE is ignored.
#pragma once

#include <string_view>

namespace kc::cli {

// Adds text to the buffer, writing the buffer out when it is full.
void Out(std::string_view text);

// Writes out everything buffered so far.
void FlushOut();

}  // namespace kc::cli
