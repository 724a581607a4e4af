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

// Moves p whole onto the screens there are now (MendPlacement; kept where positions are
// unknown). True when it was moved.
bool MendPlacementOnScreens(TFormPlacement& p);

// The first start's placements of s (the defaults' sizes): the main window centred on the
// primary screen, the variables panel and the button panel beside it (ArrangePanels); on
// a screen too small for the three around a centred main window, the main window moved
// as little as lets them fit (PlaceForPanels). True when the main window stays centred.
bool PlaceDefaultsOnScreen(TCalcSettings& s);

// Where the main window's outer frame mainFrame goes for "Выровнять" to lay the panels
// of these outer sizes beside it whole on the screen that holds its centre: where it is
// when they fit there, else moved as little as lets them (PlaceForPanels).
QPoint PlaceForPanelsBeside(const QRect& mainFrame, const TWindowSize& varPanel, const TWindowSize& buttonPanel,
                            const TWindowSize& bitView);

// The panels' places beside the main window's outer frame mainFrame, on the screen that
// holds its centre, for the panels' outer sizes.
TPanelPlaces PanelPlacesBeside(const QRect& mainFrame, const TWindowSize& varPanel, const TWindowSize& buttonPanel,
                               const TWindowSize& bitView);

// The outer size of w now.
TWindowSize OuterSize(const QWidget& w);

}  // namespace kc
