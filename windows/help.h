// SPDX-License-Identifier: GPL-3.0-or-later
// THelpF, the help window: the lines of "Help.txt" in a read-only text box, loaded once
// when the window is created. It opens at the main window's place, 24 pixels lower,
// and is only hidden when closed (also by Escape).
#pragma once

#include <QStringList>
#include <QWidget>

#include "widgets/dialogs.h"

class QPlainTextEdit;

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
  // Memo1 fills the window: outer width - 25 by outer height - 45, at 8, 8.
  void FormResize();

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  const QWidget& mainWindow_;
  IDialogs& dialogs_;
  QStringList candidates_;
  QString loadedFrom_;
  QPlainTextEdit* Memo1_ = nullptr;
};

}  // namespace kc
