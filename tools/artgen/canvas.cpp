// Drawing surface of the picture generator: pixel storage, scanline shapes, faces, noise.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
// Rounds to nearest by adding 0.5 before truncation, which is correct only because negatives were
// already sent to 0; for example 127.5 becomes 128.
int clampByte(float v) { return v < 0 ? 0 : (v > 255 ? 255 : int(v + 0.5f)); }
}  // namespace

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// The parameter t is not clamped, so t outside 0..1 extrapolates and clampByte keeps each channel
// in 0..255. For example, red 100 towards 200 at t = 0.25 gives 125.
Rgb mix(Rgb a, Rgb b, float t) {
  return Rgb{clampByte(a.r + (b.r - a.r) * t), clampByte(a.g + (b.g - a.g) * t),
             clampByte(a.b + (b.b - a.b) * t)};
}

// A factor above 1 brightens, and channels saturate at 255 rather than wrapping.
Rgb shade(Rgb c, float f) { return Rgb{clampByte(c.r * f), clampByte(c.g * f), clampByte(c.b * f)}; }

Rgb ramp(const std::vector<Rgb>& colours, float v, int x, int y) {
  const int n = int(colours.size());
  float p = clamp01(v) * float(n - 1);
  int lo = int(p);
  // Catches v at or above 1, where lo + 1 would run past the end.
  if (lo >= n - 1) return colours[n - 1];
  return (p - float(lo)) > bayer4(x, y) ? colours[lo + 1] : colours[lo];
}

uint32_t hash3(int x, int y, int seed) {
  uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ uint32_t(seed) * 0xcb1ab31fu;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return h;
}

// Keeps the low 24 bits and divides by 2^24, giving a value in [0, 1) that float holds exactly.
float hash01(int x, int y, int seed) { return float(hash3(x, y, seed) & 0xffffff) / 16777216.0f; }

// Bilinear interpolation of hashed lattice values with smoothstep-eased fractions, so the result
// stays in [0, 1) and is smooth across cell borders.
float valueNoise(float x, float y, int seed) {
  // Using floor rather than truncation keeps negative coordinates in the correct cell.
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - float(x0), fy = y - float(y0);
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  const float a = hash01(x0, y0, seed), b = hash01(x0 + 1, y0, seed);
  const float c = hash01(x0, y0 + 1, seed), d = hash01(x0 + 1, y0 + 1, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float bayer4(int x, int y) {
  static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // Thresholds are (m + 0.5) / 16, so they lie strictly between 0 and 1 and never tie with a
  // fraction of exactly 0 or 1.
  return (float(m[y & 3][x & 3]) + 0.5f) / 16.0f;
}

// Every tag starts at 0, the value erase writes, so a new canvas holds no drawn pixels.
Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * h), tag_(size_t(w) * h, 0) {}

void Canvas::set(int x, int y, Rgb c, int tag) {
  if (!inside(x, y)) return;
  px_[idx(x, y)] = c;
  // Tag 0 is reserved for cleared pixels, so a requested tag of 0 is stored as 1.
  tag_[idx(x, y)] = uint16_t(tag == 0 ? 1 : tag);
}

void Canvas::erase(int x, int y) {
  if (inside(x, y)) tag_[idx(x, y)] = 0;
}

void Canvas::tint(int x, int y, Rgb c, float t) {
  // Only already-drawn pixels are recoloured. The tag is left unchanged, so shape identity
  // survives tinting.
  if (!opaque(x, y)) return;
  px_[idx(x, y)] = mix(px_[idx(x, y)], c, t);
}

void Canvas::fillRect(int x, int y, int w, int h, Rgb c, int tag) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) set(xx, yy, c, tag);
}

// With keepTags false, every copied pixel gets tag 1, so the whole sprite counts as one shape for
// seam detection.
void Canvas::draw(const Canvas& src, int dx, int dy, bool keepTags) {
  for (int y = 0; y < src.h(); ++y)
    for (int x = 0; x < src.w(); ++x)
      if (src.opaque(x, y)) set(x + dx, y + dy, src.at(x, y), keepTags ? src.tag(x, y) : 1);
}

void Canvas::drawPart(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (src.opaque(sx + x, sy + y)) set(dx + x, dy + y, src.at(sx + x, sy + y), src.tag(sx + x, sy + y));
}

Canvas Canvas::crop(int x, int y, int w, int h) const {
  Canvas out(w, h);
  out.drawPart(*this, x, y, w, h, 0, 0);
  return out;
}

