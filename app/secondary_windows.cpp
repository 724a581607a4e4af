// SPDX-License-Identifier: GPL-3.0-or-later
// Creating the secondary windows from the main window's parts and plugging them in.
#include "secondary_windows.h"

#include "kcalc.h"
#include "log_view.h"

namespace kc {

TSecondaryWindows::TSecondaryWindows(TKCalc& main)
    : Main(main),
      InputForm(main, main.Dialogs()),
      VarF(main.Parts(), main.Engine(), main.Settings(), main.MenuItem(miN38)),
      ButtF(main.Parts(), main.Settings(), main.MenuItem(miN37)),
      BitViewF(main.Parts(), main.Conf(), main.Log()->Lines(), main.Settings(), main.MenuItem(miBitView1)) {
  main.SetInputForm(&InputForm);
  main.SetVarPanel(&VarF);
  main.SetButtonPanel(&ButtF);
  main.SetBitView(&BitViewF);
}

TSecondaryWindows::~TSecondaryWindows() {
  Main.SetBitView(nullptr);
  Main.SetButtonPanel(nullptr);
  Main.SetVarPanel(nullptr);
  Main.SetInputForm(nullptr);
}

}  // namespace kc
