// SPDX-License-Identifier: GPL-3.0-or-later
// Correcting the log: "Пересчитать с изменением" gives the selected line the field's text
// as its expression and calculates it and every later line again; "Пересчитать лог"
// calculates every line again from the first. Either is one step: the new lines are made
// from a copy of the log in an engine of their own, written to the session files, and only
// then taken over with the variables they leave; Escape in the progress window, closing
// the window, or a session file that cannot be written, leaves the log, the variables and
// both files as they were. While the progress window runs the events, the window is busy:
// the requests of the panels, the menu and the field are refused (RefusedWhileBusy), and
// nothing can change the copy the recalculation reads.
#include <string>
#include <utility>

#include <QCoreApplication>
#include <QApplication>
#include <QScopeGuard>

#include "widgets/edit_field.h"
#include "mainwindow/kcalc.h"
#include "mainwindow/log_view.h"
#include "log/recalc.h"
#include "mainwindow/recalc_undo.h"
#include "mainwindow/session_store.h"

namespace kc {

namespace {

const char* const kRecalcProgress = QT_TRANSLATE_NOOP("KCalc", "Пересчёт лога...");
const char* const kBusyRefusal = QT_TRANSLATE_NOOP("KCalc", "Пока идёт пересчёт, команды не выполняются:\nдождитесь его конца или нажмите «Отмена».");

}  // namespace

void TKCalc::RecalculateWithChange() {
  const int row = ui_.ListBox1->SelectedRow();
  // A report (a file command's line) holds no calculation to change.
  if (row < 0 || ui_.Log->Lines().Parts(size_t(row)).Kind == TLineKind::Report) return;
  const std::string text = ui_.Edit1->text().toStdString();
  const std::string_view expression(text);
  Recalculate(row, &expression);
}

void TKCalc::RecalculateLog() {
  if (ui_.Log->Count() > 0) Recalculate(0, nullptr);
}

void TKCalc::Recalculate(int from, const std::string_view* expression) {
  if (RefusedWhileBusy()) return;
  // Lines the window adds meanwhile (its own reports) follow the result, whatever it is.
  const auto appendHeld = qScopeGuard([this] { AppendHeldLines(); });
  // The recalculation reads copies only: the lines, the variables and the options of now.
  TLogLines next = ui_.Log->Lines();
  const uint64_t seen = ui_.Log->Changes();
  auto work = std::make_unique<TCalcEngine>(links_.Engine);
  const TAnswerOptions options = AnswerOptions();
  TRecalculated out;
  bool complete = false;
  {
    const std::unique_ptr<IProgress> progress = links_.Dialogs.Progress(this, QCoreApplication::translate("KCalc", kRecalcProgress));
    busy_ = {progress.get(), false};
    // A close during a step stops the work at once, as Escape does.
    const TRecalcProgress step = [this, &progress](size_t done, size_t total) {
      return !busy_.Cancel && progress->Step(done, total) && !busy_.Cancel;
    };
    complete = kc::Recalculate(next, size_t(from), expression, options, *work, step, out);
    busy_ = {};
  }
  // Every request that could change the log was refused; should the lines have changed all
  // the same, the result is not taken over rather than lose the change.
  if (!complete || ui_.Log->Changes() != seen) return;
  // Answers that would become messages are asked about first.
  if (!ConfirmLostAnswers(next, from, out.Lines)) return;
  next.Replace(size_t(from), std::move(out.Lines), out.Values);
  std::unique_ptr<TRecalcUndo> undo = TakeUndo();
  // A line given a new expression is named to the session, so that the other programs on
  // the folder put it in the place of the old one.
  const std::string before = expression ? std::string(ui_.Log->Lines().Line(size_t(from))) : std::string();
  const TSessionFiles::TCorrection correction{before, expression ? next.Line(size_t(from)) : std::string_view()};
  if (session_ && !session_->WriteRecalculated(next, *work, expression ? &correction : nullptr)) return;
  ShowRecalculated(from, std::move(next), std::move(undo));
  links_.Engine = *work;  // the variables and the last result the log leaves
  recall_ = {};
  VariablesChanged();
}

bool TKCalc::HeldWhileBusy(std::string_view utf8, const Real* value, const VarsImage* table) {
  if (!Busy()) return false;
  heldLines_.push_back({std::string(utf8), value ? std::optional(*value) : std::nullopt,
                        table ? std::optional(*table) : std::nullopt});
  return true;
}

void TKCalc::AppendHeldLines() {
  for (const THeldLine& l : std::exchange(heldLines_, {}))
    AddLogLine(std::string_view(l.Utf8), l.Value ? &*l.Value : nullptr, l.Table ? &*l.Table : nullptr);
}

bool TKCalc::RefusedWhileBusy() {
  if (!Busy()) return false;
  busy_.Progress->Explain(QCoreApplication::translate("KCalc", kBusyRefusal));
  QApplication::beep();
  return true;
}

}  // namespace kc
