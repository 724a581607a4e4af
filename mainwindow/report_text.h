// SPDX-License-Identifier: GPL-3.0-or-later
// A report line's text: its Russian source text, in the program's language at the moment
// the line is written (a line in the log keeps the language it was written in).
#pragma once

#include <QCoreApplication>
#include <QString>

namespace kc {

struct TReportText {
  const char* Source;  // marked for translation in the context "Log"
  operator QString() const { return QCoreApplication::translate("Log", Source); }
};

}  // namespace kc
