// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's logical pixels and the window system's device pixels. With a scale factor
// (a high-density screen, QT_SCALE_FACTOR, Xft.dpi, per-screen factors) the toolkit shows
// every window and screen in logical pixels, while the X server's geometries and the
// window manager's frame extents are in device pixels. A screen keeps its top-left corner
// in both; a point on it lies at (point - corner) * factor + corner in device pixels. A
// window's geometry is converted with the factor of the screen that holds its centre,
// as the toolkit converts it, so that a conversion there and back gives the same numbers.
#pragma once

#include <span>
#include <vector>

#include <QMargins>
#include <QRect>

class QWidget;

namespace kc {

// A screen: its geometry in logical pixels and its scale factor (device per logical pixel).
struct TScreenScale {
  QRect Logical;
  qreal Factor = 1;
};

// The screens there are now (the toolkit's screens and factors).
std::vector<TScreenScale> ScreenScales();

// r (logical) in device pixels: by the screen that holds r's centre, else the first one
// r overlaps, else fallback.
QRect ToDevicePixels(const QRect& r, std::span<const TScreenScale> screens, const TScreenScale& fallback);
// r (device) in logical pixels: by the screen whose device area holds r's centre, else
// the first one r overlaps, else fallback.
QRect ToLogicalPixels(const QRect& r, std::span<const TScreenScale> screens, const TScreenScale& fallback);
// Frame margins in device pixels, in logical pixels with factor: the left and top sides
// rounded, the right and bottom ones so that each pair's sum is rounded.
QMargins ToLogicalPixels(const QMargins& m, qreal factor);

// The screen and factor of the top-level window w now (the primary screen's before it has one).
TScreenScale ScreenScaleOf(const QWidget& w);

}  // namespace kc
