// SPDX-License-Identifier: GPL-3.0-or-later
// The button panel: group boxes, buttons and pop-up menus built from the design tables,
// their requests for the main window's Edit1, the key preview, and the creation and hide
// handlers.
#include "windows/button_panel.h"
#include "widgets/program_language.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

#include "widgets/fonts.h"
#include "widgets/outer_frame.h"
#include "windows/panel_window.h"

namespace kc {

namespace {

// Enter is always requested as character 13, whatever text the key event itself carries.
constexpr QChar kEnter(13);

bool IsEnter(const QKeyEvent& e) { return e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter; }

}  // namespace

// The panel has no parent, so Qt does not delete it for its creator. It keeps references to
// settings and mark, and both must outlive it.
TButtF::TButtF(const TMainParts& main, TCalcSettings& settings, QAction& mark)
    : QWidget(nullptr, Qt::Tool), main_(main), settings_(settings), mark_(mark) {
  setObjectName("ButtF");
  KeepTranslated(this, [this] { setWindowTitle(QCoreApplication::translate("ButtonPanel", "Панель кнопок")); });
  // The window itself can hold the keyboard with none of its controls focused.
  setFocusPolicy(Qt::ClickFocus);
  resize(kButtonPanelWidth, kButtonPanelHeight);
  CreateControls();
  CreateMenus();
  // Runs last, so the controls and menus already exist when the settings decide whether the panel
  // shows.
  FormCreate();
}

void TButtF::CreateControls() {
  for (size_t g = 0; g < std::size(kButtonGroups); ++g) {
    const TGroupBoxDef& d = kButtonGroups[g];
    auto* box = new QGroupBox(this);
    // The lambda runs again on later language changes. It may hold d by reference because d is an
    // entry of a permanent table, not a copy local to the loop.
    KeepTranslated(box, [box, &d] { box->setTitle(QCoreApplication::translate("ButtonPanel", d.Caption)); });
    box->setObjectName(QString::fromLatin1(d.Name));
    box->setGeometry(d.X, d.Y, d.W, d.H);
    ApplyFontSettings(*box, DesignedFont(), QPalette::WindowText);
    ui_.GroupBoxes[g] = box;
  }
  for (const TButtonDef& d : kButtons) {
    // The group box is the parent, so d.X and d.Y count from the box's corner. OpenMenu adds the
    // group's position back for the same reason.
    auto* button = new QPushButton(QString::fromUtf8(d.Caption), ui_.GroupBoxes[d.Group]);
    button->setObjectName(QString::fromLatin1(d.Name));
    // The caption stays the name a screen reader reads; the description says what it does.
    KeepTranslated(button, [button, &d] {
      button->setAccessibleDescription(QCoreApplication::translate("ButtonPanel", d.Description));
    });
    button->setGeometry(d.X, d.Y, d.W, d.H);
    // Without the filter a focused button would handle its keys itself, and Space would press it
    // instead of being typed.
    button->installEventFilter(this);
    connect(button, &QPushButton::clicked, this, [this, &d, button] { ButtonClick(d, *button); });
  }
}

void TButtF::CreateMenus() {
  for (int m = 0; m < kPopupMenuCount; ++m) {
    // The array counts from 0 and the menu numbers from 1: m = 0 makes PopupMenu1, which
    // PopupMenu(1) returns.
    ui_.PopupMenus[size_t(m)] = new QMenu(this);
    ui_.PopupMenus[size_t(m)]->setObjectName(QStringLiteral("PopupMenu%1").arg(m + 1));
  }
  for (const TPopupItemDef& d : kPopupItems) {
    QMenu& menu = *PopupMenu(d.Menu);
    const QString caption = QString::fromUtf8(d.Caption);
    QAction* item = caption == u"-" ? menu.addSeparator() : menu.addAction(caption);
    item->setObjectName(QString::fromLatin1(d.Name));
    if (!item->isSeparator()) {
      const QString text = QString::fromUtf8(d.Text);
      // The item inserts its Text, which may differ from the Caption shown. Separators get a name
      // but no handler.
      connect(item, &QAction::triggered, this, [this, text] { InsertIt(text); });
    }
  }
}

void TButtF::FormCreate() {
  PlacePanel(*this, settings_.ButtonPanelPlacement, true, settings_.ShowButtonPanel);
  ShareMainMenu(*this, main_.Menu);
}

void TButtF::InsertIt(const QString& text) {
  emit AppendRequested(text);
  // With the focus off the clicked button, a following Enter reaches keyPressEvent and is typed as
  // character 13 instead of pressing that button again.
  setFocus(Qt::OtherFocusReason);  // the window itself: no button holds the keyboard
  activateWindow();
}

void TButtF::FormKeyPress(QChar key) {
  emit TypeRequested(key);
  FocusMainWindow(main_.Window);
}

void TButtF::ButtonClick(const TButtonDef& def, QPushButton& button) {
  switch (def.Action) {
    case baTypeCaption: return InsertIt(button.text());
    case baTypeSpace: return InsertIt(QStringLiteral(" "));
    case baBackspace: return RemoveLastCharacter();
    case baSubmit: return Submit();
    case baOpenMenu: return OpenMenu(def);
  }
}

void TButtF::RemoveLastCharacter() {
  emit RemoveLastRequested();
  setFocus(Qt::OtherFocusReason);
  activateWindow();
}

void TButtF::Submit() { emit SubmitRequested(); }

void TButtF::OpenMenu(const TButtonDef& def) {
  // The menu's corner from the panel's outer position and the design positions.
  const TGroupBoxDef& group = kButtonGroups[def.Group];
  const QPoint panel = OuterFrame(*this).topLeft();
  const QPoint corner(panel.x() + group.X + def.X + def.MenuDx, panel.y() + group.Y + def.Y + kMenuBelowButton);
  // popup() returns at once; the chosen item arrives later through its triggered signal.
  PopupMenu(def.Menu)->popup(corner);
}

bool TButtF::PreviewKey(QKeyEvent& e, QPushButton* focused) {
  if (e.key() == Qt::Key_Tab || e.key() == Qt::Key_Backtab || e.key() == Qt::Key_Delete) return false;
  // The keypad's Enter carries KeypadModifier, which is not tested here, so it presses the button
  // too. Ctrl+Enter falls through and is typed as character 13.
  if (focused && IsEnter(e) && !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
    focused->click();
    return true;
  }
  const QString text = IsEnter(e) ? QString(kEnter) : e.text();
  // Arrows and bare modifier keys have no text and are left to the normal handling.
  if (text.isEmpty()) return false;
  // One key event can carry several characters; each makes its own request, in order.
  for (QChar c : text) FormKeyPress(c);
  return true;
}

bool TButtF::eventFilter(QObject* watched, QEvent* e) {
  // Returning true keeps the key from the button.
  if (e->type() == QEvent::KeyPress)
    if (auto* button = qobject_cast<QPushButton*>(watched); button && PreviewKey(*static_cast<QKeyEvent*>(e), button))
      return true;
  return QWidget::eventFilter(watched, e);
}

void TButtF::keyPressEvent(QKeyEvent* e) {
  if (PreviewKey(*e, nullptr)) e->accept();
  else QWidget::keyPressEvent(e);
}

void TButtF::hideEvent(QHideEvent* e) {
  // Hide events also come when the window system minimises the window; the event's spontaneous()
  // flag tells that from a hide by the program.
  QWidget::hideEvent(e);
  PanelHidden(*e, settings_.ShowButtonPanel, mark_);
}

}  // namespace kc
