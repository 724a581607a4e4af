#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The session files of the built program, with real processes under a virtual X server
# and real key events: a log line and a variable kept in the per-user folders survive
# kill -9 and come back at the next start; in portable use (a "KeshCalc.Bin" in the
# current folder, other than the home folder) every file stays there; two programs
# running at once both keep every line whole, and the next start holds them all; a state
# folder that cannot be written costs neither the program nor its settings, and is left
# as it was.
#   session_test.sh KESHCALC X_CLOSE_WINDOW
# Exit code 77 (skipped) only when the X server cannot be started.
program=$(realpath "$1")
closer=$2

. "$(dirname "$0")/x_session.sh"
chmod 755 "$work"      # the unprivileged user's folders lie inside
app_end_signal=KILL    # a program left running at a failure is ended at once

# Starts the program in folder $1 (made if missing) with the configuration folder $2 and
# the state folder $3 (neither need exist), the command after them running it (as another
# user); sets app_pid and main.
run_in() {
  mkdir -p "$1"
  export XDG_CONFIG_HOME=$2 XDG_STATE_HOME=$3
  local dir=$1; shift 3
  start_in "$dir" "$@" "$program"
}
# Types each line after the window $1 into that program's input field in place of its
# text, each followed by Enter.
submit() {
  local win=$1 line; shift
  xdotool windowfocus --sync "$win" || fail "could not focus window $win"
  for line in "$@"; do
    xdotool key End shift+Home BackSpace
    xdotool type --delay 40 "$line"
    xdotool key Return
  done
}
# Ends the program $1 at once, as a crash would, and forgets it.
crash() {
  disown "$1"  # no report of the kill from the shell
  kill -KILL "$1" || fail "could not kill process $1"
  wait_for 100 ended "$1" || fail "process $1 did not end on SIGKILL"
  local kept=() p
  for p in "${pids[@]}"; do [ "$p" = "$1" ] || kept+=("$p"); done
  pids=("${kept[@]}")
  [ "$app_pid" != "$1" ] || app_pid=
}

hex() { od -An -tx1 -v | tr -d ' \n'; }
sorted() { LC_ALL=C sort; }
# Whether file $2, passed through $1 (cat, or sorted), holds the bytes in hex $3.
holds() { [ "$("$1" 2>/dev/null <"$2" | hex)" = "$3" ]; }
# Waits up to 30 seconds until file $2 holds exactly the lines after it, in the log file
# format (Windows-1251, each ended by CR LF): in this order ($1 cat) or any ($1 sorted).
wait_lines() {
  local order=$1 file=$2 want; shift 2
  want=$(printf '%s\r\n' "$@" | iconv -f UTF-8 -t CP1251 | "$order" | hex)
  wait_for 300 holds "$order" "$file" "$want" ||
    fail "$file does not hold the lines: $(printf '\n  %s' "$@")"$'\n'"it holds: $(od -c "$file" 2>&1 | head -40)"
}
size_is() { [ "$(stat -c %s "$1" 2>/dev/null)" = "$2" ]; }
wait_size() { wait_for 300 size_is "$1" "$2" || fail "$1 is not $2 bytes: $(ls -l "$1" 2>&1)"; }
mode_is() { [ "$(stat -c %a "$1")" = "$2" ] || fail "$1 has mode $(stat -c %a "$1"), not $2"; }
empty_folder() { [ -z "$(ls -A "$1")" ] || fail "files were written into $1: $(ls -A "$1")"; }
# What folder (or file) $1 is and holds: names, modes, sizes, times and contents.
snapshot() { find "$1" -printf '%p %m %s %T@\n' | sort; find "$1" -type f -exec cat {} + | sha256sum; }

title='KeshCalc 2.0'
declared_x='dim x  [Объявлено]'
assigned_x='x=6*7  [Присвоено X=42]'
undefined='0/0  [Неизвестная ошибка в ходе вычисления]'

start_xvfb

# 1. Per-user folders, made on first need; the log line and the variable outlive kill -9.
cfg=$work/xdg/config/a state=$work/xdg/state/b here=$work/xdg/here
run_in "$here" "$cfg" "$state"
submit "$main" 'dim x' 'x=6*7' '0/0'
wait_lines cat "$state/keshcalc/session.kcl" "$declared_x" "$assigned_x" "$undefined"
wait_size "$state/keshcalc/session.kcv" 5153
wait_lines cat "$state/keshcalc/errors.log" "$title" "$undefined"
crash "$app_pid"
size_is "$cfg/keshcalc/KeshCalc.Bin" 184 || fail "no settings file in $cfg/keshcalc"
mode_is "$cfg/keshcalc" 700
mode_is "$state/keshcalc" 700
empty_folder "$here"
run_in "$here" "$cfg" "$state"
submit "$main" 'x+1'
wait_lines cat "$state/keshcalc/session.kcl" "$declared_x" "$assigned_x" "$undefined" 'x+1=43'
close_program
[ -f "$cfg/keshcalc/keshcalc.conf" ] || fail "no keshcalc.conf beside KeshCalc.Bin"
empty_folder "$here"

