#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a Debian 12 machine for KeshCalc, builds it, and runs the calculator or the tests.
#   ./keshcalc.sh run    install what is missing, build, start the calculator
#   ./keshcalc.sh test   install what is missing, build, run every test
# ("./keshcalc.sh setup run|test" does only the installing step; its test uses it.)
set -euo pipefail
cd "$(dirname "$0")"

# What building and starting the calculator needs ("run" installs these), a group a line;
# a new one is added here: the compiler and build tools, the toolkit and its Russian
# translations, the X protocol library of the window placements, a font, the
# toolkit's Wayland platform for Wayland desktops, readline (the command line's
# interactive mode), and Qt Linguist's tools (the program's translations into .qm).
run_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-translations-l10n libxcb1-dev fonts-dejavu-core qt6-wayland
  libreadline-dev
  qt6-tools-dev qt6-l10n-tools
)
# What the tests and benchmarks need besides ("test" installs both lists): the test and
# benchmark libraries, the X server, window managers and X tools, the Wayland compositor,
# the accessibility bus and its client, Valgrind, clang and its fuzzing runtime, bc, the
# packaging checkers (hardening-check is in devscripts), and tmux (a real terminal).
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev
  xvfb openbox twm xdotool x11-utils x11-xserver-utils libx11-dev
  weston
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus-daemon
  valgrind clang libclang-rt-14-dev bc
  desktop-file-utils appstream mandoc dpkg-dev file lintian devscripts
  tmux
)

# Ends the script with the message $1 (and the end of apt-get's output in $2, if given).
setup_failed() {
  echo "keshcalc.sh: $1" >&2
  if [ -n "${2:-}" ] && [ -s "$2" ]; then
    echo "--- the end of apt-get's output:" >&2
    tail -n 20 "$2" >&2
  fi
  [ -z "${2:-}" ] || rm -f "$2"
  exit 1
}

# Installs those of the packages named that are not installed, and says which. A step
# that fails (not root, apt-get update or install) ends the script with a message that
# names the step and the packages.
install_missing() {
  local installed missing=() p
  # dpkg-query lists the packages it knows; for one the machine never had it writes
  # "no packages found matching" and ends with status 1, which is not a failure here.
  installed=" $({ dpkg-query -W -f='${db:Status-Status} ${Package}\n' "$@" 2>/dev/null || true; } |
    sed -n 's/^installed //p' | tr '\n' ' ') "
  for p in "$@"; do
    [[ "$installed" == *" $p "* ]] || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  [ "$(id -u)" = 0 ] ||
    setup_failed "installing packages needs root: run this as root, or install them first (apt-get install ${missing[*]})"
  command -v apt-get >/dev/null ||
    setup_failed "apt-get is not there (the set-up is made for Debian 12): install these first: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  local output
  output=$(mktemp) || setup_failed "cannot make a temporary file for apt-get's output; not installed: ${missing[*]}"
  apt-get update -qq >"$output" 2>&1 ||
    setup_failed "apt-get update failed (no network, or an unusable package source?); not installed: ${missing[*]}" "$output"
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >"$output" 2>&1 ||
    setup_failed "apt-get install failed; not installed: ${missing[*]}" "$output"
  rm -f "$output"
}

# The Release build: installed under /usr, as the Debian package is, so that the package
# test packs this very build instead of compiling everything a second time.
release_options=(-DCMAKE_INSTALL_PREFIX=/usr)
# "run" builds the program in the same tree. Configured by "run" first, the tree leaves out
# the tests and benchmarks, whose libraries "run" does not install; "test" configures it
# again with them, and "run" then uses it as it is.
run_options=("${release_options[@]}")
fresh_run_options=("${release_options[@]}" -DKC_BUILD_TESTS=OFF -DKC_BUILD_BENCH=OFF)
test_options=("${release_options[@]}" -DKC_BUILD_TESTS=ON -DKC_BUILD_BENCH=ON)

# Configures build tree $1 in Release with the cmake arguments after it, unless it is
# configured already with every -DNAME=VALUE among them.
configure() {
  local dir=$1 arg current=yes; shift
  if [ -f "$dir/build.ninja" ]; then
    # The cache holds NAME:TYPE=VALUE.
    local cache
    cache=$(sed -E 's/^([^:=]*):[A-Z]+=/\1=/' "$dir/CMakeCache.txt")
    for arg in "$@"; do
      [[ "$arg" == -D*=* ]] || continue
      grep -qxF -e "${arg#-D}" <<<"$cache" || current=
    done
    [ -n "$current" ] && return 0
  fi
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
}

build() {  # build-dir, extra cmake arguments...
  configure "$@" && cmake --build "$1" -j "$jobs" -- --quiet
}

jobs=$(nproc)

# The test command runs in phases. Phases that do not need each other run at the same
# time: the sanitizer build (and the fuzz targets' build) compiles at a lower priority
# while the Release tests run, much of which is waiting (X servers, dialogs, lintian);
# the fuzzers run for their fixed time beside the sanitizer tests, also at a lower
# priority. Each phase writes its output to build/test-logs/PHASE.log; what failed is
# shown at the end, and any failed phase fails the command. Which tests run where is
# decided in tests/CMakeLists.txt.
logs=build/test-logs
declare -A phase_pid=() phase_result=() phase_seconds=()
phase_order=()
test_start=$SECONDS

clock() { local s=$((SECONDS - test_start)); printf '%d:%02d' $((s / 60)) $((s % 60)); }
duration() { printf '%2d min %02d s' $(($1 / 60)) $(($1 % 60)); }

