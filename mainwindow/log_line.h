// SPDX-License-Identifier: GPL-3.0-or-later
// The expression part of a log line, put back into the field when the line is selected.
#pragma once

#include <QString>

namespace kc {

// A message line (ending in "]" after "  [") gives the text before that "  ["; any
// other line gives the text before its rightmost "=" or "[" (the last character is
// never taken for a mark), or the whole line when it has neither. Spaces before the
// mark are dropped, and only the first 255 characters are used.
QString ExpressionOfLogLine(const QString& line);

}  // namespace kc
