// SPDX-License-Identifier: GPL-3.0-or-later
// The About window's picture: Russian counting frames (счёты) with the digits of pi set
// on their wires, drawn pixel by pixel in the sixteen basic colours.
#pragma once

#include <QImage>

namespace kc {

inline constexpr int kAbacusWidth = 81;
inline constexpr int kAbacusHeight = 201;

// The picture: 81 x 201 pixels, indexed, with a table of exactly sixteen colours.
QImage AbacusPicture();

}  // namespace kc
