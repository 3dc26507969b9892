// The desktop icons: a piece of the game's island with a house, drawn for each size.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "art.h"

#include "parts.h"

namespace art {

namespace {

// A 2 x 2 block of fields as the map draws them, standing on earth, seen from the game's angle:
// the top diamond spans the canvas' width from row `top`. Scale 1 gives 128 pixels, 2 gives 256
// with the meadow, the house and the trees drawn at that size. No outer outline yet.
Canvas detailedIsland(int scale) {
  const int size = 128 * scale, half = size / 2;
  const float k = float(scale);
  const int top = 40 * scale, depth = 12 * scale;
  Canvas c(size, size);
  // The front edge of the top diamond at column x.
  auto edge = [&](int x) { return x < half ? float(top + half / 2) + float(x) * 0.5f : float(top + half / 2) + float(size - 1 - x) * 0.5f; };
  // The block's two visible sides: a sandy rim, then earth darkening downwards; the left side
  // faces the light.
  for (int x = 0; x < size; ++x) {
    const float e = edge(x);
    for (int y = int(e); y < int(e) + depth + 1; ++y) {
      const float t = (float(y) - e) / float(depth);
      Rgb col = t < 0.25f ? rgb(222, 200, 140) : mix(rgb(136, 92, 56), rgb(84, 56, 36), t);
      if (x >= half) col = shade(col, 0.78f);
      col = mix(col, rgb(60, 40, 26), 0.25f * hash01(x, y, 17));
      c.set(x, y, col, 2);
    }
  }
  const int fields = 2 * scale;
  for (int i = 0; i < fields; ++i)
    for (int j = 0; j < fields; ++j)
      c.draw(meadowFrame((i * 3 + j * 5) % 10), 32 * (i - j) + half - 32, 16 * (i + j) + top);
  // Sand along the front edges of the meadow.
  for (int x = 0; x < size; ++x) {
    const int e = int(edge(x));
    for (int y = e - 3 * scale; y < e; ++y)
      if (c.opaque(x, y)) c.tint(x, y, rgb(226, 206, 146), 0.45f + 0.15f * float(y - e + 3 * scale) / k);
  }
  // The house on the back field, then what stands in front of it.
  const int hx = 32 * scale, hy = top - 32 * scale;
  if (scale == 1) c.draw(paintHouse(), hx, hy);
  else c.draw(paintHouseLarge(scale, c.crop(hx, hy, 64 * scale, 64 * scale)), hx, hy);
  pineTree(c, 22 * k, 74 * k, 34 * k, 3, 40);
  pineTree(c, 36 * k, 80 * k, 26 * k, 5, 41);
  pineTree(c, 104 * k, 76 * k, 30 * k, 7, 42);
  bush(c, 88 * k, 92 * k, 7 * k, 4, 43);
  bush(c, 52 * k, 98 * k, 5 * k, 6, 44);
  return c;
}

// At 16 and 24 pixels detail is noise: one big house with a red roof on a green block, flat
// colours, drawn at twice the size and reduced.
Canvas simpleIsland(int size) {
  const int over = 2;
  const float k = float(size * over) / 128.0f;
  Canvas big(size * over, size * over);
  const Iso iso{64 * k, 50 * k, k};
  const Rgb sand = rgb(226, 204, 140), earth = rgb(124, 84, 50);
  const FaceShader side = [&](float, float t, float light, int, int) { return shade(t > 8.0f ? sand : earth, light); };
  box(big, iso, 0, 64, 0, 64, -14, 0, side, side, flat(pal::grass, 0), 1);
  const Rgb wall = rgb(250, 240, 214);
  House h{12, 48, 18, 46, 22, 13, 2.5f, flat(wall, 0), flat(wall, 0), flat(wall, 0), flat(pal::roofRed, 0),
          rgb(96, 36, 24)};
  drawWalls(big, iso, h, 10);
  wallRect(big, iso, {12, 46, 0}, {1, 0, 0}, 14, 22, 0, 14, flat(rgb(90, 52, 30), 0), 20);
  // A window in the gable end.
  wallRect(big, iso, {48, 46, 0}, {0, -1, 0}, 10, 18, 8, 16, flat(pal::glass, 0), 21);
  drawRoof(big, iso, h, 30);
  Canvas c(size, size);
  shrinkInto(c, 0, 0, big, 1.0f / float(over));
  return c;
}

}  // namespace

Canvas paintIcon(int size) {
  Canvas c;
  if (size <= 32) {
    c = simpleIsland(size);
  } else if (size % 128 == 0) {
    c = detailedIsland(size / 128);
  } else {
    // Reduced before the outline, so that the outline stays one sharp pixel at every size.
    c = Canvas(size, size);
    shrinkInto(c, 0, 0, detailedIsland(1), float(size) / 128.0f);
  }
  outerOutline(c, pal::ink);
  return c;
}

}  // namespace art
