// SPDX-License-Identifier: GPL-3.0-or-later
// Colour codes of the settings record on the toolkit: explicit 0x00BBGGRR colours and
// the system colours, which follow the application's palette.
#pragma once

#include <QColor>

#include "settings_record.h"

namespace kc {

// The colour a code stands for.
QColor ColorOfCode(TColorCode code);

// The explicit colour code of a colour (red in the lowest byte).
TColorCode CodeOfColor(const QColor& color);

}  // namespace kc
