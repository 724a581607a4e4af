// SPDX-License-Identifier: GPL-3.0-or-later
// keshcalc-cli: the calculator's engine on the command line. Evaluates each expression
// argument, or each line of standard input, in one session and prints the log lines
// (or, with --format csv, a header and one CSV row per line); or prints a log file with
// its lines calculated again (--recalculate).
#include <csignal>
#include <memory>
#include <new>
#include <string>

#include "cli/interactive.h"
#include "cli/line_reader.h"
#include "log/log_csv.h"
#include "cli/messages.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/session.h"
#include "cli/texts.h"

namespace {

using namespace kc::cli;

int Fail(std::string_view message) {
  PrintError(message);
  return 2;
}

}  // namespace

// Memory that runs out anywhere ends the program with a message and status 2 (the lines
// printed so far stay, nothing is saved).
int main(int argc, char** argv) try {
  // A closed pipe shows as a failed write, which ends the program with status 2.
  std::signal(SIGPIPE, SIG_IGN);

  const std::span<const char* const> args{argv + 1, size_t(argc > 0 ? argc - 1 : 0)};
  kc::SetLanguage(LanguageAsked(args).value_or(kc::LanguageFromEnvironment()));
  CliOptions options;
  std::string error;
  if (!ParseOptions(args, options, error)) return Fail(error);
  if (options.Help || options.Version) {
    Out(options.Help ? Tr(kHelpText) : kVersionText);
    FlushOut();
    return 0;
  }

  auto engine = std::make_unique<kc::TCalcEngine>();
  kc::EngineInit(*engine);
  kc::SetUserBase(*engine, options.UserBase);
  if (!WantsInteractive(options) && !options.LoadVars.empty() && !LoadVars(*engine, options.LoadVars, error))
    return Fail(error);

  if (WantsInteractive(options)) return RunInteractive(*engine, options);

  const AnswerSettings settings{options.AnswerBase, options.UserBase, options.AnglesInDegrees,
                                options.ExactIntegers, options.Word};
  if (options.Csv) {
    Out(kc::kCsvHeader);
    Out(kc::kCsvLineEnd);
  }
  // cut: the text is only the beginning of a longer expression.
  const auto run = [&](std::string_view expression, bool cut) {
    PrintLogLine(EvaluateLine(*engine, expression, settings, cut), options.Csv, options.Group);
  };
  if (!options.Recalculate.empty()) {
    if (!RecalculateLog(*engine, options.Recalculate, settings, options.Csv, error, options.Group)) return Fail(error);
  } else if (!options.Expressions.empty()) {
    for (const std::string& expression : options.Expressions) run(expression, false);
  } else {
    auto input = std::make_unique<LineReader>(0, FlushOut);
    InputLine line;
    LineReader::Result result;
    while ((result = input->Next(line)) == LineReader::Result::Line)
      if (!line.Blank) run(line.Text, line.Cut);
    if (result == LineReader::Result::Error) {
      FlushOut();
      return Fail(std::string(Tr(kStdinFailed)) + ": " + SystemReason(input->Error()));
    }
  }
  FlushOut();

  if (!options.SaveVars.empty() && !SaveVars(*engine, options.SaveVars, error)) return Fail(error);
  return 0;
} catch (const std::bad_alloc&) {
  FlushOut();
  return Fail(Tr(kOutOfMemory));
}
