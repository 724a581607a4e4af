// SPDX-License-Identifier: GPL-3.0-or-later
// Font mapping. A negative height is the character height in pixels (Qt's pixel size);
// a positive one is the cell height, reached by scaling the pixel size by the face's
// ascent plus descent.
#include "widgets/fonts.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QWidget>

#include "widgets/colours.h"
#include "files/placement_mend.h"
#include "widgets/qt_cp1251.h"

namespace kc {

namespace {

// Sizes and heights convert at the design resolution, so a record reads the same on every screen.
constexpr int kDpi = 96;
// A damaged file must not make the text unreadable.
int ClampPixels(int64_t px) { return int(std::clamp<int64_t>(px, kFontPixelsMin, kFontPixelsMax)); }

// a * b / c rounded to nearest, as the toolkit's size <-> height conversion does.
int64_t MulDiv(int64_t a, int64_t b, int64_t c) {
  const int64_t p = a * b;
  return p >= 0 ? (p + c / 2) / c : -((-p + c / 2) / c);
}

}  // namespace

void ApplyFontSettings(QWidget& w, const TFontSettings& f, QPalette::ColorRole textRole) {
  QFont font = w.font();
  font.setFamily(FromCp1251(f.NameView()));
  if (f.Size > 0) font.setPixelSize(ClampPixels(MulDiv(f.Size, kDpi, 72)));
  QPalette pal = w.palette();
  SetRoleColor(pal, textRole, f.Color);
  w.setPalette(pal);
  font.setBold(f.Style & fsBold);
  font.setItalic(f.Style & fsItalic);
  font.setUnderline(f.Style & fsUnderline);
  font.setStrikeOut(f.Style & fsStrikeOut);
  if (f.Height < 0) {
    font.setPixelSize(ClampPixels(-int64_t(f.Height)));
  } else if (f.Height > 0) {
    font.setPixelSize(ClampPixels(f.Height));
    const QFontMetrics fm(font);
    const int cell = fm.ascent() + fm.descent();
    if (cell > 0) font.setPixelSize(ClampPixels(std::llround(double(f.Height) * f.Height / cell)));
  }
  w.setFont(font);
}

void CaptureFontSettings(const QWidget& w, TColorCode color, TFontSettings& f) {
  const QFont& font = w.font();
  const int pixels = font.pixelSize() > 0 ? font.pixelSize() : int(std::lround(font.pointSizeF() * kDpi / 72.0));
  f.SetName(ToCp1251(font.family()));
  f.Size = int32_t(MulDiv(pixels, 72, kDpi));
  f.Color = color;
  f.Style = uint8_t((font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) |
                    (font.underline() ? fsUnderline : 0) | (font.strikeOut() ? fsStrikeOut : 0));
  f.Height = -pixels;
}

}  // namespace kc
