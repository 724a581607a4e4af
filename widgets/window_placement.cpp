// SPDX-License-Identifier: GPL-3.0-or-later
// Placements are outer frames (see outer_frame.h), and the mend against the screens.
#include "window_placement.h"

#include <vector>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "outer_frame.h"
#include "placement_mend.h"

namespace kc {

namespace {

TScreenRect RectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

}  // namespace

void SetOuterPlacement(QWidget& w, const TFormPlacement& p) { PlaceOuterFrame(w, QRect(p.X, p.Y, p.Width, p.Height)); }

void CapturePlacement(const QWidget& w, TFormPlacement& p) {
  p.Maximized = w.isMaximized();
  if (p.Maximized) return;
  const QRect outer = OuterFrame(w);
  p.Width = outer.width();
  p.Height = outer.height();
  p.X = outer.x();
  p.Y = outer.y();
}

void MendPlacementOnScreens(TFormPlacement& p) {
  std::vector<TScreenRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) screens.push_back(RectOf(screen->geometry()));
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (!primary) return;
  MendPlacement(p, screens, RectOf(primary->availableGeometry()));
}

}  // namespace kc
