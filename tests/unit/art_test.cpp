// Picture generator: every picture exists at its size, masks are exact, tiles fit, frames behave.
// SPDX-License-Identifier: GPL-2.0-or-later
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/headless.h"

namespace fs = std::filesystem;

namespace {

// Path of the generator program in the build tree; the fixture runs it twice, each time with a
// target directory as its only argument.
const char* const kGenerator = VANTORRA_BINARY_DIR "/tools/artgen/vantorra-artgen";

// One expected picture: the width must match exactly, the height must lie in [minH, maxH], and the
// width must split evenly into `frames` frames.
struct Expect {
  const char* file;
  int w;         // whole width
  int minH, maxH;
  int frames;
};

// Frame width is w / frames. For example, Wiese.bmp is 640 / 10 = 64 pixels per frame, and
// abreissen.bmp is 192 / 6 = 32.
const Expect kPictures[] = {
    {"Wiese.bmp", 640, 32, 32, 10},          {"feldweg.bmp", 64, 32, 32, 1},
    {"Lumberjackshut.bmp", 2048, 64, 80, 32}, {"erzmine.bmp", 64, 32, 80, 1},
    {"Farm.bmp", 64, 32, 80, 1},             {"haus.bmp", 64, 32, 80, 1},
    {"Markthaus.bmp", 64, 32, 80, 1},        {"goldmine.bmp", 64, 32, 80, 1},
    {"besitzer1.bmp", 512, 32, 80, 8},       {"besitzer2.bmp", 512, 32, 80, 8},
    {"baumarkierung.bmp", 64, 32, 32, 1},    {"red_baumarkierung.bmp", 64, 32, 32, 1},
    {"abreissen.bmp", 192, 32, 32, 6},       {"empty.bmp", 64, 32, 32, 1},
    {"holz.bmp", 32, 32, 32, 1},             {"eisenerz.bmp", 32, 32, 32, 1},
    {"nahrung.bmp", 32, 32, 32, 1},          {"gold.bmp", 32, 32, 32, 1},
    {"inc_button.bmp", 7, 7, 7, 1},          {"dec_button.bmp", 7, 7, 7, 1},
    {"icon_lumberjack.bmp", 64, 64, 64, 1},  {"icon_erzmine.bmp", 64, 64, 64, 1},
    {"icon_farm.bmp", 64, 64, 64, 1},        {"icon_haus.bmp", 64, 64, 64, 1},
    {"icon_markthaus.bmp", 64, 64, 64, 1},   {"icon_goldmine.bmp", 64, 64, 64, 1},
    {"icon_feldweg.bmp", 64, 64, 64, 1},     {"icon_abreissen.bmp", 64, 64, 64, 1},
    {"Leiste.bmp", 800, 70, 70, 1},          {"Baumenu.bmp", 200, 530, 530, 1},
    {"stdbutton.bmp", 160, 40, 40, 1},       {"help.tga", 500, 500, 500, 1},
    {"input.tga", 320, 124, 124, 1},
};

// Pictures that stand on a field: their bottom 32 rows lie on the diamond.
const char* const kFieldPictures[] = {"Wiese.bmp", "feldweg.bmp", "Lumberjackshut.bmp", "erzmine.bmp", "Farm.bmp",
                                      "haus.bmp", "Markthaus.bmp", "goldmine.bmp", "besitzer1.bmp", "besitzer2.bmp",
                                      "baumarkierung.bmp", "red_baumarkierung.bmp"};

// Tests whether the centre of pixel (x, y) lies inside the 64x32 diamond, doubled to stay in
// integers. Pixel (1, 15) gives 61 + 2 = 63 < 64 and is inside; pixel (0, 15) gives 63 + 2 = 65
// and is outside; corner (0, 0) gives 125.
bool inDiamond(int x, int y) { return std::abs(2 * x + 1 - 64) + 2 * std::abs(2 * y + 1 - 32) < 64; }

// A pixel is transparent only when it equals the bitmap's own mask colour exactly.
bool isMask(BITMAP* b, int x, int y) { return getpixel(b, x, y) == bitmap_mask_color(b); }

// Finds drawn pixels close to the magenta mask colour (strong red and blue, little green);
// channels are read as 32-bit colour. Such pixels would look like a fringe around masked shapes.
bool nearMask(BITMAP* b, int x, int y) {
  const int c = getpixel(b, x, y);
  const int r = getr32(c), g = getg32(c), bl = getb32(c);
  return !isMask(b, x, y) && r > 200 && bl > 200 && g < 70;
}

// Share of a frame's pixels that are drawn (not the mask colour).
double drawnShare(BITMAP* b, int x0, int w) {
  // Counts over the full bitmap height and the columns [x0, x0 + w), so one frame of a strip can
  // be measured on its own.
  int drawn = 0;
  for (int y = 0; y < b->h; ++y)
    for (int x = x0; x < x0 + w; ++x) drawn += isMask(b, x, y) ? 0 : 1;
  return double(drawn) / double(w * b->h);
}

// The generator runs once per suite, into two directories: pictures are loaded lazily from "a" and
// cached for the whole suite, while "b" serves only the byte-for-byte comparison.
class ArtGenerator : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // mkdtemp replaces the XXXXXX in place and creates the directory, so the template must be a
    // writable array.
    char templ[] = "/tmp/vantorra-art-XXXXXX";
    root_ = ::mkdtemp(templ);
    fs::create_directories(root_ + "/a");
    fs::create_directories(root_ + "/b");
    // Exit codes are stored, not asserted, so a failed run is reported by SetUp in every test
    // instead of breaking the suite setup.
    rcA_ = std::system((std::string(kGenerator) + " " + root_ + "/a").c_str());
    rcB_ = std::system((std::string(kGenerator) + " " + root_ + "/b").c_str());
  }
  // Cached bitmaps are destroyed before the directory tree is removed; errors during removal are
  // ignored through the error_code.
  static void TearDownTestSuite() {
    for (auto& p : cache_) destroy_bitmap(p.second);
    cache_.clear();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // A picture that fails to load is not cached, so it is retried on the next call and the caller
  // sees nullptr.
  static BITMAP* pic(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    BITMAP* b = load_bitmap((root_ + "/a/" + name).c_str(), nullptr);
    if (b) cache_[name] = b;
    return b;
  }
  void SetUp() override {
    ASSERT_EQ(rcA_, 0) << "generator failed";
    ASSERT_EQ(rcB_, 0) << "generator failed on the second run";
  }

  static std::string root_;
  static int rcA_, rcB_;
  static std::map<std::string, BITMAP*> cache_;
};

