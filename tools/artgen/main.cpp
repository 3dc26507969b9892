// Build tool: paints every picture of the game into a folder; --preview also composes a sample screen, --icons draws the desktop icon.
// SPDX-License-Identifier: GPL-2.0-or-later
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "art.h"
#include "gfx/png.h"

namespace {

const int kMask = 0xFF00FF;

// The canvas as a bitmap of `depth` bits: transparent pixels become the mask colour, and no
// drawn pixel may happen to be it.
BITMAP* toBitmap(const art::Canvas& c, int depth) {
  BITMAP* bmp = create_bitmap_ex(depth, c.w(), c.h());
  if (!bmp) return nullptr;
  // Start fully transparent: canvas pixels that are not opaque keep the bitmap's mask colour,
  // which masked_blit skips.
  clear_to_color(bmp, bitmap_mask_color(bmp));
  for (int y = 0; y < c.h(); ++y)
    for (int x = 0; x < c.w(); ++x)
      if (c.opaque(x, y)) {
        const art::Rgb p = c.at(x, y);
        // A drawn pixel exactly equal to kMask is written as (254, 0, 254) instead, so it stays
        // visible rather than turning transparent when the file is read back.
        const bool mask = (p.r << 16 | p.g << 8 | p.b) == kMask;
        putpixel(bmp, x, y, mask ? makecol_depth(depth, 254, 0, 254) : makecol_depth(depth, p.r, p.g, p.b));
      }
  return bmp;
}

// Writes a picture as 24-bit BMP.
bool save(const art::Canvas& c, const std::string& path) {
  BITMAP* bmp = toBitmap(c, 24);
  if (!bmp) return false;
  // save_bitmap chooses the file format from the extension of path. A null palette is accepted for
  // truecolour bitmaps, and 0 means success.
  const int rc = save_bitmap(path.c_str(), bmp, nullptr);
  destroy_bitmap(bmp);
  return rc == 0;
}

// Reads dir/name as an Allegro bitmap. On failure it prints the path to stderr and returns null,
// so preview can stop.
BITMAP* load(const std::string& dir, const char* name) {
  BITMAP* b = load_bitmap((dir + "/" + name).c_str(), nullptr);
  if (!b) std::fprintf(stderr, "vantorra-artgen: cannot read back %s/%s\n", dir.c_str(), name);
  return b;
}

// One field as the map draws it: meadow, the kind's picture (frame), the owner's marking.
void drawField(BITMAP* view, int sx, int sy, BITMAP* meadow, int meadowFrame, BITMAP* pic, int frames, int frame,
               bool drawAni, BITMAP* owner, int ownerFrame) {
  // Every field starts from frame 0 of the meadow strip, whose cells are 64 by 32, so taller
  // pictures stand on grass.
  masked_blit(meadow, view, 0, 0, sx, sy, 64, 32);
  if (pic) {
    // pic is a horizontal strip of equal frames. Each frame's bottom 32 rows sit on the tile, so a
    // 64-high picture is drawn 32 pixels above sy.
    const int w = pic->w / frames, h = pic->h;
    if (frame >= frames) frame = 0;
    // With drawAni the base frame is drawn first and the chosen frame on top of it; e.g. frame 7
    // of the 32-frame hut lays cell 7 over cell 0. Without drawAni only one of the two is drawn.
    if (drawAni || frame == 0) masked_blit(pic, view, 0, 0, sx, sy - (h - 32), w, h);
    if (frame > 0) masked_blit(pic, view, frame * w, 0, sx, sy - (h - 32), w, h);
  } else if (meadowFrame > 0) {
    // Meadow animation frames are drawn only on fields without a picture, over the base meadow.
    masked_blit(meadow, view, meadowFrame * 64, 0, sx, sy, 64, 32);
  }
  if (owner) {
    // The owner marking is a strip of 64-wide frames. A frame past the end of the strip falls back
    // to 0.
    const int count = owner->w / 64;
    if (ownerFrame >= count) ownerFrame = 0;
    masked_blit(owner, view, ownerFrame * 64, 0, sx, sy - (owner->h - 32), 64, owner->h);
  }
}

// Loads the pictures from dir, composes one 800 by 600 game screen at animation step tick and
// saves it to file. Returns 0 on success, or 1 if a picture cannot be read or the save fails.
int preview(const std::string& file, const std::string& dir, int tick) {
  set_color_depth(32);
  const char* names[] = {"Wiese.bmp", "feldweg.bmp", "Lumberjackshut.bmp", "erzmine.bmp", "Farm.bmp",
                         "haus.bmp", "Markthaus.bmp", "goldmine.bmp", "besitzer1.bmp", "besitzer2.bmp",
                         "baumarkierung.bmp", "red_baumarkierung.bmp", "abreissen.bmp", "Leiste.bmp", "Baumenu.bmp",
                         "stdbutton.bmp", "holz.bmp", "eisenerz.bmp", "nahrung.bmp", "gold.bmp", "inc_button.bmp",
                         "dec_button.bmp", "icon_lumberjack.bmp", "icon_erzmine.bmp", "icon_farm.bmp",
                         "icon_haus.bmp", "icon_markthaus.bmp", "icon_goldmine.bmp", "icon_feldweg.bmp",
                         "icon_abreissen.bmp"};
  const int n = int(sizeof(names) / sizeof(names[0]));
  BITMAP* b[n];
  for (int k = 0; k < n; ++k)
    if (!(b[k] = load(dir, names[k]))) return 1;
  // Indices into b in the order of names. Icon0 is the first of the eight build icons that close
  // the list.
  enum { Meadow, Road, Hut, Ore, FarmPic, HousePic, Market, Gold, Own1, Own2, Mark, RedMark, Axe, Bar, Panel,
         Button, Wood, OreIcon, Food, GoldIcon, Inc, Dec, Icon0 };

  // A patch of island: kind and owner per field.
  const int N = 26;
  // Both arrays are indexed [x][y]. kind selects an entry of pics (0 meadow only, 1 hut, 7 road),
  // and owner 0, 1 or 2 selects no marking, Own1 or Own2.
  int kind[N][N] = {}, owner[N][N] = {};
  auto put = [&](int x, int y, int k, int o) {
    kind[x][y] = k;
    owner[x][y] = o;
  };
  // Roads: a row along y 12 whose owner switches from 1 to 2 at x 13, a column along x 12, and a
  // smaller loop for owner 2 via x 16 and y 9.
  for (int x = 6; x <= 20; ++x) put(x, 12, 7, x < 13 ? 1 : 2);
  for (int y = 6; y <= 18; ++y) put(12, y, 7, 1);
  for (int y = 9; y <= 12; ++y) put(16, y, 7, 2);
  for (int x = 12; x <= 15; ++x) put(x, 9, 7, 2);
  // Overrides one field of the owner-2 road so that it belongs to owner 1.
  put(13, 9, 7, 1);
  put(11, 11, 1, 1);
  put(10, 11, 4, 1);
  put(11, 10, 2, 1);
  put(13, 11, 3, 1);
  put(11, 13, 5, 1);
  put(13, 13, 6, 1);
  put(13, 14, 4, 1);
  put(9, 11, 4, 1);
  put(14, 11, 4, 2);
  put(15, 11, 1, 2);
  put(17, 11, 5, 2);
  put(17, 13, 3, 2);
  put(15, 13, 2, 2);
  put(16, 13, 6, 2);
  put(15, 10, 4, 2);
  put(17, 10, 1, 2);
  // An unowned hut, which is drawn with frame 0.
  put(10, 13, 1, 0);
  BITMAP* screen32 = create_bitmap(800, 600);
  BITMAP* view = create_bitmap(600, 530);
  clear_to_color(view, makecol(0, 0, 0));
  BITMAP* pics[8] = {nullptr, b[Hut], b[Ore], b[FarmPic], b[HousePic], b[Market], b[Gold], b[Road]};
  // Screen offset that places the patch in the 600 by 530 view; field (12, 12) lands at (268,
  // 224).
  const int ox = 268, oy = -160;
  // The meadow animates during the first 10 of every 20 ticks and rests on frame 0 otherwise: tick
  // 3 gives frame 3, tick 15 gives frame 0.
  const int meadowFrame = (tick % 20) < 10 ? tick % 20 : 0;
  // Owned huts take frames 7, 22 and 2 in visiting order, so the first three owned huts show
  // different frames.
  int hutFrames[3] = {7, 22, 2};
  int hutIndex = 0;
  // Rows by y, then x: each field's neighbours at x+1 and y+1, which lie lower on screen, are
  // drawn after it.
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      const int sx = 32 * (x - y) + ox, sy = 16 * (x + y) + oy;
      // Skips fields whose tile lies outside the view plus a margin for pictures that rise above
      // their tile.
      if (sy <= -40 || sy - 100 >= 530 || sx <= -100 || sx >= 610) continue;
      const int k = kind[x][y];
      BITMAP* own = owner[x][y] == 1 ? b[Own1] : (owner[x][y] == 2 ? b[Own2] : nullptr);
      const int ownerFrame = tick % 15;
      if (k == 1) {
        const int f = owner[x][y] == 0 ? 0 : hutFrames[hutIndex++ % 3];
        drawField(view, sx, sy, b[Meadow], 0, pics[1], 32, f, true, own, ownerFrame);
      } else {
        drawField(view, sx, sy, b[Meadow], meadowFrame, pics[k], 1, 0, false, own, ownerFrame);
      }
    }
  // Markers: a build marker on an empty field, the demolition marker with its axe on another.
  const int bx = 32 * (8 - 14) + ox, by = 16 * (8 + 14) + oy;
  masked_blit(b[Mark], view, 0, 0, bx, by, 64, 32);
  // Field (15, 7), also empty, gets the red marker. The axe strip has 32-wide frames, cycles every
  // 6 ticks and is drawn 17 pixels right of and 40 pixels above the tile.
  const int dx = 32 * (15 - 7) + ox, dy = 16 * (15 + 7) + oy;
  masked_blit(b[RedMark], view, 0, 0, dx, dy, 64, 32);
  masked_blit(b[Axe], view, 32 * (tick % 6), 0, dx + 17, dy - 40, 32, 32);

