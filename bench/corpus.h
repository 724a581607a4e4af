// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark corpus: short, medium and long expressions, each written for the engine
// and for muparser (same value; function names differ where the languages do), and the
// logarithms, inverse trigonometric and hyperbolic functions, for the engine alone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace kc::bench {

struct CorpusEntry {
  std::string category;  // "short", "medium", "long", "functions"
  std::string engine;
  std::string muparser;  // empty: the engine alone
};

// Variables the medium and long expressions use: RATE = 0.075, X = 1.75.
inline const std::vector<std::string> kEnginePrelude = {"DIM RATE, X", "RATE=0.075", "X=1.75"};

// One engine for a benchmark program, started and given the prelude's variables.
inline TCalcEngine& PreparedEngine() {
  static auto engine = [] {
    auto e = std::make_unique<TCalcEngine>();
    EngineInit(*e);
    for (const auto& text : kEnginePrelude) CalcExpression(*e, text, false);
    return e;
  }();
  return *engine;
}

inline std::vector<CorpusEntry> Corpus() {
  auto mu = [](std::string s) {  // the engine's SQR is muparser's sqrt
    for (size_t at; (at = s.find("sqr(")) != std::string::npos;) s.replace(at, 4, "sqrt(");
    return s;
  };
  const std::vector<std::string> shorts = {
      "2+3", "sin(30)+255*2", "(1+2)*(3+4)/5", "1/3", "7*8-6", "2^10+1", "abs(-42)", "12.5*4",
  };
  const std::vector<std::string> mediums = {
      "(RATE+1)^12*1000-(sin(30)+cos(60))*((2.5-1.25)*(3+4))/7",
      "abs((X-3.75)*(X+1.25))+exp((1+2)/(3+4))*((5-6)*(7-8))-2",
      "((RATE*100+5)/(2.5*4))-sqr(abs(-16))*(1.5+(2.25*(3-1)))",
      "(((X+1)*(X-1))/((X+2)*(X-2)))+sin(X*2)*cos(X/2)-12.5*3.2",
      "((1.5+X)*(2.5-X)-(3.5*(X+4.5)))/abs(exp(X)-(RATE*(6+7)))",
      "sqr((X*X+RATE*RATE)*(4+5))+((8-X)/(9+X))*cos(RATE*3)-10",
  };
  std::vector<CorpusEntry> out;
  for (const auto& s : shorts) out.push_back({"short", s, mu(s)});
  for (const auto& s : mediums) out.push_back({"medium", s, mu(s)});
  for (size_t k = 0; k < mediums.size(); ++k) {
    std::string s = mediums[k];
    for (size_t j = 1; j < 4; ++j) s += "+" + mediums[(k + j) % mediums.size()];
    s += "+(1.25*(2.5+3.75)-4)";  // 240 to 255 characters in all
    out.push_back({"long", s, mu(s)});
  }
  const std::vector<std::string> functions = {
      "ln(2)+lg(1000)",           "log2(1024)*arcsin(0.5)",  "arccos(0.25)-arcctg(3)",
      "sh(1.5)+ch(1.5)",          "th(0.5)*cth(2)",          "ln(X)+sh(RATE)",
  };
  for (const auto& s : functions) out.push_back({"functions", s, ""});
  return out;
}

}  // namespace kc::bench
