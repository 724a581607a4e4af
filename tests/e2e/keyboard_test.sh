#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program driven by the keyboard alone, with real X key events under a virtual X
# server and the openbox window manager: Shift+F10 and the Menu key open the pop-up menu,
# whose letters (Cyrillic, or the Latin letter on the same key) open its submenus and run
# its commands; F6 and Ctrl+Tab go round the main window and the open panels; the base
# dialog shows the base in use selected, takes Enter and Escape; the file dialog leaves
# its own settings in the program's folder; the menu's shortcuts work in the panels;
# Ctrl+Q ends the program as the close box does, saving the settings.
#   keyboard_test.sh KESHCALC X_CLOSE_WINDOW
# Exit code 77 (skipped) only when the X server or openbox is missing.
program=$1
closer=$2

. "$(dirname "$0")/x_session.sh"

start_xvfb
start_openbox
start_program
# Nothing but the window manager and the keyboard from here on.
. "$(dirname "$0")/x_keys.sh"

focus "$main"
# Shift+F10, Н (Настройки), П (Панели), К (Панель кнопок).
keys shift+F10 Cyrillic_en Cyrillic_pe Cyrillic_ka
buttons=$(wait_window '^Панель кнопок$' "$app_pid") || fail "Shift+F10 Н П К did not show the button panel"
# The Menu key, then the Latin letters on the same keys: Y (Н), G (П), G (Панель переменных).
focus "$main"
keys Menu y g g
vars=$(wait_window '^Переменные$' "$app_pid") || fail "Menu Y G G did not show the variables panel"

# F6 and Ctrl+Tab: main window, variables panel, button panel, round; Shift+F6 back.
focus "$main"
wait_active "$main" "the main window did not take the keyboard"
keys F6
wait_active "$vars" "F6 did not go to the variables panel"
keys F6
wait_active "$buttons" "F6 did not go on to the button panel"
keys ctrl+Tab
wait_active "$main" "Ctrl+Tab did not go round to the main window"
keys shift+F6
wait_active "$buttons" "Shift+F6 did not go back to the button panel"
keys F6
wait_active "$main" "F6 from the button panel did not go to the main window"

# The base dialog from the menu: Н (Настройки), О (Ответ), П (Выбрать дополнительную).
# It shows the base in use (none: 0) selected, so 3 replaces it; Enter accepts.
dialog_open() {
  local w
  w=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^KeshCalc$' 2>/dev/null | grep -vx "$main" | head -n1)
  [ -n "$w" ] && echo "$w"
}
dialog_closed() { ! dialog_open >/dev/null; }
open_base_dialog() {
  focus "$main"
  keys shift+F10 Cyrillic_en Cyrillic_o Cyrillic_pe
  wait_for 300 dialog_open >/dev/null || fail "the base dialog did not open"
  wait_active "$(dialog_open)" "the base dialog did not take the keyboard"
}
open_base_dialog
xdotool type --delay 40 '3'
keys Return
wait_for 300 dialog_closed || fail "Enter did not accept the base"
submit '10'
wait_for 300 last_line_is '10=10 (1010b, 12o, Ah, 101u)' || fail "the user base 3 is not in use: $(session_log | tail -n3)"
# Open again: 3 is shown selected; 5 typed over it and Escape change nothing.
open_base_dialog
xdotool type --delay 40 '5'
keys Escape
wait_for 300 dialog_closed || fail "Escape did not close the base dialog"
submit '11'
wait_for 300 last_line_is '11=11 (1011b, 13o, Bh, 102u)' || fail "Escape changed the base: $(session_log | tail -n3)"

# The file dialog (Ф Файл, З Загрузить лог), closed by Escape, keeps its own settings in
# the program's configuration folder, not in the configuration folder of every program.
focus "$main"
keys shift+F10 Cyrillic_ef Cyrillic_ze
file_dialog=$(wait_window '^Выберите файл для открытия$' "$app_pid") || fail "the file dialog did not open"
wait_active "$file_dialog" "the file dialog did not take the keyboard"
keys Escape
wait_for 300 hidden '^Выберите файл для открытия$' || fail "Escape did not close the file dialog"
wait_for 300 test -f "$work/run/QtProject.conf" || fail "the toolkit's settings are not in the program's folder"
[ ! -e "$XDG_CONFIG_HOME/QtProject.conf" ] || fail "the toolkit wrote $XDG_CONFIG_HOME/QtProject.conf"

# The menu's shortcuts in the panels, which type only what a key writes into the field:
# F1 in the button panel opens the help; Ctrl+R there and Ctrl+G in the variables panel
# switch the angles (cos(180) is -1 in degrees only); nothing reaches the log but the
# lines submitted.
lines_before=$(session_log | wc -l)
focus "$buttons"
wait_active "$buttons" "the button panel did not take the keyboard"
keys F1
help=$(wait_window '^Справка$' "$app_pid") || fail "F1 in the button panel did not open the help"
keys Escape
wait_for 300 hidden '^Справка$' || fail "Escape did not close the help"
focus "$buttons"
wait_active "$buttons" "the button panel did not take the keyboard back"
keys ctrl+r
submit 'cos(pi)'
wait_for 300 last_line_is 'cos(pi)=-1 (-1b, -1o, -1h, -1u)' || fail "Ctrl+R in the button panel did not set radians: $(session_log | tail -n3)"
focus "$vars"
wait_active "$vars" "the variables panel did not take the keyboard"
keys ctrl+g
submit 'cos(180)'
wait_for 300 last_line_is 'cos(180)=-1 (-1b, -1o, -1h, -1u)' || fail "Ctrl+G in the variables panel did not set degrees: $(session_log | tail -n3)"
[ "$(session_log | wc -l)" -eq $((lines_before + 2)) ] || fail "keys in the panels reached the log: $(session_log | tail -n4)"

# Ctrl+Q ends the program as the close box does: the settings are saved (auto-save is on).
rm "$work/run/KeshCalc.Bin"
focus "$main"
keys ctrl+q
wait_for 300 ended "$app_pid" || fail "Ctrl+Q did not end the program"
wait "$app_pid"
code=$?
app_pid=
[ "$code" -eq 0 ] || fail "exit code $code after Ctrl+Q"
[ "$(stat -c %s "$work/run/KeshCalc.Bin" 2>/dev/null)" = 184 ] || fail "Ctrl+Q did not save the settings"
# Both panels shown (offsets 180, 181), answers in All with the user base 3 (182, 183).
flags=$(od -An -tu1 -j180 -N4 "$work/run/KeshCalc.Bin" | tr -s ' ' | sed 's/^ //')
[ "$flags" = "1 1 5 3" ] || fail "the saved settings hold panels, mode and base $flags, not 1 1 5 3"
echo "PASS: the menu, the panels, F6 and Ctrl+Tab, the base dialog, the file dialog and Ctrl+Q by keys alone under $DISPLAY"