# 2. Portable use: a settings file in the current folder keeps every file there.
here=$work/portable
mkdir "$here"
cp "$cfg/keshcalc/KeshCalc.Bin" "$here/"
run_in "$here" "$work/portable.config" "$work/portable.state"
submit "$main" 'dim y' '0/0'
wait_lines cat "$here/session.kcl" 'dim y  [Объявлено]' "$undefined"
wait_size "$here/session.kcv" 5153
wait_lines cat "$here/errors.log" "$title" "$undefined"
close_program
[ -f "$here/keshcalc.conf" ] || fail "no keshcalc.conf in the portable folder"
[ ! -e "$work/portable.config" ] && [ ! -e "$work/portable.state" ] ||
  fail "portable use wrote into the per-user folders: $(find "$work"/portable.*)"

# An old settings file in the home folder, where a start from the desktop menu begins,
# does not make that start a portable one: the files go to the per-user folders.
home=$work/home
mkdir "$home"
cp "$here/KeshCalc.Bin" "$home/"
real_home=$HOME
export HOME=$home
run_in "$home" "$home/.config" "$home/.local/state"
export HOME=$real_home
submit "$main" '2+2'
wait_lines cat "$home/.local/state/keshcalc/session.kcl" '2+2=4'
close_program
[ ! -e "$home/session.kcl" ] || fail "a start in the home folder kept its session there"

# 3. Two programs at once in the same folders, lines submitted in turn: each keeps every
# line whole. The next start holds them all: deleting its selected (last) line rewrites
# the file from the window's log, which must give back all the others in their order.
cfg=$work/two/config state=$work/two/state here=$work/two/here
run_in "$here" "$cfg" "$state"
first=$app_pid first_win=$main
pids+=("$first")
run_in "$here" "$cfg" "$state"
second=$app_pid second_win=$main
pids+=("$second")
lines=()
for i in 1 2 3 4; do
  submit "$first_win" "1000+$i"
  submit "$second_win" "2000+$i"
  lines+=("1000+$i=$((1000 + i))" "2000+$i=$((2000 + i))")
done
wait_lines sorted "$state/keshcalc/session.kcl" "${lines[@]}"
crash "$first"
crash "$second"
readarray -t kept < <(head -n -1 "$state/keshcalc/session.kcl" | tr -d '\r')
run_in "$here" "$cfg" "$state"
xdotool windowfocus --sync "$main" || fail "could not focus the main window"
xdotool key Tab shift+Delete
wait_lines cat "$state/keshcalc/session.kcl" "${kept[@]}"
close_program

# 4. A state folder the program cannot write. The program runs, takes a line after its
# failed writes (its answer shown in the caption, as the settings ask), closes with exit
# code 0 and saves its settings; the state folder stays as it was.
#   $1 the case (a folder in $work), $2 the state folder (or the file in its place),
#   $3... the command that runs the program
titled=$work/titled.bin  # the settings of case 1 with the answer in the caption (byte 179)
cp "$work/xdg/config/a/keshcalc/KeshCalc.Bin" "$titled"
printf '\1' | dd of="$titled" bs=1 seek=179 conv=notrunc status=none
unwritable_state() {
  local name=$1 state=$2; shift 2
  local cfg=$work/$name/config before
  mkdir -p "$cfg/keshcalc"
  cp "$titled" "$cfg/keshcalc/KeshCalc.Bin"
  chown -R --reference="$work/$name" "$cfg"
  before=$(snapshot "$state")
  run_in "$work/$name/here" "$cfg" "$state" "$@"
  rm "$cfg/keshcalc/KeshCalc.Bin"  # from here on only the close can write it
  submit "$main" 'dim z' '0/0' '6*7'
  wait_window '^\(42\)$' "$app_pid" >/dev/null || fail "$name: no answer in the caption"
  close_program
  size_is "$cfg/keshcalc/KeshCalc.Bin" 184 || fail "$name: the settings were not saved at close"
  [ "$(snapshot "$state")" = "$before" ] || fail "$name: the state folder changed: $(find "$state" -ls)"
}
# A regular file where the state folder should be.
mkdir "$work/below_file"
echo 'not a folder' >"$work/below_file/state"
unwritable_state below_file "$work/below_file/state"
# A read-only state folder (and log) of an unprivileged user; root could write anyway.
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
  ro=$work/read_only
  mkdir -p "$ro/state/keshcalc"
  printf '5+5=10\r\n' >"$ro/state/keshcalc/session.kcl"
  chown -R nobody:"$(id -gn nobody)" "$ro"
  chmod 444 "$ro/state/keshcalc/session.kcl"
  chmod 555 "$ro/state/keshcalc"
  unwritable_state read_only "$ro/state" setpriv --reuid=nobody --regid="$(id -gn nobody)" --clear-groups
else
  echo "SKIP: the read-only state folder needs root, setpriv and the user nobody"
fi
echo "PASS: per-user folders across kill -9, portable use, two programs at once, unwritable state folders"
