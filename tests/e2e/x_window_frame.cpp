// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: prints the outer frame of a client window as the X server has it, as
// "X Y WIDTH HEIGHT": the geometry (border included) of the window's ancestor that is a
// child of the root window, which is the window manager's frame, or the client itself
// when no window manager has reparented it. With --managed instead it prints nothing and
// succeeds when a window manager runs: a client redirects the root window's children
// (the mark every window manager sets, whether it speaks the newer conventions or not).
//   x_window_frame WINDOW-ID
//   x_window_frame --managed
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: x_window_frame WINDOW-ID | --managed\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x_window_frame: cannot open the display\n");
    return 1;
  }
  // A window that vanishes on the way is a failed answer, not the end of the program.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  if (std::strcmp(argv[1], "--managed") == 0) {
    XWindowAttributes root{};
    const bool managed = XGetWindowAttributes(display, DefaultRootWindow(display), &root) &&
                         (root.all_event_masks & SubstructureRedirectMask);
    XCloseDisplay(display);
    return managed ? 0 : 1;
  }
  Window window = Window(std::strtoul(argv[1], nullptr, 0));
  for (;;) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 1;
    if (children) XFree(children);
    if (parent == root || parent == 0) break;
    window = parent;
  }
  XWindowAttributes a{};
  if (!XGetWindowAttributes(display, window, &a)) return 1;
  std::printf("%d %d %d %d\n", a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width);
  XCloseDisplay(display);
  return 0;
}
