// SPDX-License-Identifier: GPL-3.0-or-later
// Outer-frame placements (X, Y, width, height of the window with its frame) on the
// toolkit's windows, the placement mend against the screens that are there now, the
// first start's placements and the panels' places beside the main window. Under Wayland,
// where the program can neither set nor read positions, the stored X and Y are kept as
// they are and the sizes are the client areas.
#pragma once

#include "files/placement_mend.h"
#include "files/settings_record.h"

class QRect;
class QWidget;

namespace kc {

// Gives the top-level window w the outer frame of p (kept there once a window manager
// frames it, see outer_frame.h). The maximized flag is not applied here.
void SetOuterPlacement(QWidget& w, const TFormPlacement& p);

// Captures w's outer frame (OuterFrame) into p: Maximized from its state; X, Y, width
// and height only while it is not maximized, so that the normal placement survives (X
// and Y stay as they are where positions are unknown).
void CapturePlacement(const QWidget& w, TFormPlacement& p);
// Captures the corner of w's outer frame into x and y (kept where positions are unknown).
void CapturePosition(const QWidget& w, int32_t& x, int32_t& y);

// Moves p onto the primary screen when it overlaps no screen at all (kept where positions
// are unknown).
void MendPlacementOnScreens(TFormPlacement& p);

// The first start's placements of s (the defaults' sizes): the main window centred on the
// primary screen, the variables panel and the button panel beside it (ArrangePanels).
void PlaceDefaultsOnScreen(TCalcSettings& s);

// The panels' places beside the main window's outer frame mainFrame, on the screen that
// holds its centre, for the panels' outer sizes.
TPanelPlaces PanelPlacesBeside(const QRect& mainFrame, const TWindowSize& varPanel, const TWindowSize& buttonPanel,
                               const TWindowSize& bitView);

// The outer size of w now.
TWindowSize OuterSize(const QWidget& w);

}  // namespace kc
