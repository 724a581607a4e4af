#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Placements on high-density screens, under a virtual X server (2560 x 1600) with openbox.
# The settings files keep the toolkit's logical pixels whatever the scale factor: the
# first start at scale 2 stores the designed 400 x 200 centred on the logical screen; at
# QT_SCALE_FACTOR 2, 1.25 and 1.5, at Xft.dpi 192, and with per-screen factors (two
# monitors, the right one at 2) every window's frame is its stored logical placement
# times the factor in the X server's pixels, and three start/close cycles leave
# "KeshCalc.Bin" and "keshcalc.conf" byte for byte as they were; a move at scale 2 is
# stored in logical pixels, and that record opens at scale 1 exactly where it says.
#   scaled_placement_test.sh KESHCALC X_CLOSE_WINDOW X_WINDOW_FRAME
# Exit code 77 (skipped) only when the X server cannot be started.
program=$1
closer=$2
framer=$3

xvfb_screen=2560x1600x24
. "$(dirname "$0")/x_session.sh"
command -v xrandr >/dev/null || fail "xrandr is not installed (x11-xserver-utils)"

# Whether the frame of the window $1 is within 3 pixels of "X Y W H" ($2) in every number
# (the frame's borders are whole pixels in both units).
frame_near() {
  local f w i
  read -r -a f <<<"$(frame_of "$1")"
  read -r -a w <<<"$2"
  [ "${#f[@]}" -eq 4 ] || return 1
  for i in 0 1 2 3; do
    [ "${w[i]}" = - ] && continue
    ((f[i] - w[i] <= 3 && w[i] - f[i] <= 3)) || return 1
  done
}
# "X Y W H" (logical; "-" for a number not checked) in the X server's pixels at factor
# $2, on a screen whose left edge is at $3 in both units.
device() {
  local v left=${3:-0}
  read -r -a v <<<"$1"
  awk -v x="${v[0]}" -v y="${v[1]}" -v w="${v[2]}" -v h="${v[3]}" -v f="$2" -v l="$left" 'function r(n) { return n == "-" ? "-" : int(n * f + 0.5) }
    BEGIN { print int((x - l) * f + 0.5) + l, r(y), r(w), r(h) }'
}
expect_device_frame() { expect_frame "$1" "$2" frame_near; }
# Starts the program with the environment assignments given.
start_with() {
  use_folder "$work/run"
  start_in "$work/run" env "$@" "$program"
}

start_xvfb
start_openbox

# The first start at scale 2: the designed size, centred on the 1280 x 800 logical screen.
case="first start at scale 2"
start_with QT_SCALE_FACTOR=2
expect_device_frame '^KeshCalc$' "$(device "440 300 400 200" 2)"
close_program
[ "$(stored_placement 122)" = "440 300 400 200" ] || fail "($case) stored $(stored_placement 122)"

# Logical placements: the main window, the variables panel, the button panel, and the bit
# view's corner; the left edge of the main window's screen and the factors of its screen
# and of the panels'.
layout_on_left="40 40 400 250|460 40 200 220|40 320 311 232|380 320"
layout_on_right="1320 40 400 250|460 40 200 220|40 320 311 232|380 320"
# name | environment (or "dpi" for Xft.dpi 192 on the root window) | layout | main left, factor | panels' factor
cases=(
  "QT_SCALE_FACTOR 2|QT_SCALE_FACTOR=2|$layout_on_left|0 2|2"
  "Xft.dpi 192|dpi|$layout_on_left|0 2|2"
  "QT_SCALE_FACTOR 1.25|QT_SCALE_FACTOR=1.25|$layout_on_left|0 1.25|1.25"
  "QT_SCALE_FACTOR 1.5|QT_SCALE_FACTOR=1.5|$layout_on_left|0 1.5|1.5"
  "per-screen factors|QT_SCREEN_SCALE_FACTORS=L=1;R=2|$layout_on_right|1280 2|1"
)
for row in "${cases[@]}"; do
  IFS='|' read -r case env main_at vars buttons bits main_scale panel_factor <<<"$row"
  read -r main_left main_factor <<<"$main_scale"
  environment=(QT_SCALE_FACTOR=1)
  case $env in
    dpi) xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192" ;;
    QT_SCREEN_SCALE_FACTORS=*)
      # Two monitors side by side on the one screen, named for the factors.
      xrandr --setmonitor L 1280/338x1600/423+0+0 screen && xrandr --setmonitor R 1280/338x1600/423+1280+0 none ||
        fail "could not split the screen into two monitors"
      environment+=("$env") ;;
    *) environment+=("$env") ;;
  esac
  put_placement 122 $main_at
  put_placement 139 $vars
  put_placement 156 $buttons
  put_u8 180 1
  put_u8 181 1
  read -r bx by <<<"$bits"
  printf '[BitView]\nShown=true\nX=%s\nY=%s\n' "$bx" "$by" >"$work/run/keshcalc.conf"
  cp "$work/run/KeshCalc.Bin" "$work/stored.bin"
  for cycle in 1 2 3; do
    start_with "${environment[@]}"
    expect_device_frame '^KeshCalc$' "$(device "$main_at" "$main_factor" "$main_left")"
    expect_device_frame '^Переменные$' "$(device "$vars" "$panel_factor")"
    expect_device_frame '^Панель кнопок$' "$(device "$buttons" "$panel_factor")"
    expect_device_frame '^Биты$' "$(device "$bits - -" "$panel_factor")"
    close_program
    check_cycle "$cycle" "$work/run" "$bx" "$by"
  done
  case $env in
    dpi) xprop -root -remove RESOURCE_MANAGER ;;
    QT_SCREEN_SCALE_FACTORS=*) xrandr --delmonitor L && xrandr --delmonitor R || fail "could not remove the monitors" ;;
  esac
  echo "($case) the frames at their logical placements, three cycles changed nothing"
done

# A move at scale 2 (by another client, in the X server's pixels) is stored in logical
# pixels; at scale 1 that record puts the frame exactly where it says.
case="moved at scale 2"
put_placement 122 40 40 400 250
start_with QT_SCALE_FACTOR=2
expect_device_frame '^KeshCalc$' "$(device "40 40 400 250" 2)"
xdotool windowmove "$main" 1200 700 || fail "($case) could not move the main window"
moved() { frame_near "$main" "1200 - - -"; }  # the window's corner, under the title bar
wait_for 100 moved || fail "($case) the main window did not move: $(frame_of "$main")"
read -r fx fy _ <<<"$(frame_of "$main")"
close_program
read -r sx sy sw sh <<<"$(stored_placement 122)"
((2 * sx - fx <= 1 && fx - 2 * sx <= 1 && 2 * sy - fy <= 1 && fy - 2 * sy <= 1)) && [ "$sw $sh" = "400 250" ] ||
  fail "($case) the frame at $fx,$fy was stored as $sx $sy $sw $sh"
cp "$work/run/KeshCalc.Bin" "$work/stored.bin"
case="the record of scale 2 at scale 1"
start_with QT_SCALE_FACTOR=1
expect_frame '^KeshCalc$' "$sx $sy 400 250"
close_program
cmp -s "$work/stored.bin" "$work/run/KeshCalc.Bin" || fail "($case) the start at scale 1 changed KeshCalc.Bin"
echo "PASS: placements in logical pixels at every scale factor; cycles change nothing"
