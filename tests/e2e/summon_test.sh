#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A second start of the calculator under a virtual X server with the openbox window
# manager: while a calculator runs for the same state folder, "keshcalc" brings that
# calculator's main window back (restored from minimized, active, though another
# program's window had the keyboard) and ends at once with code 0, so no second
# calculator stays; "keshcalc --new-instance" opens a second one; a calculator killed
# with its socket left behind does not keep the next start from opening its window.
#   summon_test.sh KESHCALC X_CLOSE_WINDOW
# Exit code 77 (skipped) only when the X server or openbox is missing.
program=$1
closer=$2

. "$(dirname "$0")/x_session.sh"

command -v xmessage >/dev/null || fail "xmessage is not installed (x11-utils)"
start_xvfb
start_openbox
shared_runtime=$work/shared-runtime
mkdir -m 0700 "$shared_runtime"
mkdir "$work/run"
start_program
first=$app_pid first_win=$main

# Another program's window takes the keyboard, and the calculator is minimized.
xmessage -name other -title other 'another program' >>"$work/other.log" 2>&1 &
pids+=($!)
other=$(wait_window '^other$') || fail "the other program's window did not appear"
xdotool windowactivate --sync "$other" >/dev/null 2>&1 || xdotool windowfocus --sync "$other"
xdotool windowminimize --sync "$first_win" || fail "could not minimize the calculator"
minimized() { xprop -id "$first_win" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN; }
wait_for 300 minimized || fail "the calculator was not minimized"

# A second start for the same folders.
start_again() {
  (cd "$work/run" && exec env QT_QPA_PLATFORM=xcb "${isolated[@]}" XDG_RUNTIME_DIR="$shared_runtime" "$program" "$@" \
    >>"$work/app.log" 2>&1) &
  second=$!
  pids+=("$second")
}
start_again
wait_for 300 ended "$second" || fail "the second start did not end"
wait "$second"
code=$?
[ "$code" -eq 0 ] || fail "the second start ended with code $code"
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
wait_for 300 active_is "$first_win" || fail "the running calculator did not become active (active: $(xdotool getactivewindow getwindowname 2>&1))"
minimized && fail "the running calculator is still minimized"
ended "$first" && fail "the running calculator ended"
calculators=$(xdotool search --all --onlyvisible --name '^KeshCalc$' | wc -l)
[ "$calculators" -eq 1 ] || fail "$calculators calculator windows, not one"

# --new-instance opens a calculator of its own beside the running one.
start_in "$work/run" "$program" --new-instance
[ "$app_pid" != "$first" ] && [ "$main" != "$first_win" ] || fail "--new-instance opened no calculator of its own"
close_program
app_pid=$first main=$first_win

# Killed, the calculator leaves its socket; the next start opens its window all the same.
disown "$first"
kill -KILL "$first"
wait_for 100 ended "$first" || fail "the calculator did not end on SIGKILL"
[ -n "$(find "$shared_runtime" -name 'keshcalc-*.socket')" ] || fail "the running calculator had no socket in the runtime folder"
start_in "$work/run" "$program"
close_program
[ -z "$(find "$shared_runtime" -name 'keshcalc-*.socket')" ] || fail "the socket stayed after the calculator closed"
echo "PASS: a second start brought the running calculator to the front and ended; --new-instance opened another; a socket left by a killed one was taken over, under $DISPLAY"
