#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program in English and in Russian as a screen reader and the window manager see it,
# under a virtual X server with openbox, a private D-Bus session and its own
# accessibility bus (AT-SPI), with the button panel, the variables panel and the bit view
# shown. Started with LANG=en_US.UTF-8 (no LANGUAGE, LC_ALL or LC_MESSAGES), no window, no
# accessible's name or description and no item of the pop-up menu (opened by Shift+F10,
# its submenus included) holds a Cyrillic letter, nor does any shown window's WM_NAME or
# _NET_WM_NAME. Started with LANG=C and with LANG=ru_RU.UTF-8 (whether or not that locale
# is generated on the machine) it speaks Russian as before, and the same check finds its
# Cyrillic texts (so that it is known to see them). Then, with the help and About open too,
# Настройки > Язык > English chosen by keys in the running program turns every open
# window into what an English start shows (the same names and descriptions, the help's
# contents in English, no Cyrillic anywhere), and Settings > Language > As in the system
# turns them back into the very Russian texts of before.
#   atspi_english_test.sh KESHCALC X_CLOSE_WINDOW
# Exit code 77 (skipped) only when the X server or the window manager cannot be started.
program=$1
closer=$2

here=$(dirname "$0")
. "$here/x_session.sh"
. "$here/x_keys.sh"
. "$here/atspi_session.sh"
command -v xprop >/dev/null || fail "xprop is not installed (x11-utils)"

# The rows of a tree (depth, role, name, description, states; the pop-up menu's rows
# after "popup") that hold a Cyrillic letter, each as the path of roles and names from
# the application (or the menu) down to the accessible.
cyrillic_rows() {
  /usr/bin/python3 - "$1" <<'EOF'
import re, sys
cyrillic = re.compile("[\u0400-\u052f]")
path = []
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    fields = line.rstrip("\n").split("\t")
    if fields[0] == "popup":
        fields = fields[1:]
    if len(fields) < 4 or not fields[0].isdigit():
        continue
    depth = int(fields[0])
    del path[depth:]
    path.append("%s '%s'" % (fields[1], fields[2]))
    if cyrillic.search(fields[2]) or cyrillic.search(fields[3]):
        print(" > ".join(path) + (" (description '%s')" % fields[3] if fields[3] else ""))
EOF
}

# Every shown window of the program as "id<TAB>WM_NAME<TAB>_NET_WM_NAME", as the window
# manager reads them (xprop, in a UTF-8 locale, which prints both unescaped).
window_titles() {
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$app_pid" --name '' 2>/dev/null); do
    printf '%s\t%s\t%s\n' "$w" \
      "$(LC_ALL=C.UTF-8 xprop -id "$w" -notype WM_NAME 2>/dev/null | sed -n 's/^WM_NAME = //p')" \
      "$(LC_ALL=C.UTF-8 xprop -id "$w" -notype _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME = //p')"
  done
}
# Titles with any letter beyond ASCII, as English titles have none: WM_NAME, a Latin-1
# string, shows the bytes of a Cyrillic letter as two Latin-1 characters or escapes
# ("\320\237"), _NET_WM_NAME the letter itself.
foreign_titles() { LC_ALL=C.UTF-8 grep -P '[^\x{00}-\x{7f}]|\\[0-7]{3}' "$1"; }

start_xvfb
start_openbox

start_atspi_session 600
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# The language asked for by LANG alone.
start_with_lang() {
  start_in "$work/run" env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$1" "$program"
}

# A first start writes the settings file; both panels and the bit view are then shown.
use_folder "$work/run"
start_with_lang C
wait_for 300 test -s "$work/run/KeshCalc.Bin" || fail "no settings file after the first start"
kill -KILL "$app_pid"
wait "$app_pid" 2>/dev/null
app_pid=
put_u8 180 1
put_u8 181 1
printf '[BitView]\nShown=true\n' >"$work/run/keshcalc.conf"

