// SPDX-License-Identifier: GPL-3.0-or-later
// The main window together with the number input dialog and the two panels, created in
// the order of start-up, each plugged into the main window. A test may write the
// settings file first, so that the windows are created from the record it wants.
#pragma once

#include <functional>

#include <QApplication>

#include "button_panel.h"
#include "input_form.h"
#include "settings_file.h"
#include "settings_fixtures.h"
#include "var_panel.h"
#include "window_harness.h"

namespace kc {

class TPanelsHarness : public TWindowHarness {
 public:
  ~TPanelsHarness() {
    buttF_.reset();
    varF_.reset();
    inputForm_.reset();
  }

  // Writes "KeshCalc.Bin": the first start's defaults, changed by change.
  void WriteSettings(const std::function<void(TCalcSettings&)>& change) {
    TCalcSettings s{};
    LoadSettingsImage(s, fixtures::kDefaults.data(), fixtures::kDefaults.size());
    change(s);
    QVERIFY(WriteSettingsFile(s));
  }

  // Opens the main window, then creates the dialog and the panels.
  TKCalc& OpenAll() {
    TKCalc& w = Open();
    inputForm_ = std::make_unique<TInputForm>(w);
    varF_ = std::make_unique<TVarF>(w);
    buttF_ = std::make_unique<TButtF>(w);
    return w;
  }

  TInputForm& InputForm() { return *inputForm_; }
  TVarF& VarF() { return *varF_; }
  TButtF& ButtF() { return *buttF_; }

  // Makes w the active window and waits for it.
  static bool Activate(QWidget& w) {
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
  }
  // The window that has the keyboard now.
  static QWidget* ActiveWindow() { return QApplication::activeWindow(); }

 private:
  std::unique_ptr<TInputForm> inputForm_;
  std::unique_ptr<TVarF> varF_;
  std::unique_ptr<TButtF> buttF_;
};

}  // namespace kc
