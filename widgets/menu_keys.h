// SPDX-License-Identifier: GPL-3.0-or-later
// Menu letters on either keyboard layout. A Russian keyboard types Cyrillic or Latin
// letters from the same keys; a menu of TMenu takes a letter that matches no item's
// mnemonic as the letter on the same key of the other layout, so "&Файл" opens on A as
// well as on Ф, and "&Bin" on И as well as on B. A double click on such a menu is no
// second press on it, so that a menu opened at the pointer by the press that completed
// a double click stays open.
#pragma once

#include <QMenu>

namespace kc {

// The upper-case character on the same key of the other layout (ЙЦУКЕН and QWERTY), or
// c itself (in upper case) when that key has no other.
QChar KeyTwin(QChar c);

// The upper-case mnemonic letter of a caption ("Вы&ход" gives Х), or a null character
// when it has none.
QChar MnemonicOf(const QString& caption);

class TMenu : public QMenu {
  Q_OBJECT
 public:
  using QMenu::QMenu;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  // Ignores the double click (see the file's comment).
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  // Whether a shown, enabled item has the mnemonic c (upper case).
  bool HasMnemonic(QChar c) const;
};

}  // namespace kc
