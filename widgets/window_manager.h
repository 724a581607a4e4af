// SPDX-License-Identifier: GPL-3.0-or-later
// What the program asks of the window system for its windows: keeping one above the
// others (the toolkit's stays-on-top hint, under X11 the window manager's "above" state
// _NET_WM_STATE_ABOVE) and bringing one to the front at the user's request from outside
// the program (a second start). Wayland gives a program neither: there the compositor
// alone decides (its window menu often offers "always on top"), the hint changes
// nothing and a window is only asked for, which the compositor may show as a request
// for attention.
#pragma once

#include <QByteArray>

class QWidget;

namespace kc {

// Keeps the top-level window w above other windows, or no longer (on = false); a window
// on the screen keeps its place and stays shown.
void KeepAbove(QWidget& w, bool on);
// Whether the window system lets a program keep its windows above others (not Wayland).
bool KeepAboveAvailable();

// Shows the top-level window w (restored when minimized), raises it and gives it the
// keyboard. Under X11 the window manager is asked on behalf of the user
// (_NET_ACTIVE_WINDOW from a pager), with the time of startupId's launch
// ("..._TIME<ms>") when it carries one, since the request comes from another program the
// user started, not from this one's own windows.
void BringToFront(QWidget& w, const QByteArray& startupId);

}  // namespace kc
