// SPDX-License-Identifier: GPL-3.0-or-later
// Placing top-level windows by their outer frame (the window with the window manager's
// title bar and borders). Under X11 a window manager may learn of a window's frame only
// when it maps the window, so a placement is made with the margins known now and made
// again, once, when the frame turns out different; until then the window counts as where
// it was asked to be.
#pragma once

#include <functional>

#include <QPoint>
#include <QRect>
#include <QSize>

class QObject;
class QWidget;

namespace kc {

// Gives the top-level window w the outer frame `frame` (position and size). A window of
// fixed size keeps its size fixed at the new size.
void PlaceOuterFrame(QWidget& w, const QRect& frame);
// Puts w's outer frame's top-left corner at pos; the window keeps its size: the outer size
// a placement not carried out yet asks for, else its inner size.
void MoveOuterFrame(QWidget& w, QPoint pos);
// Centres w's outer frame on the primary screen, with the outer size outer (an invalid
// size: the window keeps its inner size).
void CentreOuterFrame(QWidget& w, QSize outer = QSize());

// w's outer frame: where it was asked to be while that placement is not carried out yet
// (the window manager has not framed the window there yet), otherwise the frame it has.
QRect OuterFrame(const QWidget& w);

// Calls placed, while context lives, each time a placement asked of w by the functions
// above has been carried out: under X11 once the window manager has framed the window
// where it was asked to be (or has kept moving it elsewhere, or told of no frame for a
// while), so that OuterFrame then counts the real frame; elsewhere when it is next shown.
// Called from the event loop; a hidden window's placement waits for it to be shown.
void WhenPlaced(QWidget& w, QObject& context, std::function<void()> placed);

// Whether the program can set and read its windows' positions (not under Wayland).
bool WindowPositionsKnown();

}  // namespace kc