# The tree once the main window, both panels, the bit view and any other window (the
# windows named $@) are on the bus with the bit view's 64 cells.
all_on_bus() {
  "${probe[@]}" tree keshcalc 60 >"$work/tree" 2>>"$work/probe.log" || return 1
  local name
  for name in "$@"; do grep -qP "^1\t(frame|dialog)\t$name\t" "$work/tree" || return 1; done
  [ "$(grep -cP '^\d+\tpush button\t' "$work/tree")" -ge 99 ]
}
wait_tree() {
  local end=$((SECONDS + 90))
  while ((SECONDS < end)); do all_on_bus "$@" && return 0; sleep 0.2; done
  return 1
}
# Opens the pop-up menu by Shift+F10 in the main window and waits for its rows; $1 is an
# item it must have. The rows of this showing are left in $work/popup.
popup_menu() {
  local before
  before=$(wc -l <"$work/events")
  xdotool windowfocus --sync "$main" || fail "could not focus the main window"
  xdotool key shift+F10
  menu_shown() {
    tail -n +$((before + 1)) "$work/events" | grep '^popup' >"$work/popup"
    grep -qP "^popup\t1\tmenu item\t$1\t" "$work/popup"
  }
  wait_for 600 menu_shown "$1" || fail "Shift+F10 showed no popup menu with an item $1"
  xdotool key Escape
}

# The tree's rows without their states (focus and activation differ from one showing to
# the next), less the subtrees of the windows named $2...
texts_of() {
  local file=$1; shift
  awk -F'\t' -v skip="$(printf '%s\n' "$@")" '
    BEGIN { n = split(skip, names, "\n"); for (i = 1; i <= n; i++) if (names[i] != "") skipped[names[i]] = 1 }
    skipping && $1 > 1 { next }
    { skipping = 0 }
    $1 == 1 && ($2 == "frame" || $2 == "dialog") && ($3 in skipped) { skipping = 1; next }
    { print $1 "\t" $2 "\t" $3 "\t" $4 }' "$file"
}
row() { grep -qP "^$1" "$work/tree"; }

# In English: the main window and the windows named $@ on the bus, and nothing in Cyrillic
# in any accessible, the pop-up menu or a shown window's title.
english_checks() {
  wait_tree KeshCalc "$@" || fail "the English windows did not appear on the accessibility bus"
  row '2\ttext\tExpression\t' || fail "the field is not named Expression"
  row '\d+\tpush button\tBit 0: 0\t' || fail "the bit view's cells are not named Bit N"
  found=$(cyrillic_rows "$work/tree")
  [ -z "$found" ] || fail "Cyrillic in the English accessibility tree: $found"
  popup_menu 'Cut'
  found=$(cyrillic_rows "$work/popup")
  [ -z "$found" ] || fail "Cyrillic in the English pop-up menu: $found"
  [ "$(grep -c '' "$work/popup")" -ge 10 ] || fail "the pop-up menu has only $(grep -c '' "$work/popup") rows"
  window_titles >"$work/titles"
  local name
  for name in KeshCalc "$@"; do
    grep -qP "\t\"$name\"\t\"$name\"$" "$work/titles" || fail "no shown window titled $name: $(cat "$work/titles")"
  done
  found=$(foreign_titles "$work/titles")
  [ -z "$found" ] || fail "letters beyond ASCII in the English window titles: $found"
}
# In Russian (started with LANG=$1): the Russian names, and the checks above see their
# letters; the windows beyond the main window and the panels are named $2...
russian_checks() {
  local lang=$1; shift
  wait_tree KeshCalc 'Переменные' 'Панель кнопок' 'Биты' "$@" || fail "the Russian windows did not appear on the accessibility bus with LANG=$lang"
  row '2\ttext\tВыражение\t' || fail "the field is not named Выражение with LANG=$lang"
  row '\d+\tpush button\tBsp\tУдалить символ\t' || fail "no button Bsp described as Удалить символ with LANG=$lang"
  found=$(cyrillic_rows "$work/tree")
  grep -qF "frame 'Биты' > " <<<"$found" || fail "the tree check does not see the Russian names with LANG=$lang"
  popup_menu 'Вырезать'
  window_titles >"$work/titles"
  grep -qP '\t"Переменные"$' "$work/titles" || fail "no shown window titled Переменные with LANG=$lang: $(cat "$work/titles")"
  foreign_titles "$work/titles" >/dev/null || fail "the title check does not see the Russian titles with LANG=$lang"
}

