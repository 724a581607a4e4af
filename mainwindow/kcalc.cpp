// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls, its layout rule and its window events.
#include "mainwindow/kcalc.h"
#include "widgets/program_language.h"

#include <QCoreApplication>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include "widgets/accessibility.h"
#include "widgets/colours.h"
#include "widgets/edit_field.h"
#include "mainwindow/find_bar.h"
#include "widgets/fonts.h"
#include "mainwindow/log_view.h"
#include "files/names.h"
#include "widgets/outer_frame.h"
#include "mainwindow/session_store.h"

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
  CreateUndoLinks();
  CreateWindowKeys();
  FormCreate();
  ApplyStaysOnTop();
}

TKCalc::~TKCalc() {
  // The controls go after this object: nothing of theirs may reach it any more.
  session_.reset();
  ui_.Log->disconnect(this);
  ui_.ListBox1->selectionModel()->disconnect(this);
}

void TKCalc::CreateControls() {
  ui_.Edit1 = new TEditField(this);
  ui_.Edit1->setObjectName("Edit1");
  KeepTranslated(ui_.Edit1, [e = ui_.Edit1] { e->setAccessibleName(QCoreApplication::translate("KCalc", "Выражение")); });
  ui_.Edit1->OnKeyPress = [this](QChar& key) { Edit1KeyPress(key); };

  ui_.Log = new TLogModel(this);
  ui_.ListBox1 = new TLogView(this);
  ui_.ListBox1->setObjectName("ListBox1");
  ui_.ListBox1->setModel(ui_.Log);
  KeepTranslated(ui_.ListBox1, [l = ui_.ListBox1] { l->setAccessibleName(QCoreApplication::translate("KCalc", "Лог")); });
  ui_.Announcer = new TAnnouncer(*this);
  connect(ui_.ListBox1, &TLogView::UserSelected, this, &TKCalc::ListBox1Click);
  // The bit view follows the selection and the lines. Lines are only appended at the end,
  // which leaves every row as it was; removals, replacements and resets move or change them.
  connect(ui_.ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { ShowRowInBitView(false); });
  connect(ui_.Log, &QAbstractItemModel::rowsInserted, this, [this] { ShowRowInBitView(false); });
  connect(ui_.Log, &QAbstractItemModel::rowsRemoved, this, [this] { ShowRowInBitView(true); });
  connect(ui_.Log, &QAbstractItemModel::modelReset, this, [this] { ShowRowInBitView(true); });
  connect(ui_.Log, &QAbstractItemModel::dataChanged, this, [this] { ShowRowInBitView(true); });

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

void TKCalc::CreateWindowKeys() {
  // Shift+Tab arrives as Backtab, so Ctrl+Shift+Tab is given both ways.
  const QList<QKeySequence> keys[] = {
      {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)},
      {QKeySequence(Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_Tab)},
      {QKeySequence(Qt::SHIFT | Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)},
  };
  constexpr const char* kNames[] = {"MenuKey1", "NextWindow1", "PreviousWindow1"};
  for (size_t i = 0; i < std::size(keys); ++i) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(kNames[i]));
    action->setShortcuts(keys[i]);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    ui_.WindowKeys[i] = action;
  }
  connect(ui_.WindowKeys[0], &QAction::triggered, this, &TKCalc::OpenMenuFromKeyboard);
  connect(ui_.WindowKeys[1], &QAction::triggered, this, [this] { ActivateNextWindow(true); });
  connect(ui_.WindowKeys[2], &QAction::triggered, this, [this] { ActivateNextWindow(false); });
}

void TKCalc::ShareWindowKeys(QWidget& panel) {
  // The window's own keys and every shortcut of the menu, which the panels open too.
  panel.addActions(actions());
}

void TKCalc::OpenMenuFromKeyboard() {
  QWidget* window = QApplication::activeWindow();
  if (!window) window = this;
  QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
  // Below the current line of a list, below the caret of a field, else at the middle.
  QPoint at;
  if (auto* view = qobject_cast<QAbstractItemView*>(focus)) {
    const QRect line = view->visualRect(view->currentIndex());
    at = view->viewport()->mapToGlobal(line.isValid() ? line.bottomLeft() : QPoint(0, 0));
  } else if (const QRect caret = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect();
             focus->testAttribute(Qt::WA_InputMethodEnabled) && caret.isValid()) {
    at = focus->mapToGlobal(caret.bottomLeft());
  } else {
    at = focus->mapToGlobal(focus->rect().center());
  }
  ui_.PopupMenu1->popup(at);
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
  // A recalculation running stops at its next look at the events, as on Escape.
  if (Busy()) busy_.Cancel = true;
  FormClose();
  e->accept();
}

