// SPDX-License-Identifier: GPL-3.0-or-later
// Edit commands on whichever control has the focus, copying a log line's answer alone,
// clearing the log, and putting a selected log line's expression back into the field.
#include <QCoreApplication>
#include <QClipboard>
#include <QGuiApplication>

#include "widgets/edit_field.h"
#include "mainwindow/kcalc.h"
#include "log/log_csv.h"
#include "log/log_line.h"
#include "mainwindow/log_view.h"

namespace kc {

namespace {

const char* const kAnswerCopyFailed = QT_TRANSLATE_NOOP("Log", "Ошибка при копировании ответа");

}  // namespace

bool TKCalc::LogHasFocusWithSelection() const {
  return ui_.ListBox1->hasFocus() && ui_.ListBox1->SelectedRow() >= 0;
}

void TKCalc::CutCommand() {
  links_.Settings.CopiedFromLog = false;
  if (ui_.Edit1->hasFocus()) {
    ui_.Edit1->cut();
  } else if (LogHasFocusWithSelection()) {
    const int row = ui_.ListBox1->SelectedRow();
    QGuiApplication::clipboard()->setText(ui_.Log->Line(row));
    ui_.Log->Remove(row, AnswerOptions());
    ui_.ListBox1->SelectRow(-1);
    links_.Settings.CopiedFromLog = true;
  }
}

void TKCalc::CopyCommand() {
  links_.Settings.CopiedFromLog = false;
  if (ui_.Edit1->hasFocus()) {
    ui_.Edit1->copy();
  } else if (LogHasFocusWithSelection()) {
    QGuiApplication::clipboard()->setText(ui_.Log->Line(ui_.ListBox1->SelectedRow()));
    links_.Settings.CopiedFromLog = true;
  }
}

void TKCalc::CopyAnswer() {
  const int row = ui_.ListBox1->SelectedRow() >= 0 ? ui_.ListBox1->SelectedRow() : ui_.Log->Count() - 1;
  if (row < 0) return;
  const std::string_view line = ui_.Log->Utf8(row);
  const TCopyStyle style = conf_.CopyStyle();
  // With "Точные целые", a literal of a line calculated in this session is written from
  // its full value; as shown, or without the value, it is the line's own text.
  const std::string_view shown = AnswerOf(line, PartsOf(line));
  std::string exact;
  bool fromValue = false;
  if (conf_.ExactIntegers() && style != TCopyStyle::AsShown) {
    const TLogLines::TValue value = ui_.Log->Lines().Value(size_t(row));
    fromValue = value.Known && ExactAnswerText(shown, value.Value, links_.Settings.UserBase, exact);
  }
  const QString answer = QString::fromStdString(StyledAnswer(fromValue ? exact : shown, style));
  if (answer.isEmpty()) return;  // a message line
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(answer);
  links_.Settings.CopiedFromLog = false;  // the clipboard holds an answer, not a log line
  if (clipboard->text() != answer) AddLogLine(QCoreApplication::translate("Log", kAnswerCopyFailed));
}

void TKCalc::CopyToClipboard(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(text);
  links_.Settings.CopiedFromLog = false;
  if (clipboard->text() != text) AddLogLine(QCoreApplication::translate("Log", kAnswerCopyFailed));
}

void TKCalc::PasteCommand() {
  if (ui_.Edit1->hasFocus()) ui_.Edit1->PasteLimited();
}

void TKCalc::DeleteCommand() {
  if (LogHasFocusWithSelection()) {
    ui_.Log->Remove(ui_.ListBox1->SelectedRow(), AnswerOptions());
    ui_.ListBox1->SelectRow(-1);
  } else if (ui_.Edit1->hasFocus() && ui_.Edit1->hasSelectedText()) {
    ui_.Edit1->del();
  }
}

// The log starts again from the variables as they are now (recalculation).
void TKCalc::ClearLog() { ui_.Log->Clear(CurrentTable()); }

void TKCalc::ReuseSelectedLine() {
  const int row = ui_.ListBox1->SelectedRow();
  if (row < 0) return;
  // The expression as the one rule reads it, from the line's first 255 characters.
  const std::string_view line = ui_.Log->Utf8(row);
  // A character takes at most four bytes: no more of a line of megabytes is converted.
  const std::string_view expression = ExpressionOf(line, PartsOf(line)).substr(0, size_t(kTextMax) * 4);
  ui_.Edit1->setText(FirstChars(QString::fromUtf8(expression.data(), qsizetype(expression.size())), kTextMax));
  if (links_.Settings.AnswerInTitle) {
    ShortString caption;
    caption.Assign("KeshCalc (");
    caption.Append(links_.Engine.ResultText.View());
    caption.Append(")");
    SetCaption(caption);
  }
  if (links_.Settings.AutoFocusInput) ui_.Edit1->setFocus(Qt::OtherFocusReason);
}


}  // namespace kc
