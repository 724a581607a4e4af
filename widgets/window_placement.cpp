// SPDX-License-Identifier: GPL-3.0-or-later
// Placements are outer frames (see outer_frame.h); the mend against the screens; the
// panels' arrangement on the screen of the main window.
#include "widgets/window_placement.h"

#include <vector>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "widgets/outer_frame.h"

namespace kc {

namespace {

// Carries placements between the toolkit's windows and screens and the plain rectangles, sizes and
// points of the placement arithmetic. Window frames are read through OuterFrame and written
// through PlaceOuterFrame; the screens come from QGuiApplication; MendPlacement, PlaceForPanels
// and ArrangePanels work out the results. Captures and the mend ask WindowPositionsKnown first, so
// a stored X and Y outlive a session that cannot tell positions.
TScreenRect RectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

TWindowSize SizeOf(const TFormPlacement& p) { return {p.Width, p.Height}; }

}  // namespace

void SetOuterPlacement(QWidget& w, const TFormPlacement& p) { PlaceOuterFrame(w, QRect(p.X, p.Y, p.Width, p.Height)); }

void CapturePlacement(const QWidget& w, TFormPlacement& p) {
  p.Maximized = w.isMaximized();
  if (p.Maximized) return;
  const QRect outer = OuterFrame(w);
  p.Width = outer.width();
  p.Height = outer.height();
  if (WindowPositionsKnown()) {
    p.X = outer.x();
    p.Y = outer.y();
  }
}

// Unlike CapturePlacement this does not look at the maximized state: the corner is taken from the
// frame as it stands.
void CapturePosition(const QWidget& w, int32_t& x, int32_t& y) {
  if (!WindowPositionsKnown()) return;
  const QRect outer = OuterFrame(w);
  x = outer.x();
  y = outer.y();
}

bool MendPlacementOnScreens(TFormPlacement& p) {
  // Where positions are neither set nor known (Wayland) the stored one is kept as it is,
  // for the next start under X11: mended onto this session's outputs, it would be saved.
  if (!WindowPositionsKnown()) return false;
  std::vector<TScreenRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) screens.push_back(RectOf(screen->geometry()));
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (!primary) return false;
  return MendPlacement(p, screens, RectOf(primary->availableGeometry()));
}

bool PlaceDefaultsOnScreen(TCalcSettings& s) {
  const QScreen* primary = QGuiApplication::primaryScreen();
  // With no screen to measure, s is left untouched and the answer is the same as for a window that
  // stayed centred.
  if (!primary) return true;
  TFormPlacement& m = s.MainPlacement;
  // The centre the toolkit gives a window centred on the screen.
  const TScreenPoint centre = CentreIn(RectOf(primary->geometry()), SizeOf(m));
  // The centre comes from the whole screen, but the fit from the part that taskbars and docks
  // leave free.
  const TScreenRect area = RectOf(primary->availableGeometry());
  // The empty size stands in the bit view's argument: no place is set for that window here.
  const TScreenPoint fit = PlaceForPanels({centre.X, centre.Y, m.Width, m.Height}, SizeOf(s.VarPanelPlacement),
                                          SizeOf(s.ButtonPanelPlacement), {}, area);
  m.X = fit.X;
  m.Y = fit.Y;
  // The panels are arranged only after m has its final corner, since their places are reckoned
  // from it.
  const TPanelPlaces places = ArrangePanels({m.X, m.Y, m.Width, m.Height}, SizeOf(s.VarPanelPlacement),
                                            SizeOf(s.ButtonPanelPlacement), {}, area);
  s.VarPanelPlacement.X = places.VarPanel.X;
  s.VarPanelPlacement.Y = places.VarPanel.Y;
  s.ButtonPanelPlacement.X = places.ButtonPanel.X;
  s.ButtonPanelPlacement.Y = places.ButtonPanel.Y;
  return fit == centre;
}

namespace {

// The frame's centre picks the screen: a frame at x 1800, 400 wide, has its centre at x 1999, so
// beside a 1920-pixel screen it belongs to the right-hand neighbour. A centre off the screens
// falls back to the primary one, and no screen at all gives an empty area.
TScreenRect AreaOfScreenAt(const QRect& mainFrame) {
  const QScreen* screen = QGuiApplication::screenAt(mainFrame.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? RectOf(screen->availableGeometry()) : TScreenRect{};
}

}  // namespace

QPoint PlaceForPanelsBeside(const QRect& mainFrame, const TWindowSize& varPanel, const TWindowSize& buttonPanel,
                            const TWindowSize& bitView) {
  const TScreenPoint p = PlaceForPanels(RectOf(mainFrame), varPanel, buttonPanel, bitView, AreaOfScreenAt(mainFrame));
  return {p.X, p.Y};
}

TPanelPlaces PanelPlacesBeside(const QRect& mainFrame, const TWindowSize& varPanel, const TWindowSize& buttonPanel,
                               const TWindowSize& bitView) {
  // This must pick the same screen as AreaOfScreenAt, or the panels would be arranged on another
  // screen than the one PlaceForPanelsBeside made room on.
  const QScreen* screen = QGuiApplication::screenAt(mainFrame.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  const TScreenRect area = screen ? RectOf(screen->availableGeometry()) : TScreenRect{};
  return ArrangePanels(RectOf(mainFrame), varPanel, buttonPanel, bitView, area);
}

TWindowSize OuterSize(const QWidget& w) {
  const QRect outer = OuterFrame(w);
  return {outer.width(), outer.height()};
}

}  // namespace kc
