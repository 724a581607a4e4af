// SPDX-License-Identifier: GPL-3.0-or-later
// THelpF, the help window: the lines of "Help.txt" in a read-only text box, loaded once
// when the window is created, with a contents list of the file's section headings beside
// it and a find field (Ctrl+F, F3, Shift+F3). It opens at the main window's place, 24
// pixels lower, and is only hidden when closed (also by Escape).
#pragma once

#include <QStringList>
#include <QWidget>

#include "widgets/dialogs.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTextCursor;

namespace kc {

// Where "Help.txt" is looked for, in this order: the current directory (in portable use
// only), the installed data directory (as built, and as found from the executable's own
// folder), and the executable's folder.
QStringList HelpFileCandidates();

class THelpF : public QWidget {
  Q_OBJECT
 public:
  // Creates the window hidden and runs FormCreate with the candidate file names. The
  // main window and the dialogs outlive this window.
  THelpF(const QWidget& mainWindow, IDialogs& dialogs, QStringList candidates = HelpFileCandidates(),
         QWidget* parent = nullptr);

  QPlainTextEdit* Memo1() const { return Memo1_; }
  // The file the text was loaded from; empty when none could be read.
  const QString& LoadedFrom() const { return loadedFrom_; }

  // Loads the first candidate that can be read into Memo1; when none can, shows the
  // message "Файл справки не найден, либо поврежден" and leaves Memo1 empty.
  void FormCreate();
  // Puts the outer frame at the main window's X and Y + 24.
  void FormShow();
  // Memo1 fills the window: outer width - 25 by outer height - 45, at 8, 8, less the
  // contents list on its left (when the text has headings) and the find bar below it
  // (while open).
  void FormResize();

  // The section headings: a text line underlined by a line of "-" only; each with the
  // number of its line.
  struct THeading {
    QString Title;
    int Line = 0;
  };
  static QList<THeading> Headings(const QString& text);
  QListWidget* Contents() const { return contents_; }
  // Puts the cursor on the heading's line and scrolls it to the top of the text box.
  void ShowSection(int index);

  QLineEdit* FindField() const { return findField_; }
  // The find bar's state line: "Не найдено" when the text has no hit, else empty.
  QLabel* FindState() const { return findState_; }
  void OpenFind();
  void CloseFind();
  // Selects the next (or previous) hit of the find field's text, ignoring case, going
  // round the end of the text; from the start of the current hit when typing.
  void FindNext(bool backward = false, bool fromHitStart = false);

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  const QWidget& mainWindow_;
  IDialogs& dialogs_;
  QStringList candidates_;
  QString loadedFrom_;
  QPlainTextEdit* Memo1_ = nullptr;
  QListWidget* contents_ = nullptr;
  QList<THeading> headings_;
  QWidget* findBar_ = nullptr;
  QLineEdit* findField_ = nullptr;
  QLabel* findState_ = nullptr;
  void ShowHit(const QTextCursor& hit);
};

}  // namespace kc
