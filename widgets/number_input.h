// SPDX-License-Identifier: GPL-3.0-or-later
// The number input dialog as the main window sees it: the one call that opens it. The
// dialog itself is a later window that the main window is given after its creation.
#pragma once

#include <functional>

#include <QString>

namespace kc {

class INumberInput {
 public:
  virtual ~INumberInput() = default;
  // Shows the dialog with this caption and prompt, current selected in its field, and
  // returns at once; an accepted number goes to accepted, and closed runs when the dialog
  // closes (accepted or not).
  virtual void GetNumber(const QString& caption, const QString& prompt, int current,
                         std::function<void(int)> accepted, std::function<void()> closed) = 0;
};

}  // namespace kc
