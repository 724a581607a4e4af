#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's identity as the window system sees it, under a virtual X server: the main
# window carries the icon at 16 to 128 pixels (Qt hands X no larger image), and its WM_CLASS is the one the desktop
# entry names in StartupWMClass, so that docks and task bars match the window to the entry.
#   xvfb_identity_test.sh KESHCALC DESKTOP_ENTRY
# Exit code 77 (skipped) when Xvfb or xprop is missing or the X server cannot be started.
set -u
program=$1
entry=$2

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [ -s "$work/app.log" ] && { echo "--- program output"; cat "$work/app.log"; }
  exit 1
}

. "$(dirname "$0")/x_search.sh"

for tool in Xvfb xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for ((i = 0; i < 100; i++)); do [ -s "$work/display" ] && break; sleep 0.1; done
if [ ! -s "$work/display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
  echo "SKIP: the X server could not be started:"
  cat "$work/xvfb.log"
  exit 77
fi
export DISPLAY=":$(head -n1 "$work/display")"

# Started the way the desktop entry starts it: by the name "keshcalc".
mkdir "$work/bin" "$work/run"
ln -s "$(realpath "$program")" "$work/bin/keshcalc"
(cd "$work/run" && exec env QT_QPA_PLATFORM=xcb "$work/bin/keshcalc" >"$work/app.log" 2>&1) &
app_pid=$!
window=$(wait_window '^KeshCalc$')
[ -n "$window" ] || fail "the main window did not appear"

icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
for size in 16 32 48 64 128; do
  [[ "$icons" == *"Icon ($size x $size)"* ]] || fail "the window icon has no $size-pixel image: $icons"
done

# WM_CLASS(STRING) = "instance", "class"; StartupWMClass matches the instance.
instance=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "\([^"]*\)".*/\1/p')
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wm_class" ] || fail "the desktop entry has no StartupWMClass"
[ "$instance" = "$wm_class" ] || fail "WM_CLASS instance \"$instance\", the desktop entry says \"$wm_class\""
echo "PASS: the window has the icon at ${icons% } and the WM_CLASS instance \"$instance\" of the desktop entry"
