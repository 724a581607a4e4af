// SPDX-License-Identifier: GPL-3.0-or-later
// Calculating the log again: a changed line and every later calculation line, or the
// whole log, in order, in an engine of its own. The variables before a line are those the
// log gives: the table it starts with, then, line by line, the table a load of the
// variables brought in, the variables kept for a line when one above it was removed
// (kept_vars.h) and each declaration or assignment above it (calculated again).
// Report lines stay as they are; a calculation line becomes the line that typing its
// expression now would append (calc_line.h). Nothing here changes the log: the caller
// takes the new lines over, or leaves everything as it was.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "log/calc_line.h"
#include "engine/engine.h"
#include "log/log_lines.h"

namespace kc {

// The new lines from row From to the end of the log, with their answers' values.
struct TRecalculated {
  TLogText Lines;
  std::vector<TLogLines::TValue> Values;
};

// Told how many of the total lines are done; false stops the recalculation.
using TRecalcProgress = std::function<bool(size_t done, size_t total)>;

// Whether line (read as p) reports a declaration or an assignment.
bool ChangedTheVariables(std::string_view line, const TLineParts& p);

// Puts into engine the variable table the log gives before row (its start table, then the
// lines above row as said above).
void TableBefore(const TLogLines& log, size_t row, const TAnswerOptions& o, TCalcEngine& engine);

// Calculates the lines from row from to the end again, in engine (whose table is first set
// as TableBefore does; afterwards it holds the state after the last line). expression,
// when not null, is line from's new expression (the line becomes a calculation). Writes
// nothing to errors.log. False, out incomplete, when progress stopped it.
bool Recalculate(const TLogLines& log, size_t from, const std::string_view* expression, const TAnswerOptions& o,
                 TCalcEngine& engine, const TRecalcProgress& progress, TRecalculated& out);

}  // namespace kc