// Even-odd scanline fill sampled at pixel centres. Each row gathers edge crossings, sorts them,
// and fills between successive pairs.
void fillPolygon(Canvas& c, const std::vector<Pt>& poly, const Shader& shader, int tag) {
  if (poly.size() < 3) return;
  float minY = poly[0].y, maxY = poly[0].y;
  for (const Pt& p : poly) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // Rows are padded by one and clamped to the canvas.
  const int y0 = std::max(0, int(std::floor(minY)) - 1), y1 = std::min(c.h() - 1, int(std::ceil(maxY)) + 1);
  std::vector<float> xs;
  for (int y = y0; y <= y1; ++y) {
    const float yc = float(y) + 0.5f;
    xs.clear();
    for (size_t k = 0; k < poly.size(); ++k) {
      const Pt a = poly[k], b = poly[(k + 1) % poly.size()];
      // The half-open test counts a vertex shared by two edges only once and skips horizontal
      // edges, which also keeps b.y - a.y nonzero in the division.
      if ((a.y <= yc && yc < b.y) || (b.y <= yc && yc < a.y))
        xs.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      // ceil(x - 0.5) gives the first pixel whose centre lies at or after x. For example,
      // crossings 2.3 and 5.7 give xa = 2 and xb = 6, filling pixels 2 to 5.
      const int xa = int(std::ceil(xs[k] - 0.5f)), xb = int(std::ceil(xs[k + 1] - 0.5f));
      for (int x = std::max(0, xa); x < std::min(c.w(), xb); ++x) c.set(x, y, shader(x, y), tag);
    }
  }
}

void fillEllipse(Canvas& c, float cx, float cy, float rx, float ry, const Shader& shader, int tag) {
  if (rx <= 0 || ry <= 0) return;
  // Bounds are padded by one pixel on each side. Pixel centres are then tested against the
  // normalised ellipse equation.
  for (int y = int(std::floor(cy - ry)) - 1; y <= int(std::ceil(cy + ry)) + 1; ++y)
    for (int x = int(std::floor(cx - rx)) - 1; x <= int(std::ceil(cx + rx)) + 1; ++x) {
      const float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
      if (dx * dx + dy * dy < 1.0f && c.inside(x, y)) c.set(x, y, shader(x, y), tag);
    }
}

void drawLine(Canvas& c, float x0, float y0, float x1, float y1, Rgb col, int tag) {
  const float dx = x1 - x0, dy = y1 - y0;
  // One step per pixel along the longer axis keeps successive samples at most one pixel apart. A
  // zero-length line still takes one step and draws its point.
  const int steps = std::max(1, int(std::ceil(std::max(std::fabs(dx), std::fabs(dy)))));
  for (int k = 0; k <= steps; ++k) {
    const float t = float(k) / float(steps);
    c.set(int(std::floor(x0 + dx * t)), int(std::floor(y0 + dy * t)), col, tag);
  }
}

Shader solid(Rgb col) {
  return [col](int, int) { return col; };
}

void outlineShapes(Canvas& c, Rgb ink, float rim, float seam) {
  // Neighbour tests read this snapshot, so tints applied earlier in the pass do not change later
  // decisions.
  Canvas src = c;
  for (int y = 0; y < c.h(); ++y)
    for (int x = 0; x < c.w(); ++x) {
      if (!src.opaque(x, y)) continue;
      const int t = src.tag(x, y);
      bool edge = false, join = false;
      const int nx[4] = {-1, 1, 0, 0}, ny[4] = {0, 0, -1, 1};
      for (int k = 0; k < 4; ++k) {
        const int qx = x + nx[k], qy = y + ny[k];
        // Neighbours outside the canvas are ignored, so the canvas border does not produce a rim.
        if (!src.inside(qx, qy)) continue;
        if (!src.opaque(qx, qy)) edge = true;
        // One side of a seam is enough: the pixel below or right of it is darkened.
        else if (k % 2 == 0 && src.tag(qx, qy) != t) join = true;
      }
      // A rim takes priority over a seam on the same pixel.
      if (edge) c.tint(x, y, ink, rim);
      else if (join) c.tint(x, y, ink, seam);
    }
}

void outerOutline(Canvas& c, Rgb ink) {
  Canvas src = c;
  for (int y = 0; y < c.h(); ++y)
    for (int x = 0; x < c.w(); ++x) {
      if (src.opaque(x, y)) continue;
      // Marks transparent pixels that touch a drawn pixel in the four main directions, writing
      // them with tag 9999.
      if (src.opaque(x - 1, y) || src.opaque(x + 1, y) || src.opaque(x, y - 1) || src.opaque(x, y + 1))
        c.set(x, y, ink, 9999);
    }
}

