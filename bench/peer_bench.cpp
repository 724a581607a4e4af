// SPDX-License-Identifier: GPL-3.0-or-later
// The engine beside tinyexpr in one process. Every benchmark pair does the same work
// one-shot, as a user's Enter does: the engine reads the text, evaluates it and writes
// its result text; tinyexpr compiles the text (with the variables RATE and X bound),
// evaluates it and frees the tree, leaving its result as a double (no text at all, so
// the ratios favour tinyexpr).
//   class/CORPUS/CLASS/{kc,te}  every expression of a class of a corpus once
//   fn/NAME/{kc,te}             one function call, radians
//   deg/NAME/{rad,deg}          an inverse function in radians and in degrees, the engine
// Run it with --benchmark_enable_random_interleaving=true and repetitions; the summary
// gives, per pair, the ratio of the medians over the repetitions (tinyexpr / engine for
// kc-te pairs, degrees / radians for deg pairs). bench/peer_compare.sh runs it several
// times and gives the median and range of each ratio over the runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/corpus.h"
#include "bench/second_corpus.h"
#include "engine/engine.h"

extern "C" {
#include "tinyexpr.h"
}

namespace {

using kc::bench::CorpusEntry;

// The tinyexpr spelling of an engine expression: function names translated where the
// two languages differ; LOG2, ARCCTG, CTG and CTH are functions bound below.
std::string TinyexprText(std::string s) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"sqr", "sqrt"}, {"lg", "log10"}, {"arcsin", "asin"}, {"arccos", "acos"}, {"arctan", "atan"},
      {"sh", "sinh"},  {"ch", "cosh"},  {"th", "tanh"},
  };
  std::string out;
  for (size_t i = 0; i < s.size();) {
    if (std::isalpha(static_cast<unsigned char>(s[i]))) {
      size_t j = i;
      while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_')) ++j;
      std::string name = s.substr(i, j - i);
      for (const auto& [from, to] : kNames)
        if (name == from && j < s.size() && s[j] == '(') name = to;
      out += name;
      i = j;
    } else {
      out += s[i++];
    }
  }
  return out;
}

double Arcctg(double x) { return x > 0 ? std::atan(1 / x) : x < 0 ? M_PI + std::atan(1 / x) : M_PI / 2; }
double Ctg(double x) { return std::cos(x) / std::sin(x); }
double Cth(double x) { return 1 / std::tanh(x); }
double Log2(double x) { return std::log2(x); }

double gRate = 0.075, gX = 1.75;
const te_variable kTeBindings[] = {
    {"RATE", &gRate, TE_VARIABLE, nullptr},
    {"X", &gX, TE_VARIABLE, nullptr},
    {"log2", reinterpret_cast<const void*>(&Log2), TE_FUNCTION1 | TE_FLAG_PURE, nullptr},
    {"arcctg", reinterpret_cast<const void*>(&Arcctg), TE_FUNCTION1 | TE_FLAG_PURE, nullptr},
    {"ctg", reinterpret_cast<const void*>(&Ctg), TE_FUNCTION1 | TE_FLAG_PURE, nullptr},
    {"cth", reinterpret_cast<const void*>(&Cth), TE_FUNCTION1 | TE_FLAG_PURE, nullptr},
};

struct Case {
  std::string Engine, Tinyexpr;
};

void EngineRun(benchmark::State& state, const std::vector<Case>* cases, bool degrees) {
  kc::TCalcEngine& e = kc::bench::PreparedEngine();
  char out[256];
  for (auto _ : state) {
    for (const Case& c : *cases) {
      kc::CalcExpression(e, c.Engine, degrees);
      std::copy_n(e.ResultText.Chars, e.ResultText.Len, out);
      out[e.ResultText.Len] = 0;
      benchmark::DoNotOptimize(out);
    }
  }
  for (const Case& c : *cases) {
    kc::CalcExpression(e, c.Engine, degrees);
    if (e.CalcStatus != 0) state.SkipWithError(("the engine failed on " + c.Engine).c_str());
  }
}

