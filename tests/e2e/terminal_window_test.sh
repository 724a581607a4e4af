#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window and keshcalc-cli's interactive mode on one state folder: the window (under a
# virtual X server, driven by keshcalc_driven) shows each line typed in the terminal (tmux)
# and the variables it changed; the terminal recalls the window's line with Up and
# calculates with a variable the window assigned; three terminals and the window
# appending at once lose and duplicate no line. The time from a terminal's append (the
# session log's modification time) to the window's showing it is printed, not judged.
#   terminal_window_test.sh KESHCALC_CLI KESHCALC_DRIVEN
# Exit code 77 (skipped) when tmux or the X server is missing.
command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
cli=$(realpath "$1")
driven=$(realpath "$2")

. "$(dirname "$0")/x_session.sh"
sock=$work/tmux.sock
fail_report() {
  local w
  for w in $(tmux -S "$sock" list-windows -F '#W' 2>/dev/null); do
    echo "--- terminal $w:"; tmux -S "$sock" capture-pane -p -t "kc:$w" | grep -v '^$'
  done
  echo "--- session.kcl:"; iconv -f CP1251 -t UTF-8 "$state/keshcalc/session.kcl" 2>/dev/null | tail -40
  end_tmux
}
trap 'declare -F end_tmux >/dev/null && end_tmux; cleanup' EXIT
state=$work/state config=$work/config
mkdir -p "$state" "$config" "$work/run"

home=$work
. "$(dirname "$0")/tmux_session.sh"
lines_in() { [ -f "$1" ] && [ "$(wc -l <"$1")" -ge "$2" ]; }

start_xvfb
rounds=5 each=15
{
  echo "shown KCalc"
  echo "activate KCalc"
  echo "touch $work/window-shown"
  for k in $(seq 1 $rounds); do echo "wait-log $work/seen 10$k+1=10$((k + 1))"; done
  # Each line in place of the field's text (the field keeps the last one).
  typed() { echo "key End"; echo "key Shift+Home"; echo "key Backspace"; echo "type $1"; echo "key Return"; }
  typed "dim w"
  typed "w=77"
  echo "touch $work/w-assigned"
  echo "wait-var T=5"
  echo "wait-file $work/go"
  for i in $(seq 1 $each); do typed "9000+$i"; done
  echo "wait-file $work/done"
  echo "close KCalc"
} >"$work/script"
(cd "$work/run" && exec env QT_QPA_PLATFORM=xcb XDG_STATE_HOME="$state" XDG_CONFIG_HOME="$config" HOME="$work" \
  "$driven" "$work/script" >>"$work/app.log" 2>&1) &
app_pid=$!
wait_for 600 test -f "$work/window-shown" || fail "the window did not come up"

# 1. Lines typed in the terminal reach the window; the time each took.
start_cli a NO_COLOR=1 TERM=xterm-256color
latencies=()
for k in $(seq 1 $rounds); do
  keys -l "10$k+1"; keys Enter
  wait_for 300 log_has "10$k+1=10$((k + 1))" || fail "the terminal's line 10$k+1 is not in session.kcl"
  written=$(stat -c %.9Y "$state/keshcalc/session.kcl" | tr -d .)
  wait_for 600 lines_in "$work/seen" "$k" || fail "the window did not show the terminal's line 10$k+1"
  seen=$(sed -n "${k}p" "$work/seen")
  latencies+=($(((seen - written) / 1000000)))
done
sorted=$(printf '%s\n' "${latencies[@]}" | sort -n | tr '\n' ' ')
echo "terminal line to window: ${latencies[*]} ms (sorted: $sorted; median $(printf '%s\n' "${latencies[@]}" | sort -n | sed -n "$(((rounds + 1) / 2))p") ms)"

# 2. The window's variable in the terminal, its line in the terminal's history, and the
# terminal's variable in the window's panel.
wait_for 600 test -f "$work/w-assigned" || fail "the window did not assign w"
wait_for 300 log_has 'w=77  [Присвоено W=77]' || fail "the window's assignment is not in session.kcl"
# The terminal looks at the session log every 200 ms while it waits: Up is tried again
# until the window's line is the newest entry.
recalled() {
  keys Up
  wait_for 10 bash -c "tmux -S '$sock' capture-pane -p -t '$pane' | grep -qx '> w=77'" && return 0
  keys M-\> C-u  # back to the line being typed (end-of-history), emptied
  return 1
}
wait_for 300 recalled || fail "Up in the terminal does not recall the window's line"
keys C-u
enter 'w+1' '^w\+1=78$'
enter 'dim t' '^dim t  \[Объявлено\]$'
enter 't=5' '^t=5  \[Присвоено T=5\]$'

# 3. Three terminals and the window append at once.
start_cli b NO_COLOR=1 TERM=xterm-256color
start_cli c NO_COLOR=1 TERM=xterm-256color
expected=()
for i in $(seq 1 $each); do expected+=("9000+$i=$((9000 + i))"); done
touch "$work/go"
for t in a b c; do
  pane=kc:$t
  n=$(printf '%d' "'$t")
  for i in $(seq 1 $each); do
    keys -l "$n*100+$i"; keys Enter
    expected+=("$n*100+$i=$((n * 100 + i))")
  done
done
all_in() { local l; for l in "${expected[@]}"; do log_has "$l" || return 1; done; }
wait_for 900 all_in || fail "not every line reached session.kcl"
for l in "${expected[@]}"; do
  [ "$(log_text | grep -Fxc -- "$l")" = 1 ] || fail "session.kcl holds $(log_text | grep -Fxc -- "$l") copies of $l"
done
touch "$work/done"
wait_for 600 ended "$app_pid" || fail "the window did not close"
wait "$app_pid"; code=$?
app_pid=
[ "$code" -eq 0 ] || fail "the driven window ended with code $code"
echo "PASS: the window follows the terminal (lines and variables), the terminal the window; 4 writers x $each lines, none lost or doubled"
