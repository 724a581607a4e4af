#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's identity as the window system sees it, under a virtual X server: the main
# window carries the icon at 16 to 128 pixels (Qt hands X no larger image), and its WM_CLASS is the one the desktop
# entry names in StartupWMClass, so that docks and task bars match the window to the entry.
#   xvfb_identity_test.sh KESHCALC DESKTOP_ENTRY
# Exit code 77 (skipped) when Xvfb or xprop is missing or the X server cannot be started.
program=$1
entry=$2

. "$(dirname "$0")/x_session.sh"

for tool in xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
start_xvfb

# Started the way the desktop entry starts it: by the name "keshcalc".
mkdir "$work/bin"
ln -s "$(realpath "$program")" "$work/bin/keshcalc"
start_program "$work/bin/keshcalc"
window=$main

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
