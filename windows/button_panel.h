// SPDX-License-Identifier: GPL-3.0-or-later
// TButtF, the button panel: a fixed-size tool window whose buttons and pop-up menus type
// into the main window's Edit1, with "Go!" submitting the expression. Every key typed
// while the panel has the keyboard goes into Edit1 too, and the keyboard goes back to
// the main window.
#pragma once

#include <array>

#include <QWidget>

#include "windows/button_layout.h"
#include "mainwindow/panels.h"
#include "files/settings_record.h"

class QAction;
class QMenu;
class QPushButton;

namespace kc {

class TButtF final : public QWidget {
  Q_OBJECT
 public:
  // Creates the panel and runs its creation handler (placement and visibility from the
  // settings record, the main window's pop-up menu). It types into main's field and
  // clears mark (its menu item) when it is closed.
  TButtF(const TMainParts& main, TCalcSettings& settings, QAction& mark);

  // Appends text at the end of Edit1 with the caret at the end; then the panel holds the
  // keyboard with none of its controls focused.
  void InsertIt(const QString& text);
  // A character typed at the panel: inserted at Edit1's caret (selection start), the
  // text cut to 255 characters, the caret at the end, the keyboard back to the main window.
  void FormKeyPress(QChar key);

  // PopupMenu1 to PopupMenu4.
  QMenu* PopupMenu(int number) const { return ui_.PopupMenus.at(size_t(number - 1)); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void CreateControls();
  void CreateMenus();
  void FormCreate();
  void ButtonClick(const TButtonDef& def, QPushButton& button);
  void RemoveLastCharacter();
  void Submit();
  void OpenMenu(const TButtonDef& def);
  // Key preview: every typed character reaches FormKeyPress before the focused control;
  // Enter presses a focused button. False for keys that are not characters (Tab moves the focus).
  bool PreviewKey(QKeyEvent& e, QPushButton* focused);

  struct TControls {
    std::array<QWidget*, std::size(kButtonGroups)> GroupBoxes{};
    std::array<QMenu*, kPopupMenuCount> PopupMenus{};
  } ui_;
  TMainParts main_;
  TCalcSettings& settings_;
  QAction& mark_;
};

}  // namespace kc
