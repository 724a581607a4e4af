// SPDX-License-Identifier: GPL-3.0-or-later
// The stays-on-top hint of a window, changed without hiding it.
#include "widgets/window_above.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace kc {

void KeepAbove(QWidget& w, bool on) {
  const Qt::WindowFlags flags = w.windowFlags();
  if (flags.testFlag(Qt::WindowStaysOnTopHint) == on) return;
  const Qt::WindowFlags changed = Qt::WindowFlags(flags).setFlag(Qt::WindowStaysOnTopHint, on);
  // A window that exists on the window system is told directly: changing a widget's flags
  // would make its window anew, hidden and moved.
  if (QWindow* window = w.windowHandle()) {
    w.overrideWindowFlags(changed);
    window->setFlags(changed);
  } else {
    w.setWindowFlags(changed);
  }
}

bool KeepAboveAvailable() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace kc
