#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Answers for programmers through real X key events under a virtual X server with openbox:
# the word chosen in the pop-up menu's answer submenu (Н О С Е: 8 bits unsigned) changes
# the next answer and is kept in keshcalc.conf, and a part of the bit view's float
# inspector, copied with Ctrl+C, reaches the clipboard (pasted back into the field).
#   programmer_answers_test.sh KESHCALC X_CLOSE_WINDOW
# Exit code 77 (skipped) only when the X server or openbox is missing.
program=$1
closer=$2

. "$(dirname "$0")/x_session.sh"

start_xvfb
start_openbox
mkdir -p "$work/run"
printf '[BitView]\nX=500\nY=100\nShown=true\n' >"$work/run/keshcalc.conf"
start_program
bits=$(wait_window '^Биты$' "$app_pid") || fail "the bit view did not appear"

. "$(dirname "$0")/x_keys.sh"

submit "NOT 0"
wait_for 300 last_line_is "NOT 0=-1" || fail "the standard word: $(session_log | tail -n1)"
# Shift+F10, Н (Настройки), О (Ответ), С (Слово), Е (8 бит без знака).
focus "$main"
keys shift+F10 Cyrillic_en Cyrillic_o Cyrillic_es Cyrillic_ie
conf_word() { grep -qx 'Word=8u' "$work/run/keshcalc.conf"; }
wait_for 300 conf_word || fail "keshcalc.conf does not hold the word: $(cat "$work/run/keshcalc.conf")"
submit "NOT 0"
wait_for 300 last_line_is "NOT 0=255" || fail "the word 8u: $(session_log | tail -n1)"

# The float inspector: F6 to the bit view, Tab to its "Плавающая точка" button, Space shows
# the inspector and takes the keyboard to its table, Down to the binary64 row (the fourth),
# Ctrl+C; then Shift+Insert pastes it after "&h" in the field.
submit "0.1"
wait_for 300 last_line_is "0.1=0.1" || fail "0.1: $(session_log | tail -n1)"
focus "$main"
wait_active "$main" "the main window did not take the keyboard"
keys F6
wait_active "$bits" "F6 did not go to the bit view"
keys Tab space Home Down Down Down ctrl+c
focus "$main"
wait_active "$main" "the main window did not take the keyboard back"
xdotool key End shift+Home BackSpace
xdotool type --delay 40 "&h"
keys shift+Insert Return
wait_for 300 last_line_is "&h3FB999999999999A=4.59187018006696E18" ||
  fail "the copied binary64 encoding: $(session_log | tail -n1)"

close_program
echo "PASS: the word chosen by keys changed the answers and was kept; the inspector's binary64 row was copied"
