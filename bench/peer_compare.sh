#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs peer_bench RUNS times (REPS repetitions each, in random order) and gives, per
# pair, the median and range over the runs of the first program's time (ns per
# expression) and of the ratio (tinyexpr / engine, or degrees / radians).
# Usage: bench/peer_compare.sh [BINARY] [RUNS] [REPS] [extra benchmark options...]
set -eu
bin=${1:-build/bench/peer_bench}
runs=${2:-4}
reps=${3:-9}
[ $# -gt 3 ] && shift 3 || set --
out=$(mktemp)
trap 'rm -f "$out"' EXIT
i=0
while [ "$i" -lt "$runs" ]; do
  "$bin" --benchmark_enable_random_interleaving=true --benchmark_repetitions="$reps" \
    --benchmark_min_time=0.05 --benchmark_report_aggregates_only=true "$@" 2>/dev/null | grep '^ratio ' >>"$out"
  i=$((i + 1))
done
sort -k2,2 -s "$out" | awk '
  function flush(   n, i, j, t) {
    if (name == "") return
    n = cnt
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) {
      if (r[j] < r[i]) { t = r[i]; r[i] = r[j]; r[j] = t }
      if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    }
    printf "%-28s %9.1f ns (%.1f-%.1f)   ratio %5.2f (%.2f-%.2f)\n", name,
      (a[int((n + 1) / 2)] + a[int(n / 2) + 1]) / 2, a[1], a[n],
      (r[int((n + 1) / 2)] + r[int(n / 2) + 1]) / 2, r[1], r[n]
  }
  { if ($2 != name) { flush(); name = $2; cnt = 0 } cnt++; a[cnt] = $3; r[cnt] = $5 }
  END { flush() }'
