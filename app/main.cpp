// SPDX-License-Identifier: GPL-3.0-or-later
// keshcalc: the string calculator's window program. Besides --help, --version,
// --new-instance and the toolkit's standard options it takes no arguments; a start while
// a calculator runs for the same state folder brings that one to the front.
#include "app/command_line.h"
#include "app/program.h"

int main(int argc, char** argv) {
  bool newInstance = false;
  if (const std::optional<int> answered = kc::AnswerCommandLine(argc, argv, &newInstance)) return *answered;
  return kc::RunProgram(argc, argv, {}, newInstance ? kc::TStart::NewInstance : kc::TStart::SummonRunning);
}
