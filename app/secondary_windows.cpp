// SPDX-License-Identifier: GPL-3.0-or-later
// Creating the secondary windows from the main window's parts and plugging them in.
#include "app/secondary_windows.h"

#include "mainwindow/kcalc.h"
#include "mainwindow/log_view.h"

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
  // What the panels ask for, the main window decides and does.
  QObject::connect(&ButtF, &TButtF::AppendRequested, &main, &TKCalc::AppendToField);
  QObject::connect(&ButtF, &TButtF::TypeRequested, &main, &TKCalc::TypeIntoField);
  QObject::connect(&ButtF, &TButtF::RemoveLastRequested, &main, &TKCalc::RemoveLastFieldCharacter);
  QObject::connect(&ButtF, &TButtF::SubmitRequested, &main, &TKCalc::SubmitField);
  QObject::connect(&VarF, &TVarF::VariableChosen, &main, &TKCalc::AppendToField);
  QObject::connect(&BitViewF, &TBitViewF::BitToggled, &main, &TKCalc::ReplaceFieldText);
  QObject::connect(&BitViewF, &TBitViewF::PartCopied, &main, &TKCalc::CopyToClipboard);
  QObject::connect(&InputForm, &TInputForm::NumberAccepted, &main, &TKCalc::NumberAccepted);
  QObject::connect(&InputForm, &TInputForm::Closed, &main, &TKCalc::NumberDialogClosed);
  // Shift+F10, the Menu key, F6 and Ctrl+Tab work in the panels as in the main window.
  for (QWidget* panel : {static_cast<QWidget*>(&VarF), static_cast<QWidget*>(&ButtF), static_cast<QWidget*>(&BitViewF)})
    main.ShareWindowKeys(*panel);
}

TSecondaryWindows::~TSecondaryWindows() {
  Main.SetBitView(nullptr);
  Main.SetButtonPanel(nullptr);
  Main.SetVarPanel(nullptr);
  Main.SetInputForm(nullptr);
}

}  // namespace kc
