// SPDX-License-Identifier: GPL-3.0-or-later
// The window icon: looked up in the icon theme by the application id, with the renderings
// compiled in as resources for a program that is not installed.
#include "program_icon.h"

namespace kc {

QIcon BuiltInProgramIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/%1x%1/apps/%2.png").arg(size).arg(QLatin1String(kApplicationId)),
                 QSize(size, size));
  return icon;
}

// The built-in renderings are decoded as they are added, so they are made only when the
// theme has no icon of the name.
QIcon ProgramIcon() {
  QIcon themed = QIcon::fromTheme(QLatin1String(kApplicationId));
  return themed.availableSizes().isEmpty() ? BuiltInProgramIcon() : themed;
}

}  // namespace kc