std::string ArtGenerator::root_;
// Starting at -1 makes SetUp fail if the generator was never run.
int ArtGenerator::rcA_ = -1;
int ArtGenerator::rcB_ = -1;
std::map<std::string, BITMAP*> ArtGenerator::cache_;

TEST_F(ArtGenerator, WritesEveryPictureAtItsSizeTheSameOnEveryRun) {
  for (const Expect& e : kPictures) {
    SCOPED_TRACE(e.file);
    BITMAP* b = pic(e.file);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->w, e.w);
    EXPECT_GE(b->h, e.minH);
    EXPECT_LE(b->h, e.maxH);
    EXPECT_EQ(b->w % e.frames, 0);
    // readFile comes from the headless support header; equal bytes across the two runs show that
    // the output does not change from run to run.
    EXPECT_EQ(readFile(root_ + "/a/" + e.file), readFile(root_ + "/b/" + e.file)) << "not deterministic";
  }
  // Field pictures have 64-pixel frames; the axe cursor 32.
  for (const char* name : kFieldPictures) EXPECT_EQ(pic(name)->w % 64, 0) << name;
  EXPECT_EQ(pic("abreissen.bmp")->w / 6, 32);
}

TEST_F(ArtGenerator, MaskColourIsExactAroundEveryShape) {
  for (const char* name : kFieldPictures) {
    SCOPED_TRACE(name);
    BITMAP* b = pic(name);
    // The field's diamond occupies the bottom 32 rows, so for an 80-row picture base is 48.
    const int base = b->h - 32;
    for (int f = 0; f < b->w / 64; ++f) {
      const int x0 = f * 64;
      // The four corners of the field's box lie outside the diamond.
      EXPECT_TRUE(isMask(b, x0, base));
      EXPECT_TRUE(isMask(b, x0 + 63, base));
      EXPECT_TRUE(isMask(b, x0, b->h - 1));
      EXPECT_TRUE(isMask(b, x0 + 63, b->h - 1));
      // Below the diamond's side corners nothing may spill onto the fields in front.
      for (int y = base + 17; y < b->h; ++y)
        for (int x = 0; x < 64; ++x) {
          if (!inDiamond(x, y - base)) {
            EXPECT_TRUE(isMask(b, x0 + x, y)) << "frame " << f << " at " << x << "," << y;
          }
        }
    }
  }
  // The fringe check covers every pixel of every picture, not just the field pictures.
  for (const Expect& e : kPictures) {
    BITMAP* b = pic(e.file);
    int fringe = 0;
    for (int y = 0; y < b->h; ++y)
      for (int x = 0; x < b->w; ++x) fringe += nearMask(b, x, y) ? 1 : 0;
    EXPECT_EQ(fringe, 0) << e.file << " has near-mask pixels";
  }
  BITMAP* empty = pic("empty.bmp");
  EXPECT_DOUBLE_EQ(drawnShare(empty, 0, 64), 0.0);
  // Backgrounds that are copied unmasked carry no mask colour at all.
  for (const char* name : {"Leiste.bmp", "Baumenu.bmp", "stdbutton.bmp", "help.tga", "input.tga", "icon_haus.bmp"})
    EXPECT_DOUBLE_EQ(drawnShare(pic(name), 0, pic(name)->w), 1.0) << name;
}

