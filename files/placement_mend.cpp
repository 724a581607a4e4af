// SPDX-License-Identifier: GPL-3.0-or-later
// Placement mend: a window whole on a screen stays; else it moves whole onto the screen
// holding most of it, or onto the primary one.
// Settings bounds: clamps of sizes and font heights, each recording whether it changed.
// Panel places: the arrangement in 64-bit numbers, then each panel clamped onto the area.
#include "files/placement_mend.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace kc {

namespace {

bool Overlaps(int64_t x, int64_t y, int64_t w, int64_t h, const TScreenRect& s) {
  return x < int64_t(s.X) + s.Width && int64_t(s.X) < x + w && y < int64_t(s.Y) + s.Height && int64_t(s.Y) < y + h;
}

// The start of a span of length len placed within [lo, lo + room), as near to pos as fits.
int32_t Clamp(int64_t pos, int64_t len, int64_t lo, int64_t room) {
  return int32_t(std::clamp(pos, lo, lo + std::max<int64_t>(0, room - len)));
}

int32_t Int32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Clamps v to [lo, hi] (hi 0: no upper bound; hi below lo: hi); true when v changed.
bool Bound(int32_t& v, int32_t lo, int32_t hi) {
  int32_t b = std::max(v, lo);
  if (hi > 0) b = std::min(b, hi);
  const bool changed = b != v;
  v = b;
  return changed;
}

bool BoundSize(TFormPlacement& p, const TWindowSize& min, const TWindowSize& usable) {
  const bool w = Bound(p.Width, min.Width, usable.Width);
  const bool h = Bound(p.Height, min.Height, usable.Height);
  return w || h;
}

bool BoundFont(TFontSettings& f) {
  bool changed = false;
  if (f.Height != 0) {
    const int64_t pixels = std::clamp<int64_t>(std::abs(int64_t(f.Height)), kFontPixelsMin, kFontPixelsMax);
    const int32_t bounded = int32_t(f.Height < 0 ? -pixels : pixels);
    changed = bounded != f.Height;
    f.Height = bounded;
  }
  if (f.Size > 0) changed |= Bound(f.Size, kFontPointsMin, kFontPointsMax);
  return changed;
}

}  // namespace

bool BoundSettings(TCalcSettings& s, const TWindowSize& usable) {
  bool changed = BoundSize(s.MainPlacement, kMainWindowMin, usable);
  changed |= BoundSize(s.VarPanelPlacement, kVarPanelMin, usable);
  changed |= BoundSize(s.ButtonPanelPlacement, kButtonPanelMin, usable);
  changed |= BoundFont(s.InputFont);
  changed |= BoundFont(s.LogFont);
  return changed;
}

TPanelPlaces ArrangePanels(const TScreenRect& main, const TWindowSize& varPanel, const TWindowSize& buttonPanel,
                           const TWindowSize& bitView, const TScreenRect& area) {
  const int64_t right = int64_t(main.X) + main.Width, below = int64_t(main.Y) + main.Height;
  const int64_t pastButtons = int64_t(main.X) + std::max(main.Width, buttonPanel.Width);
  const bool varsReachButtons = varPanel.Height > main.Height && buttonPanel.Width > main.Width;
  const bool noArea = area.Width <= 0 || area.Height <= 0;
  const auto onArea = [&area, noArea](int64_t x, int64_t y, const TWindowSize& size) {
    if (noArea) return TScreenPoint{Int32(x), Int32(y)};
    return TScreenPoint{Clamp(x, size.Width, area.X, area.Width), Clamp(y, size.Height, area.Y, area.Height)};
  };
  return {onArea(varsReachButtons ? pastButtons : right, main.Y, varPanel), onArea(main.X, below, buttonPanel),
          onArea(pastButtons, int64_t(main.Y) + varPanel.Height, bitView)};
}

