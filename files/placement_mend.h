// Bringing a stored window placement back onto the screens: a placement saved while a
// monitor was attached may lie wholly outside the screens that are there now.
#pragma once

#include <cstdint>
#include <span>

#include "settings_record.h"

namespace kc {

struct TScreenRect {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

// Moves p onto the primary screen, keeping its size, when its outer frame overlaps none
// of the screens; true when it was moved.
bool MendPlacement(TFormPlacement& p, std::span<const TScreenRect> screens, const TScreenRect& primary);

}  // namespace kc
