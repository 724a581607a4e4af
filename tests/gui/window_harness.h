// SPDX-License-Identifier: GPL-3.0-or-later
// What every window test needs: its own temporary current directory (the fixed file
// names resolve there), an engine, a settings record, the fake dialogs and the real
// main window, shown and active, with helpers to type into it and read it back.
#pragma once

#include <memory>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "widgets/edit_field.h"
#include "engine/engine.h"
#include "tests/gui/fake_dialogs.h"
#include "mainwindow/kcalc.h"
#include "mainwindow/log_view.h"
#include "files/settings_record.h"
#include "tests/gui/test_main.h"

namespace kc {

class TWindowHarness {
 public:
  TWindowHarness() : previousDir_(QDir::currentPath()) {
    QDir::setCurrent(dir_.path());
    EngineInit(*engine_);
  }
  ~TWindowHarness() {
    window_.reset();
    QDir::setCurrent(previousDir_);
  }

  // Creates the window (its creation loads "KeshCalc.Bin" from the test's directory),
  // shows it and waits until it is active.
  TKCalc& Open() {
    window_ = std::make_unique<TKCalc>(*engine_, settings_, dialogs_);
    window_->show();
    window_->activateWindow();
    if (!QTest::qWaitForWindowActive(window_.get())) qWarning("the main window did not become active");
    return *window_;
  }
  // Closes the window as the user would (its close handler runs), then destroys it.
  void Close() {
    window_->close();
    window_.reset();
  }

  TKCalc& Window() { return *window_; }
  TEditField& Edit1() { return *window_->Edit1(); }
  TLogView& ListBox1() { return *window_->ListBox1(); }
  TCalcSettings& Settings() { return settings_; }
  TCalcEngine& Engine() { return *engine_; }
  TFakeDialogs& Dialogs() { return dialogs_; }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // The bytes of the file at path, or "<missing>".
  static QByteArray FileOrMissing(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

  // Replaces the field's text and presses Enter in it.
  void Submit(const QString& expression) {
    Edit1().setFocus();
    Edit1().setText(expression);
    QTest::keyClick(&Edit1(), Qt::Key_Return);
  }
  // Appends a line to the log as a command would, selecting nothing.
  void AddLine(const QString& line) { window_->AddLogLine(line); }
  QStringList LogLines() const { return window_->Log()->AllLines(); }
  QString LastLine() const { return window_->Log()->Line(window_->Log()->Count() - 1); }
  // Triggers a menu item, as a click on it would.
  void Choose(TMenuItem item) { window_->MenuItem(item).trigger(); }

 private:
  QTemporaryDir dir_;
  QString previousDir_;
  std::unique_ptr<TCalcEngine> engine_ = std::make_unique<TCalcEngine>();
  TCalcSettings settings_{};
  TFakeDialogs dialogs_;
  std::unique_ptr<TKCalc> window_;
};

}  // namespace kc
