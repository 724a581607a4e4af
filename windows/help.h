// SPDX-License-Identifier: GPL-3.0-or-later
// THelpF, the help window: the lines of the help file in the program's language in a
// read-only text box, loaded when the window is created and again when the language
// changes, with a contents list of the file's section headings beside it and a find
// field (Ctrl+F, F3, Shift+F3). It opens at the main window's place, 24 pixels lower,
// and is only hidden when closed (also by Escape).
#pragma once

#include <functional>
#include <optional>

#include <QStringList>
#include <QWidget>

#include "lang/language.h"

#include "widgets/dialogs.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTextCursor;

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

  // The text box, its text and font put in first (see ShowText).
  QPlainTextEdit* Memo1() const { return ShowText(), Memo1_; }
  // The file the text was loaded from; empty when none could be read.
  const QString& LoadedFrom() const { return loadedFrom_; }

  // Loads the first candidate of the current language that can be read into Memo1; when none can, shows the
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
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  const QWidget& mainWindow_;
  IDialogs& dialogs_;
  THelpFiles files_;
  bool followsLanguage_ = true;
  TLanguage loadedLanguage_ = kRussian;
  QString loadedFrom_;
  QPlainTextEdit* Memo1_ = nullptr;
  // The text read and not yet put into Memo1: the text box is filled (and given its font)
  // when the window is first shown or the text first needed, so that a start which never
  // opens the help does not lay out its text.
  mutable std::optional<QString> pendingText_;
  mutable bool fontSet_ = false;
  void ShowText() const;
  QListWidget* contents_ = nullptr;
  QList<THeading> headings_;
  QWidget* findBar_ = nullptr;
  QLineEdit* findField_ = nullptr;
  QLabel* findState_ = nullptr;
  void ShowHit(const QTextCursor& hit);
};

}  // namespace kc
