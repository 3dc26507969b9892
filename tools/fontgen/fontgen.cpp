// Build tool: draws characters 32 to 255 of an OpenType font into the grid picture the `dat` tool grabs as a FONT.
//
// The picture is 8-bit: index 255 (yellow) marks the cell borders and fills the rest, index 0 is the
// cell background and index 1 the ink. With only those three values the library makes a mono font,
// which prints in whatever colour the text call gives it. Glyphs are rendered with anti-aliasing and
// then cut at a coverage threshold, which keeps the thin dots of umlauts that plain mono rendering
// tends to lose at small sizes. The tool reads its own picture back through the library to make
// sure the grid is accepted before the build goes on.
// SPDX-License-Identifier: GPL-2.0-or-later
#include <allegro.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int kFirst = 32;
const int kLast = 255;
const int kPerRow = 16;
const int kBorder = 255;
const int kPaper = 0;
const int kInk = 1;

struct Glyph {
  int code = 0;
  int width = 1;                    // cell width: the advance, widened so the ink fits
  int originX = 0;                  // pen position inside the cell
  int left = 0, top = 0;            // ink box relative to the pen and the baseline
  int rows = 0, cols = 0;
  std::vector<unsigned char> cover;  // rows * cols coverage values 0..255
  bool missing = false;
};

struct Options {
  const char* fontFile = nullptr;
  int pixels = 0;
  const char* gridFile = nullptr;
  const char* paletteFile = nullptr;
  int threshold = 72;
  bool lightHinting = true;
};

[[noreturn]] void die(const std::string& what) {
  std::fprintf(stderr, "vantorra-fontgen: %s\n", what.c_str());
  std::exit(1);
}

void usage() {
  std::fprintf(stderr,
               "usage: vantorra-fontgen [--threshold 1..255] [--hinting light|none] FONT.otf PIXELS GRID.bmp "
               "[PALETTE.bmp]\n");
  std::exit(2);
}

Options parseArgs(int argc, char** argv) {
  Options o;
  std::vector<const char*> plain;
  for (int i = 1; i < argc; i++) {
    const std::string a = argv[i];
    if (a == "--threshold" && i + 1 < argc) {
      o.threshold = std::atoi(argv[++i]);
      if (o.threshold < 1 || o.threshold > 255) usage();
    } else if (a == "--hinting" && i + 1 < argc) {
      const std::string h = argv[++i];
      if (h == "light") o.lightHinting = true;
      else if (h == "none") o.lightHinting = false;
      else usage();
    } else if (!a.empty() && a[0] == '-') {
      usage();
    } else {
      plain.push_back(argv[i]);
    }
  }
  if (plain.size() < 3 || plain.size() > 4) usage();
  o.fontFile = plain[0];
  o.pixels = std::atoi(plain[1]);
  o.gridFile = plain[2];
  if (plain.size() == 4) o.paletteFile = plain[3];
  if (o.pixels < 6 || o.pixels > 96) die("pixel size must be between 6 and 96");
  return o;
}

