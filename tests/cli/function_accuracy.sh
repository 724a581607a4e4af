#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Accuracy of the logarithms, inverse trigonometric and hyperbolic functions against bc:
# random arguments in each function's usual range go through keshcalc-cli, and every
# answer (15 significant digits) must lie within one unit of its 15th digit of the value
# bc computes with 60 decimals (45 significant digits or more for these results). The arguments are binary fractions written out in full,
# so the program and bc start from the same number.
#   function_accuracy.sh KESHCALC_CLI [ARGUMENTS_PER_FUNCTION [SEED]]
# Prints the largest error of each function in units of the 15th digit, and how many
# answers are not the correctly rounded 15 digits; exit status 1 when an error exceeds
# one unit or an expression fails.
set -euo pipefail
command -v bc >/dev/null || { echo "SKIP: bc is not installed"; exit 77; }

cli=$1
count=${2:-1000}
seed=${3:-20261214}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export BC_LINE_LENGTH=0

# 1. Arguments: one line "FUNCTION MODE M K" for the argument M * 2^K (MODE r: radians,
#    d: degrees). M has up to 53 bits, so M * 2^K is exact in the extended type.
awk -v n="$count" -v seed="$seed" '
  function m53() {  # in [2^52, 2^53)
    return 4503599627370496 + int(rand() * 33554432) * 134217728 + int(rand() * 134217728)
  }
  function sgn() { return rand() < 0.5 ? "-" : "" }
  function uniform(lo, hi) {  # a multiple of 2^-40 in [lo, hi)
    return sprintf("%.0f -40", lo * 1099511627776 + int(rand() * (hi - lo) * 1099511627776))
  }
  function wide(tlo, thi) {  # magnitude 2^t, t from tlo to thi
    return sprintf("%.0f %d", m53(), tlo + int(rand() * (thi - tlo + 1)) - 52)
  }
  function put(f, modes, a,   i) {
    for (i = 1; i <= length(modes); i++) print f, substr(modes, i, 1), a
  }
  BEGIN {
    srand(seed)
    for (i = 0; i < n; i++) {
      near = i % 4 == 0
      # Logarithms: all of 1e-18..1e18, and around 1 where the result is small.
      put("LN", "r", near ? uniform(0.5, 2) : wide(-60, 60))
      put("LG", "r", near ? uniform(0.5, 2) : wide(-60, 60))
      put("LOG2", "r", near ? uniform(0.5, 2) : wide(-60, 60))
      # Inverse sine and cosine: [-1, 1], and close to -1 and 1 where arccos is small.
      put("ARCSIN", "rd", near ? sprintf("%s%.0f -50", sgn(), 1125899906842624 - int(rand() * 1073741824)) : uniform(-1, 1))
      put("ARCCOS", "rd", near ? sprintf("%s%.0f -50", sgn(), 1125899906842624 - int(rand() * 1073741824)) : uniform(-1, 1))
      # Inverse cotangent: magnitudes 1e-12..1e12 of both signs, and [-4, 4].
      put("ARCCTG", "rd", near ? uniform(-4, 4) : sgn() wide(-40, 40))
      # Hyperbolic functions: [-30, 30] ([-20, 20] for TH, CTH), and tiny arguments.
      put("SH", "r", near ? sgn() wide(-40, -1) : uniform(-30, 30))
      put("CH", "r", uniform(-30, 30))
      put("TH", "r", near ? sgn() wide(-40, -1) : uniform(-20, 20))
      put("CTH", "r", near ? sgn() wide(-40, -1) : uniform(-20, 20))
    }
  }' > "$work/cases"

# 2. The arguments written out in full by bc (scale K digits hold 2^K exactly).
awk '{ m = $3; k = $4; sign = "" }
     m ~ /^-/ { sign = "-"; m = substr(m, 2) }
     { if (k < 0) print "scale=" (-k) "; " sign m "/2^" (-k); else print sign m "*2^" k }' "$work/cases" |
  bc | sed -e 's/^\./0./' -e 's/^-\./-0./' -e '/\./s/0*$//' -e 's/\.$//' > "$work/args"
