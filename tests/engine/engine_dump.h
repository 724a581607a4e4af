// SPDX-License-Identifier: GPL-3.0-or-later
// One line per calculation for comparing builds of the engine: the status, the result
// text, the full 80-bit value of an answer (hexadecimal, sign and exponent first) and
// the number of variables after it. RND reads a fixed clock, "&U" literals are in
// base 12, nine variables are declared and set, and one engine runs in radians, another in degrees, each keeping its
// variables from line to line.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/engine.h"

namespace kc::test {

inline uint32_t FixedClock() { return 12345678u; }

struct DumpEngines {
  TCalcEngine Radians, Degrees;
  DumpEngines() {
    for (TCalcEngine* e : {&Radians, &Degrees}) {
      EngineInit(*e);
      e->Clock = FixedClock;
      SetUserBase(*e, 12);
      for (const char* text : {"DIM RATE, X, A, B, Q1, TOTAL, N_2, Z, \xC6\xE8\xEB", "RATE=0.075", "X=1.75", "A=-3",
                               "B=255", "Q1=1E-9", "TOTAL=12345.678", "N_2=2", "Z=0", "\xC6\xE8\xEB=0.5"})
        CalcExpression(*e, text, false);
    }
  }
};

// The outcome of text in e, as one line without its end.
inline std::string DumpLine(TCalcEngine& e, const std::string& text, bool degrees) {
  CalcExpression(e, text, degrees);
  char head[16];
  std::snprintf(head, sizeof head, "%u\t", unsigned(e.CalcStatus));
  std::string line = head;
  line.append(e.ResultText.View());
  line += '\t';
  Real v;
  if (ResultValue(e, v)) {
    unsigned char b[10];
    std::memcpy(b, &v, 10);
    char hex[24];
    for (int i = 0; i < 10; ++i) std::snprintf(hex + 2 * i, 3, "%02x", b[9 - i]);
    line += hex;
  } else {
    line += '-';
  }
  std::snprintf(head, sizeof head, "\t%u", unsigned(GetVarCount(e)));
  return line + head;
}

}  // namespace kc::test
