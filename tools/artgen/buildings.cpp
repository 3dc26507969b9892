// Building pictures: house, farm, market house, the two mines and the animated lumberjack's hut.
// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <cmath>

#include "parts.h"

namespace art {

namespace {

// Degrees are turned into radians with this in the person's arm and axe, and it shapes the
// awning's scallops.
constexpr float kPi = 3.14159265f;

// Finishes a building layer: outlines its parts and lays it over the picture.
void commit(Canvas& picture, Canvas& layer, float rim = 0.72f, float seam = 0.35f) {
  // The outline is found on the separate layer first, so the rim follows only this building's own
  // shapes. Only then is the layer laid over the picture, rather than tracing edges against the
  // ground beneath.
  outlineShapes(layer, pal::ink, rim, seam);
  picture.draw(layer, 0, 0, true);
}

// A patch of bare ground (yard, path) on the field, clipped to the diamond.
void groundPatch(Canvas& c, const Iso& iso, const std::vector<P3>& corners, Rgb base, int seed) {
  // The field corners are projected once into picture coordinates, and the polygon is filled in
  // that space.
  std::vector<Pt> poly;
  for (const P3& p : corners) poly.push_back(iso(p));
  // The field's diamond fills the bottom 32 rows, so inDiamond is asked in field rows. In a
  // 64-high picture top is 32, and picture row 40 is diamond row 8.
  const int top = c.h() - 32;
  // The patch is painted on its own canvas first, so the rim test below can ask whether a
  // neighbour belongs to the patch.
  Canvas patch(c.w(), c.h());
  fillPolygon(patch, poly, [&](int x, int y) {
    const float g = hash01(x, y, seed);
    Rgb col = shade(base, 0.92f + 0.14f * valueNoise(float(x) * 0.3f, float(y) * 0.5f, seed + 1));
    // Pixels whose hash is below 0.1 are darkened to 80 percent. Those above 0.94 are mixed 40
    // percent toward pale sand, giving specks and pebbles.
    if (g < 0.1f) col = shade(col, 0.8f);
    else if (g > 0.94f) col = mix(col, rgb(220, 200, 160), 0.4f);
    return col;
  });
  for (int y = 0; y < c.h(); ++y)
    for (int x = 0; x < c.w(); ++x) {
      // This clips to the diamond: patch pixels whose projection falls outside the field's 32-row
      // diamond are dropped.
      if (!patch.opaque(x, y) || !inDiamond(x, y - top)) continue;
      // Ragged rim: the grass grows in over the patch's edge.
      const bool rim = !patch.opaque(x - 1, y) || !patch.opaque(x + 1, y) || !patch.opaque(x, y - 1) || !patch.opaque(x, y + 1);
      // About half the rim pixels, chosen by hash, are left unpainted, so the grass beneath breaks
      // up the edge.
      if (rim && hash01(x, y, seed + 2) < 0.5f) continue;
      // Tag 2000 marks bare ground. The hut's wood chips later test for this tag, so they are
      // strewn on the yard but not on the buildings.
      c.set(x, y, rim ? shade(patch.at(x, y), 0.85f) : patch.at(x, y), 2000);
    }
}

// Rails leading along j from j0 to j1, centred on i.
void rails(Canvas& c, const Iso& iso, float i, float j0, float j1) {
  // Sleepers start half a unit in, come every 2.2 units and stop short of j1 - 0.5. From j 17 to
  // 31 that gives six, at 17.5, 19.7, 21.9, 24.1, 26.3 and 28.5.
  for (float j = j0 + 0.5f; j < j1 - 0.5f; j += 2.2f)
    face(c, iso, {{i - 2.6f, j, 0.3f}, {i + 2.6f, j, 0.3f}, {i + 2.6f, j + 1.1f, 0.3f}, {i - 2.6f, j + 1.1f, 0.3f}},
         {i - 2.6f, j, 0.3f}, {1, 0, 0}, {0, 1, 0}, flat(rgb(112, 78, 48), 0.15f, 20), 600);
  // Each rail runs at 0.9 height, 1.6 units to either side of the centre. A dark line one pixel
  // lower is drawn before the light line, so each rail keeps a shaded underside.
  for (float side : {-1.6f, 1.6f}) {
    const Pt a = iso(P3{i + side, j0, 0.9f}), b = iso(P3{i + side, j1, 0.9f});
    drawLine(c, a.x, a.y + 1, b.x, b.y + 1, rgb(60, 58, 62), 601);
    drawLine(c, a.x, a.y, b.x, b.y, rgb(196, 196, 204), 601);
  }
}

// A mine cart on the rails with a heap of its load.
void cart(Canvas& c, const Iso& iso, float i, float j, const std::vector<Rgb>& load, bool glints) {
  // The cart has its own layer so the final outline traces the cart and its load alone.
  Canvas layer(c.w(), c.h());
  const Rgb body = rgb(112, 80, 52);
  // The body is raised from 1.4 to 6.0 units above the rails, leaving room for the wheels under
  // it.
  box(layer, iso, i - 3.2f, i + 3.2f, j - 4, j + 4, 1.4f, 6.0f, plankWall(body, 2.0f), plankWall(shade(body, 0.95f), 2.0f),
      flat(rgb(60, 44, 30)), 700);
  // Iron bands.
  for (float jj : {j - 3.2f, j + 3.2f}) {
    // The bands stand on the i + 3.2 face, each 0.8 units in from the cart's ends.
    const Pt a = iso(P3{i + 3.2f, jj, 1.4f}), b = iso(P3{i + 3.2f, jj, 6.0f});
    drawLine(layer, a.x, a.y, b.x, b.y - 1, rgb(70, 70, 76), 703);
  }
  for (float ii : {i - 2.2f, i + 2.2f}) {
    // The wheels sit on the j + 4.2 side at i ± 2.2. Each gets one lighter pixel at its upper left
    // as a hub glint.
    const Pt w = iso(P3{ii, j + 4.2f, 1.2f});
    fillEllipse(layer, w.x, w.y, 1.6f, 1.6f, solid(rgb(50, 48, 52)), 704);
    layer.set(int(w.x) - 1, int(w.y) - 1, rgb(140, 140, 150), 704);
  }
  for (int k = 0; k < 9; ++k) {
    // Nine lumps are scattered by hash over the cart's top, 2.2 units either side in i and 3 in j,
    // at 6.5 units high. Each gets its own seed and tag, 710 to 718.
    const float li = i - 2.2f + 4.4f * hash01(k, 1, 71), lj = j - 3 + 6 * hash01(k, 2, 71);
    const Pt p = iso(P3{li, lj, 6.5f});
    boulder(layer, p.x, p.y - 0.5f, 1.9f, 1.6f, load, 72 + k, 710 + k);
  }
  // Only the gold mine's load gets these three near-white pixels, stepped diagonally above the
  // heap.
  if (glints)
    for (int k = 0; k < 3; ++k) {
      const Pt p = iso(P3{i - 1.5f + 1.6f * float(k), j - 1 + float(k), 8});
      layer.set(int(p.x), int(p.y), rgb(255, 255, 236), 730);
    }
  outlineShapes(layer, pal::ink, 0.7f, 0.25f);
  c.draw(layer, 0, 0, true);
}

// A mound of boulders over the back of the field with a timbered tunnel facing lower left.
void mine(Canvas& pic, const std::vector<Rgb>& rock, const std::vector<Rgb>& load, const std::vector<Rgb>& vein,
          bool golden) {
  const Iso iso = fieldIso(pic.h());
  // The bare yard covers i 6 to 24 and j 16 to the field's front edge, in front of the tunnel.
  groundPatch(pic, iso, {{6, 16, 0}, {24, 16, 0}, {24, 31, 0}, {6, 31, 0}}, rgb(136, 116, 90), 80);
  // The shadow goes onto the picture before the mound layer, so it darkens the ground and the
  // rocks cover it.
  blockShadow(pic, iso, 3, 28, 2, 16, 14);
  Canvas layer(pic.w(), pic.h());
  // Boulders from back to front, highest in the middle.
  struct Rock {
    float i, j, z, r;
  };
  std::vector<Rock> rocks;
  // A 7 by 4 grid gives 28 boulders, jittered by hash.
  for (int a = 0; a < 7; ++a)
    for (int b = 0; b < 4; ++b) {
      const float i = 4.0f + float(a) * 4.0f + 1.5f * hash01(a, b, 81);
      const float j = 3.0f + float(b) * 4.2f + 1.2f * hash01(a, b, 82);
      const float di = (i - 16.0f) / 14.0f, dj = (j - 7.0f) / 11.0f;
      // h is a dome: 1 at i 16, j 7, falling off with elliptical distance (14 units in i, 11 in j)
      // and clamped at 0. Ignoring jitter, the rock at a=0, b=0 sits at i 4, j 3: 1 - 0.735 -
      // 0.132 = 0.133, so it is lifted about 2.5 units.
      const float h = std::max(0.0f, 1.0f - di * di - dj * dj);
      // Height and radius both grow with h, so the middle of the mound is both highest and made of
      // the biggest boulders.
      rocks.push_back(Rock{i, j, 19.0f * h, 4.2f + 2.0f * hash01(a, b, 83) + 2.0f * h});
    }
  // Sorting by i + j puts far rocks first, so nearer ones overlap them as they are drawn.
  std::sort(rocks.begin(), rocks.end(), [](const Rock& p, const Rock& q) { return p.i + p.j < q.i + q.j; });
  int tag = 100;
  for (const Rock& r : rocks) {
    const Pt p = iso(P3{r.i, r.j, r.z});
    // The ellipse centre is raised by half its radius so the boulder rests on its projected point.
    // Tags count up from 100, one per rock.
    boulder(layer, p.x, p.y - r.r * 0.5f, r.r, r.r * 0.78f, rock, tag, tag);
    ++tag;
  }
  // Veins and glints in the rock.
  for (int k = 0; k < 34; ++k) {
    // Positions are fixed picture rows 6 to 36 and columns 8 to 56. They suit the 64-high pictures
    // the two mine painters pass in.
    const int x = int(8 + 48 * hash01(k, 1, 84)), y = int(6 + 30 * hash01(k, 2, 84));
    // A vein is only drawn where both of its pixels land on rock, so none dangle in the air.
    if (!layer.opaque(x, y) || !layer.opaque(x + 1, y)) continue;
    layer.set(x, y, vein[0], layer.tag(x, y));
    layer.set(x + 1, y, vein[1], layer.tag(x, y));
    // Every third vein attempt in the gold mine gets a bright pixel above it. That is up to 12 of
    // the 34.
    if (golden && k % 3 == 0) layer.set(x, y - 1, rgb(255, 255, 230), layer.tag(x, y));
  }
  // The mound is committed before the tunnel, so the timber frame and its outline are drawn over
  // the rock.
  commit(pic, layer, 0.75f, 0.5f);

  // Tunnel: dark mouth in a timber frame.
  Canvas tunnel(pic.w(), pic.h());
  const float jf = 17.0f;
  face(tunnel, iso, {{11, jf, 0}, {19, jf, 0}, {19, jf, 11}, {11, jf, 11}}, {11, jf, 0}, {1, 0, 0}, {0, 0, 1},
       [](float s, float t, float, int x, int y) {
         // The mouth is darkest at the bottom centre and lightens upward and sideways. At s 4, t 0
         // depth is 0.25; at s 0, t 11 it is 0.25 + 0.44 + 0.2 = 0.89 before the clamp.
         const float depth = 0.25f + 0.04f * t + 0.05f * std::fabs(s - 4.0f);
         return shade(rgb(44, 34, 30), clamp01(depth) + 0.1f * hash01(x, y, 85));
       },
       500);
  const Rgb timber = rgb(128, 88, 52);
  // Two posts flank the mouth at i 11 and 19, reaching 12 high. The lintel box on top is wider
  // than both, spanning i 8.8 to 21.2.
  box(tunnel, iso, 9.6f, 11.2f, jf - 0.6f, jf + 1.2f, 0, 12, plankWall(timber, 9), plankWall(timber, 9), flat(timber), 510);
  box(tunnel, iso, 18.8f, 20.4f, jf - 0.6f, jf + 1.2f, 0, 12, plankWall(timber, 9), plankWall(timber, 9), flat(timber), 520);
  box(tunnel, iso, 8.8f, 21.2f, jf - 0.8f, jf + 1.4f, 12, 14.2f, logWall(timber), logWall(timber), flat(shade(timber, 1.1f)),
      530);
  commit(pic, tunnel, 0.75f, 0.3f);
  // A lantern by the entrance.
  const Pt lamp = iso(P3{21.2f, jf + 1.5f, 9});
  // The lantern's three pixels are set straight on the picture after the commits, so they get no
  // outline.
  pic.set(int(lamp.x), int(lamp.y) - 1, rgb(60, 50, 40), 540);
  pic.set(int(lamp.x), int(lamp.y), rgb(255, 222, 120), 540);
  pic.set(int(lamp.x), int(lamp.y) + 1, rgb(230, 160, 60), 540);

  // The rails start at the tunnel's wall plane and run to the field's front edge. The cart stands
  // on them at j 24.
  rails(pic, iso, 15.0f, jf, 31.0f);
  cart(pic, iso, 15.0f, 24.0f, load, golden);
  // A heap of the mined load beside the rails.
  Canvas heap(pic.w(), pic.h());
  for (int k = 0; k < 10; ++k) {
    const float i = 23.5f + 5.0f * hash01(k, 1, 86), j = 21.5f + 5.0f * hash01(k, 2, 86);
    // The heap's height is a tent peaking at 2.2 over i 26, j 24 and falling linearly over 3 units
    // each way. The lump at i 24.5, j 22.5 gets 2.2 × 0.5 × 0.5 = 0.55.
    const float z = 2.2f * (1.0f - std::fabs(i - 26.0f) / 3.0f) * (1.0f - std::fabs(j - 24.0f) / 3.0f);
    const Pt p = iso(P3{i, j, std::max(0.0f, z)});
    boulder(heap, p.x, p.y - 1, 2.3f, 1.8f, load, 87 + k, 800 + k);
  }
  commit(pic, heap, 0.7f, 0.3f);
  if (golden) {
    // Glints that catch the eye even at a distance.
    const int glint[][2] = {{27, 45}, {48, 52}, {20, 30}, {40, 20}};
    for (const auto& g : glint) {
      // The glint spots are given for a 64-high picture and shifted by the extra height. For the
      // mines' 64-row pictures the shift is zero.
      const int x = g[0], y = g[1] + (pic.h() - 64);
      // A glint lands only on drawn pixels. Its four arms likewise appear only where the picture
      // is opaque.
      if (!pic.opaque(x, y)) continue;
      pic.set(x, y, rgb(255, 255, 250), 900);
      for (int d : {-1, 1}) {
        if (pic.opaque(x + d, y)) pic.set(x + d, y, rgb(255, 240, 150), 900);
        if (pic.opaque(x, y + d)) pic.set(x, y + d, rgb(255, 240, 150), 900);
      }
    }
  }
}

}  // namespace

Canvas paintOreMine() {
  Canvas pic(64, 64);
  // The arguments are five rock shades dark to light, five ore shades for the load, and the vein's
  // two colours. false leaves out every gold glint.
  mine(pic, {rgb(58, 58, 64), rgb(90, 90, 96), rgb(124, 122, 122), rgb(162, 158, 152), rgb(204, 200, 190)},
       {pal::oreDark, rgb(128, 58, 38), pal::ore, rgb(188, 104, 70), rgb(214, 140, 100)},
       {rgb(150, 70, 44), rgb(110, 48, 34)}, false);
  return pic;
}

Canvas paintGoldMine() {
  Canvas pic(64, 64);
  // The same mine with warm rock, a gold load and veins. true turns on the cart, vein and distant
  // glints.
  mine(pic, {rgb(84, 64, 44), rgb(124, 96, 64), rgb(164, 130, 86), rgb(198, 166, 112), rgb(226, 202, 150)},
       {pal::goldDark, rgb(214, 158, 36), pal::gold, rgb(255, 224, 92), pal::goldLight},
       {rgb(255, 214, 64), rgb(214, 150, 30)}, true);
  return pic;
}

namespace {

// The house's walls, roof, chimney and garden; k is the drawing's scale (pixels per unit).
void houseBody(Canvas& pic, const Iso& iso, float k) {
  Canvas layer(pic.w(), pic.h());
  // The footprint numbers 6, 26, 8 and 22 match those the callers pass to blockShadow and
  // shadowHull, so the shadow lines up under the walls.
  House h{6, 26, 8, 22, 14, 11, 1.2f, plasterWall(pal::plaster), plasterWall(shade(pal::plaster, 0.98f)),
          plasterWall(pal::plaster), tileRoof(pal::roofRed), rgb(110, 72, 44)};
  drawWalls(layer, iso, h, 10);
  // Timber framing: corner posts, sill and beams on the front wall.
  const Rgb beam = rgb(92, 58, 36);
  // The beam colour ignores the wall coordinates and only follows the face's light.
  const FaceShader beamShader = [beam](float, float, float light, int, int) { return shade(beam, light); };
  // The front wall starts at i 6, j 22 and runs 20 units along i. The posts are at s 0 and 19,
  // each 1 wide, with the sill and the top beam below and above. The side wall starts at i 26 and
  // runs 14 units toward smaller j.
  for (float s : {0.0f, 19.0f}) wallRect(layer, iso, {6, 22, 0}, {1, 0, 0}, s, s + 1.0f, 0, 14, beamShader, 20);
  wallRect(layer, iso, {6, 22, 0}, {1, 0, 0}, 0, 20, 0, 1.2f, beamShader, 20);
  wallRect(layer, iso, {6, 22, 0}, {1, 0, 0}, 0, 20, 12.8f, 14, beamShader, 20);
  wallRect(layer, iso, {26, 22, 0}, {0, -1, 0}, 0, 14, 0, 1.2f, beamShader, 21);
  wallRect(layer, iso, {26, 22, 0}, {0, -1, 0}, 0, 1.0f, 0, 14, beamShader, 21);
  wallRect(layer, iso, {26, 22, 0}, {0, -1, 0}, 13, 14, 0, 14, beamShader, 21);
  wallRect(layer, iso, {26, 22, 0}, {0, -1, 0}, 0, 14, 12.8f, 14, beamShader, 21);
  // Door, windows with shutters.
  wallRect(layer, iso, {6, 22, 0}, {1, 0, 0}, 8.5f, 12.5f, 1.2f, 10, doorLeaf(4, 8.8f, rgb(120, 70, 40)), 30);
  const Rgb shutter = rgb(64, 120, 80);
  // Each window is 3.6 wide, with a 1.2-wide shutter on either side, at s 2.6 and 14.6.
  for (float s : {2.6f, 14.6f}) {
    wallRect(layer, iso, {6, 22, 0}, {1, 0, 0}, s, s + 3.6f, 5, 10.5f, windowPane(3.6f, 5.5f, rgb(236, 230, 214)), 31);
    wallRect(layer, iso, {6, 22, 0}, {1, 0, 0}, s - 1.2f, s, 5, 10.5f, plankWall(shutter, 1.2f), 32);
    wallRect(layer, iso, {6, 22, 0}, {1, 0, 0}, s + 3.6f, s + 4.8f, 5, 10.5f, plankWall(shutter, 1.2f), 32);
  }
  wallRect(layer, iso, {26, 22, 0}, {0, -1, 0}, 5, 9, 5, 10.5f, windowPane(4, 5.5f, rgb(236, 230, 214)), 33);
  // This small window sits at 15.5 to 19, above the 14-unit wall top, in the side gable.
  wallRect(layer, iso, {26, 22, 0}, {0, -1, 0}, 5.8f, 8.2f, 15.5f, 19, windowPane(2.4f, 3.5f, rgb(236, 230, 214)), 34);
  drawRoof(layer, iso, h, 40);
  // Chimney on the back slope.
  box(layer, iso, 18, 21, 10, 13, 18, 29, stoneWall(rgb(170, 150, 136)), stoneWall(rgb(170, 150, 136)),
      flat(rgb(60, 50, 46)), 50);
  commit(pic, layer);
  // Flowers under the windows and a bush at the side.
  Canvas garden(pic.w(), pic.h());
  const Rgb blooms[3] = {rgb(236, 60, 70), rgb(250, 214, 70), rgb(246, 240, 250)};
  // dot is the flower size in pixels. It is 1 at scale 1 and a 4 by 4 block at scale 4, so the
  // garden grows with the house.
  const int dot = int(k);
  for (int n = 0; n < 14; ++n) {
    const float i = 7.0f + 18.0f * hash01(n, 1, 91);
    // Flowers are skipped between i 13.5 and 19, which keeps clear the door at i 14.5 to 18.5 and
    // the path in front of it.
    if (i > 13.5f && i < 19.0f) continue;
    const Pt p = iso(P3{i, 23.2f + hash01(n, 2, 91), 0});
    for (int dy = 0; dy < dot; ++dy)
      for (int dx = 0; dx < dot; ++dx) {
        garden.set(int(p.x) + dx, int(p.y) + dy, rgb(50, 110, 44), 60);
        // Each flower is a green block with a bloom block one dot above. The bloom colour cycles
        // red, yellow, white with n.
        garden.set(int(p.x) + dx, int(p.y) - dot + dy, blooms[n % 3], 61);
      }
  }
  // The bush at i 29, j 12 is lifted 3k pixels and sized 4.5k, so it scales with the house.
  bush(garden, iso(P3{29, 12, 0}).x, iso(P3{29, 12, 0}).y - 3 * k, 4.5f * k, 92, 70);
  outlineShapes(garden, pal::ink, 0.5f, 0.0f);
  pic.draw(garden, 0, 0, true);
}

}  // namespace

Canvas paintHouse() {
  Canvas pic(64, 64);
  const Iso iso = fieldIso(pic.h());
  // Path from the door and a flower bed along the front wall.
  groundPatch(pic, iso, {{14, 22, 0}, {18.5f, 22, 0}, {18.5f, 31, 0}, {14, 31, 0}}, rgb(168, 150, 120), 90);
  blockShadow(pic, iso, 6, 26, 8, 22, 18);
  houseBody(pic, iso, 1);
  return pic;
}

Canvas paintHouseLarge(int scale, const Canvas& ground) {
  // The picture starts as a copy of the given ground, so its size sets the drawing's size.
  Canvas pic = ground;
  const float k = float(scale);
  // For scale 4 on a 256-pixel ground these values are 128, 128 and 4.
  const Iso iso{32 * k, float(pic.h()) - 32 * k, k};
  // The shadow darkens whatever ground the house stands on.
  Canvas mask(pic.w(), pic.h());
  // The shadow shape is filled on a mask first, so it can darken whatever the ground holds instead
  // of painting a fixed meadow.
  fillPolygon(mask, shadowHull(iso, 6, 26, 8, 22, 18), solid(rgb(0, 0, 0)), 1);
  for (int y = 0; y < pic.h(); ++y)
    for (int x = 0; x < pic.w(); ++x)
      if (mask.opaque(x, y) && pic.opaque(x, y)) pic.set(x, y, shade(pic.at(x, y), 0.72f), pic.tag(x, y));
  houseBody(pic, iso, k);
  return pic;
}

Canvas paintFarm() {
  // Only 48 rows are needed, because the barn and haystack are low. This puts the field's top at
  // row 16.
  Canvas pic(64, 48);
  const Iso iso = fieldIso(pic.h());
  // Soil of the fields with furrows along i.
  const int top = pic.h() - 32;
  Canvas soil(pic.w(), pic.h());
  auto furrows = [&](float i0, float i1, float j0, float j1, int seed) {
    face(soil, iso, {{i0, j0, 0}, {i1, j0, 0}, {i1, j1, 0}, {i0, j1, 0}}, {i0, j0, 0}, {1, 0, 0}, {0, 1, 0},
         [seed](float, float t, float, int x, int y) {
           // t runs along j, so the furrows run along i. The first 1.1 of every 3 units is the
           // darker furrow colour.
           const float r = std::fmod(t, 3.0f);
           Rgb col = r < 1.1f ? rgb(104, 74, 48) : rgb(136, 100, 64);
           return shade(col, 0.92f + 0.16f * hash01(x, y, seed));
         },
         1);
  };
  // These are the front field (i 2 to 31, j 16 to 31) and the back field (i 17 to 31, j 2 to
  // 14.5), the barn's corner left as grass.
  furrows(2, 31, 16, 31, 93);
  furrows(17, 31, 2, 14.5f, 94);
  for (int y = 0; y < pic.h(); ++y)
    for (int x = 0; x < pic.w(); ++x)
      if (soil.opaque(x, y) && inDiamond(x, y - top)) pic.set(x, y, soil.at(x, y), 2000);
  // Crops in rows along i: ripe wheat in front, a younger green crop behind.
  Canvas crop(pic.w(), pic.h());
  const std::vector<Rgb> wheat = {rgb(150, 100, 30), rgb(198, 148, 48), rgb(228, 190, 80), rgb(246, 220, 128),
                                  rgb(255, 244, 190)};
  const std::vector<Rgb> young = {rgb(46, 92, 34), rgb(72, 128, 46), rgb(108, 164, 60), rgb(150, 194, 86)};
  auto rows = [&](float i0, float i1, float j0, float j1, bool ripe, int seed) {
    face(crop, iso, {{i0, j0, 0}, {i1, j0, 0}, {i1, j1, 0}, {i0, j1, 0}}, {i0, j0, 0}, {1, 0, 0}, {0, 1, 0},
         [&, ripe, seed](float, float t, float, int x, int y) {
           const float r = std::fmod(t, 3.0f);
           // In the young crop the first 1.3 of every 3 units shows bare soil between rows. In the
           // wheat the first 0.8 is the darkest stalk shade.
           if (!ripe && r < 1.3f) return shade(rgb(112, 80, 52), 0.9f + 0.2f * hash01(x, y, seed));
           if (ripe && r < 0.8f) return wheat[0];
           // Brightness is 0.35 plus up to 0.3 by hash, plus 0.25 on each row's far third. At r
           // 2.5 with hash 0.5 this is 0.75. About one in eight hashed wheat pixels is forced to
           // full brightness as a glint.
           float v = 0.35f + 0.3f * hash01(x, y, seed) + (r > 2.2f ? 0.25f : 0.0f);
           if (ripe && hash01(x, y, seed + 1) < 0.12f) v = 1.0f;
           return ramp(ripe ? wheat : young, v, x, y);
         },
         1);
    // Standing stalks along the two front edges give the crop its height.
    if (!ripe) return;
    // Three-pixel stalks, one per unit along the front j edge and then the right i edge, brighten
    // toward their tips.
    for (float i = i0 + 0.5f; i < i1; i += 1.0f) {
      const Pt p = iso(P3{i, j1, 0});
      for (int k = 0; k < 3; ++k) crop.set(int(p.x), int(p.y) - k, ramp(wheat, 0.2f + 0.3f * float(k), int(p.x), int(p.y) - k), 2);
    }
    for (float j = j0 + 0.5f; j < j1; j += 1.0f) {
      const Pt p = iso(P3{i1, j, 0});
      for (int k = 0; k < 3; ++k) crop.set(int(p.x), int(p.y) - k, ramp(wheat, 0.1f + 0.25f * float(k), int(p.x), int(p.y) - k), 2);
    }
  };
  rows(17, 30.5f, 2, 14, false, 95);
  rows(2, 30.5f, 16, 30.5f, true, 96);
  // Crop outside the diamond is erased before outlining, so the rim follows the clipped field
  // edge.
  for (int y = 0; y < pic.h(); ++y)
    for (int x = 0; x < pic.w(); ++x)
      if (crop.opaque(x, y) && !inDiamond(x, y - top)) crop.erase(x, y);
  // The crop gets a brown rim instead of ink. It is laid on without the fourth draw argument,
  // unlike the building layers.
  outlineShapes(crop, rgb(120, 80, 30), 0.35f, 0.0f);
  pic.draw(crop, 0, 0);
  // A scarecrow keeps watch over the wheat.
  Canvas scare(pic.w(), pic.h());
  const Pt sc = iso(P3{18, 23, 0});
  // The scarecrow is a 9-pixel post, a 7-wide blue crossbar 6 up, a face pixel at 9 and a 5-wide
  // hat at 10 with its crown at 11.
  for (int k = 0; k < 9; ++k) scare.set(int(sc.x), int(sc.y) - k, rgb(110, 74, 44), 1);
  for (int k = -3; k <= 3; ++k) scare.set(int(sc.x) + k, int(sc.y) - 6, rgb(70, 90, 150), 1);
  scare.set(int(sc.x), int(sc.y) - 5, rgb(70, 90, 150), 1);
  scare.set(int(sc.x), int(sc.y) - 9, rgb(236, 210, 150), 1);
  for (int k = -2; k <= 2; ++k) scare.set(int(sc.x) + k, int(sc.y) - 10, rgb(90, 60, 34), 1);
  scare.set(int(sc.x), int(sc.y) - 11, rgb(90, 60, 34), 1);
  outerOutline(scare, rgb(60, 40, 24));
  pic.draw(scare, 0, 0);
  // The barn at the back corner and a haystack.
  blockShadow(pic, iso, 3, 14, 2, 12, 15);
  Canvas layer(pic.w(), pic.h());
  const Rgb barnRed = rgb(168, 58, 40);
  House barn{3, 14, 2, 12, 10, 7, 1.5f, plankWall(barnRed, 2.2f), plankWall(barnRed, 2.2f), plankWall(barnRed, 2.2f),
             thatchRoof(rgb(206, 170, 92)), rgb(120, 84, 46)};
  drawWalls(layer, iso, barn, 10);
  // Big double door with its white braces, and a hay loft hatch.
  wallRect(layer, iso, {3, 12, 0}, {1, 0, 0}, 3, 8, 0, 7.5f,
           [](float s, float t, float light, int, int) {
             const Rgb white = rgb(236, 230, 214);
             // Within the 5-unit door, s below 0.7 or above 4.3, t above 6.8, and the middle seam
             // at 2.5 are white frame.
             if (s < 0.7f || s > 4.3f || t > 6.8f || std::fabs(s - 2.5f) < 0.35f) return shade(white, light);
             // u is the position inside each 2.5-unit leaf and v the height fraction. Where they
             // nearly match, a white diagonal brace is drawn: s 1.25 with t 3.75 gives 0.5 and
             // 0.5.
             const float u = std::fmod(s, 2.5f) / 2.5f, v = t / 7.5f;
             if (std::fabs(u - v) < 0.12f) return shade(white, light);
             return shade(rgb(136, 44, 30), light);
           },
           20);
  wallRect(layer, iso, {14, 12, 0}, {0, -1, 0}, 3.5f, 6.5f, 11, 14, windowPane(3, 3, rgb(236, 230, 214)), 21);
  drawRoof(layer, iso, barn, 30);
  commit(pic, layer);
  Canvas hay(pic.w(), pic.h());
  const Pt hp = iso(P3{22, 6, 0});
  fillEllipse(
      hay, hp.x, hp.y - 3.5f, 5.5f, 5.0f,
      [&](int x, int y) {
        const float dx = (float(x) + 0.5f - hp.x) / 5.5f, dy = (float(y) + 0.5f - hp.y + 3.5f) / 5.0f;
        // Light falls from the upper left. l drops as the pixel moves right or down from the
        // stack's centre, with a little hash noise.
        float l = 0.55f - 0.45f * dx - 0.4f * dy + 0.25f * (hash01(x, y, 98) - 0.5f);
        return ramp({rgb(150, 110, 40), rgb(196, 156, 64), rgb(230, 196, 98), rgb(250, 226, 150)}, l, x, y);
      },
      50);
  for (int y = 0; y < pic.h(); ++y)
    for (int x = 0; x < pic.w(); ++x)
      if (hay.opaque(x, y) && y > int(hp.y)) hay.erase(x, y);
  outlineShapes(hay, pal::ink, 0.6f, 0);
  pic.draw(hay, 0, 0, true);
  return pic;
}

Canvas paintMarketHouse() {
  // The picture is 72 rows high, to fit two storeys and the roof up to z 32.
  Canvas pic(64, 72);
  const Iso iso = fieldIso(pic.h());
  groundPatch(pic, iso, {{3, 19, 0}, {29, 19, 0}, {29, 31, 0}, {3, 31, 0}}, rgb(176, 160, 132), 100);
  blockShadow(pic, iso, 3, 28, 4, 19, 30);
  Canvas layer(pic.w(), pic.h());
  // Stone ground floor with arches, half-timbered upper floor, slate roof.
  const Rgb stone = rgb(176, 166, 150);
  // The stone ground floor reaches z 11. The upper floor is drawn from there up.
  box(layer, iso, 3, 28, 4, 19, 0, 11, stoneWall(stone), stoneWall(stone), flat(stone), 10);
  const FaceShader stoneShader = stoneWall(stone);
  for (float s : {2.0f, 10.0f, 18.0f}) {
    wallRect(layer, iso, {3, 19, 0}, {1, 0, 0}, s, s + 5, 0, 8.5f,
             [s, stoneShader](float u, float t, float light, int x, int y) {
               const float dx = u - 2.5f, dy = t - 6.0f;
               // Above t 6 and outside an ellipse around the arch's crown, the wall shows stone.
               // Adding s passes the wall coordinate, so the stone pattern runs on across the
               // arches. Below t 6 it is always opening. At u 0.5, t 7 the test gives 4 + 1.6 =
               // 5.6 and stays dark.
               if (t > 6.0f && dx * dx + dy * dy * 1.6f > 6.8f) return stoneShader(u + s, t, light, x, y);
               return shade(rgb(54, 42, 36), light * (0.8f + 0.2f * hash01(x, y, 101)));
             },
             20);
  }
  House upper{3, 28, 4, 19, 22, 10, 1.6f, plasterWall(rgb(240, 226, 190)), plasterWall(rgb(240, 226, 190)),
              plasterWall(rgb(240, 226, 190)), shingleRoof(rgb(92, 104, 124)), rgb(70, 56, 44)};
  face(layer, iso, {{3, 19, 11}, {28, 19, 11}, {28, 19, 22}, {3, 19, 22}}, {3, 19, 11}, {1, 0, 0}, {0, 0, 1},
       upper.leftWall, 30);
  face(layer, iso, {{28, 19, 11}, {28, 4, 11}, {28, 4, 22}, {28, 19, 22}}, {28, 19, 11}, {0, -1, 0}, {0, 0, 1},
       upper.rightWall, 31);
  // The gable triangle rises from the 22-unit wall top to a ridge point at z 32, midway along j 4
  // to 19.
  face(layer, iso, {{28, 19, 22}, {28, 4, 22}, {28, 11.5f, 32}}, {28, 19, 0}, {0, -1, 0}, {0, 0, 1}, upper.gable, 31);
  const Rgb beam = rgb(96, 62, 40);
  const FaceShader beamShader = [beam](float, float, float light, int, int) { return shade(beam, light); };
  wallRect(layer, iso, {3, 19, 0}, {1, 0, 0}, 0, 25, 11, 12.2f, beamShader, 32);
  wallRect(layer, iso, {28, 19, 0}, {0, -1, 0}, 0, 15, 11, 12.2f, beamShader, 33);
  // Posts come every 5 units along the 25-unit front, six in all. On the 15-unit side they stand
  // at 0, 7 and 14.1, the last ending at its corner.
  for (float s = 0; s <= 25; s += 5) wallRect(layer, iso, {3, 19, 0}, {1, 0, 0}, s, s + 0.9f, 11, 22, beamShader, 32);
  for (float s : {0.0f, 7.0f, 14.1f})
    wallRect(layer, iso, {28, 19, 0}, {0, -1, 0}, s, s + 0.9f, 11, 22, beamShader, 33);
  // Each window, from s + 1.6 to s + 4.4, sits between the posts at s to s + 0.9 and s + 5.
  for (float s : {1.6f, 6.6f, 11.6f, 16.6f, 21.6f})
    wallRect(layer, iso, {3, 19, 0}, {1, 0, 0}, s, s + 2.8f, 14, 19.5f, windowPane(2.8f, 5.5f, rgb(236, 228, 206)), 34);
  wallRect(layer, iso, {28, 19, 0}, {0, -1, 0}, 2.5f, 5.5f, 14, 19.5f, windowPane(3, 5.5f, rgb(236, 228, 206)), 35);
  wallRect(layer, iso, {28, 19, 0}, {0, -1, 0}, 9.0f, 12.0f, 14, 19.5f, windowPane(3, 5.5f, rgb(236, 228, 206)), 35);
  wallRect(layer, iso, {28, 19, 0}, {0, -1, 0}, 6.3f, 8.7f, 23.5f, 27.5f, windowPane(2.4f, 4, rgb(236, 228, 206)), 35);
  drawRoof(layer, iso, upper, 40);
  // A weather vane on the ridge.
  const Pt vane = iso(P3{8, 11.5f, 32});
  for (int k = 0; k < 7; ++k) layer.set(int(vane.x), int(vane.y) - k, rgb(60, 50, 40), 50);
  for (int k = 0; k < 3; ++k) layer.set(int(vane.x) + 1 + k, int(vane.y) - 6 + (k == 2 ? 1 : 0), pal::gold, 50);
  layer.set(int(vane.x) - 1, int(vane.y) - 5, pal::gold, 50);
  commit(pic, layer);

  // Striped awning over the stalls in front of the arches.
  Canvas awning(pic.w(), pic.h());
  const Rgb stripeA = rgb(66, 148, 84), stripeB = rgb(244, 236, 210);
  // The awning slopes from z 10 at the wall (j 19) out and down to z 6 at j 26. slopeAxis is very
  // nearly a unit vector along that slope.
  const P3 a0{4, 19, 10}, slopeAxis{0, 0.86f, -0.5f};
  face(awning, iso, {{4, 19, 10}, {27, 19, 10}, {27, 26, 6}, {4, 26, 6}}, a0, {1, 0, 0}, slopeAxis,
       [&](float s, float, float light, int x, int y) {
         // Stripes alternate every 3 units along the front.
         const bool a = int(std::floor(s / 3.0f)) % 2 == 0;
         return shade(a ? stripeA : stripeB, light * 1.05f * (0.96f + 0.06f * hash01(x, y, 103)));
       },
       60);
  // Scalloped valance.
  for (float s = 0; s < 23; s += 1.0f) {
    const bool a = int(std::floor(s / 3.0f)) % 2 == 0;
    // Each column hangs deeper toward the middle of its stripe. At s 0 dip is 1.2, giving 2
    // pixels; at s 1.5 it is 2.0, giving 3 pixels. The floor test matches the awning, so the
    // valance keeps the stripe colours.
    const float dip = 1.2f + 0.8f * std::sin(std::fmod(s, 3.0f) / 3.0f * kPi);
    const Pt p = iso(P3{4 + s, 26, 6});
    for (int k = 0; k < int(dip + 0.5f) + 1; ++k)
      awning.set(int(p.x), int(p.y) + k, shade(a ? stripeA : stripeB, 0.82f), 61);
  }
  // Posts holding the awning.
  for (float i : {4.5f, 26.2f}) {
    // The posts run from the ground to the awning's outer edge at height 6.
    const Pt b = iso(P3{i, 26, 0}), t = iso(P3{i, 26, 6});
    drawLine(awning, b.x, b.y, t.x, t.y, rgb(110, 74, 44), 62);
  }
  commit(pic, awning, 0.7f, 0.2f);
  // Goods in front: crates, sacks, a barrel, a crate of apples.
  Canvas goods(pic.w(), pic.h());
  const Rgb crate = rgb(196, 148, 90);
  // A smaller crate is stacked on the first, from 3.6 to 6.4 high.
  box(goods, iso, 6, 10, 23, 27, 0, 3.6f, plankWall(crate, 1.3f), plankWall(crate, 1.3f), plankWall(crate, 1.3f), 70);
  box(goods, iso, 6.5f, 9.5f, 23.5f, 26.5f, 3.6f, 6.4f, plankWall(crate, 1.3f), plankWall(crate, 1.3f),
      plankWall(crate, 1.3f), 73);
  // The third crate's top is dark, as if open. Its apples are placed at 3.6, just above its
  // 3.2-unit rim.
  box(goods, iso, 20, 24, 22.5f, 26.5f, 0, 3.2f, plankWall(crate, 1.3f), plankWall(crate, 1.3f), flat(rgb(90, 60, 36)), 76);
  for (int k = 0; k < 8; ++k) {
    const Pt p = iso(P3{20.8f + 2.6f * hash01(k, 1, 104), 23.2f + 2.6f * hash01(k, 2, 104), 3.6f});
    // Each apple is two pixels. Every third, k 0, 3 and 6, is yellow and the rest red.
    goods.set(int(p.x), int(p.y), k % 3 == 0 ? rgb(240, 200, 60) : rgb(214, 40, 40), 79);
    goods.set(int(p.x) + 1, int(p.y), k % 3 == 0 ? rgb(200, 150, 30) : rgb(150, 24, 24), 79);
  }
  for (int k = 0; k < 3; ++k) {
    // The three sacks step along i by 2.6 units and alternate between j 26 and 25. The tie pixel
    // sits just above each ellipse's top.
    const Pt p = iso(P3{12.5f + 2.6f * float(k), 26 - float(k % 2), 0});
    fillEllipse(goods, p.x, p.y - 3, 2.6f, 3.4f,
                [&](int x, int y) {
                  const float l = 0.6f - 0.35f * (float(x) + 0.5f - p.x) / 2.6f - 0.3f * (float(y) + 0.5f - p.y + 3) / 3.4f;
                  return ramp({rgb(150, 124, 84), rgb(196, 170, 122), rgb(226, 206, 160)}, l, x, y);
                },
                80 + k);
    goods.set(int(p.x), int(p.y) - 7, rgb(120, 90, 60), 80 + k);
  }
  const Pt barrel = iso(P3{26.5f, 23.5f, 0});
  fillPolygon(goods, {{barrel.x - 2.5f, barrel.y - 6}, {barrel.x + 2.5f, barrel.y - 6}, {barrel.x + 2.5f, barrel.y}, {barrel.x - 2.5f, barrel.y}},
              [&](int x, int y) {
                if (y == int(barrel.y) - 2 || y == int(barrel.y) - 5) return rgb(70, 64, 64);
                // The barrel is brightest on its left edge, at 1.1, and darkens to 0.7 at its
                // right. The rows 2 and 5 above its base are iron hoops.
                return shade(rgb(150, 96, 54), 1.1f - 0.4f * (float(x) + 0.5f - barrel.x + 2.5f) / 5.0f);
              },
              84);
  fillEllipse(goods, barrel.x, barrel.y - 6, 2.5f, 1.2f, solid(rgb(110, 70, 40)), 85);
  commit(pic, goods, 0.7f, 0.3f);
  return pic;
}

// ---------------------------------------------------------------------------------------------
// The lumberjack's hut: frame 0 is the still scene, frames 1..31 only what moves over it.

namespace {

// The defaults give a figure standing with the arm hanging at 100 degrees and no axe. The values
// below -360 used for the axe are the "nothing in hand" case tested in person.
struct Pose {
  int legs = 0;          // 0 standing, 1 and 2 walking steps
  float arm = 100;       // direction from shoulder to hands, degrees (0 right, 90 down)
  float axe = -1000;     // direction of the axe handle from the hands; < -360 means no axe in hand
  bool carryLog = false;
  bool faceRight = false;
};

// A figure about 12 pixels tall with its feet at (fx, fy). dir is 1 facing right and -1 facing
// left, and places the face, hair and toes.
void person(Canvas& c, int fx, int fy, const Pose& p) {
  const Rgb boot = rgb(52, 36, 26), trousers = rgb(64, 74, 110), shirt = rgb(186, 44, 38),
            shirtDark = rgb(120, 28, 26), cap = rgb(60, 110, 60), hair = rgb(110, 70, 40);
  const int dir = p.faceRight ? 1 : -1;
  // Legs.
  int lx0 = fx - 1, lx1 = fx + 1;
  // The steps move one leg a pixel outward: step 1 the left one, step 2 the right one.
  if (p.legs == 1) {
    lx0 = fx - 2;
    lx1 = fx + 1;
  } else if (p.legs == 2) {
    lx0 = fx - 1;
    lx1 = fx + 2;
  }
  // The top leg row is pulled one pixel inward on each side and joined by the crotch pixel. Each
  // boot gets a toe pixel in the facing direction.
  for (int y = fy - 3; y < fy; ++y) {
    c.set(lx0 + (y == fy - 3 ? 1 : 0), y, trousers, 1);
    c.set(lx1 - (y == fy - 3 ? 1 : 0), y, trousers, 1);
  }
  c.set(fx, fy - 3, trousers, 1);
  c.set(lx0, fy, boot, 1);
  c.set(lx1, fy, boot, 1);
  c.set(lx0 + dir, fy, boot, 1);
  // Body with a checked shirt.
  for (int y = fy - 7; y <= fy - 4; ++y)
    for (int x = fx - 1; x <= fx + 1; ++x) c.set(x, y, ((x + y) % 2 == 0) ? shirt : shirtDark, 1);
  c.set(fx - 1, fy - 4, rgb(70, 46, 30), 1);
  c.set(fx, fy - 4, rgb(200, 170, 60), 1);
  c.set(fx + 1, fy - 4, rgb(70, 46, 30), 1);
  // Head: face towards dir, hair at the back, knitted cap.
  c.set(fx, fy - 9, pal::skin, 1);
  c.set(fx, fy - 8, pal::skin, 1);
  c.set(fx + dir, fy - 9, pal::skin, 1);
  c.set(fx + dir, fy - 8, hair, 1);
  c.set(fx - dir, fy - 9, hair, 1);
  c.set(fx - dir, fy - 8, hair, 1);
  for (int x = fx - 1; x <= fx + 1; ++x) c.set(x, fy - 10, cap, 1);
  c.set(fx, fy - 11, shade(cap, 0.8f), 1);
  // Arm to the hands.
  const float ax = float(fx) + 0.5f, ay = float(fy - 7) + 0.5f;
  const float ar = p.arm * kPi / 180.0f;
  // The hands lie 3.2 pixels from the shoulder along the arm angle. At 100 degrees that is about
  // 0.56 left and 3.15 down, just under the shoulder.
  const float hx = ax + 3.2f * std::cos(ar), hy = ay + 3.2f * std::sin(ar);
  drawLine(c, ax, ay, hx, hy, shirt, 1);
  c.set(int(std::floor(hx)), int(std::floor(hy)), pal::skin, 1);
  if (p.carryLog) {
    for (int k = -3; k <= 3; ++k) {
      c.set(int(hx) + k, int(hy) - 1, rgb(150, 100, 56), 1);
      c.set(int(hx) + k, int(hy), rgb(112, 72, 40), 1);
    }
    // The log is 7 pixels wide across the hands. Its light cut end is at the end behind the
    // figure.
    c.set(int(hx) - 3 * dir, int(hy) - 1, rgb(220, 180, 120), 1);
    c.set(int(hx) - 3 * dir, int(hy), rgb(200, 160, 100), 1);
  }
  if (p.axe > -360) {
    const float r = p.axe * kPi / 180.0f;
    // The handle starts 1 pixel behind the hands and ends 7 pixels out along the axe angle.
    const float ex = hx + 7.0f * std::cos(r), ey = hy + 7.0f * std::sin(r);
    drawLine(c, hx - 1.0f * std::cos(r), hy - 1.0f * std::sin(r), ex, ey, rgb(150, 104, 60), 1);
    // Head of the axe across the handle's end, its edge on the swing's leading side.
    const float nx = std::sin(r), ny = -std::cos(r);
    for (int k = -1; k <= 2; ++k)
      for (int w = 0; w <= 1; ++w) {
        const float px = ex - w * std::cos(r) + nx * float(k) * 0.9f, py = ey - w * std::sin(r) + ny * float(k) * 0.9f;
        c.set(int(std::floor(px)), int(std::floor(py)), k == 2 ? rgb(230, 232, 240) : rgb(120, 124, 134), 1);
      }
  }
}

// A person drawn on its own layer with a dark rim around it, over the frame.
void drawPerson(Canvas& frame, int fx, int fy, const Pose& p) {
  // Drawing on an empty layer lets outerOutline trace just the figure before it goes onto the
  // frame.
  Canvas layer(frame.w(), frame.h());
  person(layer, fx, fy, p);
  outerOutline(layer, rgb(34, 24, 18));
  frame.draw(layer, 0, 0);
}

void smoke(Canvas& frame, float x, float y, int f) {
  for (int k = 0; k < 3; ++k) {
    // Each of three puffs has an age in 0 to 1 that advances 0.23 per frame, the puffs a third
    // apart. At frame 1 puff 0 is 0.23 old: 3.7 pixels above its start, with radius 1.66.
    const float age = std::fmod(float(f) * 0.23f + float(k) / 3.0f, 1.0f);
    const float px = x + age * 7.0f + std::sin(age * 5.0f + float(k)) * 1.2f, py = y - 2 - age * 16.0f;
    const float r = 1.2f + age * 2.0f;
    const Rgb c = mix(rgb(236, 236, 232), rgb(176, 176, 182), age);
    fillEllipse(frame, px, py, r, r * 0.85f, [&](int qx, int qy) {
      // The lower right half of each puff, past half a radius along the diagonal, is shaded
      // darker.
      return (float(qx) + 0.5f - px) + (float(qy) + 0.5f - py) > r * 0.5f ? shade(c, 0.86f) : c;
    });
  }
}

void logOnBlock(Canvas& frame, float x, float y, int split) {
  // An upright billet on the block; split > 0 shows the two halves falling apart.
  const Rgb bark = rgb(128, 84, 46), cut = rgb(224, 186, 126);
  if (split == 0) {
    // Whole billet: 4 pixels wide and 4 tall, bark on the left, darker on the right, with a pale
    // cut top.
    fillPolygon(frame, {{x - 2, y - 4}, {x + 2, y - 4}, {x + 2, y}, {x - 2, y}},
                [&](int px, int) { return px < int(x) ? bark : shade(bark, 0.75f); });
    fillEllipse(frame, x, y - 4, 2.0f, 1.0f, solid(cut));
    return;
  }
  // Each split step pushes the halves 1.5 pixels further apart and lowers their tops by half that
  // spread. Split 2 puts them 3 pixels either side, with tops 2.5 above the block.
  const float spread = float(split) * 1.5f;
  for (int side : {-1, 1}) {
    const float cx = x + float(side) * spread;
    fillPolygon(frame, {{cx - 1, y - 4 + spread * 0.5f}, {cx + 1, y - 4 + spread * 0.5f}, {cx + 1, y}, {cx - 1, y}},
                [&](int px, int) { return (px < int(cx)) == (side < 0) ? bark : cut; });
  }
}

void chips(Canvas& frame, float x, float y, int n, int seed) {
  for (int k = 0; k < n; ++k) {
    // Chips fly at angles between 0.15 and 0.85 of a half turn above horizontal, 2 to 6 units out,
    // stretched 1.4 times sideways.
    const float a = -kPi * (0.15f + 0.7f * hash01(k, 1, seed)), d = 2.0f + 4.0f * hash01(k, 2, seed);
    frame.set(int(x + std::cos(a) * d * 1.4f), int(y + std::sin(a) * d), k % 2 ? rgb(236, 204, 140) : rgb(200, 150, 90));
  }
}

}  // namespace

Canvas paintLumberjackHut() {
  const int H = 72, frames = 32;
  // Frame f fills columns 64f to 64f + 63 of the strip, so 32 frames make it 2048 pixels wide.
  Canvas strip(64 * frames, H);
  Canvas pic(64, H);
  const Iso iso = fieldIso(H);
  // Still scene: yard, cabin, pine, woodpile, chopping block.
  groundPatch(pic, iso, {{8, 15, 0}, {29, 15, 0}, {29, 29, 0}, {8, 29, 0}}, rgb(142, 116, 80), 110);
  blockShadow(pic, iso, 4, 19, 4, 14, 16);
  Canvas cabin(64, H);
  House hut{4, 19, 4, 14, 11, 7, 1.5f, logWall(rgb(150, 100, 58)), logWall(rgb(150, 100, 58)),
            logWall(rgb(150, 100, 58)), shingleRoof(rgb(122, 96, 72)), rgb(86, 58, 36)};
  drawWalls(cabin, iso, hut, 10);
  // Log ends at the front corner.
  for (float z = 1.5f; z < 11; z += 3) {
    const Pt p = iso(P3{19.6f, 14.6f, z});
    cabin.set(int(p.x), int(p.y), rgb(222, 184, 126), 12);
    cabin.set(int(p.x) - 1, int(p.y), rgb(190, 150, 96), 12);
  }
  wallRect(cabin, iso, {4, 14, 0}, {1, 0, 0}, 6.5f, 10, 0, 8, doorLeaf(3.5f, 8, rgb(96, 62, 36)), 20);
  wallRect(cabin, iso, {4, 14, 0}, {1, 0, 0}, 12, 14.8f, 4.5f, 8.5f, windowPane(2.8f, 4, rgb(210, 180, 130)), 21);
  wallRect(cabin, iso, {19, 14, 0}, {0, -1, 0}, 3.5f, 6.5f, 4.5f, 8.5f, windowPane(3, 4, rgb(210, 180, 130)), 22);
  drawRoof(cabin, iso, hut, 30);
  // The chimney rises from 13 to 21. The smoke later starts at 21 over its top.
  box(cabin, iso, 7, 9.5f, 6, 8.5f, 13, 21, stoneWall(rgb(150, 140, 130)), stoneWall(rgb(150, 140, 130)),
      flat(rgb(40, 34, 30)), 40);
  commit(pic, cabin);
  Canvas tree(64, H);
  const Pt treeBase = iso(P3{27, 6, 0});
  pineTree(tree, treeBase.x, treeBase.y, 44, 111, 50);
  commit(pic, tree, 0.7f, 0.25f);
  // Woodpile: logs along i, their cut ends on the lower-right face.
  Canvas pile(64, H);
  box(pile, iso, 3, 10, 19, 27, 0, 6,
      [](float, float t, float light, int x, int y) {
        // The side along i shows stacked logs, a dark bark line in each 2 units of height.
        const float r = std::fmod(t, 2.0f);
        return shade(r < 0.7f ? rgb(80, 52, 30) : rgb(140, 94, 52), light * (0.9f + 0.2f * hash01(x, y, 112)));
      },
      [](float s, float t, float light, int, int) {
        const float cs = std::fmod(s, 2.0f) - 1.0f, ct = std::fmod(t, 2.0f) - 1.0f;
        // The end face is a grid of 2-unit circles centred on odd coordinates. Beyond 0.9 it shows
        // the dark gap between logs, below 0.2 the heartwood; s 1, t 1 is a centre.
        const float d = cs * cs + ct * ct;
        if (d > 0.9f) return shade(rgb(70, 46, 28), light);
        return shade(d < 0.2f ? rgb(200, 156, 100) : rgb(232, 194, 134), light * 1.15f);
      },
      flat(rgb(130, 88, 50), 0.2f, 113), 60);
  commit(pic, pile, 0.75f, 0.3f);
  Canvas block(64, H);
  stump(block, iso, P3{21, 22, 0}, 2.6f, 3.0f, rgb(116, 78, 46), 70);
  commit(pic, block, 0.7f, 0.2f);
  // Chips strewn around the block.
  const Pt blockTop = iso(P3{21, 22, 0});
  for (int k = 0; k < 9; ++k) {
    const int x = int(blockTop.x - 7 + 14 * hash01(k, 1, 114)), y = int(blockTop.y - 1 + 5 * hash01(k, 2, 114));
    // Chips land only on empty pixels or bare ground (tag 2000), never on the pile or the cabin.
    // They get tag 2001.
    if (!pic.opaque(x, y) || pic.tag(x, y) == 2000) pic.set(x, y, rgb(222, 190, 130), 2001);
  }
  strip.draw(pic, 0, 0);

  // Moving parts.
  const Pt chimney = iso(P3{8.2f, 7.2f, 21});
  // by is three pixels above the block's projected base. The woodcutter stands six to the right
  // and one below.
  const int bx = int(blockTop.x), by = int(blockTop.y) - 3;  // top of the block
  const int wx = bx + 6, wy = int(blockTop.y) + 1;          // where the woodcutter stands
  const Pt doorPt = iso(P3{12, 14.5f, 0});
  const Pt pilePt = iso(P3{8, 28, 0});
  for (int f = 1; f < frames; ++f) {
    // Frames 1 to 31 start empty and hold only the moving parts, to be shown over frame 0.
    Canvas fr(64, H);
    smoke(fr, chimney.x, chimney.y, f);
    if (f == 1) {
      // Frame 1 stands at the door with the axe held at -100 degrees, upward. Frame 2 is halfway
      // to the pile carrying a log.
      drawPerson(fr, int(doorPt.x) + 1, int(doorPt.y), Pose{0, 100, -100});
    } else if (f == 2) {
      drawPerson(fr, int((doorPt.x + pilePt.x) * 0.5f) + 1, int((doorPt.y + pilePt.y) * 0.5f), Pose{1, 100, -1000, true});
    } else if (f == 3) {
      logOnBlock(fr, float(bx), float(by), 0);
      drawPerson(fr, wx, wy, Pose{0, 160, -1000});
    } else if (f == 4) {
      logOnBlock(fr, float(bx), float(by), 0);
      drawPerson(fr, wx, wy, Pose{0, 120, 95});
    } else if (f == 5) {
      logOnBlock(fr, float(bx), float(by), 0);
      // Frames 3 to 5: reach to the block, then the axe lowered at the side, then a step with the
      // axe raised to begin.
      drawPerson(fr, wx, wy, Pose{2, -60, -40});
    } else if (f <= 21) {
      // Four swings: wind up, overhead, strike, bite.
      const int phase = (f - 6) % 4;
      logOnBlock(fr, float(bx), float(by), 0);
      if (phase == 0) drawPerson(fr, wx, wy, Pose{0, -60, -55});
      else if (phase == 1) drawPerson(fr, wx, wy, Pose{0, -100, -100});
      else if (phase == 2) drawPerson(fr, wx, wy, Pose{0, -160, -170});
      else {
        drawPerson(fr, wx, wy, Pose{0, 175, 150});
        // Each bite throws three to five chips, changing with the frame, each frame with its own
        // seed.
        chips(fr, float(bx), float(by) - 5, 3 + (f % 3), 120 + f);
      }
    } else if (f == 22) {
      // The billet splits: a short bright moment.
      logOnBlock(fr, float(bx), float(by), 1);
      drawPerson(fr, wx, wy, Pose{0, 150, 150});
      chips(fr, float(bx), float(by) - 3, 8, 140);
      fr.set(bx, by - 6, rgb(255, 255, 220));
      fr.set(bx - 1, by - 7, rgb(255, 240, 170));
      fr.set(bx + 1, by - 7, rgb(255, 240, 170));
    } else if (f <= 24) {
      logOnBlock(fr, float(bx), float(by), 2);
      drawPerson(fr, wx, wy, Pose{0, f == 23 ? 130.0f : 110.0f, 95});
    } else {
      // Carry the split wood to the pile, then go back inside.
      const float t = float(f - 25) / 6.0f;
      const float sx = t < 0.5f ? float(wx) + (pilePt.x + 4 - float(wx)) * t * 2
                                : pilePt.x + 4 + (doorPt.x + 1 - pilePt.x - 4) * (t - 0.5f) * 2;
      const float sy = t < 0.5f ? float(wy) + (pilePt.y - 3 - float(wy)) * t * 2
                                : pilePt.y - 3 + (doorPt.y - pilePt.y + 3) * (t - 0.5f) * 2;
      // Legs alternate between the two steps each frame. The log is carried only while t is below
      // 0.5, frames 25 to 27.
      drawPerson(fr, int(sx), int(sy), Pose{1 + (f % 2), 100, -1000, t < 0.5f, false});
    }
    // Each frame goes into its 64-pixel slot. Frame 0, the still scene, was placed before the
    // loop.
    strip.draw(fr, f * 64, 0);
  }
  return strip;
}

}  // namespace art
