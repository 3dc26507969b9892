// Interface pictures: axe cursor, goods icons, lever buttons, tool icons, bars, buttons, dialogs.
// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <cmath>

#include "parts.h"

namespace art {

namespace {

constexpr float kPi = 3.14159265f;

// Planks are 14 rows high. Each plank gets its own horizontal shift and tone, and the grain noise
// is stretched along x so it runs with the plank. Row 0 of every plank is forced dark as the gap,
// and row 1 is lightened as its edge. Example: y = 30 lies in plank 2 at row 2, so it takes plain
// grain.
Rgb woodGrain(int x, int y, int seed) {
  // Horizontal planks, 14 px high, each with its own tone and stretched grain.
  const int plank = y / 14;
  const float shift = hash01(plank, 0, seed) * 200.0f;
  const float grain = valueNoise((float(x) + shift) * 0.04f, float(y) * 0.55f, seed + 1);
  const float streak = valueNoise((float(x) + shift) * 0.2f, float(y) * 1.3f, seed + 2);
  float v = 0.35f + 0.3f * grain + 0.15f * streak + 0.15f * hash01(plank, 1, seed);
  if (y % 14 == 0) v = 0.05f;
  if (y % 14 == 1) v += 0.15f;
  return ramp({rgb(70, 44, 28), rgb(98, 64, 38), rgb(124, 84, 50), rgb(148, 102, 62), rgb(170, 122, 76)}, v, x, y);
}

// x and y are local to a w x h panel. Within 10 pixels of the nearest side, the colour is pulled
// towards a darker tan, by up to 45% at the border itself. About 1.5% of pixels become faint
// specks.
Rgb parchmentAt(int x, int y, int w, int h, int seed) {
  const float n = valueNoise(float(x) * 0.05f, float(y) * 0.05f, seed) * 0.6f +
                  valueNoise(float(x) * 0.2f, float(y) * 0.2f, seed + 1) * 0.4f;
  const float ex = std::min(x, w - 1 - x), ey = std::min(y, h - 1 - y);
  const float edge = clamp01(std::min(ex, ey) / 10.0f);
  Rgb c = shade(pal::parchment, 0.94f + 0.08f * n);
  c = mix(rgb(214, 190, 140), c, 0.55f + 0.45f * edge);
  if (hash01(x, y, seed + 2) < 0.015f) c = shade(c, 0.93f);
  return c;
}

// Uses canvas coordinates, so fills with the same seed line up where they touch.
void woodFill(Canvas& c, int x0, int y0, int w, int h, int seed) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) c.set(x, y, woodGrain(x, y, seed));
}

// Draws only the outermost pixels of the w x h rectangle.
void frameRect(Canvas& c, int x0, int y0, int w, int h, Rgb col) {
  for (int x = x0; x < x0 + w; ++x) {
    c.set(x, y0, col);
    c.set(x, y0 + h - 1, col);
  }
  for (int y = y0; y < y0 + h; ++y) {
    c.set(x0, y, col);
    c.set(x0 + w - 1, y, col);
  }
}

// A light panel sunk into the wood: the place where the game writes its figures.
void parchmentInset(Canvas& c, int x0, int y0, int w, int h, int seed) {
  // The parchment is sampled in panel coordinates, so its darkened border follows the panel. The
  // ink frame sits one pixel outside the panel. The inner top row and left column are shaded as a
  // sunken edge. The line one pixel beyond the frame on the bottom and right is lightened as the
  // lit lip. Tints only change pixels already drawn.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.set(x0 + x, y0 + y, parchmentAt(x, y, w, h, seed));
  frameRect(c, x0 - 1, y0 - 1, w + 2, h + 2, pal::ink);
  for (int x = x0; x < x0 + w; ++x) c.tint(x, y0, rgb(120, 96, 60), 0.5f);
  for (int y = y0; y < y0 + h; ++y) c.tint(x0, y, rgb(120, 96, 60), 0.5f);
  for (int x = x0 - 1; x <= x0 + w; ++x) c.tint(x, y0 + h + 1, rgb(220, 180, 120), 0.35f);
  for (int y = y0 - 1; y <= y0 + h; ++y) c.tint(x0 + w + 1, y, rgb(220, 180, 120), 0.35f);
}

// A dark recess for icons.
void well(Canvas& c, int x0, int y0, int w, int h) {
  // Wood with seed 7, darkened, inside an ink frame one pixel outside. A shadow runs along the
  // inner top row, and a light lip lies below the frame.
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) c.set(x, y, shade(woodGrain(x, y, 7), 0.55f));
  frameRect(c, x0 - 1, y0 - 1, w + 2, h + 2, pal::ink);
  for (int x = x0; x < x0 + w; ++x) c.tint(x, y0, rgb(0, 0, 0), 0.35f);
  for (int x = x0 - 1; x <= x0 + w; ++x) c.tint(x, y0 + h + 1, rgb(220, 180, 120), 0.3f);
}

// A 2 x 2 stud lit from the upper left: brightest at top left, darkest at bottom right.
void rivet(Canvas& c, int x, int y) {
  c.set(x, y, rgb(236, 214, 150));
  c.set(x + 1, y, rgb(190, 150, 80));
  c.set(x, y + 1, rgb(160, 120, 60));
  c.set(x + 1, y + 1, rgb(90, 64, 36));
}