paste -d ' ' <(cut -d ' ' -f 1,2 "$work/cases") "$work/args" > "$work/table"

# 3. The answers of keshcalc-cli, radians and degrees each in one run.
for mode in r d; do
  awk -v mode="$mode" '$2 == mode { print $1 "(" $3 ")" }' "$work/table" > "$work/in.$mode"
  "$cli" "-$mode" < "$work/in.$mode" > "$work/out.$mode"
done
awk '$2 == "r"' "$work/table" > "$work/table.r"
awk '$2 == "d"' "$work/table" > "$work/table.d"
cat "$work/table.r" "$work/table.d" > "$work/table.rd"
cat "$work/out.r" "$work/out.d" > "$work/out.rd"
if grep -q '  \[' "$work/out.rd"; then
  echo "expressions that failed:"; grep '  \[' "$work/out.rd" | head -20
  exit 1
fi

# 4. bc's values and each answer's error in units of its 15th significant digit.
paste -d ' ' "$work/table.rd" <(sed 's/.*=//' "$work/out.rd") > "$work/answers"
{
  cat <<'BC'
scale=60
pi=4*a(1)
l2=l(2)
l10=l(10)
define abs(x) { if (x < 0) return -x; return x; }
define asin(x) { if (x == 1) return pi/2; if (x == -1) return -pi/2; return a(x/sqrt(1-x^2)); }
define acos(x) { return pi/2 - asin(x); }
define acot(x) { if (x > 0) return a(1/x); if (x < 0) return pi + a(1/x); return pi/2; }
define sh(x) { return (e(x) - e(-x))/2; }
define ch(x) { return (e(x) + e(-x))/2; }
define th(x) { auto t; t = e(2*x); return (t - 1)/(t + 1); }
define err(p, q, u) { if (p == 0) { if (q == 0) return 0; return 10^9; }; return abs(p - q)/u; }
BC
  awk '
    # The decimal exponent of the 15th significant digit of an answer.
    function unit(t,   p, ex, ip, fp, i) {
      sub(/^-/, "", t); ex = 0
      if ((p = index(t, "E")) > 0) { ex = substr(t, p + 1) + 0; t = substr(t, 1, p - 1) }
      p = index(t, "."); ip = p ? substr(t, 1, p - 1) : t; fp = p ? substr(t, p + 1) : ""
      sub(/^0+/, "", ip)
      if (ip != "") return ex + length(ip) - 15
      for (i = 1; i <= length(fp); i++) if (substr(fp, i, 1) != "0") return ex - i - 14
      return 0
    }
    BEGIN {
      ref["LN"] = "l(x)"; ref["LG"] = "l(x)/l10"; ref["LOG2"] = "l(x)/l2"
      ref["ARCSIN"] = "asin(x)"; ref["ARCCOS"] = "acos(x)"; ref["ARCCTG"] = "acot(x)"
      ref["SH"] = "sh(x)"; ref["CH"] = "ch(x)"; ref["TH"] = "th(x)"; ref["CTH"] = "1/th(x)"
    }
    {
      v = ref[$1]; if ($2 == "d") v = "(" v ")*180/pi"
      answer = $4; sub(/E/, "*10^", answer)
      print "x=" $3 "; err(" answer ", " v ", 10^" unit($4) ")"
    }' "$work/answers"
} | bc -l > "$work/errors"

# 5. The largest error per function and mode.
paste -d ' ' "$work/answers" "$work/errors" | awk '
  { key = $1 ($2 == "d" ? " (degrees)" : ""); n[key]++; e = $5 + 0
    if (!(key in worst) || e > worst[key]) { worst[key] = e; arg[key] = $3; ans[key] = $4 }
    if (e > 0.5) notNearest[key]++
    if (e > 1) bad++ }
  END {
    printf "%-18s %10s %12s %s\n", "function", "arguments", "worst error", "answers not correctly rounded"
    for (k in n) printf "%-18s %10d %12.4f %d\n", k, n[k], worst[k], notNearest[k] | "sort"
    close("sort")
    for (k in n) if (worst[k] > 1) printf "%s(%s) gave %s\n", k, arg[k], ans[k]
    exit bad > 0
  }'
