// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls, its layout rule and its window events.
#include "kcalc.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>

#include "accessibility.h"
#include "colours.h"
#include "edit_field.h"
#include "find_bar.h"
#include "fonts.h"
#include "log_view.h"
#include "names.h"
#include "outer_frame.h"

namespace kc {

namespace {

// Layout figures: the field's position and the margins around the log.
constexpr int kLeft = 5;
constexpr int kEdit1Top = 8;
constexpr int kWidthMargin = 17;
constexpr int kGap = 5;
constexpr int kBottomMargin = 40;
// Frame of the one-line field around its text, as the designed 21-pixel field has it.
constexpr int kEdit1Frame = 8;
// The window as designed, before a placement is applied.
constexpr QSize kDesignSize(387, 268);

}  // namespace

TKCalc::TKCalc(TCalcEngine& engine, TCalcSettings& settings, IDialogs& dialogs, QWidget* parent)
    : QWidget(parent), links_{engine, settings, dialogs} {
  setObjectName("KCalc");
  setWindowTitle(QString::fromLatin1(kMainCaption));
  CreateControls();
  CreateMenu();
  FormCreate();
}

TKCalc::~TKCalc() = default;

void TKCalc::CreateControls() {
  ui_.Edit1 = new TEditField(this);
  ui_.Edit1->setObjectName("Edit1");
  ui_.Edit1->setAccessibleName(QStringLiteral("Выражение"));
  ui_.Edit1->OnKeyPress = [this](QChar& key) { Edit1KeyPress(key); };

  ui_.Log = new TLogModel(this);
  ui_.ListBox1 = new TLogView(this);
  ui_.ListBox1->setObjectName("ListBox1");
  ui_.ListBox1->setModel(ui_.Log);
  ui_.ListBox1->setAccessibleName(QStringLiteral("Лог"));
  ui_.Announcer = new TAnnouncer(*this);
  connect(ui_.ListBox1, &TLogView::UserSelected, this, &TKCalc::ListBox1Click);

  // The controls as designed: fonts, colours, the field's position and height.
  ApplyFontSettings(*ui_.Edit1, DesignedFont(), QPalette::Text);
  ApplyFontSettings(*ui_.ListBox1, DesignedFont(), QPalette::Text);
  ApplyColors();
  ui_.Edit1->move(kLeft, kEdit1Top);
  AdjustEdit1Height();
  resize(kDesignSize);

  // One pop-up menu for the window, the field and the log.
  for (QWidget* w : std::initializer_list<QWidget*>{this, ui_.Edit1, ui_.ListBox1}) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint& pos) { ShowPopupMenu(w, pos); });
  }
  CreateHistoryControls();
  ui_.Edit1->installEventFilter(this);
  ui_.ListBox1->installEventFilter(this);
  setTabOrder(ui_.Edit1, ui_.ListBox1);
  ui_.Edit1->setFocus();
}

void TKCalc::AdjustEdit1Height() {
  ui_.Edit1->resize(ui_.Edit1->width(), QFontMetrics(ui_.Edit1->font()).height() + kEdit1Frame);
}

void TKCalc::LayOutControls() {
  const QRect outer = OuterFrame(*this);
  const int width = std::max(0, outer.width() - kWidthMargin);
  ui_.Edit1->setGeometry(kLeft, ui_.Edit1->y(), width, ui_.Edit1->height());
  int top = ui_.Edit1->y() + ui_.Edit1->height() + kGap;
  if (!ui_.FindBar->isHidden()) {
    const int height = ui_.FindBar->PreferredHeight();
    ui_.FindBar->setGeometry(kLeft, top, width, height);
    top += height + kGap;
  }
  ui_.ListBox1->setGeometry(kLeft, top, width, std::max(0, outer.height() - top - kBottomMargin));
}

void TKCalc::ShowPopupMenu(QWidget* over, const QPoint& pos) {
  QWidget* area = over == ui_.ListBox1 ? ui_.ListBox1->viewport() : over;
  ui_.PopupMenu1->popup(area->mapToGlobal(pos));
}

void TKCalc::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FormResize();
}

void TKCalc::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  FormResize();  // the frame may be known only now
}

void TKCalc::closeEvent(QCloseEvent* e) {
  FormClose();
  e->accept();
}

bool TKCalc::eventFilter(QObject* watched, QEvent* e) {
  // The menu's shortcuts win over the field's and the list's own key bindings
  // (Shift+Delete is the Delete command, not a cut).
  if (e->type() == QEvent::ShortcutOverride && (watched == ui_.Edit1 || watched == ui_.ListBox1)) {
    auto* key = static_cast<QKeyEvent*>(e);
    const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    for (QAction* action : actions()) {
      if (!action->shortcut().isEmpty() && action->shortcut() == pressed) {
        e->ignore();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, e);
}

void TKCalc::AddLogLine(const QString& line) {
  ui_.Log->Append(line);
  ui_.Announcer->Announce(line);
}

}  // namespace kc
