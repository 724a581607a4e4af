# SPDX-License-Identifier: GPL-3.0-or-later
# Finding shown windows by name under a virtual X server, for the end-to-end tests
# (sourced; $work names the test's temporary folder).

# The first shown window named $1 (a regular expression), or nothing. xdotool ends with an
# X error when a window vanishes while it searches: then the answer is unknown (status 2).
visible() {
  local found
  found=$(xdotool search --onlyvisible --name "$1" 2>"$work/search.err")
  grep -q "X Error" "$work/search.err" && return 2
  echo "$found" | head -n1
}
hidden() { local w; w=$(visible "$1") && [ -z "$w" ]; }
# Waits up to 20 seconds for a window named $1 to be shown and prints its id.
wait_window() {
  local w
  for ((n = 0; n < 200; n++)); do
    w=$(visible "$1") && [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}
