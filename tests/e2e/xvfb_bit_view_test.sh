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
fail_report() {
  local w
  for w in $(xdotool search --name '.' 2>/dev/null); do echo "window $w: $(xdotool getwindowname "$w")"; done
  [ -s "$work/run/keshcalc.conf" ] && { echo "--- keshcalc.conf"; cat "$work/run/keshcalc.conf"; }
}

start_xvfb
start_openbox

mkdir "$work/run"
printf '[BitView]\nX=300\nY=200\nShown=true\n' >"$work/run/keshcalc.conf"
start_program
bits=$(wait_window '^Биты$')
[ -n "$bits" ] || fail "the bit view did not appear"
# The client area lies inside the frame placed at 300,200.
eval "$(xdotool getwindowgeometry --shell "$bits")"
[ "$X" -ge 300 ] && [ "$X" -lt 340 ] && [ "$Y" -ge 200 ] && [ "$Y" -lt 260 ] || fail "client area at $X,$Y"
rm "$work/run/keshcalc.conf"  # from here on only the close can write it

close_program
grep -qx 'X=300' "$work/run/keshcalc.conf" && grep -qx 'Y=200' "$work/run/keshcalc.conf" &&
  grep -qx 'Shown=true' "$work/run/keshcalc.conf" || fail "keshcalc.conf not written back unchanged"
echo "PASS: the bit view opened at its frame placement 300,200 (client at $X,$Y) and kept it at close"
