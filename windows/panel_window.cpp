// SPDX-License-Identifier: GPL-3.0-or-later
// The shared steps of the secondary windows on the toolkit.
#include "panel_window.h"

#include <QAction>
#include <QHideEvent>
#include <QMenu>
#include <QWidget>

#include "kcalc.h"
#include "window_placement.h"

namespace kc {

// Applies window steps to the objects passed in and keeps no state: PlacePanel sets geometry and
// the maximized state before visibility, ShareMainMenu connects the pop-up menu, and PanelHidden
// later clears the caller's flag.
void PlacePanel(QWidget& panel, const TFormPlacement& p, bool fixedSize, bool shown) {
  if (fixedSize) panel.setFixedSize(panel.size());  // the placement's size stays fixed too
  SetOuterPlacement(panel, p);
  if (p.Maximized) panel.setWindowState(panel.windowState() | Qt::WindowMaximized);
  if (shown) panel.show();
  else panel.hide();
}

void ShareMainMenu(QWidget& w, TKCalc& main) {
  main.ShareWindowKeys(w);
  w.setContextMenuPolicy(Qt::CustomContextMenu);
  // Passing w as context ends the connection when w is destroyed; main is captured by reference
  // and must outlive its use here.
  QObject::connect(&w, &QWidget::customContextMenuRequested, &w,
                   [&w, &main](const QPoint& pos) { main.PopupMenu1()->popup(w.mapToGlobal(pos)); });
}

void FocusMainWindow(TKCalc& main) {
  if (main.isEnabled()) main.activateWindow();
}

void PanelHidden(const QHideEvent& e, TKCalc& main, bool& shownFlag, TMenuItem item) {
  if (e.spontaneous()) return;
  shownFlag = false;
  // setChecked emits toggled but not triggered, so handlers connected to triggered do not run.
  main.MenuItem(item).setChecked(false);
}

}  // namespace kc
