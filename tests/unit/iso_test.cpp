// The isometric projection both ways: where fields are painted, which field a point picks, paint order.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/config.h"
#include "frame/util.h"
#include "support/fake_display.h"
#include "support/headless.h"
#include "island/island.h"

#include <allegro.h>
#include <gtest/gtest.h>

namespace {

// An island without texts on the stand-in pictures (one colour per kind, 64 x 32 blocks).
class IsoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch.writeFile("data/game.ini", viewGameIni());
    clockCounter = 0;
    selectGameConfig();
    writeViewPictures();
    insel = new Insel(nullptr);
  }
  void TearDown() override {
    delete insel;
    pop_config_state();
  }

  int rgb(int c) { return makecol((c >> 16) & 255, (c >> 8) & 255, c & 255); }

  // Pointer at screen (sx, sy) with the view showing island pixel (px, py) at its top-left.
  int accepted(int sx, int sy, int px, int py) {
    mouse_x = sx;
    mouse_y = sy;
    const int r = insel->check_coordinates(px, py);
    mouse_x = mouse_y = 0;
    return r;
  }

  ScratchGame scratch;
  Insel* insel = nullptr;
};

struct Canvas {
  BITMAP* b;
  Canvas(int w, int h) : b(create_bitmap(w, h)) { clear_to_color(b, 0); }
  ~Canvas() { destroy_bitmap(b); }
};

// The bounding-box corner of field (x, y) in the island's pixel plane.
int fieldLeft(int x, int y) { return 32 * (x - y) + 4064; }
int fieldTop(int x, int y) { return 16 * (x + y) + 100; }

}  // namespace

TEST_F(IsoTest, TheFourCornerFieldsArePaintedWhereThePlaneSays) {
  struct Corner {
    int x, y, px, py;
  };
  const Corner corners[] = {{0, 0, 4064, 100}, {127, 0, 8128, 2132}, {0, 127, 0, 2132}, {127, 127, 4064, 4164}};
  for (const Corner& c : corners) {
    EXPECT_EQ(fieldLeft(c.x, c.y), c.px);
    EXPECT_EQ(fieldTop(c.x, c.y), c.py);
    // Paint only that field into a canvas whose top-left is 10 pixels up and left of the spot.
    Canvas canvas(100, 60);
    insel->Draw(canvas.b, c.x, c.y, c.x, c.y, c.px - 10, c.py - 10);
    const int meadow = rgb(STANDIN_MEADOW);
    EXPECT_EQ(getpixel(canvas.b, 10, 10), meadow) << c.x << "," << c.y;
    EXPECT_EQ(getpixel(canvas.b, 73, 41), meadow);
    EXPECT_EQ(getpixel(canvas.b, 9, 10), 0);
    EXPECT_EQ(getpixel(canvas.b, 10, 9), 0);
    EXPECT_EQ(getpixel(canvas.b, 74, 41), 0);
    EXPECT_EQ(getpixel(canvas.b, 73, 42), 0);
  }
}

TEST_F(IsoTest, FieldsInFrontArePaintedOverThoseBehind) {
  // (1, 0) and (0, 1) both overlap (0, 0) and stand in front of it; (1, 1) stands in front of all.
  Lager* lager = insel->give_lager();
  ASSERT_EQ(insel->build_farm(1, 0, lager, 1), 1);
  ASSERT_EQ(insel->build_feldweg(0, 1, lager, 1), 1);
  ASSERT_EQ(insel->build_haus(1, 1, lager, 1), 1);
  Canvas canvas(200, 120);
  const int px = fieldLeft(0, 1) - 10, py = fieldTop(0, 0) - 10;
  insel->Draw(canvas.b, 0, 0, 1, 1, px, py);
  auto at = [&](int ix, int iy) { return getpixel(canvas.b, ix - px, iy - py); };
  // Top half of (0, 0)'s box where (1, 0)'s box begins: the farm covers the meadow.
  EXPECT_EQ(at(fieldLeft(1, 0) + 5, fieldTop(1, 0) + 2), rgb(STANDIN_FARM));
  EXPECT_EQ(at(fieldLeft(0, 0) + 5, fieldTop(0, 0) + 2), rgb(STANDIN_MEADOW));
  // Where (0, 1) overlaps (0, 0): the road.
  EXPECT_EQ(at(fieldLeft(0, 1) + 40, fieldTop(0, 1) + 2), rgb(STANDIN_FELDWEG));
  // (1, 1) covers parts of both the farm and the road.
  EXPECT_EQ(at(fieldLeft(1, 1) + 60, fieldTop(1, 1) + 2), rgb(STANDIN_HAUS));
  EXPECT_EQ(at(fieldLeft(1, 1) + 2, fieldTop(1, 1) + 2), rgb(STANDIN_HAUS));
}

