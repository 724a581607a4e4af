// SPDX-License-Identifier: GPL-3.0-or-later
// The number input dialog as the main window sees it: the one call that opens it. The
// dialog itself is a later window that plugs into the main window after its creation.
#pragma once

#include <QString>

namespace kc {

class INumberInput {
 public:
  virtual ~INumberInput() = default;
  // Disables the main window, shows the dialog with this caption and prompt, and returns
  // at once; the dialog applies an accepted number itself.
  virtual void GetNumber(const QString& caption, const QString& prompt) = 0;
};

}  // namespace kc
