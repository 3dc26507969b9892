// Ground pictures: the meadow with its wind frames, the road, owner markings and field markers.
// SPDX-License-Identifier: GPL-2.0-or-later
#include <array>
#include <cmath>

#include "art.h"

namespace art {

namespace {

constexpr float kPi = 3.14159265f;

// Every field shows the same tile, so the ground texture is a function on the torus of field
// coordinates: it runs on seamlessly into the neighbours in all four directions.
void latticeCoords(float x, float y, float& a, float& b) {
  // Maps a pixel to field-lattice coordinates. A step of one field to the lower right, (+32, +16)
  // pixels, adds exactly 1 to a. A step to the lower left, (-32, +16), adds exactly 1 to b. Noise
  // with period 1 in a and b therefore repeats field by field.
  a = x / 64.0f + y / 32.0f;
  b = -x / 64.0f + y / 32.0f;
}

// Blends the four surrounding values of a cells x cells hash grid bilinearly, so the result stays
// in [0, 1). Grid indices are taken modulo cells, so torusNoise(a + 1, b) equals torusNoise(a, b).
// cells must be positive.
float torusNoise(float a, float b, int cells, int seed) {
  const float gx = a * float(cells), gy = b * float(cells);
  const int x0 = int(std::floor(gx)), y0 = int(std::floor(gy));
  float fx = gx - float(x0), fy = gy - float(y0);
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  auto at = [&](int x, int y) {
    // The double modulo keeps negative indices in range: with cells = 3, x = -1 gives -1 % 3 = -1,
    // then (-1 + 3) % 3 = 2.
    return hash01(((x % cells) + cells) % cells, ((y % cells) + cells) % cells, seed);
  };
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
  return top + (bottom - top) * fy;
}

// The pixel of the tile that shows the same spot of the endless ground as (x, y).
bool wrapToTile(int& x, int& y) {
  // Tries the point shifted by up to two whole fields along each diagonal, which are the periods
  // of latticeCoords: 25 candidates, in order of m then n. Keeps the first candidate that lands in
  // the diamond. Returns false with x and y unchanged when none lands, and callers then skip the
  // point.
  for (int m = -2; m <= 2; ++m)
    for (int n = -2; n <= 2; ++n) {
      const int wx = x + 32 * m - 32 * n, wy = y + 16 * m + 16 * n;
      if (inDiamond(wx, wy)) {
        x = wx;
        y = wy;
        return true;
      }
    }
  return false;
}

const std::array<Rgb, 6> kGreens = {rgb(44, 92, 40), rgb(58, 114, 46), rgb(78, 138, 54),
                                     rgb(98, 158, 62), rgb(124, 180, 74), rgb(156, 200, 92)};

// v is spread over the five steps between neighbouring greens. The fraction past the lower step is
// tested against a threshold that mixes the Bayer pattern with fixed per-pixel noise. Example: v =
// 0.5 gives p = 2.5 and lo = 2, so the pixels whose threshold is below 0.5, about half of them,
// take kGreens[3] and the rest kGreens[2]. lo is capped at 4, so v = 1 still picks kGreens[5].
Rgb green(float v, int x, int y) {
  const float p = clamp01(v) * 5.0f;
  const int lo = std::min(4, int(p));
  const float threshold = 0.5f * bayer4(x, y) + 0.5f * hash01(x, y, 77);
  return (p - float(lo)) > threshold ? kGreens[lo + 1] : kGreens[lo];
}

struct Blade {
  int x, y, height;
  int lean;     // resting lean, -1 .. 1
  float phase;  // when the gust reaches it
};

void plotWrapped(Canvas& c, int frameX, int x, int y, Rgb col) {
  if (!wrapToTile(x, y)) return;
  c.set(frameX + x, y, col);
}

// Plots one pixel per row, upwards from the root. The sideways offset grows with t², so the root
// stays put and the tip leans most: lean 1, bend 0 and height 4 give offsets 0, 0, 0, 1. max(1,
// ...) stops a height of 1 from dividing by zero. Each pixel wraps on its own, so a blade crossing
// the tile edge reappears on the far side.
void drawBlade(Canvas& c, int frameX, const Blade& bl, float bend) {
  for (int k = 0; k < bl.height; ++k) {
    const float t = float(k) / float(std::max(1, bl.height - 1));
    const int dx = int(std::lround((float(bl.lean) + bend) * t * t));
    const int level = 1 + int(t * 3.99f);
    plotWrapped(c, frameX, bl.x + dx, bl.y - k, kGreens[std::min(5, level + (k == bl.height - 1 ? 1 : 0))]);
  }
}

Canvas meadowBase() {
  Canvas c(64, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      if (!inDiamond(x, y)) continue;
      float a, b;
      latticeCoords(float(x) + 0.5f, float(y) + 0.5f, a, b);
      // v stays within [0.26, 0.92), so p never drops below 1.3 and kGreens[0] never comes from
      // this fill. It appears only under tuft roots.
      const float v = 0.26f + 0.34f * torusNoise(a, b, 3, 11) + 0.2f * torusNoise(a, b, 7, 12) +
                      0.12f * hash01(x, y, 13);
      c.set(x, y, green(v, x, y));
    }
  // Short tufts all over, some darker clover-like patches, a few flowers.
  for (int k = 0; k < 46; ++k) {
    int x = int(hash01(k, 1, 21) * 64), y = int(hash01(k, 2, 21) * 32);
    if (!wrapToTile(x, y)) continue;
    const int blades = 2 + int(hash01(k, 3, 21) * 2);
    for (int n = 0; n < blades; ++n) {
      // Two or three blades per tuft, two pixels apart and centred on the spot. The outer blades
      // lean outwards, and each blade is 2 or 3 pixels tall.
      Blade bl{x + n * 2 - blades + 1, y, 2 + int(hash01(k, n + 4, 21) * 2), (n == 0 ? -1 : (n == blades - 1 ? 1 : 0)),
               0};
      plotWrapped(c, 0, bl.x, bl.y + 1, kGreens[0]);
      drawBlade(c, 0, bl, 0);
    }
  }
  const Rgb petals[3] = {rgb(246, 226, 96), rgb(246, 244, 236), rgb(196, 150, 232)};
  for (int k = 0; k < 4; ++k) {
    int x = int(hash01(k, 1, 31) * 64), y = int(hash01(k, 2, 31) * 32);
    if (!wrapToTile(x, y)) continue;
    const Rgb p = petals[k % 3];
    plotWrapped(c, 0, x, y + 1, kGreens[1]);
    plotWrapped(c, 0, x, y, p);
    plotWrapped(c, 0, x + 1, y, shade(p, 0.8f));
  }
  return c;
}

// Tall blades take their phase from the lattice coordinate a, so neighbouring blades swing at
// staggered times. Their lean comes out as -1 or 0 and their height as 4 or 5.
std::vector<Blade> tallBlades() {
  std::vector<Blade> out;
  for (int k = 0; k < 12; ++k) {
    int x = int(hash01(k, 1, 41) * 64), y = int(hash01(k, 2, 41) * 32);
    if (!wrapToTile(x, y)) continue;
    float a, b;
    latticeCoords(float(x), float(y), a, b);
    out.push_back(Blade{x, y, 4 + int(hash01(k, 3, 41) * 2), -1 + int(hash01(k, 4, 41) * 2.0f), a * 2.0f});
  }
  return out;
}

}  // namespace

// Renders ten 64 x 32 frames side by side, each starting from the same base. gust is 0 in frame 0,
// which stays as the base with upright blades. It follows sin(pi f / 10) after that, reaching 1 in
// frame 5 and about 0.31 in frames 1 and 9.
Canvas paintMeadow() {
  const Canvas base = meadowBase();
  const std::vector<Blade> blades = tallBlades();
  Canvas strip(640, 32);
  for (int f = 0; f < 10; ++f) {
    strip.drawPart(base, 0, 0, 64, 32, f * 64, 0);
    // Frame 0 is the calm rest; frames 1..9 carry one gentle gust from the upper left.
    const float gust = f == 0 ? 0.0f : std::sin(kPi * float(f) / 10.0f);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 64; ++x) {
        if (!inDiamond(x, y) || f == 0) continue;
        float a, b;
        latticeCoords(float(x) + 0.5f, float(y) + 0.5f, a, b);
        // A narrow band, cos to the eighth power, travels along a as f grows and repeats with
        // period 1 in a, so it runs on across tile edges. Only pixels where band times gust
        // exceeds 0.55 are lightened, and only about 35% of those at random.
        const float wave = std::pow(std::max(0.0f, std::cos(2 * kPi * (a - float(f) / 9.0f))), 8.0f);
        if (wave * gust > 0.55f && hash01(x, y, 51 + f) < 0.35f) strip.tint(f * 64 + x, y, kGreens[5], 0.35f);
      }
    for (const Blade& bl : blades) {
      // Bend is between 0.4 and 2.0 times the gust, so at the peak a blade tip moves up to two
      // pixels. Blades are drawn after the tint, so the band never covers them.
      const float bend = gust * (1.2f + 0.8f * std::sin(bl.phase * kPi + float(f) * 0.7f));
      drawBlade(strip, f * 64, bl, bend);
    }
  }
  return strip;
}

