// SPDX-License-Identifier: GPL-3.0-or-later
// THelpF, the help window: the lines of the help file in the program's language in a
// read-only text box, loaded when the window is created and again when the language
// changes. It opens at the main window's place, 24 pixels lower,
// and is only hidden when closed (also by Escape).
#pragma once

#include <functional>

#include <QStringList>
#include <QWidget>

#include "lang/language.h"

#include "widgets/dialogs.h"

class QPlainTextEdit;

namespace kc {

// The help file's name in lang: "Help.txt" for Russian, "Help.<code>.txt" (Help.en.txt)
// for a translation.
QString HelpFileName(TLanguage lang);

// Where the help is looked for in lang, in this order: "Help.txt" in the current
// directory (in portable use only; it replaces the help in every language), lang's help
// in each folder, and in a language other than Russian the Russian help in each folder.
QStringList HelpFileCandidates(TLanguage lang, bool portable, const QStringList& folders);
// The same with the folders of an installed program: the installed data directory (as
// built, and as found from the executable's own folder) and the executable's folder.
QStringList HelpFileCandidates(TLanguage lang = CurrentLanguage());

// The files to look for in a language.
using THelpFiles = std::function<QStringList(TLanguage)>;

class THelpF : public QWidget {
  Q_OBJECT
 public:
  // Creates the window hidden and runs FormCreate with the files of the current language;
  // when the program's language changes, the help of the new one is loaded. The main
  // window and the dialogs outlive this window.
  THelpF(const QWidget& mainWindow, IDialogs& dialogs, THelpFiles files = THelpFiles(
             [](TLanguage lang) { return HelpFileCandidates(lang); }), QWidget* parent = nullptr);
  // The same candidate file names in every language, loaded once.
  THelpF(const QWidget& mainWindow, IDialogs& dialogs, QStringList candidates, QWidget* parent = nullptr);

  QPlainTextEdit* Memo1() const { return Memo1_; }
  // The file the text was loaded from; empty when none could be read.
  const QString& LoadedFrom() const { return loadedFrom_; }

  // Loads the first candidate of the current language that can be read into Memo1; when none can, shows the
  // message "Файл справки не найден, либо поврежден" and leaves Memo1 empty.
  void FormCreate();
  // Puts the outer frame at the main window's X and Y + 24.
  void FormShow();
  // Memo1 fills the window: outer width - 25 by outer height - 45, at 8, 8.
  void FormResize();

 protected:
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  const QWidget& mainWindow_;
  IDialogs& dialogs_;
  THelpFiles files_;
  bool followsLanguage_ = true;
  TLanguage loadedLanguage_ = kRussian;
  QString loadedFrom_;
  QPlainTextEdit* Memo1_ = nullptr;
};

}  // namespace kc
