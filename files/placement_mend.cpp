// Placement mend: overlap test against every screen, then a move into the primary one.
#include "placement_mend.h"

#include <algorithm>

namespace kc {

namespace {

bool Overlaps(int64_t x, int64_t y, int64_t w, int64_t h, const TScreenRect& s) {
  return x < int64_t(s.X) + s.Width && int64_t(s.X) < x + w && y < int64_t(s.Y) + s.Height && int64_t(s.Y) < y + h;
}

// The start of a span of length len placed within [lo, lo + room), as near to pos as fits.
int32_t Clamp(int64_t pos, int64_t len, int64_t lo, int64_t room) {
  return int32_t(std::clamp(pos, lo, lo + std::max<int64_t>(0, room - len)));
}

}  // namespace

bool MendPlacement(TFormPlacement& p, std::span<const TScreenRect> screens, const TScreenRect& primary) {
  const int64_t w = std::max<int64_t>(1, p.Width), h = std::max<int64_t>(1, p.Height);
  for (const TScreenRect& s : screens)
    if (Overlaps(p.X, p.Y, w, h, s)) return false;
  p.X = Clamp(p.X, w, primary.X, primary.Width);
  p.Y = Clamp(p.Y, h, primary.Y, primary.Height);
  return true;
}

}  // namespace kc