void TinyexprRun(benchmark::State& state, const std::vector<Case>* cases) {
  for (auto _ : state) {
    for (const Case& c : *cases) {
      te_expr* n = te_compile(c.Tinyexpr.c_str(), kTeBindings, int(std::size(kTeBindings)), nullptr);
      double v = te_eval(n);
      benchmark::DoNotOptimize(v);
      te_free(n);
    }
  }
  for (const Case& c : *cases) {
    int error = 0;
    te_expr* n = te_compile(c.Tinyexpr.c_str(), kTeBindings, int(std::size(kTeBindings)), &error);
    if (!n) state.SkipWithError(("tinyexpr failed on " + c.Tinyexpr).c_str());
    te_free(n);
  }
}

// Median CPU time of every benchmark over its repetitions.
class PeerReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, std::vector<double>> times;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // The repetitions themselves, or their median alone when only aggregates are reported.
    for (const auto& r : runs) {
      if (r.error_occurred) continue;
      if (r.run_type == Run::RT_Iteration) times[r.run_name.function_name].push_back(r.GetAdjustedCPUTime());
      else if (r.aggregate_name == "median") times[r.run_name.function_name] = {r.GetAdjustedCPUTime()};
    }
  }
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// One line per pair: "ratio NAME A-median B-median B/A" in ns (per expression for classes).
void PrintRatios(const PeerReporter& rep, const std::map<std::string, size_t>& sizes) {
  std::printf("\n");
  for (const auto& [name, t] : rep.times) {
    const size_t slash = name.rfind('/');
    const std::string pair = name.substr(0, slash), who = name.substr(slash + 1);
    if (who != "kc" && who != "rad") continue;
    const auto other = rep.times.find(pair + (who == "kc" ? "/te" : "/deg"));
    if (other == rep.times.end()) continue;
    const auto n = sizes.find(pair);
    const double per = n == sizes.end() ? 1 : double(n->second);
    const double a = Median(t) / per, b = Median(other->second) / per;
    std::printf("ratio %-28s %10.1f %10.1f %6.3f\n", pair.c_str(), a, b, b / a);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Benchmarks keep pointers into these: they live until the end of main.
  static std::map<std::string, std::vector<Case>> groups;
  std::map<std::string, size_t> sizes;
  const std::pair<const char*, std::vector<CorpusEntry>> corpora[] = {
      {"first", kc::bench::Corpus()}, {"second", kc::bench::SecondCorpus()}};
  for (const auto& [corpus, entries] : corpora)
    for (const auto& entry : entries) {
      if (entry.engine.size() > 255) {
        std::fprintf(stderr, "an expression is longer than 255 characters: %s\n", entry.engine.c_str());
        return 1;
      }
      groups["class/" + std::string(corpus) + "/" + entry.category].push_back({entry.engine, TinyexprText(entry.engine)});
    }
  const char* const functions[][2] = {
      {"abs", "-2.5"}, {"sqr", "2.5"},    {"sin", "0.5"},    {"cos", "0.5"},    {"tan", "0.5"},
      {"exp", "0.5"},  {"ln", "2.5"},     {"lg", "2.5"},     {"lg", "1000"},    {"arctan", "0.5"},
      {"arcsin", "0.5"}, {"arccos", "0.5"}, {"sh", "0.5"},   {"ch", "0.5"},     {"th", "0.5"},
      {"pi", nullptr},
  };
  for (const auto& [name, arg] : functions) {
    const std::string text = arg ? std::string(name) + "(" + arg + ")" : std::string(name);
    const std::string label = std::string(name) + (arg && std::string(arg) != "0.5" ? "_" + std::string(arg) : "");
    groups["fn/" + label].push_back({text, TinyexprText(text)});
  }
  for (const char* name : {"arcsin", "arccos", "arctan", "arcctg"})
    groups["deg/" + std::string(name)].push_back({std::string(name) + "(0.5)", ""});

  for (const auto& [group, cases] : groups) {
    sizes[group] = cases.size();
    if (group.rfind("deg/", 0) == 0) {
      benchmark::RegisterBenchmark((group + "/rad").c_str(), EngineRun, &cases, false);
      benchmark::RegisterBenchmark((group + "/deg").c_str(), EngineRun, &cases, true);
    } else {
      benchmark::RegisterBenchmark((group + "/kc").c_str(), EngineRun, &cases, false);
      benchmark::RegisterBenchmark((group + "/te").c_str(), TinyexprRun, &cases);
    }
  }
  benchmark::Initialize(&argc, argv);
  PeerReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter, sizes);
  benchmark::Shutdown();
  return 0;
}
