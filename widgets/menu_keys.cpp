// SPDX-License-Identifier: GPL-3.0-or-later
// The two layouts of a Russian keyboard as one table of key pairs, and the menu that
// retries a letter on the other layout, and stays open under a double click.
#include "widgets/menu_keys.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>

namespace kc {

namespace {

// Each key's ЙЦУКЕН character and its QWERTY one, in upper case.
struct TKeyPair {
  char16_t Cyrillic;
  char16_t Latin;
};
constexpr TKeyPair kKeys[] = {
    {u'Й', u'Q'}, {u'Ц', u'W'}, {u'У', u'E'}, {u'К', u'R'}, {u'Е', u'T'}, {u'Н', u'Y'}, {u'Г', u'U'},
    {u'Ш', u'I'}, {u'Щ', u'O'}, {u'З', u'P'}, {u'Х', u'['}, {u'Ъ', u']'}, {u'Ф', u'A'}, {u'Ы', u'S'},
    {u'В', u'D'}, {u'А', u'F'}, {u'П', u'G'}, {u'Р', u'H'}, {u'О', u'J'}, {u'Л', u'K'}, {u'Д', u'L'},
    {u'Ж', u';'}, {u'Э', u'\''}, {u'Я', u'Z'}, {u'Ч', u'X'}, {u'С', u'C'}, {u'М', u'V'}, {u'И', u'B'},
    {u'Т', u'N'}, {u'Ь', u'M'}, {u'Б', u','}, {u'Ю', u'.'}, {u'Ё', u'`'},
};

}  // namespace

QChar KeyTwin(QChar c) {
  const char16_t u = c.toUpper().unicode();
  for (const TKeyPair& k : kKeys) {
    if (k.Cyrillic == u) return QChar(k.Latin);
    if (k.Latin == u) return QChar(k.Cyrillic);
  }
  return QChar(u);
}

QChar MnemonicOf(const QString& caption) {
  const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
  return mnemonic.isEmpty() ? QChar() : QChar(char16_t(mnemonic[0].key())).toUpper();
}

bool TMenu::HasMnemonic(QChar c) const {
  for (const QAction* a : actions())
    if (a->isVisible() && a->isEnabled() && !a->isSeparator() && MnemonicOf(a->text()) == c) return true;
  return false;
}

void TMenu::keyPressEvent(QKeyEvent* e) {
  const QString text = e->text();
  const bool plain = !(e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
  if (plain && text.size() == 1 && !HasMnemonic(text[0].toUpper())) {
    const QChar twin = KeyTwin(text[0]);
    if (twin != text[0].toUpper() && HasMnemonic(twin)) {
      QKeyEvent other(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                      e->nativeModifiers(), QString(twin), e->isAutoRepeat(), e->count());
      QMenu::keyPressEvent(&other);
      e->setAccepted(other.isAccepted());
      return;
    }
  }
  QMenu::keyPressEvent(e);
}

void TMenu::mouseDoubleClickEvent(QMouseEvent* e) {
  // The context menu comes on the press, so the press that completes a double click (a
  // right-click soon after another at the same point) opens the menu with its corner at
  // the pointer; the double click the toolkit sends next lands on the menu just opened,
  // and taken as a press it would close it (the toolkit counts a press at the menu's
  // corner pixel as one outside). The first click did what a click does: the second
  // press of a double click does nothing more.
  e->accept();
}

}  // namespace kc
