// SPDX-License-Identifier: GPL-3.0-or-later
// Colour codes of the settings record on the toolkit: explicit 0x00BBGGRR colours and
// the system colours, which follow the application's palette, so that the default
// colours are those of the desktop's theme, light or dark.
#pragma once

#include <QColor>
#include <QPalette>

#include "files/settings_record.h"

namespace kc {

// The colour a code stands for.
QColor ColorOfCode(TColorCode code);

// The explicit colour code of a colour (red in the lowest byte).
TColorCode CodeOfColor(const QColor& color);

// Whether the code is a system colour.
bool IsSystemColor(TColorCode code);

// Gives role of pal the colour code stands for. A system colour that is the role's own
// (window text for a text role, window or button face for a background role) sets
// nothing, so the role goes on following the application's palette.
void SetRoleColor(QPalette& pal, QPalette::ColorRole role, TColorCode code);

// The contrast ratio of two colours, from 1 (the same) to 21 (black and white), by
// their relative luminance.
double ContrastRatio(const QColor& a, const QColor& b);

// The least contrast at which text reads well (normal-size text).
inline constexpr double kReadableContrast = 4.5;

// Text on a background, both roles of pal from their codes (as SetRoleColor does). When
// only the background was chosen (an explicit background under a system text colour)
// and the palette's text does not reach kReadableContrast on it, the text is black or
// white, whichever reads better.
void SetTextOnBackground(QPalette& pal, QPalette::ColorRole background, TColorCode backgroundCode,
                         QPalette::ColorRole text, TColorCode textCode);

}  // namespace kc
