#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The set-up step of keshcalc.sh ("keshcalc.sh setup run|test", what "run" and "test" do
# first) on machines that never had the packages, against stand-ins for dpkg-query,
# apt-get and id on PATH. The dpkg-query stand-in answers as the real one does: a line for
# each package it knows, "dpkg-query: no packages found matching NAME" on standard error
# and status 1 for any other. The apt-get stand-in records its arguments and installs, or
# fails as apt-get fails without a network or with a package it cannot get. Wanted: the
# missing packages are installed and named, "run" installs none of the test tools, "test"
# installs both lists, and a failure ends with a message naming the step and the
# packages, with a non-zero status.
#   setup_test.sh KESHCALC_SH
set -u
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: ($case) $*"; failed=1; }

mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'STAND_IN'
#!/usr/bin/env bash
# dpkg-query -W [-f=FORMAT] PACKAGE...: installed packages are the lines of $FAKE_ROOT/installed.
format='${Package}\t${Version}\n'
names=()
for a in "$@"; do
  case "$a" in
    -W | --show) ;;
    -f=* | --showformat=*) format=${a#*=} ;;
    -*) echo "dpkg-query: unknown option $a" >&2; exit 2 ;;
    *) names+=("$a") ;;
  esac
done
code=0
for n in "${names[@]}"; do
  if grep -qxF -- "$n" "$FAKE_ROOT/installed"; then
    line=${format//'${db:Status-Status}'/installed}
    line=${line//'${Package}'/$n}
    line=${line//'${Version}'/1.0}
    printf '%b' "$line"
  else
    echo "dpkg-query: no packages found matching $n" >&2
    code=1
  fi
done
exit $code
STAND_IN
cat >"$work/bin/apt-get" <<'STAND_IN'
#!/usr/bin/env bash
# Records its arguments; "install" adds the packages named to $FAKE_ROOT/installed unless
# $FAKE_APT_FAILS names this step (update or install).
echo "$*" >>"$FAKE_ROOT/apt-get.log"
step=
for a in "$@"; do case "$a" in update | install) step=$a; break ;; esac; done
if [ "${FAKE_APT_FAILS:-}" = "$step" ]; then
  case "$step" in
    update) echo "W: Failed to fetch http://deb.debian.org/debian/dists/bookworm/InRelease  Temporary failure resolving 'deb.debian.org'"
            echo "E: Some index files failed to download. They have been ignored, or old ones used instead." ;;
    install) echo "E: Unable to locate package ${!#}" ;;
  esac
  exit 100
fi
if [ "$step" = install ]; then
  for a in "$@"; do [[ "$a" == -* || "$a" == install ]] || echo "$a" >>"$FAKE_ROOT/installed"; done
