// SPDX-License-Identifier: GPL-3.0-or-later
// gui_bench_keshcalc: the program's own start-up routine, signalling the main window's
// first paint and ending there, for the start-up comparison. After the signal byte it
// reports the log's lines (those restored from the session log) and whether the first
// paint shows the last one selected.
#include "bench/gui/first_paint.h"
#include "mainwindow/kcalc.h"
#include "mainwindow/log_view.h"
#include "app/program.h"
#include "mainwindow/session_store.h"

int main(int argc, char** argv) {
  return kc::RunProgram(argc, argv, [](kc::TKCalc& main) {
    kc::bench::SignalFirstPaint(main, [&main] {
      // The process ends right after this paint: its restore counts as finished.
      if (main.Session()) main.Session()->RestoreShown();
      // The lines, and whether the last one is selected and in view.
      const kc::TLogView& view = *main.ListBox1();
      const int last = main.Log()->Count() - 1;
      const bool shown = last < 0 || (view.SelectedRow() == last &&
                                      view.viewport()->rect().contains(view.visualRect(view.model()->index(last, 0))));
      return std::to_string(last + 1) + (shown ? " last line shown" : " last line not shown");
    });
  });
}