// Tints width nested rings, each one pixel further in. The top and left edges go towards light,
// the bottom and right towards dark. Corner pixels lie on two edges and are tinted twice.
void bevel(Canvas& c, int x0, int y0, int w, int h, int width, Rgb light, Rgb dark, float amount) {
  for (int k = 0; k < width; ++k) {
    for (int x = x0 + k; x < x0 + w - k; ++x) {
      c.tint(x, y0 + k, light, amount);
      c.tint(x, y0 + h - 1 - k, dark, amount);
    }
    for (int y = y0 + k; y < y0 + h - k; ++y) {
      c.tint(x0 + k, y, light, amount);
      c.tint(x0 + w - 1 - k, y, dark, amount);
    }
  }
}

}  // namespace

// Box-filter scaling. Output pixel (X, Y) covers the source rectangle from X / scale to (X + 1) /
// scale, and each source pixel counts by its overlap area. Colour is averaged over opaque source
// pixels only, so transparency does not darken edges. Alpha is the opaque share of the whole area.
// Example: at scale 0.5, an output pixel over three opaque pixels of a 2 x 2 block gets their mean
// with alpha 0.75.
void shrinkInto(Canvas& dest, int dx, int dy, const Canvas& src, float scale) {
  // Rounding up keeps a partly covered last row and column. Source area past the edge counts as
  // transparent and lowers alpha there.
  const int ow = int(std::ceil(float(src.w()) * scale)), oh = int(std::ceil(float(src.h()) * scale));
  const float inv = 1.0f / scale;
  for (int Y = 0; Y < oh; ++Y)
    for (int X = 0; X < ow; ++X) {
      const float sx0 = float(X) * inv, sx1 = float(X + 1) * inv, sy0 = float(Y) * inv, sy1 = float(Y + 1) * inv;
      float r = 0, g = 0, b = 0, cover = 0, area = 0;
      for (int y = int(sy0); y < int(std::ceil(sy1)); ++y)
        for (int x = int(sx0); x < int(std::ceil(sx1)); ++x) {
          const float wx = std::min(sx1, float(x + 1)) - std::max(sx0, float(x));
          const float wy = std::min(sy1, float(y + 1)) - std::max(sy0, float(y));
          const float wgt = wx * wy;
          if (wgt <= 0) continue;
          area += wgt;
          if (!src.opaque(x, y)) continue;
          const Rgb p = src.at(x, y);
          r += float(p.r) * wgt;
          g += float(p.g) * wgt;
          b += float(p.b) * wgt;
          cover += wgt;
        }
      if (cover <= 0 || area <= 0) continue;
      const Rgb avg = rgb(int(r / cover), int(g / cover), int(b / cover));
      const float alpha = cover / area;
      const int px = dx + X, py = dy + Y;
      if (!dest.inside(px, py)) continue;
      // Onto a drawn pixel, the average blends in by alpha and the existing tag is kept. Onto an
      // empty pixel, it is placed only when at least half covered, with the default tag.
      if (dest.opaque(px, py)) dest.set(px, py, mix(dest.at(px, py), avg, alpha), dest.tag(px, py));
      else if (alpha >= 0.5f) dest.set(px, py, avg);
    }
}

// Layered discs give a brown ring, a parchment band, a thin darker ring and the parchment face.
// The angle starts at -pi/2, so point 0 is the red one pointing up. Even points reach nearly to
// the inner ring and are wider; odd points reach about half the radius. Each point is two
// triangles on its centre line, one light and one dark.
void compassRose(Canvas& c, float cx, float cy, float r) {
  fillEllipse(c, cx, cy, r, r, solid(rgb(92, 64, 40)));
  fillEllipse(c, cx, cy, r - 1.5f, r - 1.5f, [&](int x, int y) { return shade(pal::parchment, 0.92f + 0.06f * hash01(x, y, 5)); });
  fillEllipse(c, cx, cy, r - 3.5f, r - 3.5f, solid(rgb(150, 118, 74)));
  fillEllipse(c, cx, cy, r - 4.5f, r - 4.5f, [&](int x, int y) { return shade(pal::parchment, 0.97f + 0.05f * hash01(x, y, 6)); });
  for (int k = 0; k < 8; ++k) {
    const float a = float(k) * kPi / 4.0f - kPi / 2.0f;
    const float len = (k % 2 == 0) ? r - 2.0f : r * 0.55f;
    const float wid = (k % 2 == 0) ? r * 0.2f : r * 0.14f;
    const float ux = std::cos(a), uy = std::sin(a), nx = -uy, ny = ux;
    const Rgb dark = k == 0 ? rgb(170, 40, 30) : rgb(60, 44, 32), light = k == 0 ? rgb(230, 90, 70) : rgb(200, 160, 96);
    fillPolygon(c, {{cx, cy}, {cx + ux * len, cy + uy * len}, {cx + nx * wid, cy + ny * wid}}, solid(light));
    fillPolygon(c, {{cx, cy}, {cx + ux * len, cy + uy * len}, {cx - nx * wid, cy - ny * wid}}, solid(dark));
  }
  fillEllipse(c, cx, cy, 1.8f, 1.8f, solid(pal::gold));
}

