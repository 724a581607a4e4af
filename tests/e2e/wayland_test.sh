#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on Wayland, where only the compositor places windows. Under a headless weston
# (no seat, so keys come from the program's own test driver, keshcalc_driven): the first
# start stores the designed sizes; with every panel shown, three start/close cycles leave
# "KeshCalc.Bin" and "keshcalc.conf" byte for byte as they were (no position is saved, no
# decoration grows a size, a panel stored beyond the output is not moved onto it); each
# window's client area is its stored size; typing and
# Enter, the variables panel, the number dialog, the session files work, and "Выровнять"
# is disabled; when the compositor dies the settings are saved as on a close. Under a
# weston nested in a virtual X server (which has a seat), real key presses: typing,
# Enter, copying an answer and pasting it through the clipboard.
#   wayland_test.sh KESHCALC_DRIVEN QT_PLATFORM_PLUGIN_DIR
# Exit code 77 (skipped) only when weston or the toolkit's Wayland platform is missing.
driven=$1
plugins=$2

. "$(dirname "$0")/x_session.sh"
command -v weston >/dev/null || { echo "SKIP: weston is not installed"; exit 77; }
compgen -G "$plugins/libqwayland-*.so" >/dev/null || { echo "SKIP: no Wayland platform plugin in $plugins (qt6-wayland)"; exit 77; }

# The compositor's own runtime folder and socket, in the test's folder: nothing shared
# with other tests or a desktop session.
export XDG_RUNTIME_DIR="$work/xdg-runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
wayland_socket=kc-wayland
# Starts weston with the backend options $@ and waits (at most a minute) for its socket
# and its shell; each start logs into a file of its own, $weston_log.
weston_starts=0
start_weston() {
  local attempt end
  for attempt in 1 2 3; do
    weston_log="$work/weston$((++weston_starts)).log"
    rm -f "$XDG_RUNTIME_DIR/$wayland_socket" "$XDG_RUNTIME_DIR/$wayland_socket.lock"
    weston --socket="$wayland_socket" --idle-time=0 --no-config "$@" >"$weston_log" 2>&1 &
    weston_pid=$!
    end=$((SECONDS + 60))
    while ((SECONDS < end)) && kill -0 "$weston_pid" 2>/dev/null; do
      [ -S "$XDG_RUNTIME_DIR/$wayland_socket" ] && grep -q 'launching.*desktop-shell' "$weston_log" && {
        pids+=("$weston_pid")
        return 0
      }
      sleep 0.1
    done
    kill "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
  done
  fail "weston did not start ($*)"
}
stop_weston() {
  kill "$weston_pid" 2>/dev/null
  wait "$weston_pid" 2>/dev/null
}

