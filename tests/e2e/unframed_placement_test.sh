#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Placements where nobody publishes frame extents: with no window manager at all, then
# under twm (which frames windows but sets no _NET_FRAME_EXTENTS). The stored outer
# placement puts the main window's frame where the settings file says; after another
# client moves the main window, F1 opens help 24 pixels below the main window's real
# frame, and closing stores the real frame, not the place it was first given.
#   unframed_placement_test.sh KESHCALC X_CLOSE_WINDOW X_WINDOW_FRAME
# Exit code 77 (skipped) only when the X server cannot be started or twm is missing.
program=$1
closer=$2
framer=$3

. "$(dirname "$0")/x_session.sh"
frame_starts_at() { [ "$(frame_of "$1" | cut -d' ' -f1,2)" = "$2" ]; }
frame_moved() { [ "$(frame_of "$main")" != "$1" ]; }

start_xvfb
for wm in none twm; do
  [ "$wm" = twm ] && start_twm
  rm -rf "$work/run" "$work/run.xdg"
  start_program  # the first start writes the settings file
  close_program
  put_placement 122 100 100 400 250
  start_program
  expect_frame '^KeshCalc$' "100 100 400 250"
  # Another client moves the main window (the window manager, if any, moves its frame).
  xdotool windowmove "$main" 500 300 || fail "($wm) could not move the main window"
  wait_for 100 frame_moved "100 100 400 250" || fail "($wm) the main window did not move"
  moved=$(frame_of "$main")
  read -r x y _ <<<"$moved"
  # The pointer over the window (twm's focus follows it), and the keyboard focus.
  xdotool mousemove --window "$main" 200 150 windowfocus --sync "$main" key F1 || fail "($wm) could not press F1"
  help=$(wait_window '^Справка$')
  [ -n "$help" ] || fail "($wm) the help window did not appear"
  wait_for 100 frame_starts_at "$help" "$x $((y + 24))" ||
    fail "($wm) help opened at $(frame_of "$help") below the main window's frame $moved"
  "$closer" "$help" || fail "($wm) could not close the help window"
  wait_for 100 hidden '^Справка$' || fail "($wm) the help window did not close"
  close_program
  [ "$(stored_placement 122)" = "$moved" ] || fail "($wm) stored $(stored_placement 122), the real frame was $moved"
  echo "($wm) moved to $moved: help below it, and stored"
done
echo "PASS: without a window manager and under twm, moves of the main window are followed"
