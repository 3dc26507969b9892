// Building parts: textured walls and roofs, windows and doors, gable roofs, rocks, trees, shadows.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "parts.h"

#include <algorithm>
#include <cmath>

namespace art {

FaceShader logWall(Rgb base) {
  return [base](float s, float t, float light, int x, int y) {
    const int row = int(std::floor(t / 3.0f));
    const float r = t - float(row) * 3.0f;
    float f = r < 0.8f ? 0.62f : (r > 2.1f ? 1.14f : 1.0f);
    // Grain varies along s and differs per course, because the noise's second coordinate steps by
    // 5 for each row.
    f *= 0.92f + 0.16f * valueNoise(s * 0.35f, float(row) * 5.0f, 3);
    // Pixels whose hash falls below 0.06 are darkened by a further 15%.
    if (hash01(x, y, 4) < 0.06f) f *= 0.85f;
    return shade(base, light * f);
  };
}

// Planks are plank units wide across s. The first 0.7 of each plank is a dark seam, and each plank
// gets its own brightness from hashing its column index.
FaceShader plankWall(Rgb base, float plank) {
  return [base, plank](float s, float t, float light, int x, int y) {
    const int col = int(std::floor(s / plank));
    const float r = s - float(col) * plank;
    float f = r < 0.7f ? 0.7f : 1.0f;
    f *= 0.9f + 0.2f * hash01(col, 0, 5) + 0.06f * (valueNoise(float(col) * 3.0f, t * 0.4f, 6) - 0.5f);
    if (hash01(x, y, 7) < 0.05f) f *= 0.88f;
    return shade(base, light * f);
  };
}

// Smooth plaster: only low-frequency noise in face space and a small per-pixel jitter, with no
// courses or joints.
FaceShader plasterWall(Rgb base) {
  return [base](float s, float t, float light, int x, int y) {
    float f = 0.95f + 0.08f * valueNoise(s * 0.4f, t * 0.4f, 8) + 0.05f * (hash01(x, y, 9) - 0.5f);
    return shade(base, light * f);
  };
}

// Courses 3.5 tall of 5-wide blocks; odd rows shift by 2.5, half a block, so the joints alternate.
// The bottom and left 0.8 of each block is mortar; e.g. s 6, t 4 is row 1 at r 0.5, so it is
// mortar.
FaceShader stoneWall(Rgb base) {
  return [base](float s, float t, float light, int x, int y) {
    const int row = int(std::floor(t / 3.5f));
    const float r = t - float(row) * 3.5f;
    const float off = (row % 2) * 2.5f;
    const int col = int(std::floor((s + off) / 5.0f));
    const float q = s + off - float(col) * 5.0f;
    if (r < 0.8f || q < 0.8f) return shade(base, light * 0.62f);
    float f = 0.86f + 0.24f * hash01(col, row, 10) + 0.06f * (hash01(x, y, 11) - 0.5f);
    // The top band of each stone catches more light.
    if (r > 2.7f) f *= 1.08f;
    return shade(base, light * f);
  };
}

// Tiles are 4 wide in rows 3 tall, and odd rows are shifted by half a tile.
FaceShader tileRoof(Rgb base) {
  return [base](float s, float t, float light, int x, int y) {
    const int row = int(std::floor(t / 3.0f));
    const float r = t - float(row) * 3.0f;
    const float off = (row % 2) * 2.0f;
    const int col = int(std::floor((s + off) / 4.0f));
    const float q = s + off - float(col) * 4.0f;
    float f = 1.0f;
    if (r < 0.9f) f = 0.66f;          // shadow under the row above
    else if (r > 2.2f) f = 1.12f;     // rounded crown of the tile
    // The left edge of each tile is darkened only outside the shadow band, so that band keeps a
    // single shade.
    if (q < 0.7f && r >= 0.9f) f *= 0.82f;
    f *= 0.93f + 0.12f * hash01(col, row, 12) + 0.04f * (hash01(x, y, 13) - 0.5f);
    return shade(base, light * f);
  };
}

// Shingle rows are 2.5 tall, and each row is shifted by a hashed offset of up to 3, one shingle
// width, so the joints fall irregularly.
FaceShader shingleRoof(Rgb base) {
  return [base](float s, float t, float light, int x, int y) {
    const int row = int(std::floor(t / 2.5f));
    const float r = t - float(row) * 2.5f;
    const float off = hash01(row, 1, 14) * 3.0f;
    const int col = int(std::floor((s + off) / 3.0f));
    const float q = s + off - float(col) * 3.0f;
    float f = r < 0.8f ? 0.68f : 1.0f;
    if (q < 0.6f) f *= 0.84f;
    f *= 0.88f + 0.22f * hash01(col, row, 15) + 0.04f * (hash01(x, y, 16) - 0.5f);
    return shade(base, light * f);
  };
}

FaceShader thatchRoof(Rgb base) {
  return [base](float s, float t, float light, int x, int y) {
    // The noise changes fast along s and slowly along t, which gives streaks running along t.
    // Every 4 units of t, a darker band marks a course.
    float f = 0.85f + 0.3f * valueNoise(s * 1.3f, t * 0.25f, 17);
    const float r = t - std::floor(t / 4.0f) * 4.0f;
    if (r < 0.9f) f *= 0.78f;
    f *= 0.95f + 0.1f * hash01(x, y, 18);
    return shade(base, light * f);
  };
}

// Builds a vertical rectangle from s0 to s1 along axisS and from z0 to z1 above origin. It is
// shaded with axisS and straight up as the face's directions, based at the corner at(s0, z0).
void wallRect(Canvas& c, const Iso& iso, P3 origin, P3 axisS, float s0, float s1, float z0, float z1,
              const FaceShader& shader, int tag) {
  auto at = [&](float s, float z) {
    return P3{origin.i + axisS.i * s, origin.j + axisS.j * s, origin.z + z};
  };
  face(c, iso, {at(s0, z0), at(s1, z0), at(s1, z1), at(s0, z1)}, at(s0, z0), axisS, P3{0, 0, 1}, shader, tag);
}

FaceShader windowPane(float w, float h, Rgb frame) {
  return [w, h, frame](float s, float t, float light, int, int) {
    // A frame 0.9 wide on all four sides, then a slightly darker cross at half the width and at
    // 0.55 of the height.
    if (s < 0.9f || s > w - 0.9f || t < 0.9f || t > h - 0.9f) return shade(frame, light);
    if (std::fabs(s - w * 0.5f) < 0.5f || std::fabs(t - h * 0.55f) < 0.45f) return shade(frame, light * 0.92f);
    // Glass: dark, with sky reflected in the upper corner.
    if (s + (h - t) < 2.6f || (s - t > w * 0.5f && t > h * 0.6f)) return shade(rgb(150, 184, 214), light);
    // Plain glass brightens with t: the factor is 0.85 at t 0 and 1.05 at t h.
    return shade(pal::glass, light * (0.85f + 0.2f * t / h));
  };
}

FaceShader doorLeaf(float w, float h, Rgb wood) {
  return [w, h, wood](float s, float t, float light, int, int) {
    // Frame on both sides and at the top (t near h) only; the bottom edge has none.
    if (s < 0.8f || s > w - 0.8f || t > h - 0.8f) return shade(wood, light * 0.7f);
    // Board grooves every 1.8 units across s. Two battens at 0.3 and 0.75 of the height then
    // override that factor.
    float f = (std::fmod(s, 1.8f) < 0.45f) ? 0.8f : 1.0f;
    if (std::fabs(t - h * 0.3f) < 0.5f || std::fabs(t - h * 0.75f) < 0.5f) f = 0.78f;
    // The handle, near the right edge at mid height, returns before the batten shade, so it shows
    // even where a batten crosses.
    if (s > w - 1.8f && std::fabs(t - h * 0.5f) < 0.6f) return shade(pal::goldLight, light);
    return shade(wood, light * f);
  };
}

// Draws only the two front walls and one gable. The right wall and the gable share tag + 1, the
// base point (i1, j1, 0) and the axes, so the gable's texture continues the wall's.
void drawWalls(Canvas& c, const Iso& iso, const House& h, int tag) {
  // Lower-left wall (j = j1), lower-right wall (i = i1) and the gable triangle over the latter.
  face(c, iso, {{h.i0, h.j1, 0}, {h.i1, h.j1, 0}, {h.i1, h.j1, h.wallHeight}, {h.i0, h.j1, h.wallHeight}},
       {h.i0, h.j1, 0}, {1, 0, 0}, {0, 0, 1}, h.leftWall, tag);
  face(c, iso, {{h.i1, h.j1, 0}, {h.i1, h.j0, 0}, {h.i1, h.j0, h.wallHeight}, {h.i1, h.j1, h.wallHeight}},
       {h.i1, h.j1, 0}, {0, -1, 0}, {0, 0, 1}, h.rightWall, tag + 1);
  const float jm = (h.j0 + h.j1) * 0.5f;
  // The apex sits at the middle of j, rise above the wall top.
  face(c, iso, {{h.i1, h.j1, h.wallHeight}, {h.i1, h.j0, h.wallHeight}, {h.i1, jm, h.wallHeight + h.rise}},
       {h.i1, h.j1, 0}, {0, -1, 0}, {0, 0, 1}, h.gable, tag + 1);
}

void drawRoof(Canvas& c, const Iso& iso, const House& h, int tag) {
  const float o = h.overhang;
  // Pitch is rise over half the span; e.g. rise 8 over span 20 gives slope 0.8, and with overhang
  // 2 the eaves drop 2 × 0.8 × 0.3 = 0.48 below the wall top.
  const float halfSpan = (h.j1 - h.j0) * 0.5f;
  const float jm = (h.j0 + h.j1) * 0.5f;
  const float slope = h.rise / halfSpan;
  const float zE = h.wallHeight - o * slope * 0.3f;  // shallow eaves keep doors and windows in view
  const float zR = h.wallHeight + h.rise;
  // Roof outline grown by the overhang on all sides: ia to ib along i, and jb at the back to jf at
  // the front along j.
  const float ia = h.i0 - o, ib = h.i1 + o, jb = h.j0 - o, jf = h.j1 + o;
  const float len = std::sqrt((jf - jm) * (jf - jm) + (zR - zE) * (zR - zE));
  // Unit vector up the front slope from eave to ridge; the back slope uses it with j negated.
  const P3 up{0, -(jf - jm) / len, (zR - zE) / len};
  // Back slope first (only its upper edge shows under a shallow pitch), then the front slope.
  face(c, iso, {{ia, jb, zE}, {ib, jb, zE}, {ib, jm, zR}, {ia, jm, zR}}, {ia, jb, zE}, {1, 0, 0},
       {0, up.j * -1, up.z}, h.roof, tag);
  // Barge boards along the gable end, then the front slope with its fascia.
  const Rgb trim = h.trim;
  const FaceShader trimShader = [trim](float, float, float light, int, int) { return shade(trim, light); };
  // Six points: the gable-end edge from the front eave over the ridge to the back eave, then the
  // same edge 1.6 lower in reverse, which gives a board of constant depth.
  face(c, iso, {{ib, jf, zE}, {ib, jm, zR}, {ib, jb, zE}, {ib, jb, zE - 1.6f}, {ib, jm, zR - 1.6f}, {ib, jf, zE - 1.6f}},
       {ib, jf, zE}, {0, -1, 0}, {0, 0, 1}, trimShader, tag + 1);
  face(c, iso, {{ia, jf, zE}, {ib, jf, zE}, {ib, jm, zR}, {ia, jm, zR}}, {ia, jf, zE}, {1, 0, 0}, up, h.roof, tag + 2);
  // Fascia 1.2 deep, hanging from the front eave.
  face(c, iso, {{ia, jf, zE}, {ib, jf, zE}, {ib, jf, zE - 1.2f}, {ia, jf, zE - 1.2f}}, {ia, jf, zE}, {1, 0, 0},
       {0, 0, 1}, trimShader, tag + 3);
  // Ridge line.
  const Pt r0 = iso(P3{ia, jm, zR}), r1 = iso(P3{ib, jm, zR});
  // Drawn after the slopes, half a pixel up, in a darker shade of the trim colour.
  drawLine(c, r0.x, r0.y - 0.5f, r1.x - 0.5f, r1.y - 0.5f, shade(trim, 0.8f), tag + 4);
}

void boulder(Canvas& c, float cx, float cy, float rx, float ry, const std::vector<Rgb>& colours, int seed, int tag) {
  fillEllipse(
      c, cx, cy, rx, ry,
      [&](int x, int y) {
        // dx and dy run from -1 to 1 across the ellipse. dz completes a unit sphere and is clamped
        // to 0 at the rim, so the rock is lit like a dome.
        const float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
        const float dz = std::sqrt(std::max(0.0f, 1.0f - dx * dx - dy * dy));
        // Light comes from up-left and out of the picture. At the centre l is 0.58, which becomes
        // about 0.77 after the remap, before noise.
        float l = (-0.55f * dx - 0.6f * dy + 0.58f * dz);
        l = 0.45f + 0.55f * l + 0.12f * (valueNoise(float(x) * 0.7f, float(y) * 0.7f, seed) - 0.5f);
        // Facets: rocks are not balls.
        if (hash01(int((dx + 2) * 2.2f), int((dy + 2) * 2.2f), seed) < 0.3f) l -= 0.08f;
        return ramp(colours, l, x, y);
      },
      tag);
}

std::vector<Pt> shadowHull(const Iso& iso, float i0, float i1, float j0, float j1, float height) {
  // The shadow falls 0.55 × height along +i and 0.2 × height along −j; a block 20 high throws it
  // 11 and 4 units.
  const float di = height * 0.55f, dj = -height * 0.2f;
  // The front edge of the footprint is joined to the shifted footprint, and the outline ends at
  // the back corner (i0, j0).
  return {iso(P3{i0, j1, 0}),           iso(P3{i1, j1, 0}),           iso(P3{i1 + di, j1 + dj, 0}),
          iso(P3{i1 + di, j0 + dj, 0}), iso(P3{i0 + di, j0 + dj, 0}), iso(P3{i0, j0, 0})};
}

void blockShadow(Canvas& c, const Iso& iso, float i0, float i1, float j0, float j1, float height) {
  // The hull is rasterised into a scratch canvas only to find coverage. castShadow then alters
  // each covered pixel of c, so the black fill never reaches the picture.
  Canvas mask(c.w(), c.h());
  fillPolygon(mask, shadowHull(iso, i0, i1, j0, j1, height), solid(rgb(0, 0, 0)), 1);
  for (int y = 0; y < c.h(); ++y)
    for (int x = 0; x < c.w(); ++x)
      if (mask.opaque(x, y)) castShadow(c, x, y);
}

void pineTree(Canvas& c, float x, float y, float height, int seed, int tag) {
  const Rgb trunk = rgb(96, 62, 38);
  // The trunk is 3 wide and 0.3 of the height tall. Its left half uses the plain bark colour, and
  // the right half is shaded by 0.7.
  fillPolygon(c, {{x - 1.5f, y}, {x + 1.5f, y}, {x + 1.5f, y - height * 0.3f}, {x - 1.5f, y - height * 0.3f}},
              [&](int px, int) { return px < int(x) ? trunk : shade(trunk, 0.7f); }, tag);
  const std::vector<Rgb> needles = {rgb(22, 58, 36), rgb(34, 82, 46), rgb(52, 110, 58), rgb(84, 140, 70)};
  const int tiers = 4;
  for (int k = 0; k < tiers; ++k) {
    // Tier k spans 0.16 + 0.2k to 0.46 + 0.18k of the height and narrows by 0.07 per tier, so the
    // top tier (k 3) ends at the full height. A 40-high tree's first tier runs from 6.4 to 18.4
    // above y and is 14.4 half-wide.
    const float bottom = y - height * (0.16f + 0.2f * float(k));
    const float topY = y - height * (0.46f + 0.18f * float(k));
    const float half = height * (0.36f - 0.07f * float(k));
    std::vector<Pt> poly;
    poly.push_back({x, topY});
    poly.push_back({x + half, bottom});
    const int teeth = 5;
    // Walks the base from right to left. Each of the four teeth adds a tip raised 1.5 plus a
    // hashed extra, then a notch 0.5 below the base.
    for (int n = teeth - 1; n > 0; --n) {
      const float tx = x - half + 2 * half * float(n) / float(teeth);
      poly.push_back({tx, bottom - 1.5f - hash01(n, k, seed)});
      poly.push_back({tx - half / float(teeth), bottom + 0.5f});
    }
    poly.push_back({x - half, bottom});
    fillPolygon(
        c, poly,
        [&](int px, int py) {
          // Lit from the left and brighter towards the tip: side runs from -1 to 1 across the
          // tier, and v from 0 at its base to 1 at its top.
          const float side = (float(px) + 0.5f - x) / half;
          const float v = (bottom - float(py)) / (bottom - topY);
          float l = 0.62f - 0.45f * side + 0.15f * v + 0.25f * (hash01(px, py, seed) - 0.5f);
          return ramp(needles, l, px, py);
        },
        tag + k);
  }
}

void bush(Canvas& c, float x, float y, float r, int seed, int tag) {
  const std::vector<Rgb> leaves = {rgb(30, 74, 36), rgb(48, 104, 44), rgb(76, 138, 56), rgb(118, 172, 74),
                                   rgb(160, 200, 100)};
  // One central lump of radius 0.85r and six around it at 2.4-radian steps. They are placed on a
  // flat ellipse (0.5r across, 0.35r down) and lifted by 0.2r, and seed turns the whole
  // arrangement.
  for (int k = 0; k < 7; ++k) {
    const float a = float(k) * 2.4f + float(seed);
    const float ox = (k == 0) ? 0 : std::cos(a) * r * 0.5f, oy = (k == 0) ? 0 : std::sin(a) * r * 0.35f;
    const float rr = r * (k == 0 ? 0.85f : 0.55f);
    fillEllipse(
        c, x + ox, y + oy - r * 0.2f, rr, rr * 0.9f,
        [&](int px, int py) {
          // Light is measured from the bush centre rather than from each lump, so the shading runs
          // smoothly across overlapping lumps.
          const float dx = (float(px) + 0.5f - x) / r, dy = (float(py) + 0.5f - y) / r;
          float l = 0.5f - 0.45f * dx - 0.5f * dy + 0.3f * (valueNoise(float(px) * 0.9f, float(py) * 0.9f, seed) - 0.5f);
          return ramp(leaves, l, px, py);
        },
        tag);
  }
}

void stump(Canvas& c, const Iso& iso, P3 base, float radius, float height, Rgb bark, int tag) {
  const Pt b = iso(base);
  // The ends are ellipses half as tall as they are wide.
  const float rx = radius, ry = radius * 0.5f;
  // Side of the cylinder, then its cut top with rings.
  fillPolygon(
      c, {{b.x - rx, b.y - height}, {b.x + rx, b.y - height}, {b.x + rx, b.y}, {b.x - rx, b.y}},
      [&](int px, int py) {
        const float side = (float(px) + 0.5f - b.x) / rx;
        // Brightness falls from 1.05 at the left edge to 0.65 at the right. Hashing py / 2 makes
        // the dark flecks two rows tall.
        float f = 1.05f - 0.4f * (side + 1) * 0.5f;
        if (hash01(px, py / 2, 19) < 0.25f) f *= 0.8f;
        return shade(bark, f);
      },
      tag);
  // Rounds the bottom of the side: the half below b.y is shaded darker than the half above.
  fillEllipse(c, b.x, b.y, rx, ry, [&](int, int py) { return shade(bark, py > int(b.y) ? 0.75f : 0.9f); }, tag);
  fillEllipse(
      c, b.x, b.y - height, rx, ry,
      [&](int px, int py) {
        // d is the normalised distance from the centre of the top. Beyond 0.8 is bark; inside,
        // rings alternate every 0.25, e.g. d 0.3 gives a dark ring and d 0.6 a light one.
        const float dx = (float(px) + 0.5f - b.x) / rx, dy = (float(py) + 0.5f - (b.y - height)) / ry;
        const float d = std::sqrt(dx * dx + dy * dy);
        Rgb wood = rgb(214, 172, 114);
        if (d > 0.8f) return shade(bark, 0.95f);
        if (int(d * 4) % 2 == 1) wood = rgb(190, 146, 92);
        return wood;
      },
      tag + 1);
}

}  // namespace art