// Latin-1 codes are the first 256 Unicode code points, so the Unicode charmap serves directly.
// 127 to 159 are control codes: they get an empty cell as wide as a blank.
std::vector<Glyph> renderGlyphs(FT_Face face, const Options& o) {
  const FT_Int32 loadFlags = o.lightHinting ? (FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) : FT_LOAD_NO_HINTING;
  int blank = 0;
  if (FT_Load_Char(face, ' ', loadFlags) == 0) blank = static_cast<int>((face->glyph->advance.x + 32) >> 6);
  if (blank < 1) blank = std::max(1, o.pixels / 4);

  std::vector<Glyph> glyphs;
  for (int c = kFirst; c <= kLast; c++) {
    Glyph g;
    g.code = c;
    g.width = blank;
    const FT_UInt index = (c >= 127 && c <= 159) ? 0 : FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
    if (index == 0) {
      g.missing = !(c >= 127 && c <= 159);
      glyphs.push_back(g);
      continue;
    }
    if (FT_Load_Glyph(face, index, loadFlags) != 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
      die("cannot render character " + std::to_string(c));
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.rows > 0) die("unexpected bitmap format");
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.rows = static_cast<int>(bm.rows);
    g.cols = static_cast<int>(bm.width);
    g.cover.assign(static_cast<size_t>(g.rows) * g.cols, 0);
    for (int y = 0; y < g.rows; y++)
      for (int x = 0; x < g.cols; x++) g.cover[static_cast<size_t>(y) * g.cols + x] = bm.buffer[y * bm.pitch + x];
    const int advance = static_cast<int>((slot->advance.x + 32) >> 6);
    // Ink left of the pen or right of the advance widens the cell instead of being cut off.
    g.originX = std::max(0, -g.left);
    g.width = std::max({1, advance + g.originX, g.originX + g.left + g.cols});
    // Small punctuation whose ink starts right at the pen gets one blank column before it: at
    // this size the previous glyph's ink often reaches its edge, and the point of "2.5" would
    // melt into the foot of the 2.
    if (std::strchr(".,:;", c)) {
      int inkLeft = g.cols;
      for (int y = 0; y < g.rows; y++)
        for (int x = 0; x < g.cols; x++)
          if (g.cover[static_cast<size_t>(y) * g.cols + x] >= o.threshold) inkLeft = std::min(inkLeft, x);
      if (g.originX + g.left + inkLeft <= 0) {
        g.originX++;
        g.width++;
      }
    }
    glyphs.push_back(g);
  }
  return glyphs;
}

bool inked(const Glyph& g, int x, int y, int threshold) {
  return g.cover[static_cast<size_t>(y) * g.cols + x] >= threshold;
}

int inkCount(const Glyph& g, int threshold) {
  int n = 0;
  for (int y = 0; y < g.rows; y++)
    for (int x = 0; x < g.cols; x++) n += inked(g, x, y, threshold) ? 1 : 0;
  return n;
}

// Topmost inked row above the baseline (or a very low value when the glyph has no ink).
int inkTop(const Glyph& g, int threshold) {
  for (int y = 0; y < g.rows; y++)
    for (int x = 0; x < g.cols; x++)
      if (inked(g, x, y, threshold)) return g.top - y;
  return -1000;
}

// Number of separate ink runs, seen from above, among the rows that stand higher than `above`
// (two for the dots of an umlaut; one when they have melted into a bar).
int dotCount(const Glyph& g, int above, int threshold) {
  std::vector<bool> column(static_cast<size_t>(g.cols), false);
  for (int y = 0; y < g.rows; y++) {
    if (g.top - y <= above) continue;
    for (int x = 0; x < g.cols; x++)
      if (inked(g, x, y, threshold)) column[static_cast<size_t>(x)] = true;
  }
  int runs = 0;
  for (int x = 0; x < g.cols; x++)
    if (column[static_cast<size_t>(x)] && (x == 0 || !column[static_cast<size_t>(x) - 1])) runs++;
  return runs;
}

// At small sizes the two dots of a diaeresis sit barely a pixel apart and the cut melts them into
// a bar. Then the accent is redrawn as two single-pixel-wide dots at the two strongest columns
// that keep a gap between them, on the accent's strongest rows.
void repairDots(Glyph& g, int above, int threshold) {
  if (g.missing || dotCount(g, above, threshold) >= 2) return;
  std::vector<int> colSum(static_cast<size_t>(g.cols), 0), rowSum(static_cast<size_t>(g.rows), 0);
  for (int y = 0; y < g.rows; y++) {
    if (g.top - y <= above) continue;
    for (int x = 0; x < g.cols; x++) {
      const int v = g.cover[static_cast<size_t>(y) * g.cols + x];
      colSum[static_cast<size_t>(x)] += v;
      rowSum[static_cast<size_t>(y)] += v;
    }
  }
  int c1 = -1;
  for (int x = 0; x < g.cols; x++)
    if (colSum[static_cast<size_t>(x)] > 0 && (c1 < 0 || colSum[static_cast<size_t>(x)] > colSum[static_cast<size_t>(c1)])) c1 = x;
  int c2 = -1;
  for (int x = 0; x < g.cols; x++)
    if (std::abs(x - c1) >= 2 && colSum[static_cast<size_t>(x)] > 0 &&
        (c2 < 0 || colSum[static_cast<size_t>(x)] > colSum[static_cast<size_t>(c2)]))
      c2 = x;
  if (c1 < 0 || c2 < 0) return;
  const int bestRow = static_cast<int>(std::max_element(rowSum.begin(), rowSum.end()) - rowSum.begin());
  for (int y = 0; y < g.rows; y++) {
    if (g.top - y <= above) continue;
    const bool dotRow = rowSum[static_cast<size_t>(y)] * 2 >= rowSum[static_cast<size_t>(bestRow)];
    for (int x = 0; x < g.cols; x++)
      g.cover[static_cast<size_t>(y) * g.cols + x] = (dotRow && (x == c1 || x == c2)) ? 255 : 0;
  }
}

