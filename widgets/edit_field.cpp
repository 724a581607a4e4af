// SPDX-License-Identifier: GPL-3.0-or-later
// Key handling of the expression field.
#include "widgets/edit_field.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "engine/engine.h"

namespace kc {

TEditField::TEditField(QWidget* parent) : QLineEdit(parent) { setAcceptDrops(false); }

// The handler gets a reference to this local copy, so only a change to 0 has an effect; another
// character written there is not inserted. Without a handler every character passes.
bool TEditField::PassKey(QChar c) {
  if (!OnKeyPress) return true;
  OnKeyPress(c);
  return !c.isNull();
}

QString FirstChars(const QString& text, qsizetype n) {
  if (text.size() <= n) return text;
  QString part = text.left(n);
  // n counts UTF-16 units: two letters and an emoji cut at 3 would end in half a pair, so only the
  // two letters remain.
  if (!part.isEmpty() && part.back().isHighSurrogate()) part.chop(1);
  return part;
}

int TEditField::Room() const {
  // Selected text counts as free, since an insertion replaces it: 250 characters with 10 selected
  // leave 255 - 240 = 15. AppendText can exceed the limit, hence the floor of 0.
  return std::max(0, kTextMax - int(text().size() - selectedText().size()));
}

void TEditField::InsertLimited(const QString& text) {
  qsizetype end = 0;
  while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
  const QString part = FirstChars(text.left(end), Room());
  // An empty part still replaces a selection, that is, deletes it.
  if (!part.isEmpty() || hasSelectedText()) insert(part);
}

void TEditField::PasteLimited() {
  const QString clip = QGuiApplication::clipboard()->text();
  if (!clip.isEmpty()) InsertLimited(clip);
}

void TEditField::keyPressEvent(QKeyEvent* e) {
  const bool upOrDown = e->key() == Qt::Key_Up || e->key() == Qt::Key_Down;
  // Arrows on the keypad carry KeypadModifier, so it is masked out.
  if (upOrDown && OnRecall && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    OnRecall(e->key() == Qt::Key_Up);
    e->accept();
    return;
  }
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  const QString t = e->text();
  // Keys whose text is a single control character, such as Backspace, reach the handler too.
  if (enter || t.size() == 1) {
    if (!PassKey(enter ? QChar(13) : t[0])) {
      e->accept();
      return;
    }
  }
  if (enter) return QLineEdit::keyPressEvent(e);
  if (e->key() == Qt::Key_Escape && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    // Ignored, the key goes on to the parent widget.
    if (text().isEmpty()) return e->ignore();
    selectAll();
    del();  // as an edit: Ctrl+Z brings the text back
    e->accept();
    return;
  }
  if (e->matches(QKeySequence::Paste)) {
    PasteLimited();
    e->accept();
    return;
  }
  // Ctrl and Meta combinations are not typing and must work in a full field. Room is measured
  // after PassKey, as the handler may have changed the text.
  const bool typed = !t.isEmpty() && t[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
  if (typed && Room() < t.size()) {
    e->accept();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void TEditField::inputMethodEvent(QInputMethodEvent* e) {
  QString commit = e->commitString();
  if (commit.isEmpty()) return QLineEdit::inputMethodEvent(e);
  QString kept;
  for (QChar c : commit)
    if (PassKey(c)) kept += c;
  // The key handler may have replaced the text, so the room is measured afterwards.
  kept = kept.left(Room());
  // The event is rebuilt with the shortened commit; its preedit text and replacement range are
  // kept.
  QInputMethodEvent limited(e->preeditString(), e->attributes());
  limited.setCommitString(kept, e->replacementStart(), e->replacementLength());
  QLineEdit::inputMethodEvent(&limited);
}

void TEditField::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
    // The middle click inserts at the caret and must not overwrite a selection.
    deselect();
    InsertLimited(QGuiApplication::clipboard()->text(QClipboard::Selection));
    e->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(e);
}

void TEditField::focusInEvent(QFocusEvent* e) {
  // The text is never selected on its own when the field gets the focus.
  const int pos = cursorPosition();
  // Read before the base call, which may select everything, as on Tab.
  const bool hadSelection = hasSelectedText();
  const int start = selectionStart(), length = int(selectedText().size());
  QLineEdit::focusInEvent(e);
  if (hadSelection) setSelection(start, length);
  else if (hasSelectedText()) setCursorPosition(pos);
}

void TEditField::AppendText(const QString& text) {
  // Going through setText bypasses Room and also clears the undo history.
  const QString joined = this->text() + text;
  setText(joined);
  setCursorPosition(int(joined.size()));
}

void TEditField::ForgetUndoHistory() {
  // Saved first, because setText drops the selection and moves the caret. A negative length
  // restores a caret at the left end: for 2 to 5, setSelection(5, -3) puts it at 2.
  const int start = selectionStart(), length = int(selectedText().size()), caret = cursorPosition();
  setText(text());  // a text set by the program starts a new history
  if (length == 0) setCursorPosition(caret);
  else if (caret == start) setSelection(start + length, -length);
  else setSelection(start, length);
}

}  // namespace kc
