// SPDX-License-Identifier: GPL-3.0-or-later
// Logical and device pixels: each point scaled about its screen's corner, sizes scaled,
// every number rounded to the nearest pixel (the toolkit's own rounding).
#include "widgets/device_pixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace kc {

namespace {

QRect DeviceArea(const TScreenScale& s) { return {s.Logical.topLeft(), s.Logical.size() * s.Factor}; }

QRect Scaled(const QRect& r, qreal factor, QPoint corner) {
  return {(r.topLeft() - corner) * factor + corner, r.size() * factor};
}

// The screen whose area (areaOf) holds r's centre, else the first r overlaps, else fallback.
template <typename AreaOf>
const TScreenScale& ScreenOf(const QRect& r, std::span<const TScreenScale> screens, const TScreenScale& fallback,
                             AreaOf areaOf) {
  for (const TScreenScale& s : screens)
    if (areaOf(s).contains(r.center())) return s;
  for (const TScreenScale& s : screens)
    if (areaOf(s).intersects(r)) return s;
  return fallback;
}

}  // namespace

std::vector<TScreenScale> ScreenScales() {
  std::vector<TScreenScale> scales;
  for (const QScreen* screen : QGuiApplication::screens())
    scales.push_back({screen->geometry(), screen->devicePixelRatio()});
  return scales;
}

QRect ToDevicePixels(const QRect& r, std::span<const TScreenScale> screens, const TScreenScale& fallback) {
  const TScreenScale& s = ScreenOf(r, screens, fallback, [](const TScreenScale& s) { return s.Logical; });
  return Scaled(r, s.Factor, s.Logical.topLeft());
}

QRect ToLogicalPixels(const QRect& r, std::span<const TScreenScale> screens, const TScreenScale& fallback) {
  const TScreenScale& s = ScreenOf(r, screens, fallback, DeviceArea);
  return Scaled(r, 1 / s.Factor, s.Logical.topLeft());
}

QMargins ToLogicalPixels(const QMargins& m, qreal factor) {
  // Both sides together rounded, so that the frame's size is as near as can be.
  const int left = qRound(m.left() / factor), top = qRound(m.top() / factor);
  return {left, top, qRound((m.left() + m.right()) / factor) - left, qRound((m.top() + m.bottom()) / factor) - top};
}

TScreenScale ScreenScaleOf(const QWidget& w) {
  const QWindow* native = w.windowHandle();
  const QScreen* screen = native ? native->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  return {screen->geometry(), screen->devicePixelRatio()};
}

}  // namespace kc