// Builds the strip on the first call and caches ten cropped frames. Later calls return references
// into that cache. frame must lie in 0 .. 9 and is not checked.
const Canvas& meadowFrame(int frame) {
  static std::vector<Canvas> frames;
  if (frames.empty()) {
    const Canvas strip = paintMeadow();
    for (int f = 0; f < 10; ++f) frames.push_back(strip.crop(f * 64, 0, 64, 32));
  }
  return frames[size_t(frame)];
}

// For pictures whose bottom 32 rows stand on a field, ly turns a picture row into a field row: a
// 64-pixel-high picture gives ly = y - 32. Only empty pixels over the diamond are filled, with the
// calm meadow scaled by strength, so the picture's own parts stay uncovered. These pixels get tag
// 3000.
void castShadow(Canvas& c, int x, int y, float strength) {
  const int ly = y - (c.h() - 32);
  if (!inDiamond(x, ly) || c.opaque(x, y)) return;
  c.set(x, y, shade(meadowFrame(0).at(x, ly), strength), 3000);
}

Canvas paintRoad() {
  Canvas c(64, 32);
  // Cobble seeds on a jittered grid of the field torus.
  struct Seed {
    float x, y;
    Rgb tone;
  };
  std::vector<Seed> seeds;
  const int n = 6;
  const Rgb tones[4] = {rgb(170, 160, 140), rgb(156, 144, 124), rgb(184, 172, 150), rgb(148, 140, 132)};
  for (int p = 0; p < n; ++p)
    for (int q = 0; q < n; ++q) {
      // Seeds sit on a 6 x 6 grid over one lattice period, each jittered within the middle 60% of
      // its cell. The pixel position 32(a - b), 16(a + b) is the exact inverse of latticeCoords.
      const float a = (float(p) + 0.2f + 0.6f * hash01(p, q, 61)) / float(n);
      const float b = (float(q) + 0.2f + 0.6f * hash01(p, q, 62)) / float(n);
      seeds.push_back(Seed{32.0f * (a - b), 16.0f * (a + b), tones[hash3(p, q, 63) % 4]});
    }
  const Rgb dirt = rgb(152, 118, 78), dirtDark = rgb(118, 88, 58), dirtLight = rgb(178, 144, 100);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      if (!inDiamond(x, y)) continue;
      // Round off the corners a little: where roads meet corner to corner, grass peeks through.
      const float u = float(std::abs(2 * x + 1 - 64)) / 64.0f, v = float(std::abs(2 * y + 1 - 32)) / 32.0f;
      const float rag = hash01(x, y, 64) * 0.06f;
      if (u > 0.86f - rag || v > 0.80f - rag * 1.5f) continue;
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      float a, b;
      latticeCoords(px, py, a, b);
      float f1 = 1e9f, f2 = 1e9f, ddx = 0, ddy = 0;
      int best = 0;
      // Finds the nearest and second-nearest seed, including each seed's copies one field away in
      // every direction, so the stones continue across tile edges. Vertical offsets count double
      // to match the 2:1 squash of the projection.
      for (size_t s = 0; s < seeds.size(); ++s)
        for (int m = -1; m <= 1; ++m)
          for (int k = -1; k <= 1; ++k) {
            const float sx = seeds[s].x + 32.0f * float(m - k), sy = seeds[s].y + 16.0f * float(m + k);
            const float dx = px - sx, dy = (py - sy) * 2.0f;
            const float d = dx * dx + dy * dy;
            if (d < f1) {
              f2 = f1;
              f1 = d;
              best = int(s);
              ddx = dx;
              ddy = dy;
            } else if (d < f2) {
              f2 = d;
            }
          }
      const float worn = torusNoise(a, b, 4, 65);
      // This is close to zero along the border between two stones. Pixels within 1.3 of such a
      // border become joints, and low wear noise shows bare earth.
      const float edge = std::sqrt(f2) - std::sqrt(f1);
      Rgb col;
      if (worn < 0.32f || edge < 1.3f) {
        // Packed earth between the stones, with grit.
        const float g = hash01(x, y, 66);
        col = g < 0.18f ? dirtDark : (g > 0.9f ? dirtLight : dirt);
        if (edge < 1.3f && worn >= 0.32f) col = mix(dirtDark, dirt, 0.3f);
      } else {
        const float r = std::sqrt(f1) + 0.001f;
        const float side = (ddx + ddy) / r;  // negative towards the upper left
        col = seeds[size_t(best)].tone;
        if (side < -0.45f && r > 1.2f) col = mix(col, rgb(222, 214, 196), 0.45f);
        else if (side > 0.55f && r > 1.2f) col = shade(col, 0.78f);
        col = shade(col, 0.95f + 0.1f * hash01(x, y, 67));
      }
      c.set(x, y, col);
    }
  // Where grass shows inside the tile, the road's rim is worn darker.
  Canvas src = c;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      if (!src.opaque(x, y)) continue;
      // Only transparent neighbours inside the diamond count. The tile's outer edge, where the
      // next road tile continues, therefore stays unchanged, and only the trimmed corners get a
      // darker rim.
      const bool rim = (inDiamond(x - 1, y) && !src.opaque(x - 1, y)) || (inDiamond(x + 1, y) && !src.opaque(x + 1, y)) ||
                       (inDiamond(x, y - 1) && !src.opaque(x, y - 1)) || (inDiamond(x, y + 1) && !src.opaque(x, y + 1));
      if (rim) c.set(x, y, mix(src.at(x, y), rgb(92, 70, 46), 0.55f));
    }
  return c;
}

