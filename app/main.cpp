// SPDX-License-Identifier: GPL-3.0-or-later
// keshcalc: the string calculator's window program. Besides --help, --version and the
// toolkit's standard options it takes no arguments.
#include "app/command_line.h"
#include "app/program.h"

int main(int argc, char** argv) {
  if (const std::optional<int> answered = kc::AnswerCommandLine(argc, argv)) return *answered;
  return kc::RunProgram(argc, argv);
}