void TKCalc::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // The desktop's palette changed (a light or dark theme chosen): the system colours of
  // the settings take its new colours, and chosen backgrounds their readable text.
  if (e->type() == QEvent::ApplicationPaletteChange) ApplyColors();
  // The program's language changed: the texts are set again, and screen readers told.
  if (e->type() == QEvent::LanguageChange) {
    RetranslateMenu();
    MenuTextsChanged(*ui_.PopupMenu1);
  }
}

bool TKCalc::eventFilter(QObject* watched, QEvent* e) {
  // The menu's shortcuts win over the field's and the list's own key bindings
  // (Shift+Delete is the Delete command, not a cut).
  if (e->type() == QEvent::ShortcutOverride && (watched == ui_.Edit1 || watched == ui_.ListBox1)) {
    auto* key = static_cast<QKeyEvent*>(e);
    const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    for (QAction* action : actions()) {
      if (action->shortcuts().contains(pressed)) {
        e->ignore();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, e);
}

void TKCalc::AddLogLine(const QString& line, const Real* value, const VarsImage* table) {
  if (Busy() && HeldWhileBusy(line.toStdString(), value, table)) return;
  ui_.Log->Append(line, value, table);
  ui_.Announcer->Announce(line);
}

void TKCalc::AddLogLine(std::string_view utf8, const Real* value, const VarsImage* table) {
  if (HeldWhileBusy(utf8, value, table)) return;
  ui_.Log->Append(utf8, value, table);
  ui_.Announcer->Announce(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

TSessionStore& TKCalc::KeepSession(std::string logPath, std::string varsPath) {
  session_ = std::make_unique<TSessionStore>(
      *ui_.Log, links_.Engine, [this](const QString& line) { AddLogLine(line); }, std::move(logPath),
      std::move(varsPath), conf_.KeepSession());
  connect(session_.get(), &TSessionStore::Restored, this, [this](bool variables) {
    ShowLogEnd();
    if (variables && links_.VarPanel) links_.VarPanel->UpdateIt();
  });
  // Other programs on the folder: their lines follow at the log's end, their variables
  // show in the panel; not while a recalculation runs.
  session_->SetFollowAllowed([this] { return !Busy(); });
  connect(session_.get(), &TSessionStore::LinesFollowed, this, [this] { ui_.ListBox1->scrollToBottom(); });
  connect(session_.get(), &TSessionStore::VariablesFollowed, this, [this] {
    if (links_.VarPanel) links_.VarPanel->UpdateIt();
  });
  return *session_;
}

void TKCalc::ShowLogEnd() {
  TLogView& view = *ui_.ListBox1;
  // The last line is selected now and scrolled into view once the window has its size.
  view.selectionModel()->setCurrentIndex(ui_.Log->index(ui_.Log->Count() - 1), QItemSelectionModel::ClearAndSelect);
  QTimer::singleShot(0, &view, [&view] { view.scrollTo(view.currentIndex()); });
}

void TKCalc::SetBitView(IBitView* view) {
  links_.BitView = view;
  if (view && WindowPositionsKnown()) {
    QWidget& bits = *view->Window();
    WhenPlaced(bits, *this, [this] { BitViewPlaced(); });
    const TBitViewPlacement stored = conf_.BitViewPlacement();
    if (stored.Known && OuterFrame(bits).topLeft() != QPoint(stored.X, stored.Y)) placementsDue_.Mended = true;
    MakeRoomForBitView();
    // Hidden, it does not count: the other windows' frames are known by their stored sizes.
    if (!view->Shown()) ArrangeMendedPlacements();
  }
  ApplyStaysOnTop();
  ShowRowInBitView(true);
}

void TKCalc::ShowRowInBitView(bool changed) {
  if (!links_.BitView) return;
  const int selected = ui_.ListBox1->SelectedRow();
  links_.BitView->ShowRow(selected >= 0 ? selected : ui_.Log->Count() - 1, changed);
}

}  // namespace kc