# Starts phase $1 in the background: the command after it, its output into its log.
start_phase() {
  local name=$1; shift
  phase_order+=("$name")
  (
    started=$SECONDS
    code=0
    "$@" >"$logs/$name.log" 2>&1 || code=$?
    echo "$code $((SECONDS - started))" >"$logs/$name.result"
  ) &
  phase_pid[$name]=$!
  echo "[$(clock)] $name started"
}

# Waits for the phases named and records how each ended; status 1 when any failed.
wait_phases() {
  local name code seconds failed=0
  for name in "$@"; do
    wait "${phase_pid[$name]}" || true
    read -r code seconds <"$logs/$name.result" || { code=1; seconds=0; }
    phase_seconds[$name]=$seconds
    if [ "$code" = 0 ]; then phase_result[$name]=passed; else phase_result[$name]="FAILED ($code)"; failed=1; fi
    echo "[$(clock)] $name ${phase_result[$name]} after $(duration "$seconds")"
  done
  return $failed
}

# Phase $1 is not run, because phase $2 failed.
skip_phase() {
  phase_order+=("$1")
  phase_result[$1]="not run ($2 failed)"
  phase_seconds[$1]=0
  echo "[$(clock)] $1 not run: $2 failed"
}

# The sanitizer build, and the fuzz targets (clang, with the same sanitizers).
build_sanitized() {
  build build-sanitize -DKC_SANITIZE=ON -DKC_BUILD_BENCH=OFF && fuzz/run build
}

# Runs the command after it at a lower CPU priority (it and what it starts).
lowered() {
  renice -n 10 -p "$BASHPID" >/dev/null && "$@"
}

# ctest in build tree $1; a test without a time-out of its own is ended after 5 minutes.
# The sanitizer runtime's options hold for every test there: leaks are reported, except
# the toolkit's known ones. The tests run with an empty home folder of their own (and the
# per-user folders in it), which must still be empty afterwards: a test leaves the home of
# whoever runs it alone.
run_ctest() {
  local home code=0 left
  home=$(mktemp -d) || { echo "cannot make a temporary home folder for the tests"; return 1; }
  # The tests expect the program's own language, Russian, unless they ask for another.
  (cd "$1" && env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
    -u LANGUAGE -u LC_ALL HOME="$home" LC_MESSAGES=C \
    LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp:print_suppressions=0" \
    ctest --output-on-failure --timeout 300 -j "$jobs") || code=$?
  left=$(cd "$home" && find . -mindepth 1 | sed 's|^\./|~/|')
  rm -rf "$home"
  if [ -n "$left" ]; then
    echo "FAIL: the tests wrote into the home folder:"
    echo "$left"
    [ "$code" -ne 0 ] || code=1
  fi
  return "$code"
}

# Shows what went wrong in phase $1: its whole log when it is short, else each failure
# reported in it (a failed or timed-out test with its output, a failed build step, a
# test's FAIL line) and the log's end.
show_failure() {
  local log="$logs/$1.log"
  echo
  echo "=== $1 ($log)"
  if [ "$(wc -l <"$log")" -le 300 ]; then
    cat "$log"
    return
  fi
  awk '/\*\*\*(Failed|Timeout|Exception)|^FAILED:|FAIL[: ]/ {n = 80} n > 0 {print; n--}' "$log" | head -n 600
  echo "[...]"
  tail -n 40 "$log"
}

run_tests() {
  mkdir -p build
  rm -rf "$logs"
  mkdir "$logs"
  local ok=1 name

  start_phase release-build build build "${test_options[@]}"
  if wait_phases release-build; then
    start_phase release-tests run_ctest build
    start_phase sanitizer-build lowered build_sanitized
    wait_phases release-tests sanitizer-build || ok=0
  else
    ok=0
    # The other builds do not need this one, but would most likely fail the same way:
    # they are left out, so that the failure is shown at once.
    skip_phase release-tests release-build
    skip_phase sanitizer-build release-build
  fi
  if [ "${phase_result[sanitizer-build]}" = passed ]; then
    start_phase sanitizer-tests run_ctest build-sanitize
    # The fuzz targets' corpora replayed, then half a minute of new inputs each, at a
    # lower priority: the fuzzers run for a fixed time, so on a busy machine they make
    # fewer runs instead of slowing the tests down.
    start_phase fuzz lowered fuzz/run 30
    wait_phases sanitizer-tests fuzz || ok=0
  else
    skip_phase sanitizer-tests sanitizer-build
    skip_phase fuzz sanitizer-build
  fi

  echo
  echo "Phases (wall-clock time; $(clock) in all):"
  for name in "${phase_order[@]}"; do
    printf '  %-16s %s  %s\n' "$name" "$(duration "${phase_seconds[$name]}")" "${phase_result[$name]}"
  done
  for name in "${phase_order[@]}"; do
    [[ "${phase_result[$name]}" == FAILED* ]] && show_failure "$name"
  done
  if ((ok)); then
    echo "All tests passed."
  else
    echo "FAILED: see above (every phase's output is in $logs/)."
    return 1
  fi
}

case "${1:-}" in
  run)
    install_missing "${run_packages[@]}"
    # The program and its help file; the tests and benchmarks are built by "test".
    if [ -f build/build.ninja ]; then
      configure build "${run_options[@]}"
    else
      configure build "${fresh_run_options[@]}"
    fi
    cmake --build build -j "$jobs" --target keshcalc help_file -- --quiet
    exec build/app/keshcalc
    ;;
  test)
    install_missing "${run_packages[@]}" "${test_packages[@]}"
    run_tests
    ;;
  setup)
    # Only the installation of what "run" or "test" needs (used by the tests of this script).
    case "${2:-}" in
      run) install_missing "${run_packages[@]}" ;;
      test) install_missing "${run_packages[@]}" "${test_packages[@]}" ;;
      *) echo "usage: $0 setup run|test" >&2; exit 2 ;;
    esac
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
