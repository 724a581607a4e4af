// SPDX-License-Identifier: GPL-3.0-or-later
// The interactive mode's line editing: GNU readline, loaded (dlopen) only when an
// interactive session starts, so that a calculation from the command line never pays for
// it; without the library, lines are read as typed, without editing. The editor runs
// readline's callback interface over a wait on standard input, so that the session can
// look at the session files while the user types, and Ctrl+C abandons the line.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kc::cli {

class TLineEditor {
 public:
  // Names completed by Tab: the candidates for the word typed so far (the text before the
  // cursor from the start of the word). A candidate is put in whole; with one candidate
  // nothing follows it.
  using TCompleter = std::function<std::vector<std::string>(std::string_view line, size_t wordStart, std::string_view word)>;

  // Loads the library; false (reading without editing) when it is missing.
  bool Load();
  bool Loaded() const { return loaded_; }

  void SetCompleter(TCompleter completer);
  // Adds an entry to the end of the history (Up, Down, Ctrl+R), unless it repeats the last.
  void AddHistory(std::string_view line);

  enum class TRead { Line, Interrupted, End };
  // Reads one line after prompt (which may hold colour sequences, each between \001 and
  // \002): Line with the text, Interrupted after Ctrl+C (the line is abandoned), End after
  // Ctrl+D on an empty line or at the end of the input. idle runs about every idleMs while
  // the user has not finished the line.
  TRead ReadLine(const std::string& prompt, std::string& out, const std::function<void()>& idle, int idleMs);

  // Ends the session: the terminal is as it was before.
  ~TLineEditor();

 private:
  TRead ReadPlain(const std::string& prompt, std::string& out);

  bool loaded_ = false;
  std::string last_;  // the last history entry
  std::string pending_;  // bytes read without editing, not yet a line
};

}  // namespace kc::cli
