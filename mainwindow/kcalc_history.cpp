// SPDX-License-Identifier: GPL-3.0-or-later
// Going back over earlier work: Up and Down in the field step through the expressions
// of the log's lines, newest first, as a shell's history does (Down past the newest gives
// back what was being typed); "Найти в логе" (Ctrl+F) opens a find bar above the log
// whose matches are selected without putting their expression into the field.
#include <QAction>
#include <QLineEdit>

#include "widgets/accessibility.h"
#include "log/log_line.h"
#include "widgets/edit_field.h"
#include "mainwindow/find_bar.h"
#include "mainwindow/kcalc.h"
#include "mainwindow/log_view.h"

namespace kc {

void TKCalc::CreateHistoryControls() {
  ui_.Edit1->OnRecall = [this](bool older) { RecallExpression(older); };
  // Typing (or pasting) ends the stepping: the next Up starts again from the newest.
  connect(ui_.Edit1, &QLineEdit::textEdited, this, [this] { recall_ = {}; });

  ui_.FindBar = new TFindBar(this);
  ui_.FindBar->hide();
  connect(ui_.FindBar, &TFindBar::FindRequested, this, &TKCalc::FindInLog);
  connect(ui_.FindBar, &TFindBar::CloseRequested, this, &TKCalc::CloseFindBar);
  // F3 and Shift+F3 also work from the field and the log while the bar is open.
  for (const bool forward : {true, false}) {
    auto* step = new QAction(this);
    step->setObjectName(forward ? "FindNext1" : "FindPrevious1");
    step->setShortcut(forward ? QKeySequence(Qt::Key_F3) : QKeySequence(Qt::SHIFT | Qt::Key_F3));
    step->setShortcutContext(Qt::WindowShortcut);
    connect(step, &QAction::triggered, this, [this, forward] {
      if (!ui_.FindBar->isHidden()) FindInLog(forward);
    });
    addAction(step);
  }
}

std::string_view TKCalc::RecalledExpression(int row) const {
  const std::string_view line = ui_.Log->Utf8(row);
  const TLineParts parts = PartsOf(line);
  return IsCalculation(parts.Kind) ? ExpressionOf(line, parts) : std::string_view();
}

void TKCalc::RecallExpression(bool older) {
  const int count = ui_.Log->Count();
  if (recall_.Row >= count) recall_.Row = -1;  // the log has lost lines meanwhile
  if (!older && recall_.Row < 0) return;
  if (older && recall_.NoneOlderIn == count) return;  // looked for already, from this row
  const QString shown = ui_.Edit1->text();
  const QByteArray shownUtf8 = shown.toUtf8();
  // The next line with an expression other than the one shown (repeats are stepped over),
  // compared in the log's own UTF-8, so a long run of repeats costs no conversions.
  const int step = older ? -1 : 1;
  int row = (recall_.Row < 0 ? count : recall_.Row) + step;
  std::string_view expression;
  for (; row >= 0 && row < count; row += step) {
    expression = RecalledExpression(row);
    if (!expression.empty() && expression != std::string_view(shownUtf8.constData(), size_t(shownUtf8.size()))) break;
  }
  if (row < 0) {  // nothing older: the field stays as it is
    recall_.NoneOlderIn = count;
    return;
  }
  recall_.NoneOlderIn = -1;
  if (recall_.Row < 0) recall_.Typed = shown;
  if (row >= count) {
    recall_.Row = -1;
    ui_.Edit1->setText(recall_.Typed);
  } else {
    recall_.Row = row;
    ui_.Edit1->setText(FirstChars(QString::fromUtf8(expression.data(), qsizetype(expression.size())), kTextMax));
  }
  // The keyboard stays in the field, whose new text a screen reader does not read by itself.
  ui_.Announcer->Announce(ui_.Edit1->text());
}

void TKCalc::OpenFindBar() {
  TFindBar& bar = *ui_.FindBar;
  if (bar.isHidden()) {
    bar.show();
    LayOutControls();
  }
  bar.FindEdit()->setFocus(Qt::ShortcutFocusReason);
  bar.FindEdit()->selectAll();
}

void TKCalc::CloseFindBar() {
  ui_.FindBar->hide();
  ui_.FindBar->SetNotFound(false);
  LayOutControls();
  ui_.Edit1->setFocus(Qt::OtherFocusReason);
}

void TKCalc::FindInLog(bool forward) {
  const int selected = ui_.ListBox1->SelectedRow();
  const int count = ui_.Log->Count();
  // From the line after (or before) the selected one; with none, from the top (or the bottom).
  const int from = selected < 0 ? (forward ? 0 : count - 1) : (forward ? (selected + 1) % std::max(count, 1)
                                                                        : (selected - 1 + count) % std::max(count, 1));
  const int row = ui_.Log->Find(ui_.FindBar->Text(), from, forward);
  ui_.FindBar->SetNotFound(row < 0 && !ui_.FindBar->Text().isEmpty());
  if (row >= 0) ui_.ListBox1->SelectRow(row);  // selected by code: the line is not re-used
  // The keyboard stays in the find field: a screen reader hears the line found, or the note.
  ui_.Announcer->Announce(row >= 0 ? ui_.Log->Line(row) : ui_.FindBar->Note());
}

}  // namespace kc