fi
exit 0
STAND_IN
cat >"$work/bin/id" <<'STAND_IN'
#!/usr/bin/env bash
[ "$1" = -u ] && { echo "${FAKE_UID:-0}"; exit 0; }
exec /usr/bin/id "$@"
STAND_IN
chmod +x "$work/bin"/*

# The lists, as keshcalc.sh installs them on a machine that had none ("setup test" then
# "setup run" with everything installed: they must install nothing more).
lists() {  # prints the packages "setup $1" installs on an empty machine
  local root=$work/lists
  rm -rf "$root" && mkdir "$root" && : >"$root/installed"
  FAKE_ROOT=$root PATH="$work/bin:$PATH" bash "$script" setup "$1" >/dev/null 2>&1
  sort "$root/installed"
}
run_list=$(lists run)
test_list=$(lists test)

# name | command | installed before (space-separated, "RUN" for the run list) | failing
# apt-get step | uid | status | standard output holds | standard error holds
cases=(
  "fresh, run|run|||0|0|Installing: |"
  "fresh, test|test|||0|0|Installing: |"
  "run list there, test|test|RUN||0|0|Installing: |"
  "some there, run|run|cmake qt6-base-dev||0|0|Installing: |"
  "all there, run|run|RUN||0|0||"
  "no network|run||update|0|1|Installing: |apt-get update failed (no network"
  "a package not found|test|RUN|install|0|1|Installing: |apt-get install failed; not installed: "
  "not root|test|||1000|1|Installing: |needs root"
)
for row in "${cases[@]}"; do
  IFS='|' read -r case command before failing uid status out err <<<"$row"
  failed=0
  root=$work/root
  rm -rf "$root" && mkdir "$root"
  : >"$root/installed"
  for p in $before; do
    if [ "$p" = RUN ]; then echo "$run_list" >>"$root/installed"; else echo "$p" >>"$root/installed"; fi
  done
  : >"$root/apt-get.log"
  sort -o "$root/before" "$root/installed"
  FAKE_ROOT=$root FAKE_APT_FAILS=$failing FAKE_UID=$uid PATH="$work/bin:$PATH" \
    bash "$script" setup "$command" >"$root/out" 2>"$root/err" </dev/null
  got=$?
  [ "$got" = "$status" ] || fail "status $got, not $status; output: $(cat "$root/out" "$root/err")"
  if [ -n "$out" ]; then
    grep -qF -- "$out" "$root/out" || fail "the output does not say \"$out\": $(cat "$root/out")"
  else
    [ ! -s "$root/out" ] || fail "unexpected output: $(cat "$root/out")"
    [ ! -s "$root/apt-get.log" ] || fail "apt-get ran with nothing to install: $(cat "$root/apt-get.log")"
  fi
  if [ -n "$err" ]; then
    grep -qF -- "$err" "$root/err" || fail "standard error does not say \"$err\": $(cat "$root/err")"
  else
    [ ! -s "$root/err" ] || fail "unexpected standard error: $(cat "$root/err")"
  fi
  want=$([ "$command" = run ] && echo "$run_list" || echo "$test_list")
  if [ "$status" != 0 ]; then
    # The message names every package that was not installed.
    for p in $(comm -23 <(echo "$want") "$root/before"); do
      grep -q -- " $p\( \|)\|$\)" "$root/err" || fail "the message does not name $p: $(cat "$root/err")"
    done
  else
    # Everything the command needs is there, and it was installed in one apt-get call
    # after an update, without recommended packages.
    missing=$(comm -23 <(echo "$want") <(sort -u "$root/installed"))
    [ -z "$missing" ] || fail "not installed: $missing"
    if [ -n "$out" ]; then
      [ "$(head -n1 "$root/apt-get.log")" = "update -qq" ] || fail "apt-get was not updated first: $(cat "$root/apt-get.log")"
      grep -q '^install -y -qq --no-install-recommends ' "$root/apt-get.log" || fail "no apt-get install: $(cat "$root/apt-get.log")"
      # Only the missing ones were asked for, and named.
      asked=$(sed -n 's/^install -y -qq --no-install-recommends //p' "$root/apt-get.log" | tr ' ' '\n' | sort)
      [ "$asked" = "$(comm -23 <(echo "$want") "$root/before")" ] || fail "asked for $(echo $asked)"
      said=$(sed -n 's/^Installing: //p' "$root/out" | tr ' ' '\n' | sort)
      [ "$said" = "$asked" ] || fail "installed $(echo $asked), but said: $(cat "$root/out")"
    fi
  fi
  [ "$uid" = 0 ] || [ ! -s "$root/apt-get.log" ] || fail "apt-get ran without root: $(cat "$root/apt-get.log")"
  failures=$((failures + failed))
done

# The lists themselves: "run" has what builds and starts the program and none of the
# test tools; "test" has all of it besides.
case="the lists"
failed=0
for p in g++ cmake ninja-build qt6-base-dev libxcb1-dev qt6-translations-l10n qt6-tools-dev qt6-l10n-tools; do
  grep -qx -- "$p" <<<"$run_list" || fail "run does not install $p"
done
for p in libgtest-dev libbenchmark-dev valgrind clang weston lintian at-spi2-core xvfb devscripts; do
  ! grep -qx -- "$p" <<<"$run_list" || fail "run installs the test tool $p"
  grep -qx -- "$p" <<<"$test_list" || fail "test does not install $p"
done
[ -z "$(comm -23 <(echo "$run_list") <(echo "$test_list"))" ] || fail "test does not install all that run does"
failures=$((failures + failed))

echo "$((${#cases[@]} + 1 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