// a runs along the haft from the grip (gx, gy) at angle degrees, clockwise on screen since y grows
// downwards, and b runs across it. at() turns (a, b) into pixels. sc scales all thicknesses, and
// length is the haft length in pixels.
void drawAxe(Canvas& c, float gx, float gy, float angle, float length, float sc, int tag) {
  const float r = angle * kPi / 180.0f;
  const float ux = std::cos(r), uy = std::sin(r);
  const float nx = std::sin(r), ny = -std::cos(r);  // the edge leads the swing
  auto at = [&](float a, float b) { return Pt{gx + ux * a + nx * b, gy + uy * a + ny * b}; };
  const Rgb haft = rgb(168, 112, 62);
  // The haft runs from 2.5 sc behind the grip to the head and is 3 sc wide. The side with negative
  // b is lighter.
  fillPolygon(c, {at(-2.5f * sc, -1.5f * sc), at(length, -1.5f * sc), at(length, 1.5f * sc), at(-2.5f * sc, 1.5f * sc)},
              [&](int x, int y) {
                const float b = (float(x) + 0.5f - gx) * nx + (float(y) + 0.5f - gy) * ny;
                return b < 0 ? shade(haft, 1.15f) : shade(haft, 0.8f);
              },
              tag);
  const float L = length;
  // The six-cornered head surrounds the haft's end and reaches 6 sc towards +b, the blade side.
  // Beyond b = 4.6 sc it is painted as the bright cutting edge.
  std::vector<Pt> head = {at(L - 2.0f * sc, -2.2f * sc), at(L + 2.0f * sc, -2.2f * sc), at(L + 2.6f * sc, 1.8f * sc),
                          at(L + 4.2f * sc, 6.0f * sc),  at(L - 4.6f * sc, 6.0f * sc),  at(L - 2.6f * sc, 1.8f * sc)};
  // The head takes tag + 1, so outlineShapes draws a seam where it meets the haft.
  fillPolygon(c, head,
              [&](int x, int y) {
                const float b = (float(x) + 0.5f - gx) * nx + (float(y) + 0.5f - gy) * ny;
                const float a = (float(x) + 0.5f - gx) * ux + (float(y) + 0.5f - gy) * uy;
                if (b > 4.6f * sc) return rgb(232, 236, 244);
                const float l = 0.8f + 0.25f * (L - a) / (4.0f * sc) - 0.1f * b / (6.0f * sc);
                return shade(rgb(128, 134, 146), l);
              },
              tag + 1);
}

// Six 32 x 32 frames of one swing about the same grip, with the angle falling from 282 to 164
// degrees. Each frame is outlined before its effects are added, so the streaks, burst and chips
// get no ink rim. Frames are copied into the strip with their tags.
Canvas paintAxeCursor() {
  Canvas strip(192, 32);
  const float angles[6] = {282, 252, 222, 194, 170, 164};
  for (int f = 0; f < 6; ++f) {
    Canvas fr(32, 32);
    drawAxe(fr, 22, 17, angles[f], 12, 1.0f, 1);
    outlineShapes(fr, pal::ink, 0.75f, 0.3f);
    if (f == 4) {
      // Motion streaks behind the falling head.
      for (int k = 0; k < 3; ++k) fr.set(2 + k * 2, 12 + k, rgb(236, 236, 236));
    }
    if (f == 5) {
      // Impact: a burst where the edge bites and chips flying off.
      const float ex = 8.5f, ey = 26.5f;
      // Eight rays around the impact point, each marked at two thirds of its offset and at its
      // full offset. Only empty pixels are lit, so the axe stays in front.
      const int rays[8][2] = {{-4, 0}, {4, 0}, {0, 4}, {-3, -3}, {3, -3}, {-3, 3}, {3, 3}, {0, -4}};
      for (const auto& ray : rays)
        for (int k = 2; k <= 3; ++k) {
          const int x = int(ex + float(ray[0]) * float(k) / 3.0f), y = int(ey + float(ray[1]) * float(k) / 3.0f);
          if (!fr.opaque(x, y)) fr.set(x, y, k == 2 ? rgb(255, 250, 200) : rgb(255, 214, 90));
        }
      const int chips[4][2] = {{2, 22}, {15, 24}, {4, 29}, {14, 30}};
      for (const auto& ch : chips) {
        fr.set(ch[0], ch[1], rgb(228, 192, 130));
        fr.set(ch[0] + 1, ch[1], rgb(170, 120, 70));
      }
    }
    strip.draw(fr, f * 32, 0, true);
  }
  return strip;
}