TScreenPoint PlaceForPanels(const TScreenRect& main, const TWindowSize& varPanel, const TWindowSize& buttonPanel,
                            const TWindowSize& bitView, const TScreenRect& area) {
  if (area.Width <= 0 || area.Height <= 0) return {main.X, main.Y};
  // Where the panels moved back onto the area cover none of the windows, all stays.
  const TPanelPlaces onArea = ArrangePanels(main, varPanel, buttonPanel, bitView, area);
  const TScreenRect windows[] = {main,
                                 {onArea.VarPanel.X, onArea.VarPanel.Y, varPanel.Width, varPanel.Height},
                                 {onArea.ButtonPanel.X, onArea.ButtonPanel.Y, buttonPanel.Width, buttonPanel.Height},
                                 {onArea.BitView.X, onArea.BitView.Y, bitView.Width, bitView.Height}};
  if (!AnyTwoOverlap(windows)) return {main.X, main.Y};
  const TPanelPlaces p = ArrangePanels(main, varPanel, buttonPanel, bitView, {});
  int64_t left = main.X, top = main.Y, right = int64_t(main.X) + main.Width, bottom = int64_t(main.Y) + main.Height;
  for (const auto& [corner, size] : {std::pair(p.VarPanel, varPanel), std::pair(p.ButtonPanel, buttonPanel),
                                     std::pair(p.BitView, bitView)}) {
    if (size.Width <= 0 || size.Height <= 0) continue;
    left = std::min<int64_t>(left, corner.X);
    top = std::min<int64_t>(top, corner.Y);
    right = std::max<int64_t>(right, int64_t(corner.X) + size.Width);
    bottom = std::max<int64_t>(bottom, int64_t(corner.Y) + size.Height);
  }
  const int64_t dx = Clamp(left, right - left, area.X, area.Width) - left;
  const int64_t dy = Clamp(top, bottom - top, area.Y, area.Height) - top;
  return {Int32(main.X + dx), Int32(main.Y + dy)};
}

bool AnyTwoOverlap(std::span<const TScreenRect> frames) {
  for (size_t i = 0; i < frames.size(); ++i)
    for (size_t j = i + 1; j < frames.size(); ++j) {
      const TScreenRect &a = frames[i], &b = frames[j];
      if (a.Width > 0 && a.Height > 0 && b.Width > 0 && b.Height > 0 && Overlaps(a.X, a.Y, a.Width, a.Height, b))
        return true;
    }
  return false;
}

TScreenPoint CentreIn(const TScreenRect& area, const TWindowSize& size) {
  return {int32_t(area.X + (int64_t(area.Width) - size.Width) / 2),
          int32_t(area.Y + (int64_t(area.Height) - size.Height) / 2)};
}

bool MendPlacement(TFormPlacement& p, std::span<const TScreenRect> screens, const TScreenRect& primary) {
  const int64_t w = std::max<int64_t>(1, p.Width), h = std::max<int64_t>(1, p.Height);
  // Whole on a screen, it stays; else it goes whole onto the screen holding most of it.
  const TScreenRect* onto = &primary;
  int64_t most = 0;
  for (const TScreenRect& s : screens) {
    const int64_t sx = s.X, sy = s.Y, sr = sx + s.Width, sb = sy + s.Height;
    if (p.X >= sx && p.Y >= sy && p.X + w <= sr && p.Y + h <= sb) return false;
    const int64_t common = std::max<int64_t>(0, std::min<int64_t>(p.X + w, sr) - std::max<int64_t>(p.X, sx)) *
                           std::max<int64_t>(0, std::min<int64_t>(p.Y + h, sb) - std::max<int64_t>(p.Y, sy));
    if (common > most) {
      most = common;
      onto = &s;
    }
  }
  const int32_t x = Clamp(p.X, w, onto->X, onto->Width), y = Clamp(p.Y, h, onto->Y, onto->Height);
  const bool moved = x != p.X || y != p.Y;
  p.X = x;
  p.Y = y;
  return moved;
}

}  // namespace kc
