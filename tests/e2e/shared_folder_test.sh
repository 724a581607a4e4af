#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Portable use in a folder that others may write to, where someone has planted symbolic
# links to the user's own files under every name the program writes: the settings record,
# keshcalc.conf, errors.log, the session files and the toolkit's dialog settings. The
# user starts the program there, types an expression with an error, changes an option,
# opens and cancels a file dialog and closes the program: none of the user's files
# changes, every link stays a link, and the log names each refused file. The toolkit's
# settings go to the user's own configuration folder instead. Driven from inside
# (keshcalc_driven) on the offscreen platform.
#   shared_folder_test.sh KESHCALC_DRIVEN
driven=$1

. "$(dirname "$0")/x_session.sh"

shared="$work/shared"
mine="$work/mine"
mkdir -p "$shared" "$mine" "$work/home"
chmod 1777 "$shared"
names=(KeshCalc.Bin keshcalc.conf errors.log session.kcl session.kcv session.kct QtProject.conf)
for name in "${names[@]}"; do
  printf 'notes kept in %s\n' "$name" >"$mine/$name.txt"
  ln -s "$mine/$name.txt" "$shared/$name"
done
cp -a "$mine" "$work/mine.before"

printf '%s\n' "shown KCalc" "activate KCalc" "type 0/0" "key Return" "choose ExactInt1" "choose N33" \
  "shown QFileDialog" "activate QFileDialog" "key Escape" "activate KCalc" "report $work/report" "close KCalc" \
  >"$work/script"
(cd "$shared" && exec env -u XDG_CONFIG_HOME -u XDG_STATE_HOME HOME="$work/home" QT_QPA_PLATFORM=offscreen \
  "$driven" "$work/script" >"$work/app.log" 2>&1) &
app_pid=$!
wait_for 1800 ended "$app_pid" || fail "the driven program did not end"
wait "$app_pid"
code=$?
app_pid=
[ "$code" -eq 0 ] || fail "the driven program ended with code $code"

diff -r "$work/mine.before" "$mine" >"$work/changed.log" 2>&1 || fail "the user's files were written through the links"
for name in "${names[@]}"; do
  [ -L "$shared/$name" ] || fail "$name is no longer the planted link"
done
for name in KeshCalc.Bin keshcalc.conf errors.log; do
  grep -qxF "log Файл $name не записан: это ссылка или чужой файл" "$work/report" ||
    fail "the log does not name $name as refused: $(cat "$work/report")"
done
grep -qxF "log Файл сеанса не открыт: это ссылка или чужой файл" "$work/report" ||
  fail "the log does not say the session files were refused: $(cat "$work/report")"
[ -f "$work/home/.config/keshcalc/QtProject.conf" ] || fail "the toolkit's settings are not in the user's own folder"
[ "$(stat -c %a "$work/home/.config/keshcalc")" = 700 ] || fail "the user's configuration folder is not private"
echo "PASS: no planted link in a shared folder leads a write into the user's files"
