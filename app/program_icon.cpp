// SPDX-License-Identifier: GPL-3.0-or-later
// The window icon: looked up in the icon theme by the application id, with the renderings
// compiled in as resources for a program that is not installed.
#include "app/program_icon.h"

namespace kc {

namespace {

// The sizes of the icon, smallest first. The window system gets them in the icon's order
// up to the first that does not fit into one request (256 pixels, on X), so a larger size
// before a smaller one would leave the smaller out.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

}  // namespace

QIcon BuiltInProgramIcon() {
  QIcon icon;
  for (int size : kIconSizes)
    icon.addFile(QStringLiteral(":/icons/%1x%1/apps/%2.png").arg(size).arg(QLatin1String(kApplicationId)),
                 QSize(size, size));
  return icon;
}

// The built-in renderings are decoded as they are added, so they are made only when the
// theme has no icon of the name. A theme's icon lists its sizes in the theme's own order,
// and may lack some: it is drawn at each size, in order.
QIcon ProgramIcon() {
  const QIcon themed = QIcon::fromTheme(QLatin1String(kApplicationId));
  if (themed.availableSizes().isEmpty()) return BuiltInProgramIcon();
  QIcon icon;
  for (int size : kIconSizes) {
    const QSize wanted(size, size);
    QPixmap pixmap = themed.pixmap(wanted, 1.0);
    if (pixmap.size() != wanted) pixmap = pixmap.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace kc
