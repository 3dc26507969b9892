// The view moved by the pointer: at the picture's edge after a short rest, and by a drag with the
// middle button that begins over the map view.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/pointer_scroll.h"

#include "frame/util.h"
#include "island/camera.h"

void PointerScroll::Step(Camera* camera, int mx, int my, int buttons, bool inGame, int64_t now) {
  const bool middle = (buttons & 4) != 0;
  if (middle && !dragging && inGame && mx >= VIEW_LEFT && my >= VIEW_TOP) {
    dragging = true;
  } else if (middle && dragging) {
    // The island follows the pointer: the view moves against it, kept on the island.
    camera->Set_position(camera->Get_x() - (mx - drag_x), camera->Get_y() - (my - drag_y));
  } else if (!middle) {
    dragging = false;
  }
  drag_x = mx;
  drag_y = my;

  const int dx = mx < EDGE ? -1 : mx >= GAME_W - EDGE ? 1 : 0;
  const int dy = my < EDGE ? -1 : my >= GAME_H - EDGE ? 1 : 0;
  if (!inGame || dragging || tempo <= 0 || (dx == 0 && dy == 0)) {
    edge_since = -1;
    return;
  }
  if (edge_since < 0) edge_since = now;
  if (now - edge_since < REST_MS) return;
  // As many arrow steps at once (4 pixels across, 2 down), each kept on the island by the limits.
  for (int i = 0; i < tempo; i++) {
    if (dx != 0) camera->Set_x(4, dx);
    if (dy != 0) camera->Set_y(2, dy);
  }
}
