#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# keshcalc-cli under a small address-space limit (ulimit -v): --recalculate reads a sheet
# a line at a time, so one that would not fit beside the program whole is calculated
# again all the same; and memory that runs out (a line longer than the limit leaves room
# for) ends the program with its message and status 2, never an abort.
#   low_memory_test.sh KESHCALC_CLI WORK_FOLDER
# The files are made in a temporary folder inside WORK_FOLDER and removed at the end.
set -euo pipefail
if [ -n "${KC_SANITIZED:-}" ]; then
  echo "SKIP: the sanitizers' shadow memory does not fit under ulimit -v"
  exit 77
fi

cli=$1
work=$(mktemp -d -p "$2" low_memory.XXXXXX)
trap 'rm -rf "$work"' EXIT
# KiB of address space: the program starts in about 5 MiB.
limit=12000
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
# run NAME ARGS...: keshcalc-cli under the limit; its output in NAME.out and NAME.err, its
# status in $status.
run() {
  local name=$1
  shift
  status=0
  (ulimit -v "$limit" && exec "$cli" "$@") > "$work/$name.out" 2> "$work/$name.err" || status=$?
}

# 1. A sheet of 100,000 lines (1.3 MB; held whole it took some 20 MiB more).
awk 'BEGIN {
  printf "DIM X  [x]\r\n"
  for (i = 1; i < 100000; i++) { printf "X=X+%d  [x]\r\n", i % 7; x += i % 7 }
  printf "%d\n", x > "/dev/stderr"
}' > "$work/sheet.kcl" 2> "$work/sum"
run sheet --recalculate "$work/sheet.kcl"
last="X=X+4  [Присвоено X=$(cat "$work/sum")]"
[ "$status" = 0 ] || fail "a sheet of 100,000 lines: status $status, $(head -c 300 "$work/sheet.err")"
[ "$(wc -l < "$work/sheet.out")" = 100000 ] || fail "a sheet of 100,000 lines: $(wc -l < "$work/sheet.out") lines printed"
[ "$(tail -n 1 "$work/sheet.out")" = "$last" ] || fail "the sheet's last line: '$(tail -n 1 "$work/sheet.out")', not '$last'"

# 2. A line of 8 MiB cannot be held under the limit: the message, status 2.
{
  head -c $((8 << 20)) /dev/zero | tr '\0' x
  printf '\r\n1+1=2\r\n'
} > "$work/long.kcl"
run long --recalculate "$work/long.kcl"
message="keshcalc-cli: недостаточно памяти: работа прервана"
[ "$status" = 2 ] || fail "a line of 8 MiB: status $status, not 2"
[ "$(cat "$work/long.err")" = "$message" ] || fail "a line of 8 MiB: '$(head -c 300 "$work/long.err")', not '$message'"

[ "$failed" = 0 ] && echo "PASS"
exit "$failed"
