#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The programs are built hardened as current distributions build them: hardening-check
# (devscripts) finds every protection it looks for (position-independent executable,
# stack protector, fortified functions, read-only relocations, immediate binding,
# control-flow protection), and two it cannot always see are looked for in the code:
# - stack clash protection: hardening-check knows only the probing loop of a frame of
#   unknown size and says "unknown" without one; a fixed large frame is probed page by
#   page ("or $0x0" into the stack), which the programs must have;
# - control-flow protection: the linker marks an executable (IBT, SHSTK) only when every
#   object linked carries the mark, the C library's start files too. Where a program
#   linked by this compiler with -fcf-protection gets no mark (Debian 12's start files
#   have none), hardening-check is not asked for it; the programs' code must still carry
#   the branch target marks (main, called through a pointer, begins with endbr64).
#   hardening_test.sh CXX_COMPILER PROGRAM...
# Exit code 77 (skipped) when hardening-check, objdump or readelf is missing.
set -u
compiler=$1
shift
fail() { echo "FAIL: $*"; exit 1; }
for tool in hardening-check objdump readelf; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Does this toolchain mark a program built with control-flow protection?
options=()
marked=no
if [ "$(uname -m)" = x86_64 ]; then
  printf 'int main() { return 0; }\n' >"$work/probe.cpp"
  "$compiler" -fcf-protection "$work/probe.cpp" -o "$work/probe" || fail "the compiler cannot build a probe program"
  readelf -n "$work/probe" | grep -q 'x86 feature: IBT, SHSTK' && marked=yes
fi
[ "$marked" = yes ] || options+=(--nocfprotection)

for program in "$@"; do
  report=$(hardening-check "${options[@]}" "$program" 2>&1) || fail "hardening-check finds protections missing:
$report"
  code=$(objdump -d --no-show-raw-insn "$program") || fail "objdump cannot read $program"
  grep -qE 'orq? +\$0x0,(-?0x[0-9a-f]+)?\(%rsp\)' <<<"$code" ||
    fail "$program: no stack clash probes (built without -fstack-clash-protection?)"
  if [ "$(uname -m)" = x86_64 ]; then
    first=$(awk '/^[0-9a-f]+ <main>:$/ {getline; print $2; exit}' <<<"$code")
    [ "$first" = endbr64 ] || fail "$program: main begins with \"$first\", not endbr64 (built without -fcf-protection?)"
  fi
done
echo "PASS: $* have every protection (the toolchain marks control-flow protection: $marked)"
