// SPDX-License-Identifier: GPL-3.0-or-later
// System colour indexes map onto palette roles through one table; any other code is an
// explicit colour.
#include "colours.h"

#include <array>

#include <QApplication>
#include <QPalette>

namespace kc {

namespace {

// Palette role of each system colour index 0..30.
constexpr std::array<QPalette::ColorRole, 31> kSystemRoles = {
    QPalette::Window,       QPalette::Window,      QPalette::Highlight,     QPalette::Window,
    QPalette::Window,       QPalette::Base,        QPalette::Shadow,        QPalette::WindowText,
    QPalette::Text,         QPalette::HighlightedText, QPalette::Mid,       QPalette::Mid,
    QPalette::Window,       QPalette::Highlight,   QPalette::HighlightedText, QPalette::Button,
    QPalette::Dark,         QPalette::PlaceholderText, QPalette::ButtonText, QPalette::WindowText,
    QPalette::Light,        QPalette::Shadow,      QPalette::Midlight,      QPalette::ToolTipText,
    QPalette::ToolTipBase,  QPalette::Window,      QPalette::Link,          QPalette::Highlight,
    QPalette::Highlight,    QPalette::Highlight,   QPalette::Window,
};
static_assert(kSystemRoles[5] == QPalette::Base && kSystemRoles[8] == QPalette::Text &&
              kSystemRoles[15] == QPalette::Button);

}  // namespace

QColor ColorOfCode(TColorCode code) {
  const uint32_t u = uint32_t(code);
  if ((u & 0xFF000000u) == 0x80000000u) {
    const uint32_t index = u & 0xFFu;
    return QApplication::palette().color(index < kSystemRoles.size() ? kSystemRoles[index] : QPalette::Window);
  }
  return QColor(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}

TColorCode CodeOfColor(const QColor& color) {
  const QColor c = color.toRgb();
  return TColorCode(uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16);
}

}  // namespace kc
