// SPDX-License-Identifier: GPL-3.0-or-later
// The stays-on-top hint of a window, changed without hiding it, and a window brought to
// the front through the window manager.
#include "widgets/window_manager.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef KC_HAVE_XCB
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>
#endif

namespace kc {

namespace {

#ifdef KC_HAVE_XCB
// The launch time in a startup notification id ("...-host-pid_TIME1234"), or 0 (the
// X server's current time) when it has none.
uint32_t LaunchTime(const QByteArray& startupId) {
  const qsizetype at = startupId.lastIndexOf("_TIME");
  if (at < 0) return 0;
  bool ok = false;
  const qulonglong t = startupId.mid(at + 5).toULongLong(&ok);
  return ok && t <= 0xFFFFFFFFu ? uint32_t(t) : 0;
}

// Asks the window manager to activate the native window, as a pager does for the user.
void AskWindowManagerToActivate(QWidget& w, const QByteArray& startupId) {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c || !w.windowHandle()) return;
  static const char kName[] = "_NET_ACTIVE_WINDOW";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(kName)), kName), nullptr);
  if (!atom) return;
  const xcb_atom_t type = atom->atom;
  std::free(atom);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (!screen) return;
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = xcb_window_t(w.windowHandle()->winId());
  e.type = type;
  e.data.data32[0] = 2;  // the source: a pager, acting for the user
  e.data.data32[1] = LaunchTime(startupId);
  xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&e));
  xcb_flush(c);
}
#endif

}  // namespace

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

void BringToFront(QWidget& w, const QByteArray& startupId) {
  if (w.isMinimized()) w.setWindowState(w.windowState() & ~Qt::WindowMinimized);
  w.show();
  w.raise();
  w.activateWindow();
#ifdef KC_HAVE_XCB
  if (QGuiApplication::platformName() == QLatin1String("xcb")) AskWindowManagerToActivate(w, startupId);
#else
  (void)startupId;
#endif
}

}  // namespace kc