Canvas paintOwnerMark(int owner) {
  const Rgb light = owner == 1 ? rgb(150, 200, 255) : rgb(255, 156, 132);
  const Rgb mid = owner == 1 ? rgb(44, 110, 232) : rgb(218, 44, 36);
  const Rgb dark = owner == 1 ? rgb(22, 52, 150) : rgb(124, 20, 18);
  Canvas c(512, 32);
  for (int f = 0; f < 8; ++f) {
    const int fx = f * 64;
    // A ribbon along the two front edges; in frames 1..7 a glint runs along it.
    const float glint = (float(f) - 0.5f) / 7.0f;
    for (int y = 15; y < 32; ++y)
      for (int x = 3; x < 61; ++x) {
        // Keeps the two lowest diamond pixels of each column in the lower half. The pixel with
        // nothing below it becomes the dark outer edge, and the one above it the mid-tone band,
        // striped every three columns.
        if (!inDiamond(x, y) || inDiamond(x, y + 2)) continue;
        const bool outer = !inDiamond(x, y + 1);
        Rgb col = outer ? dark : mid;
        if (!outer && ((x / 3) % 2 == 0)) col = mix(mid, light, 0.25f);
        const float p = float(x) / 64.0f;
        if (f > 0 && std::fabs(p - glint) < 0.055f) col = outer ? mid : light;
        c.set(fx + x, y, col);
      }
    // A pennant on a pole at the front corner.
    for (int y = 22; y <= 31; ++y) c.set(fx + 31, y, y == 22 ? rgb(250, 220, 110) : rgb(74, 50, 32));
    c.set(fx + 30, 31, rgb(74, 50, 32));
    c.set(fx + 32, 31, rgb(74, 50, 32));
    const float phase = 2.0f * kPi * float(f) / 8.0f;
    for (int k = 0; k < 6; ++k) {
      // The pennant tapers from a half-height of 2 at the pole to about 0.46 at its sixth column.
      // Its wave is zero at the pole and grows towards the tip, over one full cycle across the
      // eight frames.
      const float half = 2.0f * (1.0f - float(k) / 6.5f);
      const float wave = f == 0 ? 0.0f : 0.9f * std::sin(phase - float(k) * 0.9f) * float(k) / 5.0f;
      const float centre = 24.5f + wave;
      for (int y = int(std::floor(centre - half)); y <= int(std::ceil(centre + half)); ++y) {
        const float d = float(y) + 0.5f - centre;
        if (std::fabs(d) >= half) continue;
        Rgb col = d < -half * 0.35f ? light : (d > half * 0.4f ? dark : mid);
        c.set(fx + 32 + k, y, col);
      }
    }
  }
  return c;
}

