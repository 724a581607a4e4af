// SPDX-License-Identifier: GPL-3.0-or-later
// The find bar: its field with the note inside on the right, and its keys.
#include "mainwindow/find_bar.h"
#include "widgets/program_language.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace kc {

namespace {

const char* const kNotFound = QT_TRANSLATE_NOOP("FindBar", "Не найдено");
const char* const kPlaceholder = QT_TRANSLATE_NOOP("FindBar", "Найти в логе");

}  // namespace

TFindBar::TFindBar(QWidget* parent) : QWidget(parent) {
  setObjectName("FindBar");
  edit_ = new QLineEdit(this);
  edit_->setObjectName("FindEdit");
  KeepTranslated(edit_, [e = edit_] {
    e->setPlaceholderText(QCoreApplication::translate("FindBar", kPlaceholder));
    e->setAccessibleName(QCoreApplication::translate("FindBar", kPlaceholder));
  });
  edit_->setClearButtonEnabled(false);
  edit_->installEventFilter(this);
  status_ = new QLabel(edit_);
  status_->setObjectName("FindStatus");
  // In the field's text colour (a placeholder's paler one does not read well enough),
  // set apart from the typed text by italics.
  QFont italic = status_->font();
  italic.setItalic(true);
  status_->setFont(italic);
  status_->setForegroundRole(QPalette::Text);
  status_->hide();
  connect(edit_, &QLineEdit::textEdited, this, [this] { SetNotFound(false); });
}

QString TFindBar::Text() const { return edit_->text(); }

QString TFindBar::Note() const { return status_->text(); }

void TFindBar::SetNotFound(bool notFound) {
  status_->setText(notFound ? QCoreApplication::translate("FindBar", kNotFound) : QString());
  status_->setVisible(notFound);
  // The note sits inside the field, on the right; typed text stops short of it.
  const int right = notFound ? status_->sizeHint().width() + 4 : 0;
  edit_->setTextMargins(0, 0, right, 0);
  resizeEvent(nullptr);
}

int TFindBar::PreferredHeight() const { return edit_->sizeHint().height(); }

void TFindBar::resizeEvent(QResizeEvent*) {
  edit_->setGeometry(rect());
  const QSize hint = status_->sizeHint();
  status_->setGeometry(edit_->width() - hint.width() - 6, (edit_->height() - hint.height()) / 2, hint.width(),
                       hint.height());
}

bool TFindBar::eventFilter(QObject* watched, QEvent* e) {
  if (watched != edit_ || (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride))
    return QWidget::eventFilter(watched, e);
  auto* key = static_cast<QKeyEvent*>(e);
  const bool shift = key->modifiers() & Qt::ShiftModifier;
  const bool find = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_F3;
  if (!find && key->key() != Qt::Key_Escape) return false;
  // The bar's keys are its own while the field has the focus.
  if (e->type() == QEvent::ShortcutOverride) {
    e->accept();
    return true;
  }
  if (key->key() == Qt::Key_Escape) emit CloseRequested();
  else emit FindRequested(!(key->key() == Qt::Key_F3 && shift));
  return true;
}

}  // namespace kc
