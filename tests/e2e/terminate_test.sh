#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program on the offscreen platform, ended from outside: SIGTERM, SIGHUP, SIGINT
# and SIGQUIT end it as the close box does (the settings saved when auto-save is on, exit
# code 0), and a signal it was started with ignored (nohup) stays ignored;
# settings records no window could use (all zero, huge sizes under a 3 GB memory limit,
# random bytes) start a program that runs and writes the mended record back; an
# unreadable settings file of an unprivileged user is left as it was; a lost display
# connection still saves the settings.
#   terminate_test.sh KESHCALC
program=$(realpath "$1")

. "$(dirname "$0")/x_session.sh"
chmod 755 "$work"  # the unprivileged user's folder lies inside
app_end_signal=KILL  # a program left running is ended at once, without the save SIGTERM makes
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# Starts the program in folder $1 (as the user in $2, if any, with the memory limit in
# $3 KiB, if any) and waits until it catches SIGTERM and SIGQUIT (the last it sets up).
# A background job of a script starts with SIGINT and SIGQUIT ignored: they are given
# their default handling back, as in a terminal; $signals_ignored names signals to start
# it with ignored instead (as nohup does).
signals_ignored=
start() {
  local dir=$1 user=${2:-} limit=${3:-unlimited}
  local -a as=() signals=() s
  [ -n "$user" ] && as=(setpriv --reuid="$user" --regid="$user" --clear-groups)
  for s in INT QUIT; do [ "$s" = "$signals_ignored" ] || signals+=(--default-signal="$s"); done
  [ -n "$signals_ignored" ] && signals+=(--ignore-signal="$signals_ignored")
  (use_folder "$dir" && cd "$dir" && ulimit -v "$limit" &&
    exec env "${signals[@]}" "${isolated[@]}" "${as[@]}" "$program") >"$work/app.log" 2>&1 &
  app_pid=$!
  wait_for 300 runs_program "$app_pid" && wait_for 300 catches "$app_pid" TERM || fail "the program did not start"
  [ "$signals_ignored" = QUIT ] || wait_for 300 catches "$app_pid" QUIT || fail "the program does not catch SIGQUIT"
}
# Whether the process $1 runs the program itself yet. Until then it is the shell that
# starts it, whose masks are the test script's for a moment after the fork (the script
# catches SIGTERM for its exit trap): a signal sent then would end that shell instead.
runs_program() { [ "$(readlink "/proc/$1/exe" 2>/dev/null)" = "$program" ]; }
# Whether the process $1 has a handler for signal $2 (a name), as /proc shows in its
# SigCgt mask (or in $3, SigIgn for ignored signals); signal n is bit n - 1.
catches() {
  local mask
  mask=$(sed -n "s/^${3:-SigCgt}:[[:space:]]*//p" "/proc/$1/status" 2>/dev/null)
  [ -n "$mask" ] && (((0x$mask >> ($(kill -l "$2") - 1)) & 1))
}
ignores() { catches "$1" "$2" SigIgn; }
# Sends signal $1 and expects exit code 0.
stop() {
  kill "-$1" "$app_pid" || fail "cannot signal the program"
  wait_for 200 ended "$app_pid" || fail "the program did not end after SIG$1"
  wait "$app_pid"
  local rc=$?
  app_pid=
  [ "$rc" = 0 ] || fail "exit code $rc after SIG$1"
}
size() { stat -c %s "$1"; }
int32() { od -A n -t d4 -j "$2" -N 4 "$1" | tr -d ' '; }

# A first start writes the defaults; a longer file is cut to 184 bytes by a save.
mkdir "$work/plain"
start "$work/plain"
stop TERM
[ "$(size "$work/plain/KeshCalc.Bin")" = 184 ] || fail "no settings file after the first start"
for sig in TERM HUP INT QUIT; do
  head -c 16 /dev/zero >>"$work/plain/KeshCalc.Bin"
  start "$work/plain"
  stop "$sig"
  [ "$(size "$work/plain/KeshCalc.Bin")" = 184 ] || fail "SIG$sig did not save the settings"
done
# Started with a signal ignored (nohup for SIGHUP, a script's background job for SIGINT
# and SIGQUIT): it stays ignored, and the others still end the program.
for sig in HUP INT QUIT; do
  signals_ignored=$sig
  start "$work/plain"
  ignores "$app_pid" "$sig" && ! catches "$app_pid" "$sig" || fail "SIG$sig, ignored at the start, is caught"
  stop TERM
