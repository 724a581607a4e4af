// SPDX-License-Identifier: GPL-3.0-or-later
// The shared steps of the secondary windows on the toolkit.
#include "windows/panel_window.h"

#include <QAction>
#include <QHideEvent>
#include <QMenu>
#include <QWidget>

#include "widgets/window_placement.h"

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

void ShareMainMenu(QWidget& w, QMenu& menu) {
  w.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&w, &QWidget::customContextMenuRequested, &w,
                   [&w, &menu](const QPoint& pos) { menu.popup(w.mapToGlobal(pos)); });
}

void FocusMainWindow(QWidget& main) {
  if (main.isEnabled()) main.activateWindow();
}

void PanelHidden(const QHideEvent& e, bool& shownFlag, QAction& mark) {
  if (e.spontaneous()) return;
  shownFlag = false;
  mark.setChecked(false);
}

}  // namespace kc
