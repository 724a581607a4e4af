// SPDX-License-Identifier: GPL-3.0-or-later
// A recalculation the user can see and take back: before it is taken over, the count of
// answers it would turn into messages is asked about; once taken over, the lines it
// changed are marked (until the next submission) and their number announced; "Отменить
// пересчёт" puts the log, the variables and the session files back as they were, as long
// as nothing has changed the log since.
#include <array>

#include <QCoreApplication>

#include "widgets/accessibility.h"
#include "lang/language.h"
#include "mainwindow/counted_text.h"
#include "mainwindow/kcalc.h"
#include "mainwindow/log_view.h"
#include "mainwindow/recalc_undo.h"
#include "mainwindow/session_store.h"

namespace kc {

namespace {

constexpr TCountForms kLinesChanged{"%1 строка изменилась", "%1 строки изменились", QT_TRANSLATE_N_NOOP("Counted", "%1 строк изменилось")};
constexpr TCountForms kAnswersLost{"%1 ответ станет сообщением", "%1 ответа станут сообщениями",
                                   QT_TRANSLATE_N_NOOP("Counted", "%1 ответов станут сообщениями")};
const char* const kRecalcQuestion = QT_TRANSLATE_NOOP("KCalc", "%1. Пересчитать?");
const char* const kUndone = QT_TRANSLATE_NOOP("KCalc", "Пересчёт отменён");
const char* const kUndoRefused = QT_TRANSLATE_NOOP("KCalc", "Пересчёт нельзя отменить: лог сеанса изменён другой копией программы");

}  // namespace

QString CountedText(const TCountForms& forms, int n) {
  // In a translation, its own plural forms of the "many" phrase ("%n" in them).
  if (CurrentLanguage() != kRussian) {
    const QString t = QCoreApplication::translate("Counted", forms.Many, nullptr, n);
    return t.contains(QLatin1String("%1")) ? t.arg(n) : t;
  }
  const int tens = n % 100, ones = n % 10;
  const char* form = ones == 1 && tens != 11                             ? forms.One
                     : ones >= 2 && ones <= 4 && (tens < 12 || tens > 14) ? forms.Few
                                                                          : forms.Many;
  return QString::fromUtf8(form).arg(n);
}

bool TKCalc::ConfirmLostAnswers(const TLogLines& before, int from, const TLogText& lines) {
  int lost = 0;
  before.ForEach(size_t(from), size_t(from) + lines.Count(), [&](size_t row, std::string_view old) {
    // (An answer that no longer converts into the chosen base is the overflow line: the
    // base asked for it, and it is no message of the calculation.)
    if (PartsOf(old).Kind == TLineKind::Answer && PartsOf(lines.Line(row - size_t(from))).Kind == TLineKind::Message) ++lost;
  });
  if (lost == 0) return true;
  const uint64_t seen = ui_.Log->Changes();
  const bool yes =
      links_.Dialogs.Question(this, QString::fromLatin1(kMainCaption), QCoreApplication::translate("KCalc", kRecalcQuestion).arg(CountedText(kAnswersLost, lost)));
  return yes && ui_.Log->Changes() == seen;  // lines that changed meanwhile are not overwritten
}

std::unique_ptr<TRecalcUndo> TKCalc::TakeUndo() {
  auto undo = std::make_unique<TRecalcUndo>(TRecalcUndo{ui_.Log->Lines(), links_.Engine, {}});
  // Files that cannot be read whole leave nothing to take back.
  if (session_ && !session_->TakeImage(undo->Files)) return nullptr;
  return undo;
}

void TKCalc::ShowRecalculated(int from, TLogLines lines, std::unique_ptr<TRecalcUndo> undo) {
  const int changed = ui_.Log->Adopt(std::move(lines), from);
  undo_ = std::move(undo);
  MenuItem(miUndoRecalc1).setEnabled(undo_ != nullptr);
  ui_.Announcer->Announce(CountedText(kLinesChanged, std::max(changed, 0)));
}

void TKCalc::CreateUndoLinks() {
  // Any other change of the log (a line added, deleted, the log cleared or loaded) ends
  // what can be taken back.
  connect(ui_.Log, &QAbstractItemModel::rowsInserted, this, &TKCalc::ForgetUndo);
  connect(ui_.Log, &QAbstractItemModel::rowsRemoved, this, &TKCalc::ForgetUndo);
  connect(ui_.Log, &QAbstractItemModel::modelReset, this, &TKCalc::ForgetUndo);
  ForgetUndo();
}

void TKCalc::ForgetUndo() {
  undo_.reset();
  MenuItem(miUndoRecalc1).setEnabled(false);
}

void TKCalc::UndoRecalculation() {
  if (!undo_) return;
  std::unique_ptr<TRecalcUndo> undo = std::move(undo_);
  ForgetUndo();
  if (session_) {
    const int error = session_->PutBack(undo->Files);
    if (error == EBUSY) links_.Dialogs.Message(this, QString::fromLatin1(kMainCaption), QCoreApplication::translate("KCalc", kUndoRefused), IDialogs::TIcon::Error);
    if (error != 0) return;
  }
  ui_.Log->Adopt(std::move(undo->Lines), 0, false);
  links_.Engine = undo->Engine;
  recall_ = {};
  if (links_.VarPanel) links_.VarPanel->UpdateIt();  // the variables file is back already
  ui_.Announcer->Announce(QCoreApplication::translate("KCalc", kUndone));
}

}  // namespace kc
