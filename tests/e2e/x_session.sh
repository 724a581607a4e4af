# SPDX-License-Identifier: GPL-3.0-or-later
# What the end-to-end tests under a virtual X server share (sourced): a temporary folder
# $work removed at exit together with the processes started for the test, a failure
# report with every log in $work, polling waits, the X server and the window managers
# (openbox, and twm, which publishes no frame extents), finding shown windows by name,
# starting and closing the program, windows' outer frames, and placements written into
# and read from the settings file.
set -u
work=$(mktemp -d)
pids=()    # helpers (X server, window manager) ended at exit
app_pid=   # the program, ended first, by the signal in app_end_signal
app_end_signal=TERM
cleanup() {
  [ -n "$app_pid" ] && kill "-$app_end_signal" "$app_pid" 2>/dev/null
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# Ends the test as failed, showing the logs; a test may add to the report by defining
# fail_report.
fail() {
  declare -F fail_report >/dev/null && fail_report
  echo "FAIL: $*"
  local f
  for f in "$work"/*.log; do [ -s "$f" ] && { echo "--- $f"; cat "$f"; }; done
  exit 1
}
# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tenths=$1 i; shift
  for ((i = 0; i < tenths; i++)); do "$@" && return 0; sleep 0.1; done
  return 1
}
# Starts the command $1 in the background (it sets $!) up to three times, until the check
# $2 succeeds on its process id; keeps the id in helper_pid and for the clean-up. Servers
# started at the same moment by other tests can contend for a display: a helper that does
# not answer is replaced by a new one.
start_helper() {
  local attempt
  for attempt in 1 2 3; do
    "$1"
    helper_pid=$!
    if "$2" "$helper_pid"; then
      pids+=("$helper_pid")
      return 0
    fi
    kill "$helper_pid" 2>/dev/null
    wait "$helper_pid" 2>/dev/null
  done
  return 1
}
# Starts an X server on a free display, exports DISPLAY and sets xvfb_pid; status 1 when
# it cannot be started.
try_start_xvfb() {
  command -v xdotool >/dev/null || fail "xdotool is not installed"
  start_helper launch_xvfb xvfb_answers && xvfb_pid=$helper_pid
}
# The server picks a free display number and writes it to descriptor 3. It never resets:
# a reset, when the last client leaves (the check that it answers, or a program ended),
# drops a client that connects during it, and the next program would find no display.
# The screen is 1024 x 768 unless the test sets xvfb_screen (WIDTHxHEIGHTxDEPTH) first.
launch_xvfb() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "${xvfb_screen:-1024x768x24}" -nolisten tcp -noreset 3>"$work/display" 2>>"$work/xvfb.log" &
}
xvfb_answers() {
  wait_for 100 test -s "$work/display" || return 1
  export DISPLAY=":$(head -n1 "$work/display")"
  wait_for 100 x_answers && kill -0 "$1" 2>/dev/null
}
x_answers() { xdotool getdisplaygeometry >/dev/null 2>&1; }
# As try_start_xvfb; exit code 77 (skipped) when Xvfb is missing or cannot start.
start_xvfb() {
  command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed, no X server to run the program on"; exit 77; }
  try_start_xvfb && { map_cyrillic_letters; return 0; }
  echo "SKIP: the X server could not be started:"
  cat "$work/xvfb.log"
  exit 77
}
# The Cyrillic letters of the menus' mnemonics on keycodes the server leaves free. Without
# them xdotool would bind a scratch keycode for each such key and take the binding back
# at once, and a program slow to read its events (a busy machine) would then read another
# key than the one pressed.
map_cyrillic_letters() {
  command -v xmodmap >/dev/null || fail "xmodmap is not installed (x11-xserver-utils)"
  local free letters=(o en pe ka ef ze sha a ve ghe de el es te u che ha be ya) i=0 code
  free=$(xmodmap -pke | awk 'NF <= 3 && $2 >= 9 {print $2}')
  for code in $free; do
    [ $i -lt ${#letters[@]} ] || break
    xmodmap -e "keycode $code = Cyrillic_${letters[$i]}" || fail "could not map Cyrillic_${letters[$i]}"
    i=$((i + 1))
  done
  [ $i -ge 7 ] || fail "too few free keycodes for the Cyrillic letters ($i)"
}
# Starts openbox and waits until it manages the screen (skipped when it is missing).
start_openbox() {
  command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 77; }
  command -v xprop >/dev/null || fail "xprop is not installed (x11-utils)"
  start_helper launch_openbox wm_answers || fail "openbox did not start"
}
# The window managers keep their files (openbox its log) in the test's home, not the user's,
# and read no configuration of the user's.
wm_home=(HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache")
launch_openbox() { env "${wm_home[@]}" openbox --sm-disable >>"$work/wm.log" 2>&1 & }
wm_answers() { wait_for 100 wm_running; }
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# Starts twm, a window manager that frames windows but publishes no _NET_FRAME_EXTENTS,
# and waits until it manages the screen (skipped when it is missing). Needs $framer
# (x_window_frame), which tells whether a window manager runs.
start_twm() {
  command -v twm >/dev/null || { echo "SKIP: twm is not installed"; exit 77; }
  start_helper launch_twm twm_answers || fail "twm did not start"
}
launch_twm() { env "${wm_home[@]}" twm >>"$work/wm.log" 2>&1 & }
twm_answers() { wait_for 100 "$framer" --managed; }

# The first shown window named $1 (a regular expression), of the process $2 when given,
# or nothing. xdotool ends with an X error when a window vanishes while it searches: then
# the answer is unknown (status 2).
visible() {
  local found
  found=$(xdotool search --all --onlyvisible ${2:+--pid "$2"} --name "$1" 2>"$work/search.err")
  grep -q "X Error" "$work/search.err" && return 2
  echo "$found" | head -n1
}
hidden() { local w; w=$(visible "$1") && [ -z "$w" ]; }
# Waits up to 60 seconds (a loaded machine can be slow to start the program) for a window
# named $1 (of the process $2 when given) to be shown and prints its id.
wait_window() {
  local w end=$((SECONDS + 60))
  while ((SECONDS < end)); do
    w=$(visible "$1" "${2:-}") && [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}

# The program keeps its files in its configuration and state folders ($XDG_CONFIG_HOME
# and $XDG_STATE_HOME, then "keshcalc"); both are pointed at folder $1, where it is
# started, so that a test finds every file there.
use_folder() {
  mkdir -p "$1" "$1.xdg"
  ln -sfn "$1" "$1.xdg/keshcalc"
  export XDG_CONFIG_HOME="$1.xdg" XDG_STATE_HOME="$1.xdg"
}

# Starts the program ($1, or else $program) in $work/run on the X display and waits for
# its main window; sets app_pid and main.
start_program() {
  use_folder "$work/run"
  start_in "$work/run" "${1:-$program}"
}
# What the program is started with, so that nothing installed on the machine (an
# installed copy's icons, its help file) and nothing of the user's reaches it: a home and
# data folders of the test's own, empty, and a runtime folder of its own, where a running
# calculator listens for later starts.
mkdir -p "$work/home" "$work/data"
mkdir -m 0700 "$work/xdg-runtime"
isolated=(HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_DATA_DIRS="$work/data"
          XDG_RUNTIME_DIR="$work/xdg-runtime")

# Starts the command after $1 (the program, or a command that runs it in its own process)
# in folder $1 on the X display, isolated as above (the command may set variables of
# its own with env), and waits for the program's main window; sets app_pid and main.
# Each start has a runtime folder of its own, so that programs started on the same
# folders on purpose each open their window, unless $shared_runtime names the folder
# they share.
start_in() {
  local dir=$1 runtime=${shared_runtime:-}; shift
  [ -n "$runtime" ] || runtime=$(mktemp -d "$work/xdg-runtime.XXXXXX")
  (cd "$dir" && exec env QT_QPA_PLATFORM=xcb "${isolated[@]}" XDG_RUNTIME_DIR="$runtime" "$@" >>"$work/app.log" 2>&1) &
  app_pid=$!
  main=$(wait_window '^KeshCalc$' "$app_pid")
  [ -n "$main" ] || fail "the main window did not appear"
}
# Succeeds once the process $1 has ended.
ended() { ! kill -0 "$1" 2>/dev/null; }
# Closes the main window through $closer and expects the program to end with code 0.
close_program() {
  "$closer" "$main" || fail "could not ask the main window to close"
  wait_for 300 ended "$app_pid" || fail "the program did not end after its window closed"
  wait "$app_pid"
  local code=$?
  app_pid=
  [ "$code" -eq 0 ] || fail "exit code $code"
}

# The outer frame of the window $1 as "X Y WIDTH HEIGHT" in the X server's pixels (the
# window manager's frame, or the window itself when unframed); needs $framer.
frame_of() { "$framer" "$1"; }
frame_is() { [ "$(frame_of "$1")" = "$2" ]; }
# Waits for the window named $1 to be shown with the outer frame $2 ("X Y W H"), or one
# the check $3 (called with the window and $2) accepts. $case, when set, names the case.
expect_frame() {
  local name=$1 want=$2 check=${3:-frame_is} win
  win=$(wait_window "$name")
  [ -n "$win" ] || fail "${case:+($case) }the window '$name' did not appear"
  wait_for 100 "$check" "$win" "$want" || fail "${case:+($case) }the frame of '$name' is $(frame_of "$win"), not $want"
}

# Little-endian 32-bit integers and bytes written at an offset into the settings file
# ($settings_file, by default the one start_program uses).
put_i32() {
  local v=$(($2 & 0xffffffff))
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $((v >> 8 & 255)) $((v >> 16 & 255)) $((v >> 24 & 255)))" |
    dd of="${settings_file:-$work/run/KeshCalc.Bin}" bs=1 seek="$1" conv=notrunc status=none
}
put_u8() { printf "$(printf '\\x%02x' "$2")" | dd of="${settings_file:-$work/run/KeshCalc.Bin}" bs=1 seek="$1" conv=notrunc status=none; }
# A placement record at an offset (122 the main window, 139 the variables panel, 156 the
# button panel) from "X Y W H": Y, X, height, width, not maximized.
put_placement() { put_i32 "$1" "$3"; put_i32 $(($1 + 4)) "$2"; put_i32 $(($1 + 8)) "$5"; put_i32 $(($1 + 12)) "$4"; put_u8 $(($1 + 16)) 0; }
# The placement record at an offset of the settings file as "X Y W H".
stored_placement() {
  local v
  read -r -a v <<<"$(od -An -t d4 -j "$1" -N 16 "${settings_file:-$work/run/KeshCalc.Bin}")"
  echo "${v[1]} ${v[0]} ${v[3]} ${v[2]}"
}

# After the start/close cycle $1 of a test: the settings file in folder $2 is byte for
# byte $work/stored.bin, "keshcalc.conf" there still places the bit view at X $3, Y $4,
# and is as the first cycle wrote it. $case, when set, names the case.
check_cycle() {
  local cycle=$1 dir=$2 what="${case:+($case) }cycle $1"
  cmp -s "$work/stored.bin" "$dir/KeshCalc.Bin" ||
    fail "$what changed KeshCalc.Bin: $(cmp -l "$work/stored.bin" "$dir/KeshCalc.Bin" | head -5 | tr '\n' ' ')"
  grep -qx "X=$3" "$dir/keshcalc.conf" && grep -qx "Y=$4" "$dir/keshcalc.conf" ||
    fail "$what moved the bit view: $(cat "$dir/keshcalc.conf")"
  [ "$cycle" -eq 1 ] && cp "$dir/keshcalc.conf" "$work/stored.conf"
  cmp -s "$work/stored.conf" "$dir/keshcalc.conf" || fail "$what changed keshcalc.conf"
}
