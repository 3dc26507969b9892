// Drawing surface of the picture generator: pixels with part tags, shapes, isometric faces, noise.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace art {

struct Rgb {
  int r = 0, g = 0, b = 0;
};
constexpr Rgb rgb(int r, int g, int b) { return Rgb{r, g, b}; }

Rgb mix(Rgb a, Rgb b, float t);          // t = 0 gives a, 1 gives b
Rgb shade(Rgb c, float f);               // multiplies, f > 1 brightens (clamped)
Rgb ramp(const std::vector<Rgb>& colours, float v, int x, int y);  // dithered pick along a ramp

// Deterministic noise: the same picture on every run and every machine.
uint32_t hash3(int x, int y, int seed);
float hash01(int x, int y, int seed);                  // [0, 1)
float valueNoise(float x, float y, int seed);          // smooth, [0, 1)
float bayer4(int x, int y);                            // ordered-dither threshold in (0, 1)
float clamp01(float v);

struct Pt {
  float x, y;
};

// A picture under construction. Tag 0 marks a transparent pixel; other tags name the part a
// pixel belongs to, so outlines can be drawn where parts meet.
class Canvas {
 public:
  Canvas() = default;
  Canvas(int w, int h);
  int w() const { return w_; }
  int h() const { return h_; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  bool opaque(int x, int y) const { return inside(x, y) && tag_[idx(x, y)] != 0; }
  int tag(int x, int y) const { return inside(x, y) ? tag_[idx(x, y)] : 0; }
  Rgb at(int x, int y) const { return px_[idx(x, y)]; }
  void set(int x, int y, Rgb c, int tag = 1);
  void erase(int x, int y);
  // Mixes an already drawn pixel towards c (shadows, glints on drawn parts only).
  void tint(int x, int y, Rgb c, float t);
  void fillRect(int x, int y, int w, int h, Rgb c, int tag = 1);
  // Opaque pixels of src go over this canvas at (dx, dy); keepTags keeps src's part tags.
  void draw(const Canvas& src, int dx, int dy, bool keepTags = false);
  void drawPart(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy);
  Canvas crop(int x, int y, int w, int h) const;

 private:
  int idx(int x, int y) const { return y * w_ + x; }
  int w_ = 0, h_ = 0;
  std::vector<Rgb> px_;
  std::vector<uint16_t> tag_;
};

using Shader = std::function<Rgb(int x, int y)>;

// Shapes are filled by pixel centres, so shapes sharing an edge neither overlap nor leave gaps.
void fillPolygon(Canvas& c, const std::vector<Pt>& poly, const Shader& shader, int tag = 1);
void fillEllipse(Canvas& c, float cx, float cy, float rx, float ry, const Shader& shader, int tag = 1);
void drawLine(Canvas& c, float x0, float y0, float x1, float y1, Rgb col, int tag = 1);
Shader solid(Rgb c);

// Darkens the rim of every shape (pixels touching transparency) and, softer, the seams where
// parts with different tags meet, so the shapes read at a glance.
void outlineShapes(Canvas& c, Rgb ink, float rim, float seam);
// A one-pixel ring of ink around the shapes, outside them.
void outerOutline(Canvas& c, Rgb ink);

// The field diamond: 64 x 32, picture rows y0 .. y0 + 31.
bool inDiamond(int x, int y);

// Isometric projection for a picture whose bottom 32 rows lie on a field: i runs to the lower
// right, j to the lower left (32 units span a field edge), z rises in pixels.
struct P3 {
  float i, j, z;
};
struct Iso {
  float cx = 32, top = 0;
  float scale = 1;  // pixels per unit: the same design drawn larger
  Pt operator()(P3 p) const { return {cx + (p.i - p.j) * scale, top + (p.i + p.j) * 0.5f * scale - p.z * scale}; }
};
inline Iso fieldIso(int pictureHeight) { return Iso{32.0f, float(pictureHeight - 32)}; }

// Shader of a flat face: s runs along the first axis, t along the second (in iso units), light is
// the face's brightness for light from the upper left.
using FaceShader = std::function<Rgb(float s, float t, float light, int x, int y)>;
void face(Canvas& c, const Iso& iso, const std::vector<P3>& corners, P3 origin, P3 axisS, P3 axisT,
          const FaceShader& shader, int tag);
// Brightness of a surface with this normal (need not be unit length).
float lightFor(P3 normal);
// Axis-aligned block: its lower-left (j = j1), lower-right (i = i1) and top faces.
void box(Canvas& c, const Iso& iso, float i0, float i1, float j0, float j1, float z0, float z1,
         const FaceShader& left, const FaceShader& right, const FaceShader& top, int tag);
// A face shader that ignores texture: the colour lit by the face's light.
FaceShader flat(Rgb c, float grain = 0.05f, int seed = 1);

}  // namespace art
