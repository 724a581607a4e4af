// SPDX-License-Identifier: GPL-3.0-or-later
// Variables that outlive the lines that made them. Removing a line that declared or
// assigned variables (or brought in a table) keeps, for the line after it, what that line
// changed, so that the variables before every later line stay as they were and a
// recalculation still finds them. A log whose oldest lines were dropped at a restore starts
// from a stand-in table instead of an empty one. Plain C++ without Qt.
#pragma once

#include <cstddef>

#include "engine/engine.h"
#include "files/varsfile.h"
#include "log/calc_line.h"
#include "log/log_lines.h"

namespace kc {

// Sets each variable of kept in engine, declaring the ones engine lacks (while there is
// room); the other variables of engine stay as they are.
void ApplyKeptVars(const VarsImage& kept, TCalcEngine& engine);

// Removes line row from log so that the variables before each later line stay as they
// were: when the line changed them, the line after it (or the next line appended) keeps
// what it changed; the first line's change goes into the log's start table.
void RemoveKeepingVariables(TLogLines& log, size_t row, const TAnswerOptions& o);

// The start table for lines whose older part was dropped: every variable of now (the
// variables the program has) that no declaration among log's lines makes, with its value
// of now. Those were declared before the lines kept; the lines declare the others again.
VarsImage StandInStartTable(const TLogLines& log, const VarsImage& now);

}  // namespace kc
