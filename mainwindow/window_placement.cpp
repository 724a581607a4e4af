// Placements map onto Qt's frame geometry: the native window is created first so that
// the frame's margins are known, the inner size is the outer size less the margins,
// and a move places the frame's top-left corner.
#include "window_placement.h"

#include <vector>

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QWidget>

#include "placement_mend.h"

namespace kc {

namespace {

TScreenRect RectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

}  // namespace

void SetOuterPlacement(QWidget& w, const TFormPlacement& p) {
  w.winId();
  const QSize margins = w.frameGeometry().size() - w.size();
  w.resize(std::max(0, p.Width - margins.width()), std::max(0, p.Height - margins.height()));
  w.move(p.X, p.Y);
  // A hidden window passes its geometry on only when shown; pass it now, so that a
  // maximized window restores to this placement.
  if (QWindow* native = w.windowHandle()) native->setGeometry(w.geometry());
}

void CapturePlacement(const QWidget& w, TFormPlacement& p) {
  p.Maximized = w.isMaximized();
  if (p.Maximized) return;
  const QRect outer = w.frameGeometry();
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

void CentreOnPrimaryScreen(QWidget& w) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize outer = w.frameGeometry().size();
  w.move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

}  // namespace kc
