// The larger window: the scale from the arguments, the pointer drawn into the copy, and dialogs
// and message boxes run in the back buffer when the window is enlarged.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/window.h"

#include "frame/scaled_screen.h"

#include <cstdlib>
#include <cstring>

namespace {

// Copies the back buffer out with the pointer in it, then puts back what the pointer covered.
void presentWithPointer() {
  BITMAP* sprite = mouse_sprite;
  if (!sprite) {
    show();
    return;
  }
  const int x = mouseX() - mouse_x_focus;
  const int y = mouseY() - mouse_y_focus;
  static BITMAP* under = nullptr;
  if (!under || under->w != sprite->w || under->h != sprite->h) {
    if (under) destroy_bitmap(under);
    under = create_bitmap(sprite->w, sprite->h);
  }
  if (under) blit(screenbuffer, under, x, y, 0, 0, sprite->w, sprite->h);
  draw_sprite(screenbuffer, sprite, x, y);
  show();
  if (under) blit(under, screenbuffer, 0, 0, x, y, sprite->w, sprite->h);
}

// Moves a dialog that was centred on the large screen (it may not fit the back buffer) to the
// middle of the back buffer.
void fitIntoBuffer(DIALOG* dialog) {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
  for (DIALOG* d = dialog; d->proc; d++) {
    if (d->x < x0) x0 = d->x;
    if (d->y < y0) y0 = d->y;
    if (d->x + d->w > x1) x1 = d->x + d->w;
    if (d->y + d->h > y1) y1 = d->y + d->h;
  }
  // centre_dialog centres on the screen; a small dialog may then fit the back buffer off its middle.
  const bool centredOnScreen = (SCREEN_W != screenbuffer->w || SCREEN_H != screenbuffer->h) &&
                               std::abs(x0 + x1 - SCREEN_W) <= 1 && std::abs(y0 + y1 - SCREEN_H) <= 1;
  if (x0 >= 0 && y0 >= 0 && x1 <= screenbuffer->w && y1 <= screenbuffer->h && !centredOnScreen) return;
  const int dx = (screenbuffer->w - (x1 - x0)) / 2 - x0;
  const int dy = (screenbuffer->h - (y1 - y0)) / 2 - y0;
  for (DIALOG* d = dialog; d->proc; d++) {
    d->x += dx;
    d->y += dy;
  }
}

}  // namespace

bool windowFromArgs(int argc, char** argv, WindowRequest* request, std::string* error) {
  for (int i = 1; i < argc; i++) {
    const char* a = argv[i];
    const char* value = nullptr;
    if (std::strncmp(a, "--scale=", 8) == 0) {
      value = a + 8;
    } else if (std::strcmp(a, "--scale") == 0) {
      value = i + 1 < argc ? argv[++i] : "";
    } else if (std::strcmp(a, "--fullscreen") == 0) {
      request->fullScreen = true;
      continue;
    } else if (std::strcmp(a, "--data") == 0 || std::strcmp(a, "--opponent") == 0) {
      i++;  // the folder and the opponent are taken by their own readers
      continue;
    } else if (std::strncmp(a, "--data=", 7) == 0 || std::strcmp(a, "--no-sound") == 0) {
      continue;
    } else {
      // A mistyped option must not start a game somewhere the player did not mean.
      if (error)
        *error = std::string("unknown option '") + a +
                 "' (known: --data DIR, --scale N|auto, --fullscreen, --opponent NAME|FILE, --no-sound, --help, --version)";
      return false;
    }
    if (!parseScale(value, &request->scale, &request->autoScale)) {
      if (error) *error = std::string("--scale needs auto or 1 to 4 in steps of 0.25, not '") + value + "'";
      return false;
    }
  }
  return true;
}

void showMessage(const char* line1, const char* line2, const char* line3) {
  if (!haveDisplay()) {
    std::fprintf(stderr, "vantorra: %s %s %s\n", line1 ? line1 : "", line2 ? line2 : "", line3 ? line3 : "");
    return;
  }
  clear_keybuf();  // a key still queued must not close the box before it is read
  if (pictureScaled()) {
    scaledMessage(line1, line2, line3);
    return;
  }
  alert(line1, line2, line3, "OK", nullptr, KEY_ENTER, 0);
}

int doDialog(DIALOG* dialog, int focus, const std::function<void()>& pass) {
  // A key pressed before (a queued Escape above all) would otherwise act in the dialog at once.
  clear_keybuf();
  backBufferOverdrawn();
  if (pictureScaled()) return runScaledDialog(dialog, focus, pass);
  show_mouse(gui_get_screen());
  DIALOG_PLAYER* player = init_dialog(dialog, focus);
  bool closed = false;
  while (update_dialog(player)) {
    if (pass) pass();
    // The close button ends a dialog as Escape does; the game then answers the press.
    if ((closed = closeRequested())) break;
    waitForNextTick();
  }
  const int result = shutdown_dialog(player);
  show_mouse(nullptr);
  return closed ? -1 : result;
}

void showWithPointer() {
  if (!pictureScaled()) {
    show_mouse(screenbuffer);
    show();
    show_mouse(nullptr);
    return;
  }
  presentWithPointer();
}

int runScaledDialog(DIALOG* dialog, int focus, const std::function<void()>& pass) {
  clear_keybuf();
  backBufferOverdrawn();
  fitIntoBuffer(dialog);
  gui_set_screen(screenbuffer);
  DIALOG_PLAYER* player = init_dialog(dialog, focus);
  bool running = true;
  bool closed = false;
  while (running) {
    running = update_dialog(player) != 0;
    if (running && pass) pass();
    if (running && (closed = closeRequested())) running = false;
    // Enlarging the whole buffer is costly: the window is refreshed once a tick, 30 times a second.
    presentWithPointer();
    if (running) waitForNextTick();
  }
  const int result = shutdown_dialog(player);
  gui_set_screen(nullptr);
  return closed ? -1 : result;
}

void scaledMessage(const char* line1, const char* line2, const char* line3) {
  const char* lines[3] = {line1 ? line1 : "", line2 ? line2 : "", line3 ? line3 : ""};
  int w = 160;
  for (const char* l : lines) {
    const int tw = text_length(font, l) + 24;
    if (tw > w) w = tw;
  }
  if (w > screenbuffer->w) w = screenbuffer->w;
  const int lh = text_height(font) + 4;
  const int h = 3 * lh + 48;
  const int x = (screenbuffer->w - w) / 2;
  const int y = (screenbuffer->h - h) / 2;
  const int fg = gui_fg_color;
  const int bg = gui_bg_color;
  static char ok[] = "OK";
  DIALOG box[] = {
      {d_shadow_box_proc, x, y, w, h, fg, bg, 0, 0, 0, 0, nullptr, nullptr, nullptr},
      {d_ctext_proc, x + w / 2, y + 8, 0, 0, fg, bg, 0, 0, 0, 0, const_cast<char*>(lines[0]), nullptr, nullptr},
      {d_ctext_proc, x + w / 2, y + 8 + lh, 0, 0, fg, bg, 0, 0, 0, 0, const_cast<char*>(lines[1]), nullptr, nullptr},
      {d_ctext_proc, x + w / 2, y + 8 + 2 * lh, 0, 0, fg, bg, 0, 0, 0, 0, const_cast<char*>(lines[2]), nullptr,
       nullptr},
      {d_button_proc, x + w / 2 - 40, y + h - 30, 80, 22, fg, bg, '\r', D_EXIT, 0, 0, ok, nullptr, nullptr},
      {nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
  };
  runScaledDialog(box, 4, {});
}
