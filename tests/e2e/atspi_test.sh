#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a screen reader sees it, under a virtual X server with openbox, a private
# D-Bus session and its own accessibility bus (AT-SPI): the windows are frames, the field
# and the log are named, every panel button is described, the bit view's 64 cells are
# checkable buttons, and after Enter the new log line is announced (a notification
# appears, named by the line) while no focus event takes the screen reader away from the
# field, which keeps the focus; an expression recalled with Up is announced; Shift+F10
# opens the pop-up menu as a popup menu whose items are named, and Down focuses its
# first item; the program then ends normally.
#   atspi_test.sh KESHCALC X_CLOSE_WINDOW
# Exit code 77 (skipped) only when the X server or the window manager cannot be started.
program=$1
closer=$2

here=$(dirname "$0")
. "$here/x_session.sh"
. "$here/atspi_session.sh"

start_xvfb
start_openbox

start_atspi_session 300

mkdir "$work/run"
printf '[BitView]\nShown=true\n' >"$work/run/keshcalc.conf"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_program
wait_window '^Биты$' >/dev/null || fail "the bit view did not appear"
"${probe[@]}" tree keshcalc 60 >"$work/tree" 2>>"$work/probe.log" ||
  fail "the program did not appear on the accessibility bus"

# Enter in the field; then a second expression, whose announcement comes after every
# event of the first submission (the program's events arrive in order). The listener
# reads a name when it gets the event: the second is typed once the first line is heard.
announced() { grep -qxF "$(printf 'object:state-changed:showing\t1\tnotification\t%s' "$1")" "$work/events"; }
before=$(wc -l <"$work/events")
xdotool windowfocus --sync "$main" || fail "could not focus the main window"
xdotool type --delay 40 '2+3'
xdotool key Return
wait_for 600 announced '2+3=5' || fail "the new line 2+3=5 was not announced"
xdotool type --delay 40 '*7'
xdotool key Return
wait_for 600 announced '2+3*7=23' || fail "the new line 2+3*7=23 was not announced"

# No object but the field got the focus after the first Enter (a screen reader follows
# every focus event).
strays=$(tail -n +$((before + 1)) "$work/events" |
  awk -F'\t' '($1 == "focus:" || ($1 == "object:state-changed:focused" && $2 == 1)) && !($3 == "text" && $4 == "Выражение")')
[ -z "$strays" ] || fail "focus events after Enter: $strays"
# The cells of the answer 5 were checked and renamed as they changed.
for bit in 0 2; do
  grep -qxF "$(printf 'object:state-changed:checked\t1\tpush button\tБит %d: 1' $bit)" "$work/events" ||
    fail "no checked event for bit $bit of the answer 5"
done

# The tree after the submissions (depth, role, name, description, states).
"${probe[@]}" tree keshcalc 60 >"$work/tree" 2>>"$work/probe.log" || fail "the program left the bus"
row() { grep -qP "^$1" "$work/tree"; }
row '1\tframe\tKeshCalc\t' || fail "the main window is no frame named KeshCalc"
row '2\ttext\tВыражение\t.*\bfocused\b' || fail "no focused field named Выражение"
row '2\tlist\tЛог\t' || fail "no log named Лог"
row '2\tnotification\t2\+3\*7=23\t' || fail "the main window's notification does not hold the last line"
others=$(awk -F'\t' '$1 == 1 && $2 != "frame" && $2 != "dialog"' "$work/tree")
[ -z "$others" ] || fail "windows that are neither frames nor dialogs: $others"
row '1\tframe\tПанель кнопок\t' || fail "the button panel is no frame"
for pair in 'Sp\tПробел' 'Bsp\tУдалить символ' 'Go!\tВычислить' '\\\tЦелочисленное деление' '\^\tСтепень'; do
  row "3\tpush button\t$pair\t" || fail "no button described as $pair"
done
panel_buttons=$(awk -F'\t' '$1 == 3 && $2 == "push button"' "$work/tree")
[ "$(echo "$panel_buttons" | wc -l)" -eq 35 ] || fail "not 35 panel buttons"
undescribed=$(echo "$panel_buttons" | awk -F'\t' '$4 == ""')
[ -z "$undescribed" ] || fail "panel buttons without a description: $undescribed"
row '1\tframe\tБиты\t' || fail "the bit view is no frame"
[ "$(grep -cP '^\d+\tpush button\tБит \d+: [01]\t' "$work/tree")" -eq 64 ] || fail "not 64 bit cells"
# The last answer, 23, is 10111 in binary.
row '\d+\tpush button\tБит 4: 1\t.*\bchecked\b' || fail "the cell of bit 4 of 23 is not checked"
row '\d+\tpush button\tБит 3: 0\t' || fail "the cell of bit 3 of 23 is not 0"
if row '\d+\tpush button\tБит 3: 0\t.*\bchecked\b'; then fail "the cell of bit 3 of 23 is checked"; fi
row '\d+\tpush button\tБит 63: 0\t' || fail "the cell of bit 63 of 23 is not 0"

# Up in the field recalls the expression before and announces it.
xdotool windowfocus --sync "$main" || fail "could not focus the main window"
xdotool key ctrl+a BackSpace Up
wait_for 600 announced '2+3*7' || fail "the recalled expression 2+3*7 was not announced"

# The pop-up menu from the keyboard: Shift+F10 opens it, Down puts the screen reader's
# focus on its first item, named by its caption.
focused_item() { grep -qP "^(focus:|object:state-changed:focused\t1)\t.*\tmenu item\t$1\$" "$work/events"; }
xdotool key shift+F10
menu_open() { grep -qP '^popup\t0\tpopup menu\t' "$work/events"; }
wait_for 600 menu_open || fail "Shift+F10 showed no popup menu on the accessibility bus"
for item in 'Вырезать' 'Найти в логе' 'Файл' 'Настройки' 'Справка' 'Выход'; do
  grep -qP "^popup\t1\tmenu item\t$item\t.*\benabled\b" "$work/events" ||
    fail "the popup menu has no enabled item $item"
done
xdotool key Down
wait_for 600 focused_item 'Вырезать' || fail "Down in the menu focused no item named Вырезать"
xdotool key Escape

touch "$work/events.stop"
close_program
echo "PASS: frames, the named field and log, 35 described buttons, 64 bit cells, the new lines and a recalled expression announced with the focus left in the field, and the pop-up menu's named items"
