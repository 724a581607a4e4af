// SPDX-License-Identifier: GPL-3.0-or-later
// The counting frames: a wooden frame, twelve wires, ten beads on each (the fifth and
// sixth dark, as on real frames) and one wire of four beads that marks the decimal
// point. The beads counted on each wire are pushed to the left: 3, then the point wire,
// then 1 4 1 5 9 2 6 5 3 5.
#include "windows/about_picture.h"

#include <array>

namespace kc {

namespace {

// The sixteen basic colours; the picture uses their indexes.
enum TColorIndex : uint8_t {
  Black, Maroon, Green, Olive, Navy, Purple, Teal, Gray, Silver, Red, Lime, Yellow, Blue, Fuchsia, Aqua, White,
};
constexpr std::array<QRgb, 16> kColors = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFF808080,
    0xFFC0C0C0, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

// Geometry of the frame and the beads, in pixels.
constexpr int kFrame = 5;        // width of the wooden bars
constexpr int kOuter = 1;        // margin around the frame
constexpr int kBeadWidth = 5;
constexpr int kBeadHeight = 9;
constexpr int kWires = 12;

// Beads counted on each wire, top to bottom; -1 is the wire of four beads at the point.
constexpr std::array<int, kWires> kCounted = {3, -1, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5};

void FillRect(QImage& img, int x, int y, int w, int h, uint8_t color) {
  for (int j = std::max(0, y); j < std::min(img.height(), y + h); ++j)
    for (int i = std::max(0, x); i < std::min(img.width(), x + w); ++i) img.setPixel(i, j, color);
}

// A bead: an ellipse in its colour with a light spot at its upper left and a dark rim.
void DrawBead(QImage& img, int x, int y, uint8_t body, uint8_t light) {
  const double cx = x + (kBeadWidth - 1) / 2.0, cy = y + (kBeadHeight - 1) / 2.0;
  const double rx = kBeadWidth / 2.0, ry = kBeadHeight / 2.0;
  for (int j = 0; j < kBeadHeight; ++j) {
    for (int i = 0; i < kBeadWidth; ++i) {
      const double dx = (x + i - cx) / rx, dy = (y + j - cy) / ry;
      const double d = dx * dx + dy * dy;
      if (d > 1.0) continue;
      uint8_t c = body;
      if (d > 0.55) c = Black;
      else if (dx < 0 && dy < -0.2) c = light;
      img.setPixel(x + i, y + j, c);
    }
  }
}

}  // namespace

QImage AbacusPicture() {
  QImage img(kAbacusWidth, kAbacusHeight, QImage::Format_Indexed8);
  img.setColorTable(QList<QRgb>(kColors.begin(), kColors.end()));
  img.fill(Silver);

  // The wooden frame with a dark outline and a lighter inner edge.
  const int left = kOuter, top = kOuter, right = kAbacusWidth - kOuter, bottom = kAbacusHeight - kOuter;
  FillRect(img, left, top, right - left, bottom - top, Black);
  FillRect(img, left + 1, top + 1, right - left - 2, bottom - top - 2, Olive);
  const int inLeft = left + kFrame, inTop = top + kFrame, inRight = right - kFrame, inBottom = bottom - kFrame;
  FillRect(img, inLeft - 1, inTop - 1, inRight - inLeft + 2, inBottom - inTop + 2, Yellow);
  FillRect(img, inLeft, inTop, inRight - inLeft, inBottom - inTop, White);

  const int rowHeight = (inBottom - inTop) / kWires;
  const int slack = (inBottom - inTop) - rowHeight * kWires;
  for (int w = 0; w < kWires; ++w) {
    const int centre = inTop + slack / 2 + rowHeight * w + rowHeight / 2;
    FillRect(img, inLeft, centre, inRight - inLeft, 1, Gray);  // the wire
    const bool pointWire = kCounted[size_t(w)] < 0;
    const int beads = pointWire ? 4 : 10;
    const int counted = pointWire ? 0 : kCounted[size_t(w)];
    for (int b = 0; b < beads; ++b) {
      // Counted beads sit against the left bar, the others against the right one.
      const int x = b < counted ? inLeft + b * kBeadWidth : inRight - (beads - b) * kBeadWidth;
      const bool dark = !pointWire && (b == 4 || b == 5);
      DrawBead(img, x, centre - kBeadHeight / 2, dark ? Black : pointWire ? Navy : Maroon,
               dark ? Gray : pointWire ? Blue : Red);
    }
  }
  return img;
}

}  // namespace kc
