# SPDX-License-Identifier: GPL-3.0-or-later
# What the screen-reader tests share (sourced after x_session.sh, with probe set): a
# session bus of the test's own, which starts the accessibility bus when first asked, in a
# private runtime folder, and the AT-SPI listener, started before the program so that the
# program learns at its start which events are wanted.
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
