#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Small screens under a virtual X server with openbox: a screen of WxH device pixels at
# scale factor FACTOR. Every window shown ends whole on the screen, none over another:
# the first start (the main window and both panels; then with the bit view, which has no
# place of its own yet, shown from the menu, and shown at the start); a bit view stored
# past the screen's bottom right corner; every window stored where a larger screen had
# room for it; and "Выровнять" (Ctrl+A) with the three panels shown, from a main window
# in the lower right corner, laying them beside the main window and moving it where they
# would not fit around it.
#   small_screen_test.sh KESHCALC X_CLOSE_WINDOW X_WINDOW_FRAME WxH FACTOR
# Exit code 77 (skipped) only when the X server or openbox is missing.
program=$1
closer=$2
framer=$3
xvfb_screen=$4x24
factor=$5

. "$(dirname "$0")/x_session.sh"
. "$(dirname "$0")/x_keys.sh"
IFS=x read -r screen_w screen_h <<<"$4"

start_xvfb
start_openbox
mkdir "$work/run"
start_with() { use_folder "$work/run"; start_in "$work/run" env QT_SCALE_FACTOR="$factor" "$program"; }

# The frames of the windows named: collect finds them, whole_and_apart checks that each is
# whole on the screen and no two share a pixel (give or take the one device pixel a frame
# may differ by from its logical placement at a fractional position).
frames=()
collect() {
  local name w f
  frames=()
  for name in "$@"; do
    w=$(wait_window "^$name\$" "$app_pid") || fail "$case: the window $name is not shown"
    f=$(frame_of "$w") || fail "$case: no frame for $name"
    frames+=("$name	$f")
  done
}
whole_and_apart() {
  local report
  report=$(printf '%s\n' "${frames[@]}" | awk -F'\t' -v W="$screen_w" -v H="$screen_h" -v t=1 '
    { name[NR] = $1; split($2, f, " "); x[NR] = f[1]; y[NR] = f[2]; w[NR] = f[3]; h[NR] = f[4] }
    END {
      for (i = 1; i <= NR; i++) {
        if (x[i] < -t || y[i] < -t || x[i] + w[i] > W + t || y[i] + h[i] > H + t) print name[i] " sticks out of the screen"
        for (j = i + 1; j <= NR; j++)
          if (x[i] + t < x[j] + w[j] && x[j] + t < x[i] + w[i] && y[i] + t < y[j] + h[j] && y[j] + t < y[i] + h[i])
            print name[i] " covers " name[j]
      }
    }')
  [ -z "$report" ] || { echo "$report"; return 1; }
}
settled() { collect "$@" && whole_and_apart >/dev/null; }
# What was wrong with the frames last collected, and the frames.
report() { whole_and_apart; printf '%s; ' "${frames[@]}" | tr '\t' ' '; }

# The first start: the designed sizes, the panels shown.
case="first start"
start_with
close_program
put_u8 180 1
put_u8 181 1
start_with
wait_for 300 settled KeshCalc Переменные 'Панель кнопок' || fail "$case: $(report)"
close_program

# The bit view shown from the menu for the first time, with no place of its own yet:
# Shift+F10, Н (Настройки), П (Панели), Б (Биты).
case="bit view shown from the menu"
rm "$work/run/keshcalc.conf"
start_with
focus "$main"
keys shift+F10 Cyrillic_en Cyrillic_pe Cyrillic_be
wait_for 300 settled KeshCalc Переменные 'Панель кнопок' Биты || fail "$case: $(report)"
close_program

# The first start with the bit view shown: alone beside the main window, then with both
# panels (the record as the first start wrote it, the bit view with no place yet).
case="first start with the bit view"
rm "$work/run/KeshCalc.Bin"
bit_view_shown() { printf '[BitView]\nShown=true\n%s' "${1:-}" >"$work/run/keshcalc.conf"; }
bit_view_shown
start_with
wait_for 300 settled KeshCalc Биты || fail "$case: $(report)"
close_program
put_u8 180 1
put_u8 181 1
bit_view_shown
start_with
wait_for 300 settled KeshCalc Переменные 'Панель кнопок' Биты || fail "$case, and the panels: $(report)"
close_program

# A bit view stored past the screen's bottom right corner, partly on it (80 % of the way
# across and down the screen, in logical pixels).
case="bit view stored past the corner"
logical() { awk -v v="$1" -v f="$factor" -v p="$2" 'BEGIN { printf "%d", v / f * p }'; }
bit_view_shown "$(printf 'X=%d\nY=%d\n' "$(logical "$screen_w" 0.8)" "$(logical "$screen_h" 0.8)")"
start_with
wait_for 300 settled Биты || fail "$case: $(report)"
close_program

# Every window stored where a larger screen had room: the main window at the screen's
# middle, the variables panel right of it, the button panel under it, the bit view under
# the variables panel, all partly past the right and bottom edges.
case="stored on a larger screen"
mx=$(logical "$screen_w" 0.5)
my=$(logical "$screen_h" 0.5)
put_placement 122 "$mx" "$my" 400 200
put_placement 139 $((mx + 400)) "$my" 200 200
put_placement 156 "$mx" $((my + 200)) 311 232
bit_view_shown "$(printf 'X=%d\nY=%d\n' $((mx + 400)) $((my + 200)))"
start_with
wait_for 300 settled KeshCalc Переменные 'Панель кнопок' Биты || fail "$case: $(report)"
close_program

# "Выровнять" with the bit view shown too, from a main window in the lower right corner.
# (The bit view is shown where the last start left it.)
case="Выровнять"
start_with
# The program has put its main window where the record says (it corrects the frame the
# window manager gives until then) before another client moves it.
read -r sx sy _ <<<"$(stored_placement 122)"
at_stored() {
  local fx fy
  read -r fx fy _ <<<"$(frame_of "$main")"
  awk -v fx="$fx" -v fy="$fy" -v x="$sx" -v y="$sy" -v f="$factor" \
    'BEGIN { dx = fx - x * f; dy = fy - y * f; exit !(dx * dx <= 9 && dy * dy <= 9) }'
}
wait_for 300 at_stored || fail "$case: the main window is not at its stored place $sx $sy: $(frame_of "$main")"
xdotool windowmove "$main" $((screen_w / 2)) $((screen_h / 2)) || fail "could not move the main window"
sleep_until_moved() { read -r fx fy _ <<<"$(frame_of "$main")"; ((fx >= screen_w / 2 - 40 && fy >= screen_h / 2 - 40)); }
wait_for 300 sleep_until_moved || fail "$case: the main window did not move: $(frame_of "$main")"
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowfocus --sync "$main"
xdotool key ctrl+a
# Laid out by "Выровнять": the variables panel against the main window's right side.
aligned() {
  settled KeshCalc Переменные 'Панель кнопок' Биты || return 1
  local m v
  read -r -a m <<<"$(cut -f2 <<<"${frames[0]}")"
  read -r -a v <<<"$(cut -f2 <<<"${frames[1]}")"
  ((v[0] - m[0] - m[2] <= 3 && m[0] + m[2] - v[0] <= 3 && v[1] - m[1] <= 3 && m[1] - v[1] <= 3))
}
wait_for 300 aligned || fail "$case: $(report)"
close_program
echo "PASS: on $4 at scale $factor every window whole on the screen and none over another, at the first start, with stored places that no longer fit and after Выровнять"
