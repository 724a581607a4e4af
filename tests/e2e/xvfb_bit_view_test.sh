#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bit view under a virtual X server with a real window manager (openbox, which adds a
# frame): the window opens where "keshcalc.conf" places its frame, and closing the main
# window (the settings are saved at close on a first start) writes the same placement
# back, not one moved by the frame.
#   xvfb_bit_view_test.sh KESHCALC X_CLOSE_WINDOW
# Exit code 77 (skipped) only when the X server or the window manager cannot be started.
set -u
program=$1
closer=$2

work=$(mktemp -d)
pids=()
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  for w in $(xdotool search --name '.' 2>/dev/null); do echo "window $w: $(xdotool getwindowname "$w")"; done
  for f in "$work"/app.log "$work"/xvfb.log "$work"/openbox.log "$work"/run/keshcalc.conf; do [ -s "$f" ] && { echo "--- $f"; cat "$f"; }; done
  exit 1
}
wait_for() {
  local tenths=$1; shift
  for ((i = 0; i < tenths; i++)); do "$@" && return 0; sleep 0.1; done
  return 1
}

. "$(dirname "$0")/x_search.sh"

command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 77; }
command -v xdotool >/dev/null || fail "xdotool is not installed"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
if ! wait_for 100 test -s "$work/display"; then
  echo "SKIP: the X server could not be started:"
  cat "$work/xvfb.log"
  exit 77
fi
export DISPLAY=":$(head -n1 "$work/display")"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 100 wm_running || { echo "SKIP: openbox did not start"; exit 77; }

mkdir "$work/run"
printf '[BitView]\nX=300\nY=200\nShown=true\n' >"$work/run/keshcalc.conf"
(cd "$work/run" && exec env QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1) &
app_pid=$!

main=$(wait_window '^KeshCalc$')
[ -n "$main" ] || fail "the main window did not appear"
bits=$(wait_window '^Биты$')
[ -n "$bits" ] || fail "the bit view did not appear"
# The client area lies inside the frame placed at 300,200.
eval "$(xdotool getwindowgeometry --shell "$bits")"
[ "$X" -ge 300 ] && [ "$X" -lt 340 ] && [ "$Y" -ge 200 ] && [ "$Y" -lt 260 ] || fail "client area at $X,$Y"
rm "$work/run/keshcalc.conf"  # from here on only the close can write it

"$closer" "$main" || fail "could not ask the main window to close"
wait_for 100 bash -c "! kill -0 $app_pid 2>/dev/null" || fail "the program did not end"
wait "$app_pid"
code=$?
app_pid=
[ "$code" -eq 0 ] || fail "exit code $code"
grep -qx 'X=300' "$work/run/keshcalc.conf" && grep -qx 'Y=200' "$work/run/keshcalc.conf" &&
  grep -qx 'Shown=true' "$work/run/keshcalc.conf" || fail "keshcalc.conf not written back unchanged"
echo "PASS: the bit view opened at its frame placement 300,200 (client at $X,$Y) and kept it at close"