run="$work/run"
use_folder "$run"
# Runs the driver in $run on the compositor with the script on standard input, with the
# environment assignments in drive_env; waits for it to end (the main window closed) with
# code 0.
drive_env=()
drive() {
  cat >"$work/script"
  (cd "$run" && exec env QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$wayland_socket" "${drive_env[@]}" "$driven" \
    "$work/script" >>"$work/app.log" 2>&1) &
  app_pid=$!
  wait_for 1800 ended "$app_pid" || fail "the driven program did not end"
  wait "$app_pid"
  local code=$?
  app_pid=
  [ "$code" -eq 0 ] || fail "the driven program ended with code $code"
}
reported() { grep -qxF "$1" "$work/report" || fail "the report lacks '$1': $(cat "$work/report")"; }
# A line of the report begins with $1.
reported_start() { grep -q "^$1" "$work/report" || fail "the report lacks a line '$1...': $(cat "$work/report")"; }

start_weston --backend=headless-backend.so --width=1024 --height=768
# Without a seat the toolkit's Wayland input method fails on the driver's keys (a state
# no compositor with a keyboard reaches): the driven runs here type without one.
drive_env=(QT_IM_MODULE=none)

# The first start: the designed sizes, the main window's client area 400 x 200.
drive <<EOF
shown KCalc
report $work/report
close KCalc
EOF
reported "window KCalc shown 400x200"
reported "enabled N44 0"
[ "$(stored_placement 122 | cut -d' ' -f3,4)" = "400 200" ] || fail "the first start stored $(stored_placement 122)"

# Every panel shown at stored places: positions stay as stored, sizes are client areas.
put_placement 122 100 100 400 250
put_placement 139 520 100 200 220
put_placement 156 100 380 311 232
put_u8 180 1
put_u8 181 1
printf '[BitView]\nShown=true\nX=620\nY=420\n' >"$run/keshcalc.conf"
cp "$run/KeshCalc.Bin" "$work/stored.bin"
for cycle in 1 2 3; do
  : >"$work/report"
  drive <<EOF
shown KCalc
shown VarF
shown ButtF
shown BitViewF
report $work/report
close KCalc
EOF
  reported "window KCalc shown 400x250"
  reported "window VarF shown 200x220"
  reported "window ButtF shown 311x232"
  check_cycle "$cycle" "$run" 620 420
done
# A variables panel stored beyond this output (as a start under X11 on a larger screen
# left it) keeps its stored place: it is not moved onto the output and saved there,
# which would put it under the main window at the next start under X11.
put_placement 139 1500 100 200 220
cp "$run/KeshCalc.Bin" "$work/stored.bin"
: >"$work/report"
drive <<EOF
shown KCalc
shown VarF
report $work/report
close KCalc
EOF
reported "window VarF shown 200x220"
check_cycle 4 "$run" 620 420

# Typing, Enter, the variables panel following, the number dialog (the user's base 7,
# then answers in it), the button panel closed by its close box; the session files bring
# the lines back at the next start.
: >"$work/report"
drive <<EOF
shown KCalc
shown ButtF
activate KCalc
type 6*7
key Return
key End
key Shift+Home
type DIM X
key Return
key End
key Shift+Home
type X=5
key Return
choose N41
shown InputForm
activate InputForm
type 7
key Tab
key Return
choose UserBase
activate KCalc
key End
key Shift+Home
type 49
key Return
activate ButtF
close ButtF
report $work/report
close KCalc
EOF
reported "log 6*7=42"
reported_start "log 49=100u"
reported "var X=5"
reported "window ButtF hidden 311x232"
: >"$work/report"
drive <<EOF
shown KCalc
report $work/report
close KCalc
EOF
reported "log 6*7=42"
reported_start "log 49=100u"
cmp -s "$work/stored.bin" "$run/KeshCalc.Bin" && fail "the answer base and the hidden panel were not saved"

# The compositor dies under the program: the toolkit ends it at once (code 1), and the
# settings are saved first as on a close (here the answer in base 16, chosen just before).
[ "$(od -An -tu1 -j 182 -N 1 "$run/KeshCalc.Bin" | tr -d ' ')" != 3 ] || fail "base 16 was stored already"
rm -f "$work/ready"
printf 'shown KCalc\nchoose Hex1\ntouch %s\nwait-file %s\n' "$work/ready" "$work/never" >"$work/script"
(cd "$run" && exec env QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$wayland_socket" "${drive_env[@]}" "$driven" \
  "$work/script" >>"$work/app.log" 2>&1) &
app_pid=$!
wait_for 600 test -e "$work/ready" || fail "the program did not come up before its compositor was ended"
kill -KILL "$weston_pid"
wait "$weston_pid" 2>/dev/null
wait_for 600 ended "$app_pid" || fail "the program did not end after its compositor died"
wait "$app_pid"
code=$?
app_pid=
[ "$code" -eq 1 ] || fail "the program ended with code $code when its compositor died"
[ "$(od -An -tu1 -j 182 -N 1 "$run/KeshCalc.Bin" | tr -d ' ')" = 3 ] || fail "the settings were not saved when the compositor died"
echo "headless: sizes stored, three cycles changed nothing, typing, dialog and session files work, a dying compositor costs no settings"

# Real key presses, from a virtual X server through a nested weston to the program; the
# answer copied (Ctrl+Shift+C) and pasted (Shift+Insert) through the compositor's
# clipboard.
drive_env=()
run="$work/nested"  # a fresh start: answers in base 10
use_folder "$run"
start_xvfb
start_weston --backend=x11-backend.so --use-pixman --width=1024 --height=768
# The X window of weston's output, as its log names it.
weston_window() { sed -n 's/.*x11 output .*, window id \([0-9]*\).*/\1/p' "$weston_log" | tail -n1; }
wait_for 300 test -n "$(weston_window)" || fail "the nested weston's window did not appear"
xdotool windowfocus --sync "$(weston_window)" || fail "could not focus the nested weston"
rm -f "$work/ready" "$work/done"
drive <<EOF &
shown KCalc
focused KCalc
touch $work/ready
wait-file $work/done
close KCalc
EOF
drive_job=$!
wait_for 600 test -e "$work/ready" || fail "the program did not come up in the nested weston"
xdotool type --delay 60 '6*8' && xdotool key Return ctrl+shift+c BackSpace BackSpace BackSpace shift+Insert &&
  xdotool type --delay 60 '+1' && xdotool key Return || fail "could not send the keys"
typed() { grep -q '^48+1=49' "$run/session.kcl" 2>/dev/null; }
wait_for 300 typed || fail "the typed and pasted lines did not arrive: $(cat "$run/session.kcl")"
touch "$work/done"
wait "$drive_job" || fail "the program on the nested weston failed"
echo "PASS: on Wayland positions are left to the compositor, sizes and files stay, and the program works"
