// SPDX-License-Identifier: GPL-3.0-or-later
// Log-line re-use: find the mark that ends the expression, drop the spaces before it.
#include "log_line.h"

#include "engine.h"

namespace kc {

QString ExpressionOfLogLine(const QString& line) {
  qsizetype mark = -1;  // index of the "=" or "[" that ends the expression
  const qsizetype open = line.lastIndexOf(QLatin1String("  ["));
  if (line.endsWith(u']') && open >= 0 && open + 3 < line.size()) {
    mark = open + 2;
  } else {
    const QString head = line.left(kTextMax);
    for (qsizetype i = head.size() - 2; i >= 0 && mark < 0; --i)
      if (head[i] == u'=' || head[i] == u'[') mark = i;
    if (mark < 0) return head;
  }
  qsizetype end = mark;
  while (end > 0 && line[end - 1] == u' ') --end;
  return line.left(std::min(end, qsizetype(kTextMax)));
}

}  // namespace kc
