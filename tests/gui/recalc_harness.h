// SPDX-License-Identifier: GPL-3.0-or-later
// What the recalculation tests share: the window with its session kept in the test's
// "state" folder, a log line selected as the user selects it, and a correction typed into
// the field and sent with Ctrl+Enter.
#pragma once

#include "mainwindow/session_store.h"
#include "tests/gui/window_harness.h"

namespace kc {

class TRecalcHarness : public TWindowHarness {
 public:
  QString StatePath(const char* name) const { return Path(QStringLiteral("state/") + name); }
  // Opens the window with its session kept in the "state" folder, and restores it.
  void Start() {
    Open();
    Window().KeepSession(StatePath("session.kcl").toStdString(), StatePath("session.kcv").toStdString()).Restore();
  }
  // Selects line row as the user does (its expression goes into the field).
  void ClickLine(int row) {
    TLogView& view = ListBox1();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(row, 0)).center());
  }
  // The field gets text, then Ctrl+Enter.
  void ChangeTo(const QString& text) {
    Edit1().setFocus();
    Edit1().setText(text);
    QTest::keyClick(&Edit1(), Qt::Key_Return, Qt::ControlModifier);
  }
};

}  // namespace kc