done
signals_ignored=
# Auto-save off (byte 175): the file stays as it was.
printf '\0' | dd of="$work/plain/KeshCalc.Bin" bs=1 seek=175 conv=notrunc status=none
head -c 16 /dev/zero >>"$work/plain/KeshCalc.Bin"
start "$work/plain"
stop TERM
[ "$(size "$work/plain/KeshCalc.Bin")" = 200 ] || fail "saved although auto-save is off"

# Unusable records. The offscreen screen is 800 x 800.
check_bounds() {
  local f=$1
  [ "$(size "$f")" = 184 ] || fail "$2: no mended record written back"
  for at in 130 147 164; do
    local h w; h=$(int32 "$f" "$at"); w=$(int32 "$f" $((at + 4)))
    { [ "$h" -ge 100 ] && [ "$h" -le 800 ] && [ "$w" -ge 120 ] && [ "$w" -le 800 ]; } ||
      fail "$2: placement at $at is $w x $h"
  done
  for at in 8 63; do
    local fh; fh=$(int32 "$f" "$at"); fh=${fh#-}
    [ "$fh" -le 200 ] || fail "$2: font height $fh"
  done
}
record() {  # $1 name, $2 content maker
  mkdir "$work/$1"
  "$2" >"$work/$1/KeshCalc.Bin"
}
all_zero() { head -c 184 /dev/zero; }
huge() {  # the defaults with every size 100000 x 100000 and font heights -1000
  printf '\x08\x00\x00\x80\0\0\0\0\x18\xfc\xff\xff'; head -c 43 /dev/zero
  printf '\x08\x00\x00\x80\0\0\0\0\x18\xfc\xff\xff'; head -c 43 /dev/zero
  head -c 12 /dev/zero
  for _ in 1 2 3; do printf '\0\0\0\0\0\0\0\0\xa0\x86\x01\0\xa0\x86\x01\0\0'; done
  printf '\0\0\1\0\0\0\0\0\0\2\0'
}
seeded() {  # 184 bytes from a fixed seed
  LC_ALL=C awk 'BEGIN { srand(184); for (i = 0; i < 184; i++) printf "%c", int(rand() * 256) }'
}
for name in all_zero huge seeded; do
  record "$name" "$name"
  [ "$(size "$work/$name/KeshCalc.Bin")" = 184 ] || fail "$name: the record is not 184 bytes"
  limit=unlimited
  # The address sanitizer reserves terabytes of address space: no memory limit there.
  [ "$name" = huge ] && [ -z "${KC_SANITIZED:-}" ] && limit=3000000
  start "$work/$name" "" "$limit"
  stop TERM
  check_bounds "$work/$name/KeshCalc.Bin" "$name"
done

# An unreadable settings file of an unprivileged user: run on defaults, never written over.
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  mkdir "$work/locked"
  huge >"$work/locked/KeshCalc.Bin"
  chown -R 65534:65534 "$work/locked"
  chmod 000 "$work/locked/KeshCalc.Bin"
  before=$(sha256sum <"$work/locked/KeshCalc.Bin")
  start "$work/locked" 65534
  stop TERM
  [ "$(sha256sum <"$work/locked/KeshCalc.Bin")" = "$before" ] || fail "the unreadable file was written over"
  [ "$(stat -c %a "$work/locked/KeshCalc.Bin")" = 0 ] || fail "the unreadable file's mode changed"
else
  echo "SKIP: the unprivileged case needs root and setpriv"
fi
# The display connection lost (the X server ends): the settings are saved all the same.
if command -v Xvfb >/dev/null; then
  try_start_xvfb || fail "Xvfb did not start"
  head -c 16 /dev/zero >>"$work/plain/KeshCalc.Bin"
  printf '\1' | dd of="$work/plain/KeshCalc.Bin" bs=1 seek=175 conv=notrunc status=none
  QT_QPA_PLATFORM=xcb start "$work/plain"
  [ -n "$(wait_window '^KeshCalc$' "$app_pid")" ] || fail "the main window did not appear on the display"
  kill "$xvfb_pid"
  wait_for 200 ended "$app_pid" || fail "the program did not end with its display"
  app_pid=
  [ "$(size "$work/plain/KeshCalc.Bin")" = 184 ] || fail "the settings were not saved when the display was lost"
else
  echo "SKIP: the lost display needs Xvfb"
fi
echo "PASS"
