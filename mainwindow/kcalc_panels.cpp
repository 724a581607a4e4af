// SPDX-License-Identifier: GPL-3.0-or-later
// The panel commands of the "Настройки" menu: showing and hiding the button panel, the
// variables panel and the bit view, aligning the three panels against the main window
// (where the window system lets the program place windows at all), and moving the
// keyboard from window to window.
#include "mainwindow/kcalc.h"

#include <QAction>
#include <QApplication>

#include "widgets/outer_frame.h"
#include "widgets/window_placement.h"

namespace kc {

namespace {

// Flips the panel's flag and the item's mark, then shows the panel (brought to the
// front) or hides it; hiding runs the panel's own hide handler, which clears both again.
void TogglePanel(QWidget* panel, bool& shown, QAction& mark) {
  shown = !shown;
  mark.setChecked(shown);
  if (!panel) return;
  if (shown) {
    panel->show();
    panel->raise();
  } else {
    panel->hide();
  }
}

}  // namespace

void TKCalc::ToggleButtonPanel() {
  TogglePanel(links_.ButtonPanel, links_.Settings.ShowButtonPanel, MenuItem(miN37));
}

void TKCalc::ToggleVarPanel() {
  TogglePanel(links_.VarPanel ? links_.VarPanel->Window() : nullptr, links_.Settings.ShowVarPanel, MenuItem(miN38));
}

void TKCalc::ToggleBitView() {
  QAction& mark = MenuItem(miBitView1);
  if (links_.BitView) TogglePanel(links_.BitView->Window(), links_.BitView->Shown(), mark);
  else mark.setChecked(false);
}

void TKCalc::ActivateNextWindow(bool forward) {
  QWidget* const order[] = {this, links_.VarPanel ? links_.VarPanel->Window() : nullptr, links_.ButtonPanel,
                            links_.BitView ? links_.BitView->Window() : nullptr};
  // The windows that can take the keyboard now (the main window cannot while the base
  // dialog keeps it disabled).
  QList<QWidget*> open;
  for (QWidget* w : order)
    if (w && w->isVisible() && w->isEnabled() && !w->isMinimized()) open.append(w);
  if (open.isEmpty()) return;
  const qsizetype at = open.indexOf(QApplication::activeWindow());
  const qsizetype n = open.size();
  QWidget* next = open[at < 0 ? 0 : (at + (forward ? 1 : n - 1)) % n];
  next->raise();
  next->activateWindow();
}

void TKCalc::AlignPanels() {
  // Outer frames: the variables panel against the right-hand side, the button panel
  // under the main window, the bit view under the variables panel, none over another
  // (see ArrangePanels). Hidden panels move too (and count for the room); sizes stay.
  QWidget* vars = links_.VarPanel ? links_.VarPanel->Window() : nullptr;
  QWidget* buttons = links_.ButtonPanel;
  QWidget* bits = links_.BitView ? links_.BitView->Window() : nullptr;
  const auto sizeOf = [](const QWidget* w) { return w ? OuterSize(*w) : TWindowSize{}; };
  // On a screen too small for them around the main window where it is, the main window
  // moves as little as lets every panel lie whole on the screen beside it.
  QRect frame = OuterFrame(*this);
  const QPoint corner = PlaceForPanelsBeside(frame, sizeOf(vars), sizeOf(buttons), sizeOf(bits));
  if (corner != frame.topLeft()) {
    frame.moveTopLeft(corner);
    MoveOuterFrame(*this, corner);
  }
  const TPanelPlaces places = PanelPlacesBeside(frame, sizeOf(vars), sizeOf(buttons), sizeOf(bits));
  const auto moveTo = [](QWidget* w, TScreenPoint p) {
    if (w) MoveOuterFrame(*w, QPoint(p.X, p.Y));
  };
  moveTo(vars, places.VarPanel);
  moveTo(buttons, places.ButtonPanel);
  moveTo(bits, places.BitView);
}

}  // namespace kc
