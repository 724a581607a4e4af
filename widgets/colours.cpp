// SPDX-License-Identifier: GPL-3.0-or-later
// System colour indexes map onto palette roles through one table; any other code is an
// explicit colour. Contrast is the ratio of relative luminances (sRGB), as accessibility
// guidelines measure it.
#include "widgets/colours.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QApplication>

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

// System colours that stand for another role than their own as well: the window text is
// every control's text, the button face a window's background.
struct TAlsoRole {
  TColorCode Code;
  QPalette::ColorRole Role;
};
constexpr TAlsoRole kAlsoRoles[] = {
    {kClWindowText, QPalette::WindowText},
    {kClWindowText, QPalette::ButtonText},
    {kClBtnFace, QPalette::Window},
};

QPalette::ColorRole RoleOfSystemColor(TColorCode code) {
  const uint32_t index = uint32_t(code) & 0xFFu;
  return index < kSystemRoles.size() ? kSystemRoles[index] : QPalette::Window;
}

// The relative luminance of an sRGB colour, 0 (black) to 1 (white).
double Luminance(const QColor& color) {
  const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  const QColor c = color.toRgb();
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

}  // namespace

bool IsSystemColor(TColorCode code) { return (uint32_t(code) & 0xFF000000u) == 0x80000000u; }

QColor ColorOfCode(TColorCode code) {
  if (IsSystemColor(code)) return QApplication::palette().color(RoleOfSystemColor(code));
  const uint32_t u = uint32_t(code);
  return QColor(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}

TColorCode CodeOfColor(const QColor& color) {
  const QColor c = color.toRgb();
  return TColorCode(uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16);
}

void SetRoleColor(QPalette& pal, QPalette::ColorRole role, TColorCode code) {
  if (IsSystemColor(code)) {
    if (RoleOfSystemColor(code) == role) return;
    for (const TAlsoRole& also : kAlsoRoles)
      if (also.Code == code && also.Role == role) return;
  }
  pal.setColor(role, ColorOfCode(code));
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void SetTextOnBackground(QPalette& pal, QPalette::ColorRole background, TColorCode backgroundCode,
                         QPalette::ColorRole text, TColorCode textCode) {
  SetRoleColor(pal, background, backgroundCode);
  if (!IsSystemColor(textCode) || IsSystemColor(backgroundCode)) {
    SetRoleColor(pal, text, textCode);
    return;
  }
  const QColor shown = ColorOfCode(backgroundCode);
  QColor letters = pal.color(text);
  if (ContrastRatio(letters, shown) < kReadableContrast)
    letters = ContrastRatio(Qt::black, shown) >= ContrastRatio(Qt::white, shown) ? QColor(Qt::black) : QColor(Qt::white);
  pal.setColor(text, letters);
}

}  // namespace kc
