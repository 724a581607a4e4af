// SPDX-License-Identifier: GPL-3.0-or-later
// One-shot calculation cost: set the expression, evaluate, read the result text; for
// every expression of the corpus, through the engine and through muparser (which then
// formats its result to 15 significant digits; the functions class through the engine
// alone). The summary after the run gives the median cost per category, the cost per
// character and the speed ratio to muparser.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/corpus.h"
#include "engine/engine.h"

namespace {

using kc::bench::CorpusEntry;

void EngineOneShot(benchmark::State& state, const CorpusEntry* entry) {
  kc::TCalcEngine& e = kc::bench::PreparedEngine();
  char out[256];
  for (auto _ : state) {
    kc::CalcExpression(e, entry->engine, false);
    std::copy_n(e.ResultText.Chars, e.ResultText.Len, out);
    out[e.ResultText.Len] = 0;
    benchmark::DoNotOptimize(out);
  }
  if (e.CalcStatus != 0) state.SkipWithError("expression failed");
}

void MuparserOneShot(benchmark::State& state, const CorpusEntry* entry) {
  static double rate = 0.075, x = 1.75;
  mu::Parser parser;
  parser.DefineVar("RATE", &rate);
  parser.DefineVar("X", &x);
  char out[64];
  for (auto _ : state) {
    parser.SetExpr(entry->muparser);
    const double v = parser.Eval();
    std::snprintf(out, sizeof out, "%.15g", v);
    benchmark::DoNotOptimize(out);
  }
}

// Collects the median (or single-run) time of every benchmark for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ns;  // "engine/short/3" -> ns per one-shot calculation

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      ns[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
  }
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void PrintSummary(const SummaryReporter& rep, const std::vector<CorpusEntry>& corpus) {
  std::map<std::string, std::vector<double>> perCategory, perChar;
  double engineSum = 0, muSum = 0;
  int n = 0;
  for (size_t i = 0; i < corpus.size(); ++i) {
    const auto& c = corpus[i];
    const std::string id = c.category + "/" + std::to_string(i);
    auto e = rep.ns.find("engine/" + id), m = rep.ns.find("muparser/" + id);
    if (e == rep.ns.end()) continue;
    perCategory[c.category].push_back(e->second);
    perChar[c.category].push_back(e->second / double(c.engine.size()));
    if (m != rep.ns.end()) {
      engineSum += e->second;
      muSum += m->second;
      ++n;
    }
  }
  std::printf("\nSummary (medians over the expressions of each category)\n");
  for (const char* cat : {"short", "medium", "long", "functions"}) {
    if (!perCategory.count(cat)) continue;
    std::printf("  %-7s %8.1f ns per expression, %6.2f ns per character\n", cat, Median(perCategory[cat]),
                Median(perChar[cat]));
  }
  if (n > 0)
    std::printf("  corpus mean: engine %.1f ns, muparser %.1f ns, engine is %.1f times faster\n",
                engineSum / n, muSum / n, muSum / engineSum);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<CorpusEntry> corpus = kc::bench::Corpus();
  for (size_t i = 0; i < corpus.size(); ++i) {
    const std::string id = corpus[i].category + "/" + std::to_string(i);
    benchmark::RegisterBenchmark(("engine/" + id).c_str(), EngineOneShot, &corpus[i]);
    if (!corpus[i].muparser.empty())
      benchmark::RegisterBenchmark(("muparser/" + id).c_str(), MuparserOneShot, &corpus[i]);
  }
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary(reporter, corpus);
  benchmark::Shutdown();
  return 0;
}
