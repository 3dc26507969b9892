// The screen's work area, asked of the X server: the desktop less its panels, as the window
// manager announces it, and less the frame it puts around a window.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/scaled_screen.h"

#ifdef ALLEGRO_WITH_XWINDOWS
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace {

// What a window manager's frame takes around a window: its title bar above, thin edges elsewhere.
// It cannot be asked before the window exists, so a usual frame is allowed for.
const int FRAME_W = 16;
const int FRAME_H = 48;

}  // namespace

bool workArea(int* w, int* h) {
#ifdef ALLEGRO_WITH_XWINDOWS
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const Window root = DefaultRootWindow(display);
  *w = DisplayWidth(display, DefaultScreen(display));
  *h = DisplayHeight(display, DefaultScreen(display));
  // A window manager that keeps panels says what is left of the desktop (x, y, w, h per desktop).
  const Atom area = XInternAtom(display, "_NET_WORKAREA", True);
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (area != None &&
      XGetWindowProperty(display, root, area, 0, 4, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
          Success &&
      data && format == 32 && items >= 4) {
    const long* v = reinterpret_cast<const long*>(data);
    if (v[2] > 0 && v[3] > 0) {
      *w = static_cast<int>(v[2]) - FRAME_W;
      *h = static_cast<int>(v[3]) - FRAME_H;
    }
  }
  if (data) XFree(data);
  XCloseDisplay(display);
  return *w > 0 && *h > 0;
#else
  (void)w;
  (void)h;
  return false;
#endif
}