// good 0 gives logs, 1 ore, 2 food, and any other value coins. Parts get their own tags, so the
// final outlineShapes call inks the rims and the seams between parts.
Canvas paintGoodsIcon(int good) {
  Canvas c(32, 32);
  if (good == 0) {
    // Three logs, cut ends towards the viewer.
    const float ends[3][2] = {{8.5f, 23.5f}, {19.5f, 25.5f}, {13.5f, 14.5f}};
    // Each log runs back from its cut end by (8, -5). The far end is drawn first, then the bark
    // body, then the cut face on top. (px, py) is the unit normal of the log's axis. The body's
    // shading follows the offset along it, so the upper-left side is lighter.
    for (int k = 0; k < 3; ++k) {
      const float ex = ends[k][0], ey = ends[k][1], r = 5.0f;
      const float lx = 8.0f, ly = -5.0f;
      const float dl = std::sqrt(lx * lx + ly * ly), px = -ly / dl, py = lx / dl;
      const Rgb bark = rgb(120, 80, 46);
      fillEllipse(c, ex + lx, ey + ly, r * 0.9f, r, solid(shade(bark, 0.8f)), 10 + k * 3);
      fillPolygon(c, {{ex + px * r, ey + py * r}, {ex - px * r, ey - py * r}, {ex - px * r + lx, ey - py * r + ly},
                      {ex + px * r + lx, ey + py * r + ly}},
                  [&](int x, int y) {
                    const float d = ((float(x) + 0.5f - ex) * px + (float(y) + 0.5f - ey) * py) / r;
                    float l = 0.95f - 0.35f * d;
                    // Halving x makes the dark bark streaks two pixels wide.
                    if (hash01(x / 2, y, 30 + k) < 0.3f) l *= 0.82f;
                    return shade(bark, l);
                  },
                  10 + k * 3);
      fillEllipse(c, ex, ey, r * 0.9f, r,
                  [&](int x, int y) {
                    const float dx = (float(x) + 0.5f - ex) / (r * 0.9f), dy = (float(y) + 0.5f - ey) / r;
                    const float d = std::sqrt(dx * dx + dy * dy);
                    if (d > 0.82f) return rgb(150, 104, 60);
                    // Growth rings alternate every 0.2 of the face's radius, and beyond 0.82 the
                    // rim takes the bark colour. The face's tag differs from the body's, so a seam
                    // separates them.
                    Rgb w = (int(d * 5.0f) % 2) ? rgb(214, 170, 110) : rgb(236, 200, 140);
                    if (dx + dy < -0.5f) w = mix(w, rgb(255, 236, 190), 0.4f);
                    return w;
                  },
                  11 + k * 3);
    }
  } else if (good == 1) {
    // Rough grey lumps of ore, broken into flat facets, with bright metal glints and a rust vein:
    // rock, not the round brown of bread or potatoes.
    const std::vector<Rgb> rock = {rgb(66, 66, 76), rgb(104, 104, 114), rgb(142, 142, 150), rgb(180, 180, 186),
                                   rgb(222, 222, 226)};
    // Back to front, so the front lumps cover the ones behind: outline, then the ridge point.
    const std::vector<std::vector<Pt>> lumps = {
        {{2, 15}, {5, 8}, {11, 5}, {16, 8}, {15, 15}, {8, 18}},
        {{15, 11}, {19, 5}, {27, 4}, {31, 10}, {29, 17}, {20, 17}},
        {{3, 24}, {7, 16}, {16, 12}, {24, 16}, {26, 24}, {20, 30}, {8, 30}},
        {{21, 25}, {25, 20}, {31, 21}, {32, 27}, {27, 31}, {22, 30}}};
    const Pt ridges[4] = {{8, 10}, {23, 9}, {12, 19}, {26, 24}};
    for (size_t n = 0; n < lumps.size(); ++n) {
      const std::vector<Pt>& rim = lumps[n];
      const Pt ridge = ridges[n];
      // Each facet runs from the lump's ridge to one edge and is lit by how it faces the upper left.
      for (size_t k = 0; k < rim.size(); ++k) {
        const Pt a = rim[k], b = rim[(k + 1) % rim.size()];
        const float mx = (a.x + b.x) * 0.5f - ridge.x, my = (a.y + b.y) * 0.5f - ridge.y;
        // facing is the cosine between the facet's direction (from the ridge to its edge midpoint)
        // and the unit vector (-0.6, -0.8) towards the upper left. Light therefore runs from 0.08
        // to 0.92. Example: a facet straight above its ridge gives facing 0.8 and light 0.836. All
        // facets of one lump share a tag, so seams appear only between lumps.
        const float facing = (-0.6f * mx - 0.8f * my) / (std::sqrt(mx * mx + my * my) + 0.001f);
        const float light = 0.5f + 0.42f * facing;
        const int seed = 63 + int(n);
        fillPolygon(c, {ridge, a, b},
                    [&rock, light, seed](int x, int y) { return ramp(rock, light + 0.06f * (hash01(x, y, seed) - 0.5f), x, y); },
                    10 + int(n));
      }
    }
    // A vein of rust-red iron across the big lumps, then the glints: a white spark with a dark foot.
    const int vein[8][2] = {{7, 24}, {8, 24}, {9, 25}, {10, 25}, {11, 26}, {25, 12}, {26, 12}, {27, 13}};
    // Vein and glint pixels reuse the tag already there, so they add no seams. A glint's side
    // pixels copy the tag at the glint's own point.
    for (const auto& v : vein) c.set(v[0], v[1], rgb(164, 78, 46), c.tag(v[0], v[1]));
    const int glints[6][2] = {{10, 16}, {17, 21}, {6, 11}, {22, 7}, {15, 26}, {27, 23}};
    for (const auto& g : glints) {
      c.set(g[0], g[1], rgb(250, 252, 255), c.tag(g[0], g[1]));
      c.set(g[0] + 1, g[1], rgb(176, 196, 214), c.tag(g[0], g[1]));
      c.set(g[0], g[1] + 1, rgb(120, 140, 160), c.tag(g[0], g[1]));
    }
  } else if (good == 2) {
    // Wheat ears behind a loaf of bread and an apple.
    for (int k = 0; k < 3; ++k) {
      // Three stalks fan out from the bottom. Each ear has four pairs of grains on either side of
      // the stalk, stepping down two rows at a time.
      const float bx = 6.0f + float(k) * 4.0f, by = 26.0f, tx = 3.0f + float(k) * 6.0f, ty = 4.0f + float(k);
      drawLine(c, bx, by, tx, ty + 6, rgb(190, 150, 60), 40 + k);
      for (int g = 0; g < 4; ++g) {
        const float gx = tx + (bx - tx) * float(g) * 0.08f, gy = ty + float(g) * 2.0f;
        fillEllipse(c, gx - 1.0f, gy, 1.3f, 1.1f, solid(rgb(236, 196, 90)), 40 + k);
        fillEllipse(c, gx + 1.2f, gy + 0.8f, 1.3f, 1.1f, solid(rgb(206, 160, 60)), 40 + k);
      }
    }
    fillEllipse(c, 14, 21, 11, 6.5f,
                [](int x, int y) {
                  const float dx = (float(x) + 0.5f - 14) / 11, dy = (float(y) + 0.5f - 21) / 6.5f;
                  float l = 0.55f - 0.3f * dx - 0.55f * dy;
                  // Diagonal scores every 6 pixels across the upper part of the loaf. The + 40
                  // keeps fmod's argument positive, since fmod keeps the sign of its argument.
                  if (std::fabs(std::fmod(float(x) - 0.6f * float(y) + 40.0f, 6.0f) - 3.0f) < 0.7f && dy < 0.2f)
                    l -= 0.35f;
                  return ramp({rgb(130, 70, 30), rgb(176, 102, 44), rgb(214, 146, 70), rgb(240, 196, 120)}, l, x, y);
                },
                50);
    fillEllipse(c, 24.5f, 23.5f, 5.5f, 5.5f,
                [](int x, int y) {
                  const float dx = (float(x) + 0.5f - 24.5f) / 5.5f, dy = (float(y) + 0.5f - 23.5f) / 5.5f;
                  const float l = 0.55f - 0.45f * dx - 0.45f * dy;
                  if (dx > -0.6f && dx < -0.2f && dy > -0.7f && dy < -0.3f) return rgb(255, 214, 200);
                  return ramp({rgb(110, 16, 20), rgb(170, 28, 30), rgb(216, 50, 44), rgb(240, 110, 80)}, l, x, y);
                },
                60);
    c.set(25, 17, rgb(90, 60, 30), 61);
    c.set(25, 16, rgb(90, 60, 30), 61);
    c.set(26, 16, rgb(70, 150, 60), 62);
    c.set(27, 15, rgb(70, 150, 60), 62);
    c.set(27, 16, rgb(50, 120, 50), 62);
  } else {
    // A stack of coins and a standing coin with a glint.
    auto coinShade = [](float l) { return mix(pal::goldDark, pal::goldLight, clamp01(l)); };
    // Five coins stacked upwards 2.5 pixels apart. Each is drawn as its darker edge 1.5 below,
    // then its face, and later coins cover earlier ones.
    for (int k = 0; k < 5; ++k) {
      const float cy = 26.0f - float(k) * 2.5f;
      fillEllipse(c, 11, cy + 1.5f, 8, 3.2f, [&](int x, int) { return coinShade(0.35f - 0.25f * (float(x) - 11) / 8); }, 10 + k);
      fillEllipse(c, 11, cy, 8, 3.2f,
                  [&](int x, int y) {
                    const float dx = (float(x) + 0.5f - 11) / 8, dy = (float(y) + 0.5f - cy) / 3.2f;
                    if (dx * dx + dy * dy > 0.5f) return coinShade(0.75f - 0.3f * dx);
                    return coinShade(0.6f - 0.25f * dx - 0.2f * dy);
                  },
                  10 + k);
    }
    fillEllipse(c, 23, 19, 7, 7.5f, [&](int, int y) { return coinShade(0.3f - 0.02f * (float(y) - 19)); }, 30);
    fillEllipse(c, 22.4f, 18.6f, 6.2f, 6.8f,
                [&](int x, int y) {
                  const float dx = (float(x) + 0.5f - 22.4f) / 6.2f, dy = (float(y) + 0.5f - 18.6f) / 6.8f;
                  const float d = dx * dx + dy * dy;
                  if (d > 0.6f) return coinShade(0.85f - 0.4f * dx - 0.4f * dy);
                  // Embossed star, lit from the upper left.
                  const float a = std::atan2(dy, dx);
                  const float star = 0.2f + 0.14f * std::cos(5.0f * (a + kPi / 2));
                  if (d < star) return coinShade(0.95f - 0.5f * dx - 0.5f * dy);
                  return coinShade(0.55f + 0.15f * dx + 0.15f * dy);
                },
                31);
    const int gx = 19, gy = 14;
    c.set(gx, gy, rgb(255, 255, 250), 40);
    c.set(gx - 1, gy, rgb(255, 250, 200), 40);
    c.set(gx + 1, gy, rgb(255, 250, 200), 40);
    c.set(gx, gy - 1, rgb(255, 250, 200), 40);
    c.set(gx, gy + 1, rgb(255, 250, 200), 40);
  }
  outlineShapes(c, pal::ink, 0.75f, 0.3f);
  return c;
}

