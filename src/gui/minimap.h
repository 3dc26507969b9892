// The map of the whole island in the side panel, in place of the compass: meadow, roads and
// buildings in their owner's colours, the view as a frame; a click moves the view.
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
  void Aktualisieren(int uhr);
  // The island and the frame of the view whose top-left corner shows island pixel (cam_x, cam_y).
  void Draw(BITMAP* dest, int cam_x, int cam_y);
  // Whether the screen point lies on the map.
  bool Enthaelt(int sx, int sy) const;
  // The island pixel that the screen point on the map stands for.
  void Inselpunkt(int sx, int sy, int* ix, int* iy) const;
  // The screen point of island pixel (ix, iy).
  void Kartenpunkt(int ix, int iy, int* sx, int* sy) const;

  // The island changed while the clock may stand (a build in a pause): paint it at the next call.
  void Veraltet() { veraltet = true; }
  int Get_neu_gemalt() const { return neu_gemalt; }

 private:
  void Malen();

  Insel* insel;
  BITMAP* bild;
  int gemalt_um;   // the clock value of the last painting
  int neu_gemalt;  // how often the island was painted
  bool veraltet = false;
};
