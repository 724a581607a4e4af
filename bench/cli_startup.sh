#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up cost of keshcalc-cli against bc: `keshcalc-cli 2+3` and `bc -l` reading "2+3"
# (as `bc -l <<< 2+3` does), measured alternately in rounds so that both see the same
# machine load. Prints the median over the rounds of each command's CPU time per run
# (task-clock, from `perf stat -r RUNS`).
# Usage: bench/cli_startup.sh [path/to/keshcalc-cli] [rounds] [runs per round]
set -eu
cli=${1:-build/cli/keshcalc-cli}
rounds=${2:-7}
runs=${3:-50}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
echo '2+3' > "$dir/in"

# The mean CPU milliseconds of RUNS runs of "$@", standard input from /dev/null.
measure() {
  perf stat -x, -r "$runs" -e task-clock -o "$dir/stat" "$@" </dev/null >/dev/null 2>&1
  awk -F, '/task-clock/ {print $1}' "$dir/stat"
}

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

: > "$dir/cli"; : > "$dir/bc"
i=0
while [ "$i" -lt "$rounds" ]; do
  measure "$cli" 2+3 >> "$dir/cli"
  measure bc -l "$dir/in" >> "$dir/bc"
  i=$((i + 1))
done
printf 'keshcalc-cli 2+3   CPU per run, median of %s rounds of %s: %.2f ms\n' "$rounds" "$runs" "$(median < "$dir/cli")"
printf 'bc -l <<< 2+3      CPU per run, median of %s rounds of %s: %.2f ms\n' "$rounds" "$runs" "$(median < "$dir/bc")"