  clear_to_color(screen32, makecol(0, 0, 0));
  // Layout: the 70-high bar across the top, the 200-wide panel on the left, and the map view
  // filling the remaining 600 by 530.
  blit(view, screen32, 0, 0, 200, 70, 600, 530);
  blit(b[Bar], screen32, 0, 0, 0, 0, 800, 70);
  blit(b[Panel], screen32, 0, 0, 0, 70, 200, 530);
  masked_blit(b[Wood], screen32, 0, 0, 5, 3, 32, 32);
  masked_blit(b[OreIcon], screen32, 0, 0, 5, 35, 32, 32);
  masked_blit(b[Food], screen32, 0, 0, 105, 3, 32, 32);
  masked_blit(b[GoldIcon], screen32, 0, 0, 105, 35, 32, 32);
  masked_blit(b[Inc], screen32, 0, 0, 190, 52, 7, 7);
  masked_blit(b[Dec], screen32, 0, 0, 190, 60, 7, 7);
  for (int k = 0; k < 3; ++k) {
    masked_blit(b[Inc], screen32, 0, 0, 390, 5 + 16 * k, 7, 7);
    masked_blit(b[Dec], screen32, 0, 0, 390, 13 + 16 * k, 7, 7);
  }
  masked_blit(b[Button], screen32, 0, 0, 20, 71, 160, 40);
  masked_blit(b[Button], screen32, 0, 0, 20, 556, 160, 40);
  const int icons[8][2] = {{4, 235}, {68, 235}, {132, 235}, {4, 299}, {68, 299}, {132, 299}, {4, 363}, {132, 491}};
  // b[Icon0 + k] walks the last eight names in order, from icon_lumberjack to icon_abreissen.
  for (int k = 0; k < 8; ++k) masked_blit(b[Icon0 + k], screen32, 0, 0, icons[k][0], icons[k][1], 64, 64);
  // Stand-in texts where the game writes, to judge legibility.
  const int ink = makecol(0, 0, 0);
  const struct {
    int x, y;
    const char* s;
  } texts[] = {{40, 4, "1250"},          {40, 16, "-30"},         {40, 36, "340"},          {40, 48, "-10"},
               {140, 4, "980"},          {140, 16, "-5"},         {140, 36, "5120"},        {140, 48, "-50"},
               {200, 2, "Residents: 312"}, {200, 17, "Unemployed: 14"}, {200, 32, "Average purse: 87"},
               {200, 47, "Food price: 1.4"}, {400, 2, "Wage: 12"},   {400, 17, "Rent: 6"},     {400, 32, "Land tax: 8"},
               {620, 10, "Lumberjack's hut"}, {620, 25, "Produces wood"}, {60, 83, "BUILD"},     {50, 568, "MAIN MENU"}};
  // A background of -1 draws the text without a box, and y + 4 lowers each text into its slot.
  for (const auto& t : texts) textout_ex(screen32, font, t.s, t.x, t.y + 4, ink, -1);
  const int rc = save_bitmap(file.c_str(), screen32, nullptr);
  destroy_bitmap(view);
  destroy_bitmap(screen32);
  for (int k = 0; k < n; ++k) destroy_bitmap(b[k]);
  return rc == 0 ? 0 : 1;
}

