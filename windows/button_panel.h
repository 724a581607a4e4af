// SPDX-License-Identifier: GPL-3.0-or-later
// TButtF, the button panel: a fixed-size tool window whose buttons and pop-up menus ask
// for text in the main window's Edit1, with "Go!" asking for the expression to be
// submitted. Every key typed while the panel has the keyboard is asked for in Edit1 too,
// and the keyboard goes back to the main window. The panel only reports through its
// signals; the main window writes the field.
#pragma once

#include <array>

#include <QWidget>

#include "files/settings_record.h"
#include "widgets/panels.h"
#include "windows/button_layout.h"

class QAction;
class QMenu;
class QPushButton;

namespace kc {

class TButtF final : public QWidget {
  Q_OBJECT
 public:
  // Creates the panel and runs its creation handler (placement and visibility from the
  // settings record, the main window's pop-up menu). It clears mark (its menu item) when
  // it is closed.
  TButtF(const TMainParts& main, TCalcSettings& settings, QAction& mark);

  // Asks for text at the end of Edit1 (AppendRequested); then the panel holds the
  // keyboard with none of its controls focused.
  void InsertIt(const QString& text);
  // A character typed at the panel: asked for at Edit1's caret (TypeRequested), then the
  // keyboard goes back to the main window.
  void FormKeyPress(QChar key);

  // PopupMenu1 to PopupMenu4.
  QMenu* PopupMenu(int number) const { return ui_.PopupMenus.at(size_t(number - 1)); }

 signals:
  // Text to append at the end of the field (a button's caption, a space, a menu item's text).
  void AppendRequested(const QString& text);
  // A character typed at the panel, for the field's caret.
  void TypeRequested(QChar key);
  // The field's last character to go (the backspace button).
  void RemoveLastRequested();
  // "Go!": the field's expression to be submitted.
  void SubmitRequested();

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
