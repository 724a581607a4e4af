#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program under a virtual X server with a real window manager (openbox, which frames
# windows with a title bar and borders): the first start stores the real placements at
# once (the main window centred, the panels beside it), so that a start killed before any
# save opens there again, and the panels and the bit view open beside the main window;
# the stored outer placements put each window's frame where the settings files say, at
# every start, and a start and close that touch nothing leave "KeshCalc.Bin" and
# "keshcalc.conf" byte for byte as they were (three cycles). The help window's frame
# opens 24 pixels below the main window's, at its first showing and again later; About
# is centred; Escape closes both; "Выровнять" aligns the three panels to the real frame;
# the font dialog is cancelled by Escape and accepted by Enter after a typed face name; a
# panel hidden by its close box is saved with its frame.
#   wm_placement_test.sh KESHCALC X_CLOSE_WINDOW X_WINDOW_FRAME
# Exit code 77 (skipped) only when the X server cannot be started.
program=$1
closer=$2
framer=$3

. "$(dirname "$0")/x_session.sh"
# Whether the outer frame of the window $1 has its top left corner at $2 ("X Y").
frame_starts_at() { [ "$(frame_of "$1" | cut -d' ' -f1,2)" = "$2" ]; }
# Whether the frames $1 and $2 ("X Y W H") share any pixel.
overlap() {
  local a b
  read -r -a a <<<"$1"
  read -r -a b <<<"$2"
  ((a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3]))
}

command -v xwininfo >/dev/null || fail "xwininfo is not installed (x11-utils)"
start_xvfb
start_openbox

# The first start writes the settings with the real placements at once: the main window
# centred on the 1024 x 768 screen, the panels beside and below it. A start ended by
# SIGKILL before any save finds the main window there again, not in the corner.
start_program
wait_for 300 test -s "$work/run/KeshCalc.Bin" || fail "no settings file after the first start"
kill -KILL "$app_pid"
wait "$app_pid" 2>/dev/null
app_pid=
for want in "122 312 284 400 200" "139 712 284 200 200" "156 312 484 311 232"; do
  read -r at placement <<<"$want"
  [ "$(stored_placement "$at")" = "$placement" ] ||
    fail "the first start stored $(stored_placement "$at") at offset $at, not $placement"
done
# With both panels and the bit view shown (which has no stored place yet), the panels
# open beside the main window; the bit view under the variables panel, overlapping none.
put_u8 180 1
put_u8 181 1
printf '[BitView]\nShown=true\n' >"$work/run/keshcalc.conf"
start_program
expect_frame '^KeshCalc$' "312 284 400 200"
expect_frame '^Переменные$' "712 284 200 200"
expect_frame '^Панель кнопок$' "312 484 311 232"
bits=$(wait_window '^Биты$')
[ -n "$bits" ] || fail "the bit view did not appear"
# Under the variables panel (y 484), right of the main window (x 712) or moved back onto
# the screen as far as it stuck out (its frame's borders, unknown before it is framed,
# may stay beyond the edge).
bits_beside() {
  local f
  read -r -a f <<<"$(frame_of "$bits")"
  [ "${f[1]}" -eq 484 ] && { [ "${f[0]}" -eq 712 ] || { [ "${f[0]}" -lt 712 ] && [ $((f[0] + f[2])) -ge 1024 ] &&
    [ $((f[0] + f[2])) -le 1028 ]; }; }
}
wait_for 100 bits_beside || fail "the bit view opened at $(frame_of "$bits")"
for other in "312 284 400 200" "712 284 200 200" "312 484 311 232"; do
  overlap "$(frame_of "$bits")" "$other" && fail "the bit view at $(frame_of "$bits") overlaps $other"
done
close_program

# The stored placements, both panels and the bit view shown.
put_placement 122 100 100 400 250   # the main window
put_placement 139 520 100 200 220   # the variables panel
put_placement 156 100 380 311 232   # the button panel (its fixed size)
printf '[BitView]\nShown=true\nX=620\nY=420\n' >"$work/run/keshcalc.conf"
cp "$work/run/KeshCalc.Bin" "$work/stored.bin"

for cycle in 1 2 3; do
  start_program
  expect_frame '^KeshCalc$' "100 100 400 250"
  expect_frame '^Переменные$' "520 100 200 220"
  expect_frame '^Панель кнопок$' "100 380 311 232"
  bits=$(wait_window '^Биты$')
  wait_for 100 frame_starts_at "$bits" "620 420" || fail "the bit view's frame is at $(frame_of "$bits")"
  close_program
  check_cycle "$cycle" "$work/run" 620 420
