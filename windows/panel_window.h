// SPDX-License-Identifier: GPL-3.0-or-later
// What the secondary windows share: the creation steps of the two panels (placement,
// visibility, the main window's pop-up menu), handing the keyboard back to the main
// window, and clearing a panel's setting when it is closed.
#pragma once

#include "widgets/panels.h"
#include "files/settings_record.h"

class QAction;
class QHideEvent;
class QMenu;
class QWidget;

namespace kc {

// A panel's creation: width, height, X and Y from p (in this order), that size kept from
// then on when fixedSize, maximized when p says so (as far as the window system allows),
// then shown or hidden by shown.
void PlacePanel(QWidget& panel, const TFormPlacement& p, bool fixedSize, bool shown);

// A right-click anywhere on w opens the main window's pop-up menu.
void ShareMainMenu(QWidget& w, QMenu& menu);

// Gives the keyboard to the main window (its last focused control gets it back); a
// disabled main window cannot take it, and the focus stays where it is.
void FocusMainWindow(QWidget& main);

// A panel's hide event. Closing and the menu command hide the panel: its flag and its
// menu item's mark are cleared; the window system hiding it (as part of minimizing)
// does not change the setting.
void PanelHidden(const QHideEvent& e, bool& shownFlag, QAction& mark);

}  // namespace kc
