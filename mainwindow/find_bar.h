// SPDX-License-Identifier: GPL-3.0-or-later
// The find bar above the log (Ctrl+F): a field for the text and a note when no line
// holds it. Enter and F3 ask for the next line, Shift+F3 for the previous one, Escape
// closes the bar.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace kc {

class TFindBar : public QWidget {
  Q_OBJECT
 public:
  explicit TFindBar(QWidget* parent = nullptr);

  QLineEdit* FindEdit() const { return edit_; }
  QString Text() const;
  // Shows or clears the note that no line holds the text.
  void SetNotFound(bool notFound);
  // The note shown now ("" for none).
  QString Note() const;
  // The bar's height for the field's font.
  int PreferredHeight() const;

 signals:
  void FindRequested(bool forward);
  void CloseRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QLineEdit* edit_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace kc