done

start_program
expect_frame '^KeshCalc$' "100 100 400 250"
# Help (F1) at the main window's frame, 24 pixels lower; Escape hides it; again at F1.
for showing in first second; do
  xdotool windowactivate --sync "$main" key F1 || fail "could not press F1"
  win=$(wait_window '^Справка$')
  [ -n "$win" ] || fail "the help window did not appear ($showing showing)"
  wait_for 100 frame_starts_at "$win" "100 124" ||
    fail "help's $showing showing has its frame at $(frame_of "$win")"
  xdotool windowactivate --sync "$win" key Escape || fail "could not press Escape in the help window"
  wait_for 100 hidden '^Справка$' || fail "Escape did not close the help window"
done
# Opens the main window's pop-up menu with a right-click and waits for it to be mapped (an
# untitled window of the program, which the toolkit names after the application).
menu_open() {
  local w
  for w in $(xwininfo -root -children | awk '/"keshcalc": \("keshcalc"/ { print $1 }'); do
    xwininfo -id "$w" | grep -q IsViewable && return 0
  done
  return 1
}
popup_menu() {
  xdotool windowactivate --sync "$main" mousemove --window "$main" 200 150 click 3
  wait_for 100 menu_open || fail "the pop-up menu did not open"
}
# About from the pop-up menu (its letter О): centred on the 1024 x 768 screen; Escape hides it.
popup_menu
xdotool key Cyrillic_o
win=$(wait_window '^О KeshCalc$')
[ -n "$win" ] || fail "the About window did not appear"
centred() { local f; read -r -a f <<<"$(frame_of "$win")"; [ $((2 * f[0] + f[2])) -ge 1023 ] && [ $((2 * f[0] + f[2])) -le 1025 ] &&
  [ $((2 * f[1] + f[3])) -ge 767 ] && [ $((2 * f[1] + f[3])) -le 769 ]; }
wait_for 100 centred || fail "About is not centred: $(frame_of "$win")"
xdotool windowactivate --sync "$win" key Escape || fail "could not press Escape in About"
wait_for 100 hidden '^О KeshCalc$' || fail "Escape did not close About"
# "Выровнять" (Ctrl+A): the panels against the main window's real frame, the bit view
# under the variables panel and right of the button panel.
xdotool windowactivate --sync "$main" key ctrl+a
expect_frame '^Переменные$' "500 100 200 220"
expect_frame '^Панель кнопок$' "100 350 311 232"
bits=$(wait_window '^Биты$')
wait_for 100 frame_starts_at "$bits" "500 320" || fail "\"Выровнять\" put the bit view at $(frame_of "$bits")"
# The font dialog of the input field (Настройки, Шрифт, Поля для ввода выражения, by
# their letters): Escape cancels the whole dialog; a face name typed and Enter accept it.
open_font_dialog() {
  popup_menu
  xdotool key --delay 80 Cyrillic_en Cyrillic_sha Cyrillic_pe
  dialog=$(wait_window '^Шрифт$')
  [ -n "$dialog" ] || fail "the font dialog did not appear"
}
open_font_dialog
xdotool windowactivate --sync "$dialog" key Escape
wait_for 100 hidden '^Шрифт$' || fail "Escape did not close the font dialog"
open_font_dialog
xdotool windowactivate --sync "$dialog" key ctrl+a type --delay 40 'DejaVu Serif'
xdotool key Return
wait_for 100 hidden '^Шрифт$' || fail "Enter did not close the font dialog"
# The variables panel hidden by its close box keeps its frame's placement (Y, X, height,
# width at offset 139).
"$closer" "$(visible '^Переменные$')" || fail "could not close the variables panel"
wait_for 100 hidden '^Переменные$' || fail "the variables panel did not close"
close_program
[ "$(od -An -t d4 -j 139 -N 16 "$work/run/KeshCalc.Bin" | tr -s ' ')" = " 100 500 220 200" ] ||
  fail "the hidden variables panel was saved as $(od -An -t d4 -j 139 -N 16 "$work/run/KeshCalc.Bin")"
# The input font (its face name at offset 13) is the typed face; the log font (at 68) is not.
[ "$(dd if="$work/run/KeshCalc.Bin" bs=1 skip=12 count=13 status=none | od -An -c | tr -s ' ')" = " \\f D e j a V u S e r i f" ] ||
  fail "the typed face was not taken: $(od -c "$work/run/KeshCalc.Bin" | head -3)"
echo "PASS: under openbox the frames stay where stored over three cycles, KeshCalc.Bin unchanged; help, About and alignment at the real frames"
