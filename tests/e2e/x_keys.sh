# SPDX-License-Identifier: GPL-3.0-or-later
# Driving the program by real keys (sourced after x_session.sh, once the program runs):
# keys and focus, the active window, the log's lines as the session log holds them, and
# an expression typed into the field and submitted.
keys() { xdotool key --delay 80 "$@"; }
focus() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"; }
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
wait_active() { wait_for 300 active_is "$1" || fail "$2 (active: $(xdotool getactivewindow getwindowname 2>&1))"; }
# The log's lines, as the session log holds them (UTF-8 here).
session_log() { iconv -f CP1251 -t UTF-8 "$work/run/session.kcl" 2>/dev/null | tr -d '\r'; }
last_line_is() { [ "$(session_log | tail -n1)" = "$1" ]; }
submit() {
  focus "$main"
  xdotool key End shift+Home BackSpace
  xdotool type --delay 40 "$1"
  keys Return
}
