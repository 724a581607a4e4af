// SPDX-License-Identifier: GPL-3.0-or-later
// The main window together with the secondary windows (the number input dialog, the two
// panels, the bit view), created in the order of start-up, each plugged into the main
// window. A test may write the
// settings file first, so that the windows are created from the record it wants.
#pragma once

#include <functional>

#include <QApplication>

#include "app/secondary_windows.h"
#include "files/settings_file.h"
#include "tests/files/settings_fixtures.h"
#include "tests/gui/window_harness.h"

namespace kc {

class TPanelsHarness : public TWindowHarness {
 public:
  ~TPanelsHarness() { windows_.reset(); }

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
    windows_ = std::make_unique<TSecondaryWindows>(w);
    return w;
  }

  TInputForm& InputForm() { return windows_->InputForm; }
  TVarF& VarF() { return windows_->VarF; }
  TButtF& ButtF() { return windows_->ButtF; }
  TBitViewF& BitViewF() { return windows_->BitViewF; }

  // Makes w the active window and waits for it.
  static bool Activate(QWidget& w) {
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
  }
  // The window that has the keyboard now.
  static QWidget* ActiveWindow() { return QApplication::activeWindow(); }

 private:
  std::unique_ptr<TSecondaryWindows> windows_;
};

}  // namespace kc
