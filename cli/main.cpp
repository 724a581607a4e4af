// keshcalc-cli: the calculator's engine on the command line. Evaluates each expression
// argument, or each line of standard input, in one session and prints the log lines.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "messages.h"
#include "options.h"
#include "session.h"
#include "texts.h"

namespace {

using namespace kc::cli;

bool g_outputFailed = false;

void PrintLine(std::string line) {
  line += '\n';
  if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size()) g_outputFailed = true;
}

// Feeds every line of standard input (a trailing CR dropped) to run; false on a read error.
template <typename Fn>
bool ForEachInputLine(Fn run) {
  char* buffer = nullptr;
  size_t capacity = 0;
  ssize_t n;
  while ((n = ::getline(&buffer, &capacity, stdin)) >= 0) {
    std::string_view line(buffer, static_cast<size_t>(n));
    if (line.ends_with('\n')) line.remove_suffix(1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    run(line);
  }
  const bool ok = !std::ferror(stdin);
  std::free(buffer);
  return ok;
}

int Fail(std::string_view message) {
  PrintError(message);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  CliOptions options;
  std::string error;
  if (!ParseOptions({argv + 1, size_t(argc > 0 ? argc - 1 : 0)}, options, error)) return Fail(error);
  if (options.Help || options.Version) {
    const std::string_view text = options.Help ? kHelpText : kVersionText;
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : Fail(kStdoutFailed);
  }

  auto engine = std::make_unique<kc::TCalcEngine>();
  kc::EngineInit(*engine);
  kc::SetUserBase(*engine, options.UserBase);
  if (!options.LoadVars.empty() && !LoadVarsFile(*engine, options.LoadVars, error)) return Fail(error);

  const AnswerSettings settings{options.AnswerBase, options.UserBase, options.AnglesInDegrees};
  const auto run = [&](std::string_view expression) { PrintLine(EvaluateLine(*engine, expression, settings)); };
  int status = 0;
  if (!options.Expressions.empty()) {
    for (const std::string& expression : options.Expressions) run(expression);
  } else if (!ForEachInputLine(run)) {
    status = Fail(kStdinFailed);
  }

  if (!options.SaveVars.empty() && !SaveVarsFile(*engine, options.SaveVars, error)) status = Fail(error);
  if (std::fflush(stdout) != 0 || g_outputFailed) status = Fail(kStdoutFailed);
  return status;
}
