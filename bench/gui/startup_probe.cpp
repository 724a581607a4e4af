// SPDX-License-Identifier: GPL-3.0-or-later
// gui_bench_keshcalc: the program's own start-up routine, signalling the main window's
// first paint and ending there, for the start-up comparison.
#include "first_paint.h"
#include "kcalc.h"
#include "program.h"

int main(int argc, char** argv) {
  return kc::RunProgram(argc, argv, [](kc::TKCalc& main) { kc::bench::SignalFirstPaint(main); });
}
