// SPDX-License-Identifier: GPL-3.0-or-later
// The expression field: a one-line field whose typed characters reach the window's key
// handler before they are inserted, and whose typing is limited to 255 characters
// (text set by commands is never cut). Escape empties it, as an edit that can be undone.
#pragma once

#include <functional>

#include <QLineEdit>
#include <QString>

namespace kc {

// The first n characters of text (a surrogate pair is never split).
QString FirstChars(const QString& text, qsizetype n);

class TEditField : public QLineEdit {
  Q_OBJECT
 public:
  explicit TEditField(QWidget* parent = nullptr);

  // Called with every typed character before insertion (13 for Enter); a handler that
  // sets the character to 0 consumes it.
  std::function<void(QChar&)> OnKeyPress;
  // Called for Up (older = true) and Down without modifiers, which then do nothing else.
  std::function<void(bool older)> OnRecall;

  // Inserts text at the caret over the selection, as typing would: up to the first line
  // break and only as much as the typing limit leaves room for.
  void InsertLimited(const QString& text);
  // Pastes the clipboard's text, if any, through InsertLimited.
  void PasteLimited();
  // Empties the undo history, keeping the text, the caret and the selection.
  void ForgetUndoHistory();
  // Appends text (never cut) and puts the caret at the end.
  void AppendText(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;

 private:
  // Runs the key handler for one character; false when the handler consumed it.
  bool PassKey(QChar c);
  int Room() const;
};

}  // namespace kc
