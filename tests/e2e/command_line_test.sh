#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# keshcalc's command line: --help and --version print and end the program with code 0,
# also among the toolkit's standard options (-platform NAME, -style NAME, --style=NAME,
# -reverse, -display, -name, ...); anything else, or a toolkit option without its value,
# is a usage error (code 2, a message on standard error; --new-instance is an option of
# the program's own); none of them opens a window (no
# display is given) or writes a file in the current folder. The help says where the
# program keeps its files.
#   command_line_test.sh KESHCALC
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# arguments | exit code | standard output starts with | standard error holds
cases=(
  "--help|0|Использование: keshcalc|"
  "-h|0|Использование: keshcalc|"
  "--version|0|keshcalc (KeshCalc) 2.0|"
  "--bogus|2||«--bogus»"
  "-x|2||«-x»"
  "--help extra|2||«extra»"
  "--version --help|2||«--help»"
  "file.txt|2||«file.txt»"
  "-platform xcb --version|0|keshcalc (KeshCalc) 2.0|"
  "--help -style Fusion -reverse|0|Использование: keshcalc|"
  "--style=Fusion -platformtheme gtk3 --platform wayland -h|0|Использование: keshcalc|"
  "-display :7 -name calc -geometry 300x200 -nograb --version|0|keshcalc (KeshCalc) 2.0|"
  "-platform xcb extra|2||«extra»"
  "-style Fusion --bogus|2||«--bogus»"
  "-platform|2||«-platform» нет значения"
  "--help -style|2||«-style» нет значения"
  "-platform=xcb|2||«-platform=xcb»"
  "--new-instance --version|0|keshcalc (KeshCalc) 2.0|"
  "--new-instance extra|2||«extra»"
  "--new-instances|2||«--new-instances»"
)
for row in "${cases[@]}"; do
  IFS='|' read -r args code out err <<<"$row"
  mkdir "$work/run"
  # shellcheck disable=SC2086  # the arguments are split on purpose
  (cd "$work/run" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" $args \
    >"$work/out" 2>"$work/err")
  got=$?
  problem=
  [ "$got" -eq "$code" ] || problem="exit code $got, not $code"
  [ -z "$out" ] || [[ "$(head -n1 "$work/out")" == "$out"* ]] || problem="$problem; output: $(head -2 "$work/out")"
  [ -n "$out" ] || [ ! -s "$work/out" ] || problem="$problem; unexpected output"
  [ -z "$err" ] || grep -qF -- "$err" "$work/err" || problem="$problem; standard error: $(cat "$work/err")"
  [ -n "$err" ] || [ ! -s "$work/err" ] || problem="$problem; unexpected standard error: $(cat "$work/err")"
  [ -z "$(ls -A "$work/run")" ] || problem="$problem; files written: $(ls -A "$work/run")"
  if [ -n "$problem" ]; then
    echo "FAIL: keshcalc $args: $problem"
    failures=$((failures + 1))
  fi
  rm -rf "$work/run"
done
# The help says where the files are kept: the per-user folders, and the current folder
# only in portable use.
help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help)
for said in "~/.config/keshcalc" "~/.local/state/keshcalc" "Переносной режим" "кроме домашней папки"; do
  if ! grep -qF -- "$said" <<<"$help"; then
    echo "FAIL: keshcalc --help does not say \"$said\""
    failures=$((failures + 1))
  fi
done
if grep -q "в текущей папке" <<<"$help"; then
  echo "FAIL: keshcalc --help still says the settings are in the current folder"
  failures=$((failures + 1))
fi
# In an English locale (only LANG set, the locale itself need not be installed) the help
# and the usage errors are in English, without a Cyrillic letter.
for args in "--help" "--bogus" "-style"; do
  # shellcheck disable=SC2086
  said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 \
    "$program" $args 2>&1)
  # A Cyrillic letter's UTF-8 lead byte is D0 to D3.
  if [ -z "$said" ] || LC_ALL=C grep -q $'[\xd0-\xd3]' <<<"$said"; then
    echo "FAIL: keshcalc $args in English: $said"
    failures=$((failures + 1))
  fi
done
echo "$((${#cases[@]} - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