bool inDiamond(int x, int y) {
  // For example, x = 31, y = 15 gives 1 + 2 = 3 < 64, which is inside. Coordinates outside 0..63
  // by 0..31 are always rejected.
  return std::abs(2 * x + 1 - 64) + 2 * std::abs(2 * y + 1 - 32) < 64 && x >= 0 && x < 64 && y >= 0 && y < 32;
}

float lightFor(P3 n) {
  const float len = std::sqrt(n.i * n.i + n.j * n.j + n.z * n.z);
  // A zero-length normal gets full light instead of dividing by zero.
  if (len <= 0) return 1;
  // Light comes from the upper left of the screen and from above.
  const float li = -0.339f, lj = 0.565f, lz = 0.753f;
  const float d = (n.i * li + n.j * lj + n.z * lz) / len;
  // The result ranges from 0.62 for faces turned away from the light up to 1.04.
  return 0.62f + 0.42f * std::max(0.0f, d);
}

// Fills the projected corner polygon and maps each pixel back to face coordinates along the two
// axes, so the shader receives positions in world units.
void face(Canvas& c, const Iso& iso, const std::vector<P3>& corners, P3 origin, P3 axisS, P3 axisT,
          const FaceShader& shader, int tag) {
  const Pt o = iso(origin);
  const Pt ps = iso(P3{origin.i + axisS.i, origin.j + axisS.j, origin.z + axisS.z});
  const Pt pt = iso(P3{origin.i + axisT.i, origin.j + axisT.j, origin.z + axisT.z});
  const float ax = ps.x - o.x, ay = ps.y - o.y, bx = pt.x - o.x, by = pt.y - o.y;
  const float det = ax * by - ay * bx;
  // A face seen edge-on projects to zero area and is skipped.
  if (std::fabs(det) < 1e-4f) return;
  const P3 n{axisS.j * axisT.z - axisS.z * axisT.j, axisS.z * axisT.i - axisS.i * axisT.z,
             axisS.i * axisT.j - axisS.j * axisT.i};
  // The normal must face the viewer, who looks from (+1, +1, +1).
  P3 nv = n;
  if (n.i + n.j + n.z < 0) nv = P3{-n.i, -n.j, -n.z};
  const float light = lightFor(nv);
  const float lenS = std::sqrt(axisS.i * axisS.i + axisS.j * axisS.j + axisS.z * axisS.z);
  const float lenT = std::sqrt(axisT.i * axisT.i + axisT.j * axisT.j + axisT.z * axisT.z);
  std::vector<Pt> poly;
  for (const P3& p : corners) poly.push_back(iso(p));
  fillPolygon(
      c, poly,
      [&](int x, int y) {
        const float px = float(x) + 0.5f - o.x, py = float(y) + 0.5f - o.y;
        // Inverts the 2x2 screen basis by Cramer's rule. A pixel at ps gives s = 1, which is
        // scaled to lenS.
        const float s = (px * by - py * bx) / det, t = (ax * py - ay * px) / det;
        return shader(s * lenS, t * lenT, light, x, y);
      },
      tag);
}

void box(Canvas& c, const Iso& iso, float i0, float i1, float j0, float j1, float z0, float z1,
         const FaceShader& left, const FaceShader& right, const FaceShader& top, int tag) {
  // Each face gets its own tag (tag, tag + 1, tag + 2), so outlineShapes darkens the seams between
  // faces.
  face(c, iso, {{i0, j1, z0}, {i1, j1, z0}, {i1, j1, z1}, {i0, j1, z1}}, {i0, j1, z0}, {1, 0, 0}, {0, 0, 1}, left,
       tag);
  face(c, iso, {{i1, j1, z0}, {i1, j0, z0}, {i1, j0, z1}, {i1, j1, z1}}, {i1, j1, z0}, {0, -1, 0}, {0, 0, 1}, right,
       tag + 1);
  face(c, iso, {{i0, j0, z1}, {i1, j0, z1}, {i1, j1, z1}, {i0, j1, z1}}, {i0, j0, z1}, {1, 0, 0}, {0, 1, 0}, top,
       tag + 2);
}

FaceShader flat(Rgb col, float grain, int seed) {
  return [col, grain, seed](float, float, float light, int x, int y) {
    // Grain scales the light by a per-pixel factor in [1 - grain, 1 + grain).
    return shade(col, light * (1.0f + grain * (hash01(x, y, seed) - 0.5f) * 2.0f));
  };
}

}  // namespace art