// A 7 x 7 key with its four corner pixels left empty. The arrow's rows are 1, 3 and 5 pixels wide.
// For up, the narrow row is at the top (rows 2 to 4); for down, the order is reversed.
Canvas paintLeverButton(bool up) {
  Canvas c(7, 7);
  const Rgb border = rgb(58, 38, 24), face = rgb(242, 230, 196), faceTop = rgb(255, 248, 224), faceLow = rgb(214, 196, 150);
  const Rgb arrow = up ? rgb(22, 110, 40) : rgb(170, 24, 20);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x) {
      const bool corner = (x == 0 || x == 6) && (y == 0 || y == 6);
      if (corner) continue;
      if (x == 0 || x == 6 || y == 0 || y == 6) c.set(x, y, border);
      else c.set(x, y, y == 1 ? faceTop : (y == 5 ? faceLow : face));
    }
  for (int row = 0; row < 3; ++row) {
    const int y = up ? 2 + row : 4 - row;
    for (int x = 3 - row; x <= 3 + row; ++x) c.set(x, y, arrow);
  }
  return c;
}

namespace {

// The frame every tool icon shares: wood rim and a pale sky.
Canvas iconFrame() {
  // Sky fades from blue at the top to pale at the bottom. iconRim later paints over the outer four
  // pixels.
  Canvas c(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float t = float(y) / 63.0f;
      Rgb sky = mix(rgb(170, 206, 232), rgb(232, 240, 226), t);
      c.set(x, y, shade(sky, 0.98f + 0.03f * hash01(x, y, 9)));
    }
  return c;
}

void iconRim(Canvas& c) {
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // d is the distance to the nearest side: 0 is ink, and 1 to 3 is wood shifted 300 columns
      // from the panels' grain. In the d = 1 ring, the part above the anti-diagonal (x < 63 - y)
      // is lit and the rest darkened, so the rim looks raised. d = 3 is darkened as its inner
      // shadow, and deeper pixels are untouched.
      const int d = std::min(std::min(x, y), std::min(63 - x, 63 - y));
      if (d == 0) c.set(x, y, pal::ink);
      else if (d <= 3) {
        Rgb w = woodGrain(x + 300, y, 3);
        if (d == 1) w = (x < 63 - y) ? mix(w, rgb(240, 200, 140), 0.45f) : shade(w, 0.7f);
        if (d == 3) w = shade(w, 0.6f);
        c.set(x, y, w);
      }
    }
}

}  // namespace