TEST_F(IsoTest, FieldsFarOutsideTheTargetAreNotPaintedAndRangesAreCutToTheGrid) {
  Canvas canvas(600, 530);
  // A range reaching past the grid paints what exists and reads nothing beyond it.
  insel->Draw(canvas.b, -5, -5, 500, 500, 3764, 900);
  EXPECT_EQ(getpixel(canvas.b, 300, 265), rgb(STANDIN_MEADOW));
  // Far away from every field: nothing painted.
  Canvas empty(600, 530);
  insel->Draw(empty.b, 0, 0, 127, 127, 20000, 20000);
  for (int y = 0; y < 530; y += 10)
    for (int x = 0; x < 600; x += 10) ASSERT_EQ(getpixel(empty.b, x, y), 0);
}

TEST_F(IsoTest, TheCentresOfTheCornerFieldsPickThoseFields) {
  EXPECT_EQ(insel->find_iso_x_position(4096, 116), 0);
  EXPECT_EQ(insel->find_iso_y_position(4096, 116), 0);
  EXPECT_EQ(insel->find_iso_x_position(4096, 4180), 127);
  EXPECT_EQ(insel->find_iso_y_position(4096, 4180), 127);
  EXPECT_EQ(insel->find_iso_x_position(8160, 2148), 127);
  EXPECT_EQ(insel->find_iso_y_position(8160, 2148), 0);
  EXPECT_EQ(insel->find_iso_x_position(32, 2148), 0);
  EXPECT_EQ(insel->find_iso_y_position(32, 2148), 127);
}

TEST_F(IsoTest, EveryFieldsCentrePicksThatFieldAndLiesOverTheIsland) {
  for (int x = 0; x < ISLAND_SIDE; x++) {
    for (int y = 0; y < ISLAND_SIDE; y++) {
      const int cx = fieldLeft(x, y) + 32, cy = fieldTop(x, y) + 16;
      ASSERT_EQ(insel->find_iso_x_position(cx, cy), x) << "field " << x << "," << y;
      ASSERT_EQ(insel->find_iso_y_position(cx, cy), y) << "field " << x << "," << y;
      // Seen through a view whose pointer is at (500, 300).
      ASSERT_EQ(accepted(500, 300, cx - 300, cy - 230), 1) << "field " << x << "," << y;
    }
  }
}

TEST_F(IsoTest, EveryPointWellInsideADiamondPicksItsField) {
  // Fields along the edges and both diagonals; each point of the diamond shrunk by 3 pixels.
  for (int k = 0; k < ISLAND_SIDE; k += 9) {
    const int fields[4][2] = {{k, 0}, {0, k}, {k, k}, {k, 127 - k}};
    for (const auto& f : fields) {
      const int x = f[0], y = f[1];
      const int cx = fieldLeft(x, y) + 32, cy = fieldTop(x, y) + 16;
      for (int dy = -16; dy <= 16; dy++) {
        for (int dx = -32; dx <= 32; dx++) {
          if (2 * std::abs(dy) + std::abs(dx) > 32 - 6) continue;
          ASSERT_EQ(insel->find_iso_x_position(cx + dx, cy + dy), x) << x << "," << y << " +" << dx << "," << dy;
          ASSERT_EQ(insel->find_iso_y_position(cx + dx, cy + dy), y) << x << "," << y << " +" << dx << "," << dy;
        }
      }
    }
  }
}

TEST_F(IsoTest, PointsOffTheIslandPickNothing) {
  // Below the bottom corner and beyond the right and left corners.
  EXPECT_EQ(insel->find_iso_x_position(4096, 4300), -1);  // u = 6348
  EXPECT_EQ(insel->find_iso_y_position(0, 2300), -1);      // v = 2300
  EXPECT_EQ(insel->find_iso_y_position(8191, 100), -1);    // v far below -1947
  // u below 5: nothing for x.
  EXPECT_EQ(insel->find_iso_x_position(0, 4), -1);
  EXPECT_EQ(insel->find_iso_x_position(0, 5), 0);
}