// depth(d) is true within d columns of the diamond's left or right edge, which gives three
// one-pixel bands. For demolish, the inside gets stripes where x + 2y mod 8 is 0 or 1. x + 2y is
// constant along the upper-left and lower-right edges, so the stripes run parallel to them.
Canvas paintBuildMarker(bool demolish) {
  Canvas c(64, 32);
  const Rgb outer = demolish ? rgb(255, 132, 112) : rgb(255, 252, 220);
  const Rgb mid = demolish ? rgb(226, 30, 22) : rgb(252, 220, 84);
  const Rgb inner = demolish ? rgb(112, 10, 8) : rgb(120, 88, 16);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      if (!inDiamond(x, y)) continue;
      auto depth = [&](int d) { return !inDiamond(x - d, y) || !inDiamond(x + d, y); };
      if (depth(1)) c.set(x, y, outer);
      else if (depth(2)) c.set(x, y, mid);
      else if (depth(3)) c.set(x, y, inner);
      else if (demolish && ((x + 2 * y) % 8 == 0)) c.set(x, y, mid);
      else if (demolish && ((x + 2 * y) % 8 == 1)) c.set(x, y, inner);
    }
  // Dots go where both x + 2y and x - 2y are multiples of 8, a lattice along both edge directions.
  // The + 64 keeps x - 2y positive for %. Pixels already in the bands are skipped.
  if (!demolish) {
    // A sparse sprinkle of light inside makes the chosen field stand out on busy ground.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 64; ++x)
        if (inDiamond(x, y) && !c.opaque(x, y) && (x + 2 * y) % 8 == 0 && (x - 2 * y + 64) % 8 == 0) c.set(x, y, outer);
  }
  return c;
}

}  // namespace art
