// The map of the whole island in the side panel, in place of the compass: meadow, roads and
// buildings in their owner's colours, the view as a frame; a click moves the view.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <allegro.h>

class Insel;

class Minimap {
 public:
  // The compass plate of the side panel, on the screen.
  static const int X = 14;
  static const int Y = 118;
  static const int W = 172;
  static const int H = 108;

  explicit Minimap(Insel* insel);
  ~Minimap();
  Minimap(const Minimap&) = delete;
  Minimap& operator=(const Minimap&) = delete;

  // Paints the island anew when a second of game time has passed since the last time, or the
  // clock went back (a game was loaded).
  void Update(int now);
  // The island and the frame of the view whose top-left corner shows island pixel (cam_x, cam_y).
  void Draw(BITMAP* dest, int cam_x, int cam_y);
  // Whether the screen point lies on the map.
  bool Contains(int sx, int sy) const;
  // The island pixel that the screen point on the map stands for.
  void Island_point(int sx, int sy, int* ix, int* iy) const;
  // The screen point of island pixel (ix, iy).
  void Map_point(int ix, int iy, int* sx, int* sy) const;

  // The island changed while the clock may stand (a build in a pause): paint it at the next call.
  void Mark_stale() { stale = true; }
  int Get_paint_count() const { return paint_count; }

 private:
  void Paint();

  Insel* insel;
  BITMAP* picture;
  int painted_at;   // the clock value of the last painting
  int paint_count;  // how often the island was painted
  bool stale = false;
};
