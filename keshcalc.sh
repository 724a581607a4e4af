#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a Debian 12 machine for KeshCalc, builds it, and runs the calculator or the tests.
#   ./keshcalc.sh run    install what is missing, build, start the calculator
#   ./keshcalc.sh test   install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")"

packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev
          qt6-base-dev qt6-translations-l10n fonts-dejavu-core
          xvfb openbox twm xdotool x11-utils x11-xserver-utils weston qt6-wayland
          libx11-dev libxcb1-dev desktop-file-utils valgrind clang libclang-rt-14-dev
          appstream mandoc dpkg-dev file lintian bc
          at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus-daemon)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

configure() {  # build-dir, extra cmake arguments...
  local dir=$1; shift
  [ -f "$dir/build.ninja" ] || cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
}

jobs=$(nproc)

case "${1:-}" in
  run)
    install_missing
    configure build
    cmake --build build -j "$jobs" -- --quiet
    exec build/app/keshcalc
    ;;
  test)
    install_missing
    configure build
    cmake --build build -j "$jobs" -- --quiet
    (cd build && ctest --output-on-failure -j "$jobs")
    # Every test once more under AddressSanitizer and UndefinedBehaviorSanitizer.
    configure build-sanitize -DKC_SANITIZE=ON -DKC_BUILD_BENCH=OFF
    cmake --build build-sanitize -j "$jobs" -- --quiet
    (cd build-sanitize && LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp:print_suppressions=0" \
      ctest --output-on-failure -j "$jobs")
    # The fuzz targets: the committed corpora replayed, then half a minute of new inputs each.
    fuzz/run 30
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
