// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the dialogs: answers set by the test, calls recorded for it to check.
#pragma once

#include <deque>
#include <functional>

#include <QStringList>

#include "widgets/dialogs.h"

namespace kc {

class TFakeDialogs final : public IDialogs {
 public:
  struct TCall {
    QString Kind;  // "message", "question", "open", "save", "font", "colour", "progress", "explain"
    QString Caption;
    QString Text;
    TIcon Icon = TIcon::None;  // of a message
  };

  std::deque<bool> QuestionAnswers;  // Yes = true; a question with none queued is answered No
  std::deque<std::optional<QString>> FileAnswers;
  std::deque<QString> FilterAnswers;  // the filter entry chosen; none queued: the first entry
  std::deque<std::optional<TFontChoice>> FontAnswers;
  std::deque<std::optional<QColor>> ColorAnswers;
  QList<TCall> Calls;
  QList<TFileDialogSetup> FileSetups;  // every file dialog's setup, in order
  // The progress window is cancelled once this share of the work is done (1: never).
  double CancelAt = 1;
  // Runs at every step of the progress window, as the real one runs the events there
  // (the work done so far, of total).
  std::function<void(size_t done, size_t total)> OnStep;

  void Message(QWidget*, const QString& caption, const QString& text, TIcon icon) override {
    Calls.append({"message", caption, text, icon});
  }
  bool Question(QWidget*, const QString& caption, const QString& text) override {
    Calls.append({"question", caption, text});
    return Take(QuestionAnswers, false);
  }
  std::optional<QString> OpenFile(QWidget*, const TFileDialogSetup& setup) override {
    FileSetups.append(setup);
    Calls.append({"open", setup.Title, setup.Filter});
    return Take(FileAnswers, std::optional<QString>{});
  }
  std::optional<QString> SaveFile(QWidget*, const TFileDialogSetup& setup) override {
    FileSetups.append(setup);
    Calls.append({"save", setup.Title, setup.Filter});
    const QString filter = Take(FilterAnswers, setup.Filter.section(QLatin1String(";;"), 0, 0));
    std::optional<QString> name = Take(FileAnswers, std::optional<QString>{});
    if (name && setup.ChosenFilter) *setup.ChosenFilter = filter;
    return name;
  }
  std::optional<TFontChoice> ChooseFont(QWidget*, const TFontChoice& initial) override {
    Calls.append({"font", initial.Font.family(), initial.Color.name()});
    return Take(FontAnswers, std::optional<TFontChoice>{});
  }
  std::optional<QColor> ChooseColor(QWidget*, const QColor& initial) override {
    Calls.append({"colour", {}, initial.name()});
    return Take(ColorAnswers, std::optional<QColor>{});
  }
  std::unique_ptr<IProgress> Progress(QWidget*, const QString& text) override {
    Calls.append({"progress", {}, text});
    struct TProgress final : IProgress {
      TFakeDialogs& Dialogs;
      explicit TProgress(TFakeDialogs& dialogs) : Dialogs(dialogs) {}
      bool Step(size_t done, size_t total) override {
        if (Dialogs.OnStep) Dialogs.OnStep(done, total);
        return Dialogs.CancelAt >= 1 || double(done) < Dialogs.CancelAt * double(total);
      }
      void Explain(const QString& why) override { Dialogs.Calls.append({"explain", {}, why}); }
    };
    return std::make_unique<TProgress>(*this);
  }

 private:
  template <class T>
  static T Take(std::deque<T>& answers, T none) {
    if (!answers.empty()) {
      none = std::move(answers.front());
      answers.pop_front();
    }
    return none;
  }
};

}  // namespace kc
