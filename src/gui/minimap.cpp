// The minimap: the island's diamond at about 1/48 of its size on a sea-blue plate, every road
// one pixel and every building two, and the view's frame.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/minimap.h"

#include "world/objects.h"
#include "island/island.h"

#include <climits>
#include <cmath>

namespace {

// The island's pixel plane (8192 x 4096 from island y 100) onto a diamond 170 x 85 centred on
// the plate.
const double SCALE = 170.0 / 8192.0;
const int OFFSET_X = 1;
const int OFFSET_Y = (Minimap::H - 85) / 2;

// Meadow green; roads light and buildings dark in their owner's colour (by the kind's role).
int colour(int kind, int owner) {
  if (hasRole(kind, KindRole::Meadow) || owner == 0) return makecol(70, 150, 60);
  const bool road = hasRole(kind, KindRole::Road);
  if (owner == 1) return road ? makecol(150, 185, 245) : makecol(30, 70, 220);
  return road ? makecol(245, 165, 150) : makecol(215, 30, 25);
}

}  // namespace

Minimap::Minimap(Insel* insel_) : insel(insel_), picture(create_bitmap(W, H)), painted_at(INT_MIN), paint_count(0) {}

Minimap::~Minimap() {
  if (picture) destroy_bitmap(picture);
}

void Minimap::Update(int now) {
  if (!stale && painted_at != INT_MIN && now >= painted_at && now < painted_at + 10) return;
  painted_at = now;
  stale = false;
  Paint();
}

void Minimap::Paint() {
  if (!picture) return;
  paint_count++;
  clear_to_color(picture, makecol(40, 90, 150));
  // Every pixel shows the field under its centre.
  for (int py = 0; py < H; py++) {
    for (int px = 0; px < W; px++) {
      const double ix = (px - OFFSET_X + 0.5) / SCALE;
      const double iy = (py - OFFSET_Y + 0.5) / SCALE + 100;
      const double u = iy + ix / 2;
      const double v = iy - ix / 2;
      const int fx = static_cast<int>(std::floor((u - 2148) / 32));
      const int fy = static_cast<int>(std::floor((v + 1948) / 32));
      if (fx < 0 || fx >= ISLAND_SIDE || fy < 0 || fy >= ISLAND_SIDE) continue;
      putpixel(picture, px, py, colour(insel->Get_kind(fx, fy), insel->Get_feld(fx, fy)->Get_owner()));
    }
  }
  // Then every road and building on its own pixel, buildings last, so none is lost between
  // the meadows around it.
  for (int pass = 0; pass < 2; pass++) {
    for (int fx = 0; fx < ISLAND_SIDE; fx++) {
      for (int fy = 0; fy < ISLAND_SIDE; fy++) {
        const int kind = insel->Get_kind(fx, fy);
        if (hasRole(kind, KindRole::Meadow) || kind < 0) continue;
        if (hasRole(kind, KindRole::Road) != (pass == 0)) continue;
        const int px = OFFSET_X + static_cast<int>((32 * (fx - fy) + 4096) * SCALE);
        const int py = OFFSET_Y + static_cast<int>((16 * (fx + fy) + 16) * SCALE);
        const int c = colour(kind, insel->Get_feld(fx, fy)->Get_owner());
        putpixel(picture, px, py, c);
        if (pass == 1) putpixel(picture, px + 1, py, c);  // buildings two pixels wide, to stand out
      }
    }
  }
}

void Minimap::Draw(BITMAP* dest, int cam_x, int cam_y) {
  if (!picture) return;
  blit(picture, dest, 0, 0, X, Y, W, H);
  rect(dest, X - 1, Y - 1, X + W, Y + H, makecol(60, 40, 20));
  int x0, y0, x1, y1;
  Map_point(cam_x, cam_y, &x0, &y0);
  Map_point(cam_x + 600, cam_y + 530, &x1, &y1);
  int cl, ct, cr, cb;
  get_clip_rect(dest, &cl, &ct, &cr, &cb);
  set_clip_rect(dest, X, Y, X + W - 1, Y + H - 1);
  // A light frame with a dark edge shows on meadow and sea alike.
  rect(dest, x0 - 1, y0 - 1, x1 + 1, y1 + 1, makecol(0, 0, 0));
  rect(dest, x0, y0, x1, y1, makecol(255, 255, 255));
  set_clip_rect(dest, cl, ct, cr, cb);
}

bool Minimap::Contains(int sx, int sy) const { return sx >= X && sx < X + W && sy >= Y && sy < Y + H; }

void Minimap::Island_point(int sx, int sy, int* ix, int* iy) const {
  *ix = static_cast<int>((sx - X - OFFSET_X + 0.5) / SCALE);
  *iy = static_cast<int>((sy - Y - OFFSET_Y + 0.5) / SCALE) + 100;
}

void Minimap::Map_point(int ix, int iy, int* sx, int* sy) const {
  *sx = X + OFFSET_X + static_cast<int>(std::floor(ix * SCALE));
  *sy = Y + OFFSET_Y + static_cast<int>(std::floor((iy - 100) * SCALE));
}
