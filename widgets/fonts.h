// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts of the settings record on the toolkit: a stored font applied to a control, and a
// control's font captured into the stored form. Heights are pixels, sizes are points,
// converted at 96 pixels per inch.
#pragma once

#include <QPalette>

#include "files/settings_record.h"

class QWidget;

namespace kc {

// Gives w the stored font: face name, size, colour (the palette's textRole), style, then
// height, so that the height decides when size and height disagree.
void ApplyFontSettings(QWidget& w, const TFontSettings& f, QPalette::ColorRole textRole);

// Writes w's font into f: face name (cut to 32 characters), size, the given colour code,
// style, height. Reserved bytes and the face name's tail stay as held.
void CaptureFontSettings(const QWidget& w, TColorCode color, TFontSettings& f);

}  // namespace kc