# English: no Cyrillic anywhere.
start_with_lang en_US.UTF-8
wait_window '^Bits$' >/dev/null || fail "no bit view named Bits appeared"
wait_window '^Variables$' >/dev/null || fail "no variables panel named Variables appeared"
wait_window '^Button panel$' >/dev/null || fail "no button panel named Button panel appeared"
english_checks Variables 'Button panel' Bits
close_program
cp "$work/tree" "$work/english.tree"

# LANG=C, then LANG=ru_RU.UTF-8: Russian as before.
start_with_lang C
russian_checks C
close_program
start_with_lang ru_RU.UTF-8
russian_checks ru_RU.UTF-8
# The help window opened by F1 and the About window (О программе in the pop-up menu) are
# two more windows to follow the switches.
focus "$main"
wait_active "$main" "the main window did not take the keyboard"
keys F1
# (found by _NET_WM_NAME: started in a locale the machine may lack, the program's WM_NAME
# is the UTF-8 bytes taken as Latin-1, which xdotool's search by name does not match)
help_shown() { window_titles | grep -qP '\t"Справка"$'; }
wait_for 600 help_shown || fail "F1 showed no window titled Справка: $(window_titles)"
focus "$main"
wait_active "$main" "the main window did not take the keyboard back from the help"
keys shift+F10 Cyrillic_o
about_shown() { window_titles | grep -qP '\t"О KeshCalc"$'; }
wait_for 600 about_shown || fail "О программе showed no window titled О KeshCalc: $(window_titles)"
russian_checks ru_RU.UTF-8 'Справка' 'О KeshCalc'
cp "$work/tree" "$work/russian.tree"

# Настройки > Язык > English by keys in the running program: every open window in English,
# each named and described as an English start shows it.
focus "$main"
wait_active "$main" "the main window did not take the keyboard"
keys shift+F10 Cyrillic_en Cyrillic_ya e
conf_says() { grep -qx "Language=$1" "$work/run/keshcalc.conf"; }
wait_for 300 conf_says en || fail "keshcalc.conf does not keep English: $(cat "$work/run/keshcalc.conf")"
english_checks Variables 'Button panel' Bits Help 'About KeshCalc'
grep -qP '^3\tlist item\t1\. HOW TO CALCULATE\t' "$work/tree" || fail "the help's contents are not the English help's after the switch"
diff <(texts_of "$work/english.tree") <(texts_of "$work/tree" Help 'About KeshCalc') >"$work/switched.diff" ||
  fail "after the switch to English the windows differ from an English start: $(head -20 "$work/switched.diff")"

# Settings > Language > As in the system: back to Russian (the environment's language),
# the very texts of before.
focus "$main"
wait_active "$main" "the main window did not take the keyboard back"
keys shift+F10 s l s
wait_for 300 conf_says system || fail "keshcalc.conf does not keep the system's language: $(cat "$work/run/keshcalc.conf")"
russian_checks ru_RU.UTF-8 'Справка' 'О KeshCalc'
diff <(texts_of "$work/russian.tree") <(texts_of "$work/tree") >"$work/switched.diff" ||
  fail "after the switch back to Russian the windows differ from before: $(head -20 "$work/switched.diff")"
close_program

touch "$work/events.stop"
echo "PASS: in English no Cyrillic in $(grep -c '' "$work/english.tree") accessibles of four windows, the pop-up menu or the window titles; Russian with LANG=C and LANG=ru_RU.UTF-8; switched to English and back in a running program with six windows open"
