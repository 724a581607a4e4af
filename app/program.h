// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start-up routine: modules prepared, the application titled, the windows
// created in their order, the event loop run until the main window closes.
#pragma once

#include <functional>

namespace kc {

class TKCalc;

// What a start does while a calculator runs for the same state folder: bring that one
// to the front and end (SummonRunning), or open a calculator of its own (NewInstance).
enum class TStart { NewInstance, SummonRunning };

// Runs the program; the exit code. beforeLoop, when given, sees the main window after
// every window exists and before the event loop starts.
int RunProgram(int argc, char** argv, const std::function<void(TKCalc&)>& beforeLoop = {},
               TStart start = TStart::NewInstance);

}  // namespace kc
