// SPDX-License-Identifier: GPL-3.0-or-later
// Submitting an expression: the engine's outcome becomes one log line (answer or
// message), the caption and the selection follow the options, statuses 8 and 9 are
// also appended to "errors.log". Chain calculation on the ten operator characters.
#include <string_view>

#include "engine/answer.h"
#include "log/calc_line.h"
#include "engine/cp1251.h"
#include "widgets/edit_field.h"
#include "files/file_io.h"
#include "mainwindow/file_messages.h"
#include "mainwindow/kcalc.h"
#include "log/log_text.h"
#include "mainwindow/log_view.h"
#include "files/names.h"
#include "widgets/qt_cp1251.h"
#include "mainwindow/session_store.h"
#include "files/user_folders.h"

namespace kc {

namespace {

// The characters that can start a chain calculation.
constexpr std::string_view kChainChars = " *+-/<=>\\^";

bool IsChainChar(QChar c) { return c.unicode() < 128 && kChainChars.find(char(c.unicode())) != std::string_view::npos; }

}  // namespace

void TKCalc::Edit1KeyPress(QChar& key) {
  if (RefusedWhileBusy()) {
    key = QChar(0);
    return;
  }
  if (key == QChar(13)) {
    key = QChar(0);
    SubmitExpression();
    return;
  }
  ChainCheck(key);
}

void TKCalc::SubmitExpression() {
  const std::string expression = ui_.Edit1->text().toStdString();
  recall_ = {};  // Up starts again from the newest expression
  ui_.Log->ClearMarks();  // the marks of a recalculation last until the next submission
  // Undo reaches back to this expression only, so the history does not grow for ever.
  ui_.Edit1->ForgetUndoHistory();
  // Text set by commands can be longer than the engine reads: not evaluated, a message
  // instead of an answer, and the engine's state (result, variables) stays.
  const TCalcLine c = CalculateLine(links_.Engine, expression, AnswerOptions());
  submission_.AnswerText = c.Answer;
  if (c.Evaluated) VariablesChanged();
  const std::string line = CalcLineText(expression, c);
  if (c.Kind == LineTail::ReplaceLine) {
    AddLogLine(std::string_view(line));
    return;
  }
  const bool errorKept = !(c.Evaluated && (c.Status == stCalcError || c.Status == stStackEmpty)) || AssignF(line);
  // The line keeps its answer's full value (the bit view, the copied answer).
  AddLogLine(std::string_view(line), c.Value.Known ? &c.Value.Value : nullptr);
  // errors.log refused (a link or another user's file in its place): said once a run.
  if (!errorKept && !errorFileRefusalReported_ && IsRefusedOwnFile(StateFile(kErrorFileName))) {
    errorFileRefusalReported_ = true;
    AddLogLine(OwnFileRefusedLine(StateFile(kErrorFileName)));
  }
  FinishSubmission();
}

VarsImage TKCalc::CurrentTable() const {
  VarsImage table{};
  EncodeVars(links_.Engine, table);
  return table;
}

TAnswerOptions TKCalc::AnswerOptions() const {
  const TCalcSettings& s = links_.Settings;
  return {s.AnswerBase, s.UserBase, s.AnglesInDegrees, conf_.ExactIntegers(), conf_.WordSize()};
}

void TKCalc::FinishSubmission() {
  const TCalcSettings& s = links_.Settings;
  const ShortString& answer = submission_.AnswerText;
  if (s.AnswerInTitle) {
    ShortString caption;
    caption.Assign("(");
    caption.Append(answer.View());
    caption.Append(")");
    SetCaption(caption);
  }
  ui_.ListBox1->SelectRow(ui_.Log->Count() - 1);
  if (s.AutoSelectExpr) ui_.Edit1->setSelection(0, int(ui_.Edit1->text().size()));
  RepaintVarPanel();
}

ShortString TKCalc::ChainText() const {
  // With exact integers every digit of an integer result, so that the chain goes on from
  // the result itself.
  ShortString text;
  Real value;
  if (!conf_.ExactIntegers() || !ResultValue(links_.Engine, value) || !ExactDecimalText(value, text))
    text = links_.Engine.ResultText;
  return text;
}

void TKCalc::ChainCheck(QChar key) {
  TEditField& edit = *ui_.Edit1;
  const bool wholeTextSelected =
      edit.text().isEmpty() || (edit.selectionStart() == 0 && edit.selectedText().size() == edit.text().size());
  if (links_.Settings.ChainCalc && IsChainChar(key) && wholeTextSelected)
    edit.setText(FromCp1251(ChainText().View()));  // caret at the end, nothing selected
  RepaintVarPanel();
}

bool TKCalc::AssignF(std::string_view line) {
  std::string bytes;
  AppendLogFileLine(line, bytes);
  // A new file starts with the application title.
  const std::string title = std::string(kApplicationTitle) + std::string(kLogLineEnd);
  const std::string path = StateFile(kErrorFileName);
  return AppendMakingFolder(path, title, bytes) == 0;
}

void TKCalc::SetCaption(const ShortString& cp1251) {
  QString title = FromCp1251(cp1251.View());
  title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));  // shown as it is, never as a marker
  setWindowTitle(title);
}

void TKCalc::VariablesChanged() {
  RefreshVarPanel();
  if (session_) session_->VariablesMayHaveChanged();
}

void TKCalc::RefreshVarPanel() {
  if (links_.VarPanel) links_.VarPanel->UpdateIt();
}

void TKCalc::RepaintVarPanel() {
  if (links_.VarPanel) links_.VarPanel->Repaint();
}

}  // namespace kc