// The desktop icon at each size, as PNG with the transparent pixels transparent.
int icons(const std::string& dir) {
  // paintIcon paints each size at that size. The first failure returns 1, and the sizes already
  // written stay on disk.
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const art::Canvas c = art::paintIcon(size);
    BITMAP* bmp = toBitmap(c, 32);
    if (!bmp) return 1;
    const std::string path = dir + "/vantorra-" + std::to_string(size) + ".png";
    const bool ok = save_png(path.c_str(), bmp, true);
    destroy_bitmap(bmp);
    if (!ok) {
      std::fprintf(stderr, "vantorra-artgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir, previewFile;
  // Default animation step when --preview is given without TICK.
  int tick = 3;
  bool iconsOnly = false;
  // Exact argument counts select the mode; anything else prints the usage and exits with 2.
  if (argc == 3 && std::string(argv[1]) == "--icons") {
    iconsOnly = true;
    dir = argv[2];
  } else if (argc == 2) {
    dir = argv[1];
  } else if ((argc == 4 || argc == 5) && std::string(argv[1]) == "--preview") {
    previewFile = argv[2];
    dir = argv[3];
    if (argc == 5) tick = std::atoi(argv[4]);
  } else {
    std::fprintf(stderr,
                 "usage: vantorra-artgen OUTDIR\n       vantorra-artgen --preview FILE OUTDIR [TICK]\n"
                 "       vantorra-artgen --icons OUTDIR\n");
    return 2;
  }
  // Set before install_allegro, so the library treats strings as plain ASCII.
  set_uformat(U_ASCII);
  // SYSTEM_NONE starts the library without a display; all drawing goes into memory bitmaps.
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
    std::fprintf(stderr, "vantorra-artgen: cannot start the library\n");
    return 1;
  }
  // Memory bitmaps made by create_bitmap take this depth.
  set_color_depth(32);
  if (iconsOnly) return icons(dir);
  // Every picture is written first, because preview reads them back from dir; preview runs only
  // after all saves have succeeded.
  for (const art::Picture& p : art::paintAll()) {
    const std::string path = dir + "/" + p.file;
    if (!save(p.canvas, path)) {
      std::fprintf(stderr, "vantorra-artgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  if (!previewFile.empty()) return preview(previewFile, dir, tick);
  return 0;
}