Canvas paintToolIcon(const Canvas& scene) {
  Canvas c = iconFrame();
  // Fits the scene into 56 x 54, keeping its aspect, centred across and resting on row 60, just
  // above the rim. Example: a 128 x 96 scene gives scale 0.4375 and size 56 x 42, placed at (4,
  // 18).
  const float scale = std::min(56.0f / float(scene.w()), 54.0f / float(scene.h()));
  const int w = int(std::ceil(float(scene.w()) * scale)), h = int(std::ceil(float(scene.h()) * scale));
  shrinkInto(c, (64 - w) / 2, 60 - h, scene, scale);
  iconRim(c);
  return c;
}

Canvas paintRoadIcon(const Canvas& road) {
  // A bend of road over a patch of four fields.
  Canvas scene(128, 64);
  const int fields[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (const auto& f : fields) {
    // The four fields of a 2 x 2 block go where the map puts them: one field step is (32, 16)
    // along i and (-32, 16) along j. Field (0, 1) stays grass, so the road bends through the other
    // three.
    const int x = 32 + 32 * (f[0] - f[1]), y = 0 + 16 * (f[0] + f[1]);
    for (int yy = 0; yy < 32; ++yy)
      for (int xx = 0; xx < 64; ++xx)
        if (meadowFrame(0).opaque(xx, yy)) scene.set(x + xx, y + yy, meadowFrame(0).at(xx, yy));
    const bool paved = !(f[0] == 0 && f[1] == 1);
    if (paved)
      for (int yy = 0; yy < 32; ++yy)
        for (int xx = 0; xx < 64; ++xx)
          if (road.opaque(xx, yy)) scene.set(x + xx, y + yy, road.at(xx, yy));
  }
  Canvas c = iconFrame();
  // Scaling by 56 / 128 turns the 128 x 64 scene into 56 x 28.
  shrinkInto(c, 4, 16, scene, 56.0f / 128.0f);
  iconRim(c);
  return c;
}

Canvas paintDemolishIcon() {
  Canvas c = iconFrame();
  // Red cross behind an axe.
  Canvas cross(64, 64);
  const Rgb red = rgb(206, 36, 28);
  // Two bars mirrored about column 32, each running from a top corner region to the opposite
  // bottom one. Seam strength 0 means only their outer rim is inked, not the crossing.
  for (int k = 0; k < 2; ++k) {
    const float s = k == 0 ? 1.0f : -1.0f;
    fillPolygon(cross, {{32 - 19 * s, 12}, {32 - 13 * s, 12}, {32 + 19 * s, 52}, {32 + 13 * s, 52}},
                [&](int x, int y) { return shade(red, 0.95f + 0.1f * hash01(x, y, 10)); }, 10 + k);
  }
  outlineShapes(cross, pal::ink, 0.7f, 0.0f);
  c.draw(cross, 0, 0);
  Canvas axe(64, 64);
  // The axe gets its own canvas and outline, so its rim and seams are drawn apart from the cross.
  drawAxe(axe, 48, 50, 225, 30, 2.2f, 20);
  outlineShapes(axe, pal::ink, 0.8f, 0.45f);
  c.draw(axe, 0, 0);
  iconRim(c);
  return c;
}

Canvas paintTopBar() {
  Canvas c(800, 70);
  woodFill(c, 0, 0, 800, 70, 1);
  bevel(c, 0, 0, 800, 70, 1, rgb(230, 190, 130), rgb(30, 20, 12), 0.6f);
  for (int x = 0; x < 800; ++x) c.set(x, 69, pal::ink);
  // Icon wells and the panels behind the figures.
  well(c, 3, 2, 34, 66);
  well(c, 103, 2, 34, 66);
  parchmentInset(c, 39, 2, 62, 66, 21);
  parchmentInset(c, 139, 2, 46, 66, 22);
  parchmentInset(c, 188, 2, 196, 66, 23);
  parchmentInset(c, 388, 2, 224, 66, 24);
  parchmentInset(c, 617, 3, 178, 64, 25);
  // Faint ruling under the two stock rows.
  for (int x = 42; x < 99; ++x) c.tint(x, 34, rgb(150, 120, 80), 0.35f);
  for (int x = 142; x < 183; ++x) c.tint(x, 34, rgb(150, 120, 80), 0.35f);
  // Grooves the lever buttons sit in.
  for (int y = 4; y < 54; ++y) c.tint(389, y, rgb(150, 120, 80), 0.3f);
  // Rivets go at the top and bottom of each gap between panels, plus two at the right end.
  for (int x : {101, 186, 386, 614})
    for (int y : {5, 62}) rivet(c, x, y);
  rivet(c, 797, 5);
  rivet(c, 797, 62);
  return c;
}

Canvas paintSidePanel() {
  Canvas c(200, 530);
  woodFill(c, 0, 0, 200, 530, 2);
  bevel(c, 0, 0, 200, 530, 1, rgb(230, 190, 130), rgb(30, 20, 12), 0.6f);
  for (int y = 0; y < 530; ++y) {
    c.set(199, y, pal::ink);
    c.set(198, y, shade(c.at(198, y), 0.6f));
  }
  // Recess behind the build button.
  well(c, 18, 0, 164, 42);
  // Emblem plate.
  parchmentInset(c, 14, 48, 172, 108, 26);
  // Centred in the plate, which spans x 14 to 185 and y 48 to 155. Radius 44 covers rows 58 to
  // 146.
  compassRose(c, 100, 102, 44);
  for (int x : {16, 182})
    for (int y : {50, 152}) rivet(c, x, y);
  // Tool rack: a dark board with sockets where the icons sit.
  for (int y = 162; y < 486; ++y)
    for (int x = 2; x < 197; ++x) c.set(x, y, shade(woodGrain(x, y, 4), 0.5f));
  frameRect(c, 1, 161, 197, 326, pal::ink);
  // Five rows of three 64-pixel sockets starting at (4, 165). Each darkens its inner 60 x 60,
  // draws a dark frame one pixel in, and lightens the row below as a lip. The last row ends at
  // 485, just above the bottom well.
  for (int r = 0; r < 5; ++r)
    for (int k = 0; k < 3; ++k) {
      const int x0 = 4 + 64 * k, y0 = 165 + 64 * r;
      for (int y = y0 + 2; y < y0 + 62; ++y)
        for (int x = x0 + 2; x < x0 + 62; ++x) c.tint(x, y, rgb(10, 6, 4), 0.25f);
      frameRect(c, x0 + 1, y0 + 1, 62, 62, rgb(40, 26, 16));
      for (int x = x0 + 1; x < x0 + 63; ++x) c.tint(x, y0 + 63, rgb(200, 160, 110), 0.3f);
    }
  well(c, 18, 486, 164, 43);
  return c;
}

Canvas paintButton() {
  Canvas c(160, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 160; ++x) {
      const float t = float(y) / 39.0f;
      Rgb face = mix(rgb(250, 238, 204), rgb(220, 196, 146), t);
      face = shade(face, 0.97f + 0.05f * valueNoise(float(x) * 0.08f, float(y) * 0.5f, 31));
      c.set(x, y, face);
    }
  // The two-pixel bevel lies inside the one-pixel ink frame drawn next.
  bevel(c, 1, 1, 158, 38, 2, rgb(255, 255, 240), rgb(120, 90, 50), 0.55f);
  frameRect(c, 0, 0, 160, 40, pal::ink);
  // Small corner studs.
  for (int x : {4, 154})
    for (int y : {4, 34}) {
      c.set(x, y, rgb(190, 150, 80));
      c.set(x + 1, y, rgb(140, 100, 50));
      c.set(x, y + 1, rgb(140, 100, 50));
      c.set(x + 1, y + 1, rgb(100, 70, 36));
    }
  return c;
}

namespace {

// A little island at sea, framed in a round medallion.
void islandScene(Canvas& c, float cx, float cy, float r) {
  // The brown and gold rings go straight onto c. The picture inside is painted on a separate
  // canvas of c's size, so its outline pass does not touch what c already holds, and is then laid
  // over.
  fillEllipse(c, cx, cy, r + 4, r + 4, solid(rgb(100, 70, 44)));
  fillEllipse(c, cx, cy, r + 2, r + 2, solid(pal::goldDark));
  Canvas scene(c.w(), c.h());
  fillEllipse(scene, cx, cy, r, r, [&](int x, int y) {
    // t runs from 0 to 1 down the disc. The upper 38% is sky, and the rest is sea darkening
    // downwards, crossed by crests where the slanted fmod pattern falls below 0.9.
    const float t = (float(y) - (cy - r)) / (2 * r);
    if (t < 0.38f) {
      Rgb sky = mix(rgb(150, 196, 236), rgb(226, 236, 240), t / 0.38f);
      return sky;
    }
    Rgb sea = mix(rgb(70, 140, 196), rgb(34, 86, 150), (t - 0.38f) / 0.62f);
    if (std::fmod(float(x) * 0.3f + std::sin(float(y) * 0.9f) * 2.0f + float(y) * 1.7f, 11.0f) < 0.9f)
      sea = mix(sea, rgb(220, 236, 246), 0.5f);
    return sea;
  });
  // Sun and a cloud.
  fillEllipse(scene, cx + r * 0.45f, cy - r * 0.62f, 9, 9, solid(rgb(255, 230, 120)));
  fillEllipse(scene, cx + r * 0.45f, cy - r * 0.62f, 6, 6, solid(rgb(255, 246, 190)));
  for (int k = 0; k < 4; ++k)
    fillEllipse(scene, cx - r * 0.5f + float(k) * 8, cy - r * 0.55f + (k % 2) * 2.0f, 8, 5, solid(rgb(252, 252, 248)));
  // The island: sand rim, grass, hills.
  const float iy = cy + r * 0.05f;
  fillEllipse(scene, cx, iy + 4, r * 0.78f, r * 0.24f, solid(rgb(230, 210, 150)));
  fillEllipse(scene, cx, iy + 1, r * 0.7f, r * 0.19f, [&](int x, int y) {
    return ramp({rgb(58, 114, 46), rgb(88, 150, 60), rgb(132, 186, 80)}, 0.5f + 0.3f * hash01(x, y, 3) - 0.2f * (float(y) - iy) / 10.0f, x, y);
  });
  fillEllipse(scene, cx - r * 0.25f, iy - 2, r * 0.35f, r * 0.16f, [&](int x, int y) {
    return ramp({rgb(58, 114, 46), rgb(88, 150, 60), rgb(132, 186, 80)}, 0.65f - 0.5f * (float(x) - cx + r * 0.25f) / (r * 0.35f), x, y);
  });
  pineTree(scene, cx - r * 0.42f, iy + 2, 30, 7, 40);
  pineTree(scene, cx - r * 0.28f, iy - 1, 36, 8, 50);
  pineTree(scene, cx + r * 0.5f, iy + 3, 26, 9, 60);
  // A cottage.
  Iso iso{cx + r * 0.1f, iy - 18};
  House h{6, 20, 8, 18, 9, 8, 1.5f, plasterWall(pal::plaster), plasterWall(pal::plaster), plasterWall(pal::plaster),
          tileRoof(pal::roofRed), rgb(110, 72, 44)};
  drawWalls(scene, iso, h, 70);
  wallRect(scene, iso, {6, 18, 0}, {1, 0, 0}, 6, 9, 0, 6, doorLeaf(3, 6, rgb(120, 70, 40)), 75);
  wallRect(scene, iso, {20, 18, 0}, {0, -1, 0}, 3, 6, 3, 7, windowPane(3, 4, rgb(236, 230, 214)), 76);
  drawRoof(scene, iso, h, 80);
  // A sail on the water.
  const float bx = cx - r * 0.45f, by = cy + r * 0.55f;
  fillPolygon(scene, {{bx - 7, by}, {bx + 7, by}, {bx + 5, by + 3}, {bx - 5, by + 3}}, solid(rgb(110, 70, 40)), 90);
  fillPolygon(scene, {{bx, by - 12}, {bx + 6, by - 1}, {bx, by - 1}}, solid(rgb(250, 246, 232)), 91);
  for (int k = 0; k < 3; ++k) {
    // Three birds, each a V of three pixels.
    const float gx = cx + float(k) * 9 - 30, gy = cy - r * 0.3f + float(k % 2) * 3;
    scene.set(int(gx), int(gy), rgb(60, 60, 70), 95);
    scene.set(int(gx) - 1, int(gy) - 1, rgb(60, 60, 70), 95);
    scene.set(int(gx) + 1, int(gy) - 1, rgb(60, 60, 70), 95);
  }
  // Rim 0 leaves the medallion's edge without ink. Only the 0.25 seams between differently tagged
  // parts are darkened.
  outlineShapes(scene, pal::ink, 0.0f, 0.25f);
  c.draw(scene, 0, 0);
}

void pageBorder(Canvas& c, int inset) {
  const int w = c.w(), h = c.h();
  // Two frames, the inner one three pixels in from the outer. A gold diamond of radius 5 is
  // centred on the pixel just inside each outer corner.
  frameRect(c, inset, inset, w - 2 * inset, h - 2 * inset, rgb(120, 86, 50));
  frameRect(c, inset + 3, inset + 3, w - 2 * inset - 6, h - 2 * inset - 6, rgb(170, 130, 80));
  const int corners[4][2] = {{inset + 1, inset + 1}, {w - inset - 2, inset + 1}, {inset + 1, h - inset - 2},
                             {w - inset - 2, h - inset - 2}};
  for (const auto& p : corners)
    fillPolygon(c, {{float(p[0]) + 0.5f, float(p[1]) - 4.5f}, {float(p[0]) + 5.5f, float(p[1]) + 0.5f},
                    {float(p[0]) + 0.5f, float(p[1]) + 5.5f}, {float(p[0]) - 4.5f, float(p[1]) + 0.5f}},
                solid(pal::goldDark));
}

}  // namespace

Canvas paintHelpPage() {
  Canvas c(500, 500);
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 500; ++x) c.set(x, y, parchmentAt(x, y, 500, 500, 41));
  pageBorder(c, 3);
  // A pale band under the title.
  for (int y = 8; y < 40; ++y)
    for (int x = 8; x < 270; ++x) c.tint(x, y, rgb(250, 244, 224), 0.5f * clamp01(float(270 - x) / 60.0f));
  // The band above fades over its last 60 columns: weight 0.5 up to x = 210, 0.25 at x = 240, and
  // 0 at 270.
  for (int x = 10; x < 268; ++x) c.tint(x, 41, rgb(150, 110, 60), 0.6f);
  // With rings out to radius 96, the medallion spans rows 104 to 296. The compass below covers
  // rows 366 to 434, and the line on row 320 sits between them.
  islandScene(c, 382, 200, 92);
  compassRose(c, 382, 400, 34);
  // A twig of decoration between the two.
  for (int x = 300; x < 465; ++x) c.tint(x, 320, rgb(150, 110, 60), 0.5f);
  return c;
}

Canvas paintInputDialog() {
  Canvas c(320, 124);
  for (int y = 0; y < 124; ++y)
    for (int x = 0; x < 320; ++x) c.set(x, y, parchmentAt(x, y, 320, 124, 51));
  // The ink frame takes the outermost pixels, and pageBorder at inset 2 then sits just inside it.
  frameRect(c, 0, 0, 320, 124, pal::ink);
  pageBorder(c, 2);
  for (int x = 10; x < 200; ++x) c.tint(x, 38, rgb(150, 110, 60), 0.6f);
  // The edit field's bed.
  for (int y = 45; y < 59; ++y)
    for (int x = 6; x < 314; ++x) c.set(x, y, rgb(252, 248, 236));
  // The frame lies one pixel outside the pale bed of rows 45 to 58. The bed's top row is then
  // shaded as a sunken edge.
  frameRect(c, 5, 44, 310, 16, rgb(110, 80, 50));
  for (int x = 6; x < 314; ++x) c.tint(x, 45, rgb(120, 96, 60), 0.4f);
  return c;
}

}  // namespace art
