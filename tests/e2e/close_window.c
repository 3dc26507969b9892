/* Presses the close button of the game's window as a window manager does: the window named
 * "Vantorra" gets the WM_DELETE_WINDOW message of the WM_PROTOCOLS it asked for.
 * SPDX-License-Identifier: GPL-2.0-or-later */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <string.h>

static Window find(Display* d, Window w) {
  char* name = NULL;
  if (XFetchName(d, w, &name) && name) {
    const int found = strcmp(name, "Vantorra") == 0;
    XFree(name);
    if (found) return w;
  }
  Window root, parent, *children = NULL;
  unsigned n = 0;
  Window hit = 0;
  if (XQueryTree(d, w, &root, &parent, &children, &n)) {
    for (unsigned i = 0; i < n && !hit; i++) hit = find(d, children[i]);
    if (children) XFree(children);
  }
  return hit;
}

int main(void) {
  Display* d = XOpenDisplay(NULL);
  if (!d) return 2;
  const Window w = find(d, DefaultRootWindow(d));
  if (!w) {
    fprintf(stderr, "close_window: no window named Vantorra\n");
    return 1;
  }
  XEvent e;
  memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &e);
  XCloseDisplay(d);
  return 0;
}
