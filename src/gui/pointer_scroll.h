// Scrolling by the pointer: resting at the edge of the window (of the screen in full screen)
// moves the view as the arrow keys do, and dragging with the middle button pulls the island
// along with the pointer. The arrow keys stay as they are.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

class Camera;

class PointerScroll {
 public:
  // Pixels of the picture along each edge that count as the edge.
  static const int EDGE = 3;
  // How long the pointer rests at the edge before the view moves: passing over it on the way out
  // of the window moves nothing.
  static const int64_t REST_MS = 200;

  // `tempo`: arrow steps a step at the edge ([fenster] scrolltempo; 0 turns the edge off).
  explicit PointerScroll(int tempo) : tempo(tempo) {}
  // One step of the interface: the pointer in the picture (back-buffer pixels), the mouse's
  // buttons (bit 2 the middle one), whether the pointer is over the game at all, and the
  // interface's clock.
  void Step(Camera* camera, int mx, int my, int buttons, bool inGame, int64_t now);

 private:
  int tempo;
  bool dragging = false;
  int drag_x = 0, drag_y = 0;  // the pointer at the last step of the drag
  int64_t edge_since = -1;     // when the pointer came to the edge, -1 while it is not there
};
