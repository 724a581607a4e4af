// SPDX-License-Identifier: GPL-3.0-or-later
// The requests of the secondary windows: the button panel, the variables panel and the bit
// view report through their signals what the user asked for, and only these handlers write
// the field or submit it. While a recalculation runs each is refused, with the reason in
// the progress window.
#include "mainwindow/kcalc.h"

#include "engine/engine.h"
#include "widgets/edit_field.h"

namespace kc {

void TKCalc::AppendToField(const QString& text) {
  if (!RefusedWhileBusy()) ui_.Edit1->AppendText(text);
}

void TKCalc::TypeIntoField(QChar key) {
  if (RefusedWhileBusy()) return;
  TEditField& edit = *ui_.Edit1;
  QString text = FirstChars(edit.text(), kTextMax);
  const int caret = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
  text.insert(std::min<qsizetype>(caret, text.size()), key);
  text = FirstChars(text, kTextMax);
  edit.setText(text);
  edit.setCursorPosition(int(text.size()));
}

void TKCalc::RemoveLastFieldCharacter() {
  if (RefusedWhileBusy()) return;
  TEditField& edit = *ui_.Edit1;
  QString text = edit.text();
  if (!text.isEmpty()) {
    const bool pair = text.size() >= 2 && text.back().isLowSurrogate() && text[text.size() - 2].isHighSurrogate();
    text.chop(pair ? 2 : 1);
    edit.setText(text);
  }
  edit.setCursorPosition(int(text.size()));
}

void TKCalc::ReplaceFieldText(const QString& text) {
  if (RefusedWhileBusy()) return;
  ui_.Edit1->setText(text);
  ui_.Edit1->setCursorPosition(int(ui_.Edit1->text().size()));
}

void TKCalc::SubmitField() {
  QChar enter(13);
  Edit1KeyPress(enter);
}

}  // namespace kc
