#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# keshcalc-cli's interactive mode in a real terminal (tmux): typing; Up recalling a line the
# window wrote into the session log; Tab completing "lo" to "LOG2("; Ctrl+R; Ctrl+C
# abandoning a line; Ctrl+D ending with status 0; colours only without NO_COLOR; every line
# calculated kept through kill -9 and the variables restored; a pipe on standard input
# still the batch mode, touching no session file.
#   terminal_test.sh KESHCALC_CLI
# Exit code 77 (skipped) when tmux is not installed.
set -u
command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
cli=$(realpath "$1")
work=$(mktemp -d)
sock=$work/tmux.sock
cleanup() { declare -F end_tmux >/dev/null && end_tmux; rm -rf "$work"; }
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- the terminal:"; tmux -S "$sock" capture-pane -p -S - -t "${pane:-t}" 2>/dev/null
  echo "--- session.kcl:"; iconv -f CP1251 -t UTF-8 "$state/keshcalc/session.kcl" 2>/dev/null | od -c | head -30
  exit 1
}
wait_for() {
  local tenths=$1 i; shift
  for ((i = 0; i < tenths; i++)); do "$@" && return 0; sleep 0.1; done
  return 1
}
state=$work/state config=$work/config home=$work/home
mkdir -p "$state/keshcalc" "$config" "$home"

. "$(dirname "$0")/tmux_session.sh"

# The window's line, as the window writes it (Windows-1251, CR LF).
printf '7*6=42\r\n' >"$state/keshcalc/session.kcl"

# 1. Typing, Up back to the window's line, the editing keys, Tab, Ctrl+R, Ctrl+C, Ctrl+D.
start_cli a NO_COLOR=1 TERM=xterm-256color
enter 'dim y' '^dim y  \[Объявлено\]$'
enter 'y=2^10' '^y=2\^10  \[Присвоено Y=1024\]$'
keys Up Up Up
expect '^> 7\*6$'
keys Enter
expect '^7\*6=42$'
# Editing keys: each row is keys to send (tmux key names; -l:TEXT types TEXT, "_" for a
# space) and the line the calculation shows.
edits=(
  "-l:2+3 C-a -l:1 C-e -l:0|^12\+30=42$"
  "-l:1+1 Home -l:5 End -l:1|^51\+11=62$"
  "-l:5+5 C-a C-k -l:6|^6=6$"
  "-l:9*9 C-u -l:4|^4=4$"
  "-l:7*8_junk C-w -l:+1|^7\*8 \+1=57$"
  "-l:3+4 Left Left BSpace -l:9|^9\+4=13$"
)
set -f  # the rows are split into words, never expanded as file names
for row in "${edits[@]}"; do
  for k in ${row%%|*}; do
    if [[ $k == -l:* ]]; then k=${k#-l:}; keys -l "${k//_/ }"; else keys "$k"; fi
  done
  keys Enter
  expect "${row#*|}"
done
set +f
keys -l 'lo'; keys Tab
expect '^> LOG2\($'
enter '8)+y' '^LOG2\(8\)\+y=1027$'
keys C-r; keys -l '^1'
expect "reverse-i-search.*y=2\^10"
keys Enter
# The line run again: its answer twice on the screen, once it is written.
assigned_twice() { [ "$(screen | grep -c '^y=2^10  \[Присвоено Y=1024\]$')" = 2 ]; }
wait_for 300 assigned_twice || fail "Ctrl+R did not run y=2^10 again"
keys -l '123456'
expect '^> 123456$'
keys C-c
expect '^> 123456\^C$'
enter '1+1' '^1\+1=2$'
log_has '123456=123456' && fail "the abandoned line was calculated"
enter ':hex' 'ответ: hex'
enter '255' '^255=FFh$'
enter ':nothing' 'неизвестная команда «:nothing»'
keys C-d
expect '^EXIT=0$'
for line in '7*6=42' 'dim y  [Объявлено]' 'LOG2(8)+y=1027' '1+1=2' '255=FFh'; do
  log_has "$line" || fail "session.kcl lacks: $line"
done
screen | grep -q $'\e' && fail "escape sequences with NO_COLOR set"

# 2. Colours on a colour terminal: the answer in its colour.
start_cli colour TERM=xterm-256color
keys -l '2+2'; keys Enter
coloured() { tmux -S "$sock" capture-pane -e -p -t "$pane" | grep -q '^2+2.*32m=4'; }
wait_for 100 coloured ||
  fail "no coloured answer on a colour terminal: $(tmux -S "$sock" capture-pane -e -p -t "$pane" | od -c | head)"
keys C-d

# 3. kill -9: every line calculated is in the session log, and the variables come back.
start_cli crash NO_COLOR=1 TERM=xterm-256color
expected=()
for i in $(seq 1 20); do
  enter "y+$i" "^y\+$i=$((1024 + i))\$"
  expected+=("y+$i=$((1024 + i))")
done
# The program of this pane (other tests may run the same program at the same time).
shell=$(tmux -S "$sock" display -p -t "$pane" '#{pane_pid}')
pid=$(pgrep -P "$shell" -f -- "$cli") || fail "no process of the interactive mode"
kill -KILL "$pid"
expect '^EXIT=137$'
for line in "${expected[@]}"; do log_has "$line" || fail "after kill -9, session.kcl lacks: $line"; done
start_cli again NO_COLOR=1 TERM=xterm-256color
enter 'y' '^y=1024$'
keys Up Up
expect '^> y\+20$'
keys C-u C-d

# 4. A pipe on standard input: the batch mode as before, no session file touched.
before=$(cd "$state" && find . -type f -printf '%p %s %T@\n' | sort)
out=$(printf 'dim z\nz=3\nz*2\n' | env XDG_STATE_HOME="$state" XDG_CONFIG_HOME="$config" HOME="$home" "$cli")
[ "$out" = $'dim z  [Объявлено]\nz=3  [Присвоено Z=3]\nz*2=6' ] || fail "the batch mode printed: $out"
[ "$(cd "$state" && find . -type f -printf '%p %s %T@\n' | sort)" = "$before" ] || fail "the batch mode wrote session files"
echo "PASS: typing, recall of the window's line, Tab, Ctrl+R, Ctrl+C, Ctrl+D, colours, kill -9, batch mode"
