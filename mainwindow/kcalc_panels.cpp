// SPDX-License-Identifier: GPL-3.0-or-later
// The panel commands of the "Настройки" menu: showing and hiding the button panel, the
// variables panel and the bit view, aligning the three panels against the main window
// (where the window system lets the program place windows at all), and moving the
// keyboard from window to window. Also the placements that wait for the bit view's
// frame: room beside the main window when it is first shown without a place of its own,
// a stored place pulled whole onto the screen, stored places that no longer fit.
#include "mainwindow/kcalc.h"

#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>

#include "widgets/outer_frame.h"
#include "widgets/window_placement.h"

namespace kc {

namespace {

TWindowSize SizeOf(const QWidget* w) { return w ? OuterSize(*w) : TWindowSize{}; }

TScreenRect RectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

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
  if (!links_.BitView) return mark.setChecked(false);
  TogglePanel(links_.BitView->Window(), links_.BitView->Shown(), mark);
  MakeRoomForBitView();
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
  // On a screen too small for them around the main window where it is, the main window
  // moves as little as lets every panel lie whole on the screen beside it.
  QRect frame = OuterFrame(*this);
  const QPoint corner = PlaceForPanelsBeside(frame, SizeOf(vars), SizeOf(buttons), SizeOf(bits));
  if (corner != frame.topLeft()) {
    frame.moveTopLeft(corner);
    MoveOuterFrame(*this, corner);
  }
  const TPanelPlaces places = PanelPlacesBeside(frame, SizeOf(vars), SizeOf(buttons), SizeOf(bits));
  const auto moveTo = [](QWidget* w, TScreenPoint p) {
    if (w) MoveOuterFrame(*w, QPoint(p.X, p.Y));
  };
  moveTo(vars, places.VarPanel);
  moveTo(buttons, places.ButtonPanel);
  moveTo(bits, places.BitView);
}

void TKCalc::MakeRoomForBitView() {
  IBitView* view = links_.BitView;
  if (!view || !view->Shown() || placementsDue_.RoomMade || !WindowPositionsKnown() || isMaximized() ||
      conf_.BitViewPlacement().Known)
    return;
  placementsDue_.RoomForBitView = true;  // made again once its frame is known
  QWidget* vars = links_.VarPanel ? links_.VarPanel->Window() : nullptr;
  QWidget& bits = *view->Window();
  const QRect frame = OuterFrame(*this);
  const TWindowSize varSize = SizeOf(vars), buttonSize = SizeOf(links_.ButtonPanel), bitSize = OuterSize(bits);
  if (PlaceForPanelsBeside(frame, varSize, buttonSize, bitSize) != frame.topLeft()) return AlignPanels();
  const TScreenPoint p = PanelPlacesBeside(frame, varSize, buttonSize, bitSize).BitView;
  MoveOuterFrame(bits, QPoint(p.X, p.Y));
}

void TKCalc::BitViewPlaced() {
  QWidget* bits = links_.BitView ? links_.BitView->Window() : nullptr;
  if (!bits || !bits->isVisible()) return;
  TPlacementsDue& due = placementsDue_;
  const bool pull = std::exchange(due.PullBitViewOn, false);
  if (std::exchange(due.RoomForBitView, false)) {
    // Beside the main window again, now with its frame (which lays it whole on the screen).
    MakeRoomForBitView();
    due.RoomForBitView = false;
    due.RoomMade = true;
  } else if (pull) {
    // Mended before it was framed, it may stick out by its frame.
    const QRect outer = OuterFrame(*bits);
    TFormPlacement p{.Y = outer.y(), .X = outer.x(), .Height = outer.height(), .Width = outer.width()};
    if (MendPlacementOnScreens(p)) {
      due.Mended = true;
      MoveOuterFrame(*bits, QPoint(p.X, p.Y));
    }
  }
  ArrangeMendedPlacements();
}

void TKCalc::ArrangeMendedPlacements() {
  if (!std::exchange(placementsDue_.Mended, false) || isMaximized()) return;
  std::vector<TScreenRect> frames{RectOf(OuterFrame(*this))};
  for (QWidget* w : {links_.VarPanel ? links_.VarPanel->Window() : nullptr, links_.ButtonPanel,
                     links_.BitView ? links_.BitView->Window() : nullptr})
    if (w && w->isVisible()) frames.push_back(RectOf(OuterFrame(*w)));
  if (AnyTwoOverlap(frames)) AlignPanels();
}

}  // namespace kc
