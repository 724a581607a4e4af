// SPDX-License-Identifier: GPL-3.0-or-later
// Correcting the log: "Пересчитать с изменением" gives the selected line the field's text
// as its expression and calculates it and every later line again; "Пересчитать лог"
// calculates every line again from the first. Either is one step: the new lines are made
// in an engine of their own, written to the session files, and only then taken over with
// the variables they leave; Escape in the progress window, or a session file that cannot
// be written, leaves the log, the variables and both files as they were.
#include "widgets/edit_field.h"
#include "mainwindow/kcalc.h"
#include "mainwindow/log_view.h"
#include "log/recalc.h"
#include "mainwindow/recalc_undo.h"
#include "mainwindow/session_store.h"

namespace kc {

namespace {

const QString kRecalcProgress = QStringLiteral("Пересчёт лога...");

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
  auto work = std::make_unique<TCalcEngine>(links_.Engine);
  TRecalculated out;
  {
    const std::unique_ptr<IProgress> progress = links_.Dialogs.Progress(this, kRecalcProgress);
    const TRecalcProgress step = [&progress](size_t done, size_t total) { return progress->Step(done, total); };
    if (!kc::Recalculate(ui_.Log->Lines(), size_t(from), expression, AnswerOptions(), *work, step, out)) return;
  }
  // Answers that would become messages are asked about first.
  if (!ConfirmLostAnswers(from, out.Lines)) return;
  TLogLines next = ui_.Log->Lines();
  next.Replace(size_t(from), std::move(out.Lines), out.Values);
  std::unique_ptr<TRecalcUndo> undo = TakeUndo();
  if (session_ && !session_->WriteRecalculated(next, *work)) return;
  ShowRecalculated(from, std::move(next), std::move(undo));
  links_.Engine = *work;  // the variables and the last result the log leaves
  recall_ = {};
  RefreshVarPanel();
}

}  // namespace kc