// Each meadow frame must be exactly the diamond: drawn inside it and masked outside it.
TEST_F(ArtGenerator, MeadowAndRoadTilesCoverThePlaneWithoutGaps) {
  BITMAP* meadow = pic("Wiese.bmp");
  for (int f = 0; f < 10; ++f)
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 64; ++x)
        ASSERT_EQ(isMask(meadow, f * 64 + x, y), !inDiamond(x, y)) << "frame " << f << " at " << x << "," << y;
  // Lay frame 0 at the neighbour offsets (+32, +16) and (-32, +16): every pixel is covered once.
  std::vector<int> cover(256 * 128, 0);
  // A 13x13 lattice of neighbour offsets, with m = n = 0 at (96, 48); the check below looks only
  // at the inner window x 32..223, y 16..111, where every cell is counted exactly once, which
  // proves there are neither gaps nor overlaps.
  for (int m = -6; m <= 6; ++m)
    for (int n = -6; n <= 6; ++n) {
      const int ox = 96 + 32 * m - 32 * n, oy = 48 + 16 * m + 16 * n;
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
          const int px = ox + x, py = oy + y;
          if (px < 0 || py < 0 || px >= 256 || py >= 128 || isMask(meadow, x, y)) continue;
          ++cover[py * 256 + px];
        }
    }
  for (int y = 16; y < 112; ++y)
    for (int x = 32; x < 224; ++x) ASSERT_EQ(cover[y * 256 + x], 1) << "at " << x << "," << y;
  // The road covers most of its diamond, so neighbouring roads join.
  BITMAP* road = pic("feldweg.bmp");
  // The diamond fills half of its 64x32 box, so this asks the road to cover more than 80% of the
  // diamond's area.
  EXPECT_GT(drawnShare(road, 0, 64), 0.8 * 0.5);
  for (int x = 8; x < 56; ++x) EXPECT_FALSE(isMask(road, x, 16)) << "road gap at the middle row, x " << x;
}

