// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping a window above the others: the toolkit's stays-on-top hint, which under X11
// is the window manager's "above" state (_NET_WM_STATE_ABOVE). Wayland gives a program
// no such request: there the compositor alone decides (its window menu often offers it),
// and the hint changes nothing.
#pragma once

class QWidget;

namespace kc {

// Keeps the top-level window w above other windows, or no longer (on = false); a window
// on the screen keeps its place and stays shown.
void KeepAbove(QWidget& w, bool on);
// Whether the window system lets a program keep its windows above others (not Wayland).
bool KeepAboveAvailable();

}  // namespace kc
