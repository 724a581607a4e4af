#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program under a virtual X server, driven by real X key events: typing 0/0
# and Enter appends its message line to "errors.log" in the program's folder, and closing
# the window saves the settings ("KeshCalc.Bin", 184 bytes) and ends it with code 0.
#   xvfb_session_test.sh KESHCALC X_CLOSE_WINDOW
# Exit code 77 (skipped) only when the X server cannot be started.
program=$1
closer=$2

. "$(dirname "$0")/x_session.sh"

start_xvfb
start_program
wait_for 300 test -s "$work/run/KeshCalc.Bin" || fail "no settings file after the start"
rm "$work/run/KeshCalc.Bin"  # from here on only the close can write it

xdotool windowfocus --sync "$main" || fail "could not focus the main window"
xdotool type --delay 40 '0/0'
xdotool key Return

# "KeshCalc 2.0", then the message line, Windows-1251 with CR LF.
expected=$(printf 'KeshCalc 2.0\r\n0/0  [\xcd\xe5\xe8\xe7\xe2\xe5\xf1\xf2\xed\xe0\xff \xee\xf8\xe8\xe1\xea\xe0 \xe2 \xf5\xee\xe4\xe5 \xe2\xfb\xf7\xe8\xf1\xeb\xe5\xed\xe8\xff]\r\n' | od -An -tx1 | tr -d ' \n')
errors_match() { [ "$(od -An -tx1 "$work/run/errors.log" 2>/dev/null | tr -d ' \n')" = "$expected" ]; }
wait_for 300 errors_match || fail "errors.log does not hold the message line: $(od -c "$work/run/errors.log" 2>&1 | head -5)"

close_program
[ -f "$work/run/KeshCalc.Bin" ] || fail "no KeshCalc.Bin after closing"
size=$(stat -c %s "$work/run/KeshCalc.Bin")
[ "$size" -eq 184 ] || fail "KeshCalc.Bin has $size bytes"
echo "PASS: typed 0/0 under $DISPLAY, errors.log got the line, KeshCalc.Bin saved at close (184 bytes)"