TEST_F(ArtGenerator, OwnerMarkingsAreLightAndOfClearlyDifferentColour) {
  // Indexed [owner][channel] with red, green and blue; row 0 stays unused.
  double sum[3][3] = {};
  for (int owner = 1; owner <= 2; ++owner) {
    BITMAP* b = pic(owner == 1 ? "besitzer1.bmp" : "besitzer2.bmp");
    // Each marking frame may draw under 20% of its pixels, so it does not hide the field beneath
    // it.
    for (int f = 0; f < 8; ++f) EXPECT_LT(drawnShare(b, f * 64, 64), 0.2) << "frame " << f << " clutters";
    for (int y = 0; y < b->h; ++y)
      for (int x = 0; x < b->w; ++x) {
        if (isMask(b, x, y)) continue;
        const int c = getpixel(b, x, y);
        sum[owner][0] += getr32(c);
        sum[owner][1] += getg32(c);
        sum[owner][2] += getb32(c);
      }
  }
  EXPECT_GT(sum[1][2], 1.5 * sum[1][0]) << "the player's marking should be blue";
  EXPECT_GT(sum[2][0], 1.5 * sum[2][2]) << "the opponent's marking should be red";
  // Frames differ, so the marking moves.
  BITMAP* b = pic("besitzer1.bmp");
  // Frame 0 is compared with frame 3; more than three differing pixels counts as movement.
  int changed = 0;
  for (int y = 0; y < b->h; ++y)
    for (int x = 0; x < 64; ++x) changed += getpixel(b, x, y) != getpixel(b, 64 * 3 + x, y) ? 1 : 0;
  EXPECT_GT(changed, 3);
}

// Beside the brown wood and bread the ore must not look like potatoes: grey rock, not brown.
TEST_F(ArtGenerator, TheOreIconIsGreyBesideTheBrownGoods) {
  for (const char* name : {"holz.bmp", "eisenerz.bmp", "nahrung.bmp"}) {
    BITMAP* b = pic(name);
    double r = 0, bl = 0;
    for (int y = 0; y < b->h; ++y)
      for (int x = 0; x < b->w; ++x)
        if (!isMask(b, x, y)) r += getr32(getpixel(b, x, y)), bl += getb32(getpixel(b, x, y));
    // Ore must have less red than 1.15 times its blue, while wood and bread need more than 1.4
    // times.
    if (std::string(name) == "eisenerz.bmp") EXPECT_LT(r, 1.15 * bl) << "ore is brown";
    else EXPECT_GT(r, 1.4 * bl) << name;
  }
}

TEST_F(ArtGenerator, LumberjackFramesHoldTheSceneThenOnlyWhatMoves) {
  BITMAP* hut = pic("Lumberjackshut.bmp");
  ASSERT_NE(hut, nullptr);
  // Frame 0 must be over 30% drawn; frames 1 to 31 must each be between 0% and 12% drawn.
  EXPECT_GT(drawnShare(hut, 0, 64), 0.3) << "frame 0 is the whole still scene";
  for (int f = 1; f < 32; ++f) {
    const double share = drawnShare(hut, f * 64, 64);
    EXPECT_GT(share, 0.0) << "frame " << f << " shows nothing";
    EXPECT_LT(share, 0.12) << "frame " << f << " repeats the scene";
  }
  // The meadow's wind frames differ from the rest frame, but only a little.
  BITMAP* meadow = pic("Wiese.bmp");
  // Each wind frame differs from frame 0 in between 1 and 159 of its 2048 pixels.
  for (int f = 1; f < 10; ++f) {
    int changed = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 64; ++x) changed += getpixel(meadow, x, y) != getpixel(meadow, f * 64 + x, y) ? 1 : 0;
    EXPECT_GT(changed, 0) << "frame " << f;
    EXPECT_LT(changed, 160) << "frame " << f << " moves too much";
  }
}

TEST_F(ArtGenerator, LeverButtonsAndAxeFramesAreDistinct) {
  BITMAP* inc = pic("inc_button.bmp");
  BITMAP* dec = pic("dec_button.bmp");
  // The two 7x7 buttons must differ in at least 6 pixels, and the centre of the inc button must be
  // drawn.
  int differ = 0;
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x) differ += getpixel(inc, x, y) != getpixel(dec, x, y) ? 1 : 0;
  EXPECT_GE(differ, 6);
  EXPECT_FALSE(isMask(inc, 3, 3));
  BITMAP* axe = pic("abreissen.bmp");
  // Axe frames are 32 pixels wide; each must be over 3% drawn and differ from the frame before it
  // in more than 10 pixels.
  for (int f = 0; f < 6; ++f) {
    EXPECT_GT(drawnShare(axe, f * 32, 32), 0.03) << "frame " << f;
    if (f == 0) continue;
    int changed = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) changed += getpixel(axe, x + 32 * f, y) != getpixel(axe, x + 32 * (f - 1), y);
    EXPECT_GT(changed, 10) << "frame " << f << " repeats the one before";
  }
}

}  // namespace
