// SPDX-License-Identifier: GPL-3.0-or-later
// The interactive loop: history from the session log, Tab over the engine's names, each
// line calculated or carried out as a command, the other programs' lines followed while
// the user types.
#include "cli/interactive.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "cli/completion.h"
#include "cli/line_editor.h"
#include "cli/messages.h"
#include "cli/output.h"
#include "cli/terminal_session.h"
#include "cli/texts.h"
#include "files/conf_options.h"
#include "files/names.h"
#include "files/user_folders.h"
#include "log/log_csv.h"
#include "log/log_line.h"

namespace kc::cli {

namespace {

// How often the session files are looked at while the user types.
constexpr int kFollowMs = 200;

// Colours: only on a terminal that has them, never with NO_COLOR set (to anything).
bool UseColour() {
  const char* noColour = std::getenv("NO_COLOR");
  if (noColour != nullptr && *noColour != 0) return false;
  const char* term = std::getenv("TERM");
  return ::isatty(STDOUT_FILENO) && term != nullptr && *term != 0 && std::strcmp(term, "dumb") != 0;
}

constexpr std::string_view kReset = "\033[0m";
constexpr std::string_view kAnswerColour = "\033[1;32m";   // bold green
constexpr std::string_view kMessageColour = "\033[33m";    // yellow
constexpr std::string_view kReportColour = "\033[36m";     // cyan
constexpr std::string_view kErrorColour = "\033[1;31m";    // bold red
constexpr std::string_view kNoteColour = "\033[2m";        // dim

void Paint(std::string_view colour, std::string_view text, bool colours) {
  if (colours) Out(colour);
  Out(text);
  if (colours) Out(kReset);
}

// A log line: the expression plain, the answer or message in its colour.
void ShowLogLine(std::string_view line, bool colours) {
  if (!colours) {
    Out(line);
    Out("\n");
    return;
  }
  const TLineParts p = PartsOf(line);
  if (IsCalculation(p.Kind)) {
    Out(line.substr(0, p.ExpressionEnd));
    Paint(p.Kind == TLineKind::Answer ? kAnswerColour : kMessageColour, line.substr(p.ExpressionEnd), true);
  } else {
    Paint(kReportColour, line, true);
  }
  Out("\n");
}

}  // namespace

bool WantsInteractive(const CliOptions& o) {
  return o.Interactive || (o.Expressions.empty() && o.Recalculate.empty() && ::isatty(STDIN_FILENO));
}

int RunInteractive(TCalcEngine& e, const CliOptions& o) {
  const bool colours = UseColour() && !o.Csv;
  // The window's folders and its switch "Сохранять лог и переменные".
  UseUserFolders();
  const bool keep = TConfOptions().KeepSession();
  const AnswerSettings settings{o.AnswerBase, o.UserBase, o.AnglesInDegrees, o.ExactIntegers, o.Word};
  TTerminalSession session(
      e, settings, keep, StateFile(kSessionLogName), StateFile(kSessionVarsName),
      [&](std::string_view text, TTerminalSession::TShown kind) {
        switch (kind) {
          case TTerminalSession::TShown::LogLine:
            if (o.Csv) PrintLogLine(text, true);
            else ShowLogLine(text, colours);
            break;
          case TTerminalSession::TShown::Note:
            Paint(kNoteColour, text, colours);
            Out("\n");
            break;
          case TTerminalSession::TShown::Error:
            Paint(kErrorColour, text, colours);
            Out("\n");
            break;
        }
      });

  TLineEditor editor;
  editor.Load();
  for (const std::string& h : session.Start()) editor.AddHistory(h);
  // Variables of a file asked for on the command line replace the session's.
  if (!o.LoadVars.empty()) session.Enter(":loadvars " + o.LoadVars);
  editor.SetCompleter([&](std::string_view line, size_t start, std::string_view word) {
    return CompletionsOf(line, start, word, e, TerminalCommands());
  });
  if (o.Csv) {
    Out(kCsvHeader);
    Out(kCsvLineEnd);
  }

  const std::string prompt = colours ? "\001\033[1;34m\002>\001\033[0m\002 " : "> ";
  const auto follow = [&] {
    for (const std::string& h : session.FollowLog()) editor.AddHistory(h);
  };
  std::string line;
  for (;;) {
    const TLineEditor::TRead read = editor.ReadLine(prompt, line, follow, kFollowMs);
    if (read == TLineEditor::TRead::End) break;
    if (read == TLineEditor::TRead::Interrupted) continue;
    // The window's switch may have changed meanwhile.
    session.SetKeep(TConfOptions().KeepSession());
    follow();
    session.Enter(line);
    // The history holds the expressions of the log and the commands typed here.
    if (line.find_first_not_of(" \t") != std::string::npos) editor.AddHistory(line);
  }
  FlushOut();
  std::string error;
  if (!o.SaveVars.empty() && !SaveVars(e, o.SaveVars, error)) {
    PrintError(error);
    return 2;
  }
  return 0;
}

}  // namespace kc::cli
