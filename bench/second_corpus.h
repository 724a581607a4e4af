// SPDX-License-Identifier: GPL-3.0-or-later
// A second benchmark corpus, written apart from corpus.h so that a speed-up tuned to one
// set of expressions shows up as such: the same four classes, heavier on decimal
// literals (prices, rates, measurements with two to six fraction digits), with the
// variables RATE and X of the first corpus.
#pragma once

#include <string>
#include <vector>

#include "bench/corpus.h"

namespace kc::bench {

inline std::vector<CorpusEntry> SecondCorpus() {
  const std::vector<std::string> shorts = {
      "0.1+0.2", "19.99*3", "100/7", "2.5^2", "-4.25+10.5", "0.375*16", "1e3/8", "9.81*0.45",
  };
  const std::vector<std::string> mediums = {
      "1234.56*0.0825+99.99-(12.5/3.125)*0.75+4.0625*1.5-7.875",
      "(0.125+0.375)*(2.75-1.125)/(0.0625*8)+3.3333*(1.5-0.25)",
      "RATE*12500.75+(X-0.333)*(X+0.667)/(1.05^3)-45.125+0.001",
      "((2.718281*X)-(3.141592/4))*(1.414213+X/1.732050)-0.5772",
      "sqr(2.25+X)*(0.866025-RATE)+exp(-0.5)*(6.02214/1.38064)",
      "(15.75-2.125*X)/(0.45+RATE)+cos(0.7854)*(12.3456-7.8901)",
  };
  std::vector<CorpusEntry> out;
  for (const auto& s : shorts) out.push_back({"short", s, ""});
  for (const auto& s : mediums) out.push_back({"medium", s, ""});
  for (size_t k = 0; k < mediums.size(); ++k) {
    std::string s = "(" + mediums[k] + ")";
    for (size_t j = 1; j < 4; ++j) s += (j % 2 ? "-(" : "+(") + mediums[(k + 2 * j) % mediums.size()] + ")";
    out.push_back({"long", s.substr(0, 255), ""});
  }
  const std::vector<std::string> functions = {
      "sqr(2.25)+exp(0.75)",         "sin(0.25)*cos(1.5)",         "tan(0.125)+arctan(2.5)",
      "lg(2.5)+ln(7.25)",            "arcsin(0.125)+arccos(0.875)", "sh(0.75)-th(1.25)+ch(0.5)",
  };
  for (const auto& s : functions) out.push_back({"functions", s, ""});
  return out;
}

}  // namespace kc::bench
