// SPDX-License-Identifier: GPL-3.0-or-later
// What taking back the last recalculation needs: the log, the engine and the session
// files as they were before it.
#pragma once

#include "engine/engine.h"
#include "log/log_lines.h"
#include "mainwindow/session_store.h"

namespace kc {

struct TRecalcUndo {
  TLogLines Lines;
  TCalcEngine Engine;
  TSessionStore::TImage Files;
};

}  // namespace kc
