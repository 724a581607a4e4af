#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bit view under a virtual X server with a real window manager (openbox, which adds a
# frame): the window opens where "keshcalc.conf" places its frame, and closing the main
# window (the settings are saved at close on a first start) writes the same placement
# back, not one moved by the frame.
#   xvfb_bit_view_test.sh KESHCALC X_CLOSE_WINDOW
# Exit code 77 (skipped) only when the X server or the window manager cannot be started.
program=$1
closer=$2

. "$(dirname "$0")/x_session.sh"
# The failure report also lists the windows and the options file.
report_fail() {
  for w in $(xdotool search --name '.' 2>/dev/null); do echo "window $w: $(xdotool getwindowname "$w")"; done
  [ -s "$work/run/keshcalc.conf" ] && { echo "--- keshcalc.conf"; cat "$work/run/keshcalc.conf"; }
  fail "$@"
}

start_xvfb
start_openbox

mkdir "$work/run"
printf '[BitView]\nX=300\nY=200\nShown=true\n' >"$work/run/keshcalc.conf"
(cd "$work/run" && exec env QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1) &
app_pid=$!

main=$(wait_window '^KeshCalc$')
[ -n "$main" ] || report_fail "the main window did not appear"
bits=$(wait_window '^Биты$')
[ -n "$bits" ] || report_fail "the bit view did not appear"
# The client area lies inside the frame placed at 300,200.
eval "$(xdotool getwindowgeometry --shell "$bits")"
[ "$X" -ge 300 ] && [ "$X" -lt 340 ] && [ "$Y" -ge 200 ] && [ "$Y" -lt 260 ] || report_fail "client area at $X,$Y"
rm "$work/run/keshcalc.conf"  # from here on only the close can write it

"$closer" "$main" || report_fail "could not ask the main window to close"
wait_for 100 bash -c "! kill -0 $app_pid 2>/dev/null" || report_fail "the program did not end"
wait "$app_pid"
code=$?
app_pid=
[ "$code" -eq 0 ] || report_fail "exit code $code"
grep -qx 'X=300' "$work/run/keshcalc.conf" && grep -qx 'Y=200' "$work/run/keshcalc.conf" &&
  grep -qx 'Shown=true' "$work/run/keshcalc.conf" || report_fail "keshcalc.conf not written back unchanged"
echo "PASS: the bit view opened at its frame placement 300,200 (client at $X,$Y) and kept it at close"