void makePalette(PALETTE pal) {
  // Index 0 black, 1 white, 255 yellow for the borders; a colour cube and a grey ramp in between.
  for (int i = 0; i < 256; i++) {
    int r, g, b;
    if (i < 216) {
      r = (i / 36) * 63 / 5;
      g = ((i / 6) % 6) * 63 / 5;
      b = (i % 6) * 63 / 5;
    } else {
      r = g = b = (i - 216) * 63 / 39;
    }
    pal[i].r = static_cast<unsigned char>(r);
    pal[i].g = static_cast<unsigned char>(g);
    pal[i].b = static_cast<unsigned char>(b);
    pal[i].filler = 0;
  }
  pal[kPaper].r = pal[kPaper].g = pal[kPaper].b = 0;
  pal[kInk].r = pal[kInk].g = pal[kInk].b = 63;
  pal[kBorder].r = 63;
  pal[kBorder].g = 63;
  pal[kBorder].b = 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = parseArgs(argc, argv);

  FT_Library lib;
  if (FT_Init_FreeType(&lib) != 0) die("cannot start FreeType");
  FT_Face face;
  if (FT_New_Face(lib, o.fontFile, 0, &face) != 0) die(std::string("cannot open font ") + o.fontFile);
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) die("font has no Unicode character map");
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(o.pixels)) != 0) die("cannot set the pixel size");

  std::vector<Glyph> glyphs = renderGlyphs(face, o);

  // One line height for every cell: the font's own ascender and descender, widened where a glyph
  // (an accented capital, say) reaches beyond them.
  int ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
  int descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
  for (const Glyph& g : glyphs) {
    for (int y = 0; y < g.rows; y++) {
      bool any = false;
      for (int x = 0; x < g.cols && !any; x++) any = inked(g, x, y, o.threshold);
      if (!any) continue;
      ascent = std::max(ascent, g.top - y);
      descent = std::max(descent, y - g.top + 1);
    }
  }
  const int height = ascent + descent;

  const int capTop = inkTop(glyphs['H' - kFirst], o.threshold);
  const int smallTop = inkTop(glyphs['x' - kFirst], o.threshold);
  for (int c : {0xC4, 0xCB, 0xCF, 0xD6, 0xDC}) repairDots(glyphs[c - kFirst], capTop, o.threshold);
  for (int c : {0xE4, 0xEB, 0xEF, 0xF6, 0xFC, 0xFF}) repairDots(glyphs[c - kFirst], smallTop, o.threshold);

  // Umlauts must keep their dots: each needs ink above the top of its base letter.
  const char* pairs[][2] = {{"\xe4", "a"}, {"\xf6", "o"}, {"\xfc", "u"}, {"\xc4", "A"}, {"\xd6", "O"}, {"\xdc", "U"}};
  for (const auto& p : pairs) {
    const Glyph& withDots = glyphs[static_cast<unsigned char>(p[0][0]) - kFirst];
    const Glyph& base = glyphs[static_cast<unsigned char>(p[1][0]) - kFirst];
    if (withDots.missing || inkTop(withDots, o.threshold) <= inkTop(base, o.threshold) ||
        inkCount(withDots, o.threshold) <= inkCount(base, o.threshold))
      die(std::string("the dots of the umlaut of '") + p[1] + "' vanish at this size; lower the threshold");
    if (dotCount(withDots, inkTop(base, o.threshold), o.threshold) < 2)
      die(std::string("the dots of the umlaut of '") + p[1] + "' melt into a bar; raise the threshold");
  }
  for (const Glyph& g : glyphs)
    if (g.missing) std::fprintf(stderr, "vantorra-fontgen: warning: font has no glyph for code %d\n", g.code);

  set_uformat(U_ASCII);
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) die("cannot start the library");

  // Grid: rows of 16 cells, each cell framed by one border pixel shared with its neighbours.
  const int rowCount = (kLast - kFirst + 1 + kPerRow - 1) / kPerRow;
  int gridW = 1;
  for (int r = 0; r < rowCount; r++) {
    int w = 1;
    for (int i = r * kPerRow; i < std::min<int>(static_cast<int>(glyphs.size()), (r + 1) * kPerRow); i++)
      w += glyphs[i].width + 1;
    gridW = std::max(gridW, w);
  }
  const int gridH = rowCount * (height + 1) + 1;
  BITMAP* grid = create_bitmap_ex(8, gridW, gridH);
  if (!grid) die("out of memory");
  clear_to_color(grid, kBorder);
  for (int r = 0; r < rowCount; r++) {
    int cx = 0;
    const int cy = r * (height + 1);
    for (int i = r * kPerRow; i < std::min<int>(static_cast<int>(glyphs.size()), (r + 1) * kPerRow); i++) {
      const Glyph& g = glyphs[i];
      rectfill(grid, cx + 1, cy + 1, cx + g.width, cy + height, kPaper);
      for (int y = 0; y < g.rows; y++) {
        const int py = cy + 1 + ascent - g.top + y;
        if (py <= cy || py > cy + height) continue;
        for (int x = 0; x < g.cols; x++) {
          const int px = cx + 1 + g.originX + g.left + x;
          if (px <= cx || px > cx + g.width) continue;
          if (inked(g, x, y, o.threshold)) putpixel(grid, px, py, kInk);
        }
      }
      cx += g.width + 1;
    }
  }

  PALETTE pal;
  makePalette(pal);
  if (save_bitmap(o.gridFile, grid, pal) != 0) die(std::string("cannot write ") + o.gridFile);
  destroy_bitmap(grid);

  if (o.paletteFile) {
    // A 16 x 16 swatch of the palette; the datafile takes the palette from it.
    BITMAP* sw = create_bitmap_ex(8, 16, 16);
    if (!sw) die("out of memory");
    for (int i = 0; i < 256; i++) putpixel(sw, i % 16, i / 16, i);
    if (save_bitmap(o.paletteFile, sw, pal) != 0) die(std::string("cannot write ") + o.paletteFile);
    destroy_bitmap(sw);
  }

  // Read the grid back the way the datafile tool will, and check what comes out.
  FONT* f = load_bitmap_font(o.gridFile, nullptr, nullptr);
  if (!f) die(std::string("the library does not accept the grid ") + o.gridFile);
  if (!is_mono_font(f)) die("the grid did not give a mono font");
  if (get_font_ranges(f) != 1 || get_font_range_begin(f, 0) != kFirst || get_font_range_end(f, 0) != kLast)
    die("the grid does not cover characters 32 to 255");
  if (text_height(f) != height) die("the font height read back differs");
  if (text_length(f, "\xe4\xf6\xfc\xdf\xc4\xd6\xdc") <= 0) die("umlauts have no width");
  std::printf("vantorra-fontgen: %s at %d px: cells %d px high (ascent %d, descent %d), grid %dx%d\n", o.fontFile,
              o.pixels, height, ascent, descent, gridW, gridH);
  destroy_font(f);

  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  return 0;
}
