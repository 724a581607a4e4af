// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of the number <-> text conversions on the values a calculation typically meets:
// small integers, short decimals, a repeating fraction, a 15-digit result, a large value;
// and the reading of short literals as the lexer does it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <iterator>

#include "engine/numtext.h"

namespace {

struct NumberCase {
  const char* Label;
  kc::Real Value;
};

// The benchmarks take an index into this table as their argument, so inserting an entry in the
// middle renumbers the later ones in the results; the label is only shown, never parsed.
const NumberCase kNumbers[] = {
    {"5", 5.0L},
    {"1024", 1024.0L},
    {"1/3", 1.0L / 3.0L},
    {"2*pi", 6.28318530717958647692L},
    {"2^50", 1125899906842624.0L},
    {"-2.5", -2.5L},
    {"1E-20", 1e-20L},
    {"510.5", 510.5L},
    {"0.1+0.2", 0.1L + 0.2L},
    {"ln(2)", 0.693147180559945309417L},
};

// Literals as the lexer reads them: mantissa / 10^fraction digits.
struct ShortCase {
  // Printed only: it must be kept in step by hand with the two numbers, as in "0.075" for 75 and
  // 3, since 75 / 10^3 = 0.075.
  const char* Label;
  uint64_t Mantissa;
  int FractionDigits;
};

const ShortCase kShortLiterals[] = {
    {"255", 255, 0}, {"2.5", 25, 1}, {"0.075", 75, 3}, {"12.5", 125, 1},
    {"1234.56", 123456, 2}, {"0.866025", 866025, 6}, {"3.14159265358979", 314159265358979, 14},
};

// Each string is both the input that is converted and the label of its result.
const char* const kLiterals[] = {"3.75", "255", "0.1", "5", "1024", "3.14159265358979",
                                 "3.14159265358979323846"};

void BM_NumberText(benchmark::State& state) {
  const NumberCase& c = kNumbers[state.range(0)];
  kc::ShortString out;
  for (auto _ : state) {
    // A fresh copy, made opaque to the optimizer on each pass; otherwise the conversion of a
    // constant could be computed once and moved out of the timed loop.
    kc::Real v = c.Value;
    benchmark::DoNotOptimize(v);
    kc::NumberText(v, out);
    benchmark::DoNotOptimize(out);
  }
  state.SetLabel(c.Label);
}
// DenseRange includes both ends, hence the - 1: ten entries give the arguments 0 to 9.
BENCHMARK(BM_NumberText)->DenseRange(0, std::size(kNumbers) - 1);

void BM_ToDecimal18(benchmark::State& state) {
  const NumberCase& c = kNumbers[state.range(0)];
  for (auto _ : state) {
    kc::Real v = c.Value;
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(kc::ToDecimal18(v));
  }
  state.SetLabel(c.Label);
}
BENCHMARK(BM_ToDecimal18)->DenseRange(0, std::size(kNumbers) - 1);

void BM_DecimalToReal(benchmark::State& state) {
  const char* text = kLiterals[state.range(0)];
  // Measured before the loop, so that the timing covers the conversion and not strlen.
  const size_t n = std::strlen(text);
  for (auto _ : state) {
    const char* p = text;
    benchmark::DoNotOptimize(p);
    // The range is half-open: for "3.75" n is 4 and p + n points at the terminating zero.
    benchmark::DoNotOptimize(kc::DecimalToReal(p, p + n));
  }
  state.SetLabel(text);
}
BENCHMARK(BM_DecimalToReal)->DenseRange(0, std::size(kLiterals) - 1);

void BM_ShortDecimalInto(benchmark::State& state) {
  const ShortCase& c = kShortLiterals[state.range(0)];
  kc::Real out;
  for (auto _ : state) {
    uint64_t m = c.Mantissa;
    int k = c.FractionDigits;
    // Both inputs are hidden, the digit count too, so that no work depending on it is settled at
    // compile time.
    benchmark::DoNotOptimize(m);
    benchmark::DoNotOptimize(k);
    kc::ShortDecimalInto(out, m, k);
    benchmark::DoNotOptimize(out);
  }
  state.SetLabel(c.Label);
}
BENCHMARK(BM_ShortDecimalInto)->DenseRange(0, std::size(kShortLiterals) - 1);

}  // namespace
