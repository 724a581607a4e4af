// SPDX-License-Identifier: GPL-3.0-or-later
// The secondary windows that work with the main window (the number input dialog, the
// variables panel, the button panel, the bit view), created in the order of start-up,
// each given the parts of the main window it works with and plugged into it; unplugged
// again before they go.
#pragma once

#include "windows/bit_view.h"
#include "windows/button_panel.h"
#include "windows/input_form.h"
#include "windows/var_panel.h"

namespace kc {

class TKCalc;

class TSecondaryWindows {
 public:
  // Each window runs its creation handler as it is created (placement and visibility from
  // the settings main has loaded).
  explicit TSecondaryWindows(TKCalc& main);
  ~TSecondaryWindows();
  TSecondaryWindows(const TSecondaryWindows&) = delete;
  TSecondaryWindows& operator=(const TSecondaryWindows&) = delete;

  TKCalc& Main;
  TInputForm InputForm;
  TVarF VarF;
  TButtF ButtF;
  TBitViewF BitViewF;
};

}  // namespace kc
