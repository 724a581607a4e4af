#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "Поверх других окон" under a virtual X server with the openbox window manager: started
# with the option kept in keshcalc.conf, the main window and the shown panel are in the
# window manager's "above" state (_NET_WM_STATE_ABOVE) from the start; the menu item
# (Shift+F10, Н Настройки, П Панели, Д) takes every window out of it and puts it back,
# with the windows left shown; the option is kept in keshcalc.conf.
#   stays_on_top_test.sh KESHCALC X_CLOSE_WINDOW
# Exit code 77 (skipped) only when the X server or openbox is missing.
program=$1
closer=$2

. "$(dirname "$0")/x_session.sh"

start_xvfb
start_openbox
mkdir "$work/run"
printf '[BitView]\nShown=true\n\n[Window]\nStaysOnTop=true\n' >"$work/run/keshcalc.conf"
start_program
bits=$(wait_window '^Биты$' "$app_pid") || fail "the bit view did not appear"

above() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q '_NET_WM_STATE_ABOVE'; }
not_above() { xprop -id "$1" _NET_WM_STATE >/dev/null 2>&1 && ! above "$1"; }
expect_windows() {
  local w
  for w in "$main" "$bits"; do
    wait_for 300 "$1" "$w" || fail "$2: $(xprop -id "$w" WM_NAME _NET_WM_STATE 2>&1 | tr '\n' ' ')"
    [ -n "$(visible "^$(xprop -id "$w" WM_NAME | sed 's/^[^"]*"//; s/"$//')\$" "$app_pid")" ] ||
      fail "$2: window $w is no longer shown"
  done
}
toggle() {
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowfocus --sync "$main"
  xdotool key --delay 80 shift+F10 Cyrillic_en Cyrillic_pe Cyrillic_de
}
conf_says() { grep -qx "StaysOnTop=$1" "$work/run/keshcalc.conf"; }

expect_windows above "a window is not above the others at the start"
toggle
expect_windows not_above "the menu item did not take a window out of the above state"
wait_for 300 conf_says false || fail "keshcalc.conf does not keep the option off"
toggle
expect_windows above "the menu item did not put a window back above the others"
wait_for 300 conf_says true || fail "keshcalc.conf does not keep the option on"
close_program
echo "PASS: the main window and the bit view above the others from keshcalc.conf, out of it and back by the menu, under $DISPLAY"
