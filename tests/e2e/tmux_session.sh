# SPDX-License-Identifier: GPL-3.0-or-later
# What the tests of keshcalc-cli's interactive mode share (sourced): the program in windows
# of a private tmux server, keys sent and the screen read back, and the session log read.
# The sourcing test sets sock (the server's socket), cli (the program), home, state and
# config (its folders), and defines fail and wait_for (as x_session.sh does).

# Starts the interactive mode in a tmux window named $1 of 120x50 (extra environment after
# it) and waits for its prompt; pane names it from then on.
start_cli() {
  local name=$1; shift
  # Only the sanitizers' settings come from the test's environment.
  local cmd="env -i PATH=/usr/bin:/bin HOME=$home XDG_STATE_HOME=$state XDG_CONFIG_HOME=$config LANG=C.UTF-8"
  cmd+=" ASAN_OPTIONS=${ASAN_OPTIONS:-} LSAN_OPTIONS=${LSAN_OPTIONS:-} UBSAN_OPTIONS=${UBSAN_OPTIONS:-}"
  cmd+=" $* $cli; echo EXIT=\$?; sleep 600"
  if tmux -S "$sock" has-session 2>/dev/null; then
    tmux -S "$sock" new-window -d -n "$name" "$cmd"
  else
    tmux -S "$sock" new-session -d -s kc -n "$name" -x 120 -y 50 "$cmd"
  fi
  pane=kc:$name
  wait_for 300 shows '^>' || fail "no prompt in terminal $name"
}
# Ends every program still running in the server's windows, then the server. A program
# left to the server's hang-up would end on a terminal that is gone, where the leak check
# of a sanitizer build can hang at 100 % processor time instead of ending.
end_tmux() {
  local p
  for p in $(tmux -S "$sock" list-panes -a -F '#{pane_pid}' 2>/dev/null); do kill -KILL -- "-$p" 2>/dev/null; done
  tmux -S "$sock" kill-server 2>/dev/null
}
# The whole of the pane's text, its history included.
screen() { tmux -S "$sock" capture-pane -p -S - -t "$pane"; }
# Whether the terminal shows a line matching the extended regular expression $1.
shows() { screen | grep -Eq -- "$1"; }
expect() { wait_for 300 shows "$1" || fail "terminal $pane does not show /$1/"; }
keys() { tmux -S "$sock" send-keys -t "$pane" "$@"; }
# Types the text $1 and Enter, then waits for the line $2 (a regular expression).
enter() { keys -l "$1"; keys Enter; expect "$2"; }
# The session log's lines in UTF-8, and whether it holds the line $1.
log_text() { iconv -f CP1251 -t UTF-8 "$state/keshcalc/session.kcl" 2>/dev/null | tr -d '\r'; }
log_has() { log_text | grep -Fxq -- "$1"; }
