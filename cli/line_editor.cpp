// SPDX-License-Identifier: GPL-3.0-or-later
// readline through dlopen: the functions and variables the editor uses are looked up once;
// the types come from readline's own headers, so a changed interface fails the build.
#include "cli/line_editor.h"

#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <readline/history.h>
#include <readline/readline.h>

#include "cli/output.h"

namespace kc::cli {

namespace {

// The library's entry points and variables.
struct TReadline {
  decltype(&::rl_callback_handler_install) HandlerInstall;
  decltype(&::rl_callback_read_char) ReadChar;
  decltype(&::rl_callback_handler_remove) HandlerRemove;
  decltype(&::rl_callback_sigcleanup) SigCleanup;
  decltype(&::rl_free_line_state) FreeLineState;
  decltype(&::rl_cleanup_after_signal) CleanupAfterSignal;
  decltype(&::rl_replace_line) ReplaceLine;
  decltype(&::rl_resize_terminal) ResizeTerminal;
  decltype(&::rl_completion_matches) CompletionMatches;
  decltype(&::add_history) AddHistory;
  decltype(&::using_history) UsingHistory;
  decltype(&::where_history) WhereHistory;
  decltype(&::history_length) HistoryLength;
  decltype(&::rl_variable_bind) VariableBind;
  decltype(&::rl_attempted_completion_function) AttemptedCompletion;
  decltype(&::rl_attempted_completion_over) CompletionOver;
  decltype(&::rl_completion_append_character) AppendCharacter;
  decltype(&::rl_basic_word_break_characters) WordBreaks;
  decltype(&::rl_completer_word_break_characters) CompleterWordBreaks;
  decltype(&::rl_catch_signals) CatchSignals;
  decltype(&::rl_catch_sigwinch) CatchSigwinch;
  decltype(&::rl_readline_name) Name;
  decltype(&::rl_line_buffer) LineBuffer;
};

TReadline g_rl;
TLineEditor::TCompleter g_completer;
std::vector<std::string> g_matches;  // the candidates of the completion under way
size_t g_nextMatch = 0;

// The line the callback handed over.
bool g_lineDone = false;
bool g_lineEnd = false;  // Ctrl+D
std::string g_line;

volatile sig_atomic_t g_signal = 0;  // the last signal caught while waiting
void OnSignal(int signal) { g_signal = signal; }

// While the editor waits: Ctrl+C abandons the line, a changed window size is taken, and a
// signal that ends the program first gives the terminal back as it was.
constexpr int kCaught[] = {SIGINT, SIGWINCH, SIGTERM, SIGHUP, SIGQUIT};

void CatchSignals() {
  struct sigaction sa{};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: the wait ends
  for (const int s : kCaught) sigaction(s, &sa, nullptr);
}

void OnLine(char* line) {
  g_lineDone = true;
  g_lineEnd = line == nullptr;
  g_line = line ? line : "";
  std::free(line);
  // The next prompt is shown by the next read.
  g_rl.HandlerRemove();
}

char* NextMatch(const char*, int) {
  if (g_nextMatch >= g_matches.size()) return nullptr;
  const std::string& m = g_matches[g_nextMatch++];
  char* copy = static_cast<char*>(std::malloc(m.size() + 1));
  if (copy) std::memcpy(copy, m.c_str(), m.size() + 1);
  return copy;
}

char** Complete(const char* text, int start, int end) {
  *g_rl.CompletionOver = 1;  // never the file names of the current folder
  *g_rl.AppendCharacter = '\0';
  if (!g_completer) return nullptr;
  const std::string_view line(*g_rl.LineBuffer, size_t(end));
  g_matches = g_completer(line, size_t(start), std::string_view(text));
  g_nextMatch = 0;
  if (g_matches.empty()) return nullptr;
  return g_rl.CompletionMatches(text, NextMatch);
}

template <class T>
bool Find(void* lib, const char* name, T& out) {
  out = reinterpret_cast<T>(::dlsym(lib, name));
  return out != nullptr;
}

}  // namespace

bool TLineEditor::Load() {
  void* lib = ::dlopen("libreadline.so.8", RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) return false;
  TReadline& r = g_rl;
  const bool all =
      Find(lib, "rl_callback_handler_install", r.HandlerInstall) && Find(lib, "rl_callback_read_char", r.ReadChar) &&
      Find(lib, "rl_callback_handler_remove", r.HandlerRemove) && Find(lib, "rl_callback_sigcleanup", r.SigCleanup) &&
      Find(lib, "rl_free_line_state", r.FreeLineState) && Find(lib, "rl_cleanup_after_signal", r.CleanupAfterSignal) &&
      Find(lib, "rl_replace_line", r.ReplaceLine) && Find(lib, "rl_resize_terminal", r.ResizeTerminal) &&
      Find(lib, "rl_completion_matches", r.CompletionMatches) && Find(lib, "add_history", r.AddHistory) &&
      Find(lib, "using_history", r.UsingHistory) && Find(lib, "where_history", r.WhereHistory) &&
      Find(lib, "history_length", r.HistoryLength) && Find(lib, "rl_variable_bind", r.VariableBind) &&
      Find(lib, "rl_attempted_completion_function", r.AttemptedCompletion) &&
      Find(lib, "rl_attempted_completion_over", r.CompletionOver) &&
      Find(lib, "rl_completion_append_character", r.AppendCharacter) &&
      Find(lib, "rl_basic_word_break_characters", r.WordBreaks) &&
      Find(lib, "rl_completer_word_break_characters", r.CompleterWordBreaks) &&
      Find(lib, "rl_catch_signals", r.CatchSignals) && Find(lib, "rl_catch_sigwinch", r.CatchSigwinch) &&
      Find(lib, "rl_readline_name", r.Name) && Find(lib, "rl_line_buffer", r.LineBuffer);
  if (!all) {
    ::dlclose(lib);
    return false;
  }
  // The editor's own handlers while it waits; readline's only inside its own calls.
  *r.CatchSigwinch = 0;
  *r.Name = "keshcalc";
  // Words end at the operators, brackets and spaces; "&" starts a number ("&hFF").
  static char breaks[] = " \t+-*/\\^=<>(),&";
  *r.WordBreaks = breaks;
  *r.CompleterWordBreaks = breaks;
  *r.AttemptedCompletion = Complete;
  r.UsingHistory();
  loaded_ = true;
  return true;
}

TLineEditor::~TLineEditor() {
  if (loaded_) g_rl.HandlerRemove();
}

void TLineEditor::SetCompleter(TCompleter completer) { g_completer = std::move(completer); }

void TLineEditor::AddHistory(std::string_view line) {
  if (line.empty() || line == last_) return;
  last_ = line;
  if (!loaded_) return;
  // An entry added while the user is at the newest one (a line another program appended
  // meanwhile) is the next Up.
  const bool atEnd = g_rl.WhereHistory() >= *g_rl.HistoryLength;
  g_rl.AddHistory(last_.c_str());
  if (atEnd) g_rl.UsingHistory();
}

TLineEditor::TRead TLineEditor::ReadLine(const std::string& prompt, std::string& out,
                                        const std::function<void()>& idle, int idleMs) {
  FlushOut();
  CatchSignals();
  if (!loaded_) return ReadPlain(prompt, out);
  g_lineDone = g_lineEnd = false;
  g_signal = 0;
  g_rl.HandlerInstall(prompt.c_str(), OnLine);
  while (!g_lineDone) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&p, 1, idleMs);
    const int signal = g_signal;
    g_signal = 0;
    if (signal == SIGWINCH) {
      g_rl.ResizeTerminal();
      continue;
    }
    if (signal == SIGINT) {
      // The line is dropped and the prompt comes again on a line of its own.
      std::fputs("^C\n", stdout);
      std::fflush(stdout);
      g_rl.FreeLineState();
      g_rl.SigCleanup();
      g_rl.CleanupAfterSignal();
      g_rl.ReplaceLine("", 0);
      g_rl.HandlerRemove();
      return TRead::Interrupted;
    }
    if (signal != 0) {
      // The terminal as it was, then the signal's own end.
      g_rl.HandlerRemove();
      std::signal(signal, SIG_DFL);
      std::raise(signal);
      std::_Exit(128 + signal);
    }
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      if (idle) idle();
      continue;
    }
    if (ready < 0 || (p.revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
      g_rl.HandlerRemove();
      return TRead::End;
    }
    g_rl.ReadChar();
  }
  if (g_lineEnd) {
    std::fputs("\n", stdout);
    std::fflush(stdout);
    return TRead::End;
  }
  out = std::move(g_line);
  return TRead::Line;
}

TLineEditor::TRead TLineEditor::ReadPlain(const std::string& prompt, std::string& out) {
  // The prompt without its colour marks.
  std::string shown;
  for (const char c : prompt)
    if (c != '\001' && c != '\002') shown += c;
  Out(shown);
  FlushOut();
  for (;;) {
    const size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      out = pending_.substr(0, end);
      if (!out.empty() && out.back() == '\r') out.pop_back();
      pending_.erase(0, end + 1);
      return TRead::Line;
    }
    char buf[4096];
    const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n < 0 && errno == EINTR) {
      if (g_signal == SIGINT) {
        g_signal = 0;
        pending_.clear();
        Out("\n");
        return TRead::Interrupted;
      }
      if (g_signal != 0 && g_signal != SIGWINCH) std::_Exit(128 + g_signal);
      continue;
    }
    if (n <= 0) {
      if (pending_.empty()) {
        Out("\n");
        return TRead::End;
      }
      out = std::move(pending_);
      pending_.clear();
      return TRead::Line;
    }
    // Beyond a line's worth nothing more is kept (the line is over-long anyway).
    if (pending_.size() < 65536) pending_.append(buf, size_t(n));
  }
}

}  // namespace kc::cli
