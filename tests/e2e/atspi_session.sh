# SPDX-License-Identifier: GPL-3.0-or-later
# What the screen-reader tests share (sourced after x_session.sh): the AT-SPI probe, the
# failure report of its events and tree, the check of the tools they need, and a
# session bus of the test's own, which starts the accessibility bus when first asked, in a
# private runtime folder, and the AT-SPI listener, started before the program so that the
# program learns at its start which events are wanted.
probe=("/usr/bin/python3" "$(dirname "${BASH_SOURCE[0]}")/atspi_probe.py")
fail_report() {
  [ -s "$work/events" ] && { echo "--- events"; cat "$work/events"; }
  [ -s "$work/tree" ] && { echo "--- accessibility tree"; cat "$work/tree"; }
}

command -v dbus-daemon >/dev/null || fail "dbus-daemon is not installed"
[ -x /usr/libexec/at-spi-bus-launcher ] || fail "at-spi2-core is not installed"
"${probe[@]}" 2>/dev/null; [ $? -eq 2 ] || fail "python3-pyatspi is not installed"

# start_atspi_session SECONDS: the listener writes the events into $work/events for at
# most SECONDS.
start_atspi_session() {
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  start_helper launch_bus bus_answers || fail "the D-Bus session bus did not start"
  export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
  "${probe[@]}" listen "$work/events" "$1" 2>>"$work/listener.log" &
  pids+=($!)
  wait_for 600 listening || fail "the AT-SPI listener did not start"
}
launch_bus() {
  : >"$work/bus"
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>>"$work/dbus.log" &
}
bus_answers() { wait_for 100 test -s "$work/bus" && kill -0 "$1" 2>/dev/null; }
listening() { grep -qx ready "$work/events" 2>/dev/null; }
