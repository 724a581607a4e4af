// SPDX-License-Identifier: GPL-3.0-or-later
// The number input dialog as the main window sees it: the one call that opens it. The
// dialog itself is a later window that the main window is given after its creation.
#pragma once

#include <QString>

namespace kc {

class INumberInput {
 public:
  virtual ~INumberInput() = default;
  // Shows the dialog with this caption and prompt, current selected in its field, and
  // returns at once; the dialog reports an accepted number and its closing (accepted or
  // not) through its signals.
  virtual void GetNumber(const QString& caption, const QString& prompt, int current) = 0;
};

}  // namespace kc
