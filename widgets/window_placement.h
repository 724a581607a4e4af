// SPDX-License-Identifier: GPL-3.0-or-later
// Outer-frame placements (X, Y, width, height of the window with its frame) on the
// toolkit's windows, and the placement mend against the screens that are there now.
#pragma once

#include "settings_record.h"

class QWidget;

namespace kc {

// Gives the top-level window w the outer frame of p (kept there once a window manager
// frames it, see outer_frame.h). The maximized flag is not applied here.
void SetOuterPlacement(QWidget& w, const TFormPlacement& p);

// Captures w's outer frame (OuterFrame) into p: Maximized from its state; X, Y, width
// and height only while it is not maximized, so that the normal placement survives.
void CapturePlacement(const QWidget& w, TFormPlacement& p);

// Moves p onto the primary screen when it overlaps no screen at all.
void MendPlacementOnScreens(TFormPlacement& p);

}  // namespace kc
