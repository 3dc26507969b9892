// The desktop icon: a small piece of the game's island, meadow on an earth block, a house and trees.
#include "art.h"

#include "parts.h"

namespace art {

namespace {

// A 2 x 2 block of fields as the map draws them, standing on earth, seen from the game's angle:
// the top diamond spans the canvas' width from row `top`.
Canvas islandIcon() {
  const int top = 40, depth = 12;
  Canvas c(128, 128);
  // The block's two visible sides: a sandy rim, then earth darkening downwards; the left side
  // faces the light.
  for (int x = 0; x < 128; ++x) {
    const float edge = x < 64 ? float(top + 32) + float(x) * 0.5f : float(top + 32) + float(127 - x) * 0.5f;
    for (int y = int(edge); y < int(edge) + depth + 1; ++y) {
      const float t = (float(y) - edge) / float(depth);
      Rgb col = t < 0.25f ? rgb(222, 200, 140) : mix(rgb(136, 92, 56), rgb(84, 56, 36), t);
      if (x >= 64) col = shade(col, 0.78f);
      col = mix(col, rgb(60, 40, 26), 0.25f * hash01(x, y, 17));
      c.set(x, y, col, 2);
    }
  }
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) c.draw(meadowFrame((i * 3 + j * 5) % 10), 32 * (i - j) + 32, 16 * (i + j) + top);
  // Sand along the front edges of the meadow.
  for (int x = 0; x < 128; ++x) {
    const float edge = x < 64 ? float(top + 32) + float(x) * 0.5f : float(top + 32) + float(127 - x) * 0.5f;
    for (int y = int(edge) - 3; y < int(edge); ++y)
      if (c.opaque(x, y)) c.tint(x, y, rgb(226, 206, 146), 0.45f + 0.15f * float(y - int(edge) + 3));
  }
  // The house on the back field, then what stands in front of it.
  c.draw(paintHouse(), 32, top - 32);
  pineTree(c, 22, 74, 34, 3, 40);
  pineTree(c, 36, 80, 26, 5, 41);
  pineTree(c, 104, 76, 30, 7, 42);
  bush(c, 88, 92, 7, 4, 43);
  bush(c, 52, 98, 5, 6, 44);
  outerOutline(c, pal::ink);
  return c;
}

}  // namespace

Canvas paintIcon(int size) {
  const Canvas big = islandIcon();
  if (size == big.w()) return big;
  Canvas small(size, size);
  shrinkInto(small, 0, 0, big, float(size) / float(big.w()));
  return small;
}

}  // namespace art
