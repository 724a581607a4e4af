// SPDX-License-Identifier: GPL-3.0-or-later
// Bringing stored window placements back onto the screens: a placement saved while a
// monitor was attached, or on a larger screen, may lie partly or wholly outside the
// screens that are there now; the
// bounds that keep any settings record usable (window sizes, font heights); and the
// places of the three panels beside the main window.
#pragma once

#include <cstdint>
#include <span>

#include "files/settings_record.h"

namespace kc {

struct TScreenRect {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

// Moves p, keeping its size, whole onto the screen that holds most of its outer frame
// (onto primary when none holds any of it) unless it lies whole on one of the screens
// already; as far as it fits, a window larger than the screen going to its top-left
// corner. True when it was moved.
bool MendPlacement(TFormPlacement& p, std::span<const TScreenRect> screens, const TScreenRect& primary);

// A window's outer size.
struct TWindowSize {
  int32_t Width = 0;
  int32_t Height = 0;
};

// The smallest outer sizes at which the windows are still usable: the main window's
// field and a few log lines, a few variables, the button panel's whole designed layout.
inline constexpr TWindowSize kMainWindowMin{200, 120};
inline constexpr TWindowSize kVarPanelMin{120, 100};
inline constexpr TWindowSize kButtonPanelMin{311, 232};
// Readable font heights, in pixels (and the matching sizes in points at 96 dpi).
inline constexpr int32_t kFontPixelsMin = 6;
inline constexpr int32_t kFontPixelsMax = 200;
inline constexpr int32_t kFontPointsMin = 5;
inline constexpr int32_t kFontPointsMax = 150;

// Bounds what a settings record may hold to what the program can show: every window's
// width and height to at least its minimum and at most usable (the largest width and
// height a window can have on the current screens; a zero component bounds nothing, and
// a screen smaller than a minimum wins over it), every nonzero font height to 6..200
// pixels (keeping its sign) and every positive font size to 5..150 points. True when
// anything changed.
bool BoundSettings(TCalcSettings& s, const TWindowSize& usable);

// A window's outer top-left corner.
struct TScreenPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TScreenPoint&, const TScreenPoint&) = default;
};

// The outer corners of the three panels beside the main window.
struct TPanelPlaces {
  TScreenPoint VarPanel;
  TScreenPoint ButtonPanel;
  TScreenPoint BitView;
};

// The panels of the outer sizes given around the main window's outer frame main: the
// variables panel against its right side with the top edges level, the button panel
// under it with the left edges level, the bit view under the variables panel and right
// of the button panel; no two overlap (the variables panel moves right of the button
// panel when the main window is narrower than the button panel and lower than the
// variables panel). A panel that would stick out of area (the main window's screen) is
// then moved back into it, as far as it fits (an empty area keeps every panel where the
// arrangement put it).
TPanelPlaces ArrangePanels(const TScreenRect& main, const TWindowSize& varPanel, const TWindowSize& buttonPanel,
                           const TWindowSize& bitView, const TScreenRect& area);

// The main window's outer corner for ArrangePanels: where it is when the panels, moved
// back onto area, cover no window (a panel of size 0 counts for nothing); else moved as
// little as lets the main window and its panels, as ArrangePanels lays them out beside
// it, fit area whole, so that no panel is moved back over another; where that group is
// wider or higher than area, its left or top edge goes to area's. An empty area moves
// nothing.
TScreenPoint PlaceForPanels(const TScreenRect& main, const TWindowSize& varPanel, const TWindowSize& buttonPanel,
                            const TWindowSize& bitView, const TScreenRect& area);

// Whether two of the frames share a pixel (an empty frame shares none).
bool AnyTwoOverlap(std::span<const TScreenRect> frames);

// The corner of a window of the outer size size centred in area.
TScreenPoint CentreIn(const TScreenRect& area, const TWindowSize& size);

}  // namespace kc