TEST_F(IsoTest, BandsOfNeighbouringFieldsShareTheirBoundaryWithTheSmallerOne) {
  // x: u in (32 i + 2146, 32 i + 2178] gives i.
  EXPECT_EQ(insel->find_iso_x_position(0, 2178), 0);
  EXPECT_EQ(insel->find_iso_x_position(0, 2179), 1);
  EXPECT_EQ(insel->find_iso_x_position(0, 6242), 127);
  EXPECT_EQ(insel->find_iso_x_position(0, 6243), -1);
  // y: v = 32 i - 1915 is the top of band i and the bottom of band i + 1: it goes to i.
  EXPECT_EQ(insel->find_iso_y_position(0, -1947), 0);
  EXPECT_EQ(insel->find_iso_y_position(0, -1948), -1);
  EXPECT_EQ(insel->find_iso_y_position(0, -1915), 0);
  EXPECT_EQ(insel->find_iso_y_position(0, -1914), 1);
  EXPECT_EQ(insel->find_iso_y_position(0, 2149), 127);
  EXPECT_EQ(insel->find_iso_y_position(0, 2150), -1);
}

TEST_F(IsoTest, ThePointerCountsOnlyInsideTheViewAndOverTheIsland) {
  // View showing the island's centre region; the pointer's island point is well on the island.
  const int px = 3764, py = 900;
  EXPECT_EQ(accepted(500, 300, px, py), 1);
  EXPECT_EQ(accepted(199, 300, px, py), 0);
  EXPECT_EQ(accepted(200, 300, px, py), 1);
  EXPECT_EQ(accepted(799, 300, px, py), 1);
  EXPECT_EQ(accepted(800, 300, px, py), 0);
  EXPECT_EQ(accepted(500, 69, px, py), 0);
  EXPECT_EQ(accepted(500, 70, px, py), 1);
  EXPECT_EQ(accepted(500, 600, px, py), 1);
  EXPECT_EQ(accepted(500, 601, px, py), 0);
}

TEST_F(IsoTest, APointAboveTheTopCornerIsRejectedThoughXAloneStillPicksZero) {
  // Island point (4096, 60): u = 2108 < 2150, v = -1988.
  const int ix = 4096, iy = 60;
  EXPECT_EQ(accepted(500, 300, ix - 300, iy - 230), 0);
  EXPECT_EQ(insel->find_iso_x_position(ix, iy), 0);
  EXPECT_EQ(insel->find_iso_y_position(ix, iy), -1);
  // The island's edges, inclusive: u from 2150 to 6240, v from -1947 to 2148.
  auto at = [&](double u, double v) {
    // Island point with these u and v: fy = (u + v) / 2, fx = u - v.
    const int fx = static_cast<int>(u - v), fy = static_cast<int>((u + v) / 2);
    return accepted(500, 300, fx - 300, fy - 230);
  };
  EXPECT_EQ(at(2150, 0), 1);
  EXPECT_EQ(at(2149, -1), 0);  // u 2149 (the point's u is exact: fx even)
  EXPECT_EQ(at(6240, 0), 1);
  EXPECT_EQ(at(6242, 0), 0);
  EXPECT_EQ(at(4000, -1947 + 1), 1);
  EXPECT_EQ(at(4000, -1950), 0);
  EXPECT_EQ(at(4000, 2148), 1);
  EXPECT_EQ(at(4000, 2150), 0);
}

TEST_F(IsoTest, EveryPointThePointerTestAcceptsPicksAFieldOfTheGrid) {
  // Over a coarse grid of the whole plane: acceptance always comes with a valid pick, which is
  // what makes the interface's "X Fehler"/"Y Fehler" unreachable for accepted points.
  for (int iy = 0; iy < 4300; iy += 7) {
    for (int ix = 0; ix < 8200; ix += 13) {
      if (!accepted(500, 300, ix - 300, iy - 230)) continue;
      const int x = insel->find_iso_x_position(ix, iy), y = insel->find_iso_y_position(ix, iy);
      ASSERT_TRUE(x >= 0 && x < ISLAND_SIDE && y >= 0 && y < ISLAND_SIDE) << ix << "," << iy;
    }
  }
}
