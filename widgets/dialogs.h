// SPDX-License-Identifier: GPL-3.0-or-later
// The modal dialogs and message boxes of the windows, behind one small interface, so
// that the windows can be driven without a person to answer them.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace kc {

// What a file dialog shows: its title, its filter entries ("Description (*.EXT)", several
// separated by ";;", the first one chosen at first), the extension added to a name typed
// without one (that of the chosen entry once another is chosen), and the name it offers.
// ChosenFilter, when set, receives the entry in use when a name is confirmed.
struct TFileDialogSetup {
  QString Title;
  QString Filter;
  QString DefaultSuffix;
  QString InitialName;
  QString* ChosenFilter = nullptr;
};

// A font with the colour of its characters, as the font dialog shows and returns them.
struct TFontChoice {
  QFont Font;
  QColor Color;
};

// A long piece of work the user can follow and stop.
class IProgress {
 public:
  virtual ~IProgress() = default;
  // done of total steps are done; false when the user has cancelled (Escape).
  virtual bool Step(size_t done, size_t total) = 0;
  // Shows why a request made meanwhile was not carried out, under the text (the window
  // shows it as soon as it appears).
  virtual void Explain(const QString& why) = 0;
};

class IDialogs {
 public:
  enum class TIcon { None, Error };

  virtual ~IDialogs() = default;
  // A message with one OK button.
  virtual void Message(QWidget* parent, const QString& caption, const QString& text, TIcon icon) = 0;
  // A Yes/No question; true for Yes.
  virtual bool Question(QWidget* parent, const QString& caption, const QString& text) = 0;
  // The chosen file's full name, or nothing when cancelled.
  virtual std::optional<QString> OpenFile(QWidget* parent, const TFileDialogSetup& setup) = 0;
  // The chosen file's full name (an existing file only after the overwrite question), or nothing.
  virtual std::optional<QString> SaveFile(QWidget* parent, const TFileDialogSetup& setup) = 0;
  // The chosen font and colour (the effects underline and strike-out are in the font),
  // or nothing when cancelled.
  virtual std::optional<TFontChoice> ChooseFont(QWidget* parent, const TFontChoice& initial) = 0;
  // The chosen colour, or nothing when cancelled.
  virtual std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial) = 0;
  // A modal progress window with text and a cancel button, shown once the work has taken
  // half a second; it closes when the returned object goes.
  virtual std::unique_ptr<IProgress> Progress(QWidget* parent, const QString& text) = 0;
};

// The real dialogs of the toolkit.
class TQtDialogs final : public IDialogs {
 public:
  void Message(QWidget* parent, const QString& caption, const QString& text, TIcon icon) override;
  bool Question(QWidget* parent, const QString& caption, const QString& text) override;
  std::optional<QString> OpenFile(QWidget* parent, const TFileDialogSetup& setup) override;
  std::optional<QString> SaveFile(QWidget* parent, const TFileDialogSetup& setup) override;
  std::optional<TFontChoice> ChooseFont(QWidget* parent, const TFontChoice& initial) override;
  std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial) override;
  std::unique_ptr<IProgress> Progress(QWidget* parent, const QString& text) override;
};

}  // namespace kc
