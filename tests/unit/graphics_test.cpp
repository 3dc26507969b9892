// Picture strips and sprites: frame widths, the rise above the field, and frame timing on the clock.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/util.h"
#include "gfx/graphics.h"
#include "support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

namespace {

const int MASK = 0xFF00FF;

// A strip of `frames` frames, each filled with its own colour (frame k: red k+1).
void writeStrip(const char* file, int w, int h, int frames) {
  BITMAP* b = create_bitmap(w, h);
  clear_to_color(b, makecol(255, 0, 255));
  const int fw = w / frames;
  for (int k = 0; k < frames; k++) rectfill(b, k * fw, 0, k * fw + fw - 1, h - 1, makecol(k + 1, 0, 0));
  save_bitmap(file, b, nullptr);
  destroy_bitmap(b);
}

int frameAt(BITMAP* b, int x, int y) {
  const int c = getpixel(b, x, y);
  return c == MASK ? -1 : getr(c) - 1;
}

struct Canvas {
  BITMAP* b = create_bitmap(200, 200);
  Canvas() { clear_to_color(b, MASK); }
  ~Canvas() { destroy_bitmap(b); }
};

}  // namespace

TEST(Image, StripFramesAreEquallyWideAndTheRestIsNeverShown) {
  ScratchGame g;
  writeStrip("data/strip.bmp", 200, 32, 6);
  Image img("data//strip.bmp", 6);
  EXPECT_EQ(img.Get_w(), 33);
  EXPECT_EQ(img.Get_h(), 32);
  EXPECT_EQ(img.Get_count(), 6);
  Canvas c;
  img.Draw(c.b, 0, 0, 5);
  EXPECT_EQ(frameAt(c.b, 0, 0), 5);
  EXPECT_EQ(frameAt(c.b, 32, 31), 5);
  EXPECT_EQ(frameAt(c.b, 33, 0), -1);  // the strip's last 2 columns stay unused
}

TEST(Image, TallPicturesRiseAboveTheirFieldAndBadIndexesShowFrameZero) {
  ScratchGame g;
  writeStrip("data/flat.bmp", 64, 32, 1);
  writeStrip("data/tall.bmp", 128, 80, 2);
  Image flat("data//flat.bmp");
  Image tall("data//tall.bmp", 2);
  Canvas c;
  flat.Draw(c.b, 10, 100);
  EXPECT_EQ(frameAt(c.b, 10, 100), 0);  // offset 0: drawn exactly at the position
  EXPECT_EQ(frameAt(c.b, 10, 99), -1);
  tall.Draw(c.b, 100, 100, 2);  // index == count: frame 0
  EXPECT_EQ(frameAt(c.b, 100, 52), 0);  // 80 high: top 48 rows above the position
  EXPECT_EQ(frameAt(c.b, 100, 51), -1);
  EXPECT_EQ(frameAt(c.b, 100, 131), 0);
  EXPECT_EQ(frameAt(c.b, 100, 132), -1);
  tall.Draw(c.b, 100, 100, -3);
  EXPECT_EQ(frameAt(c.b, 120, 60), 0);
}

TEST(Image, DrawAniPutsTheCurrentFrameOverFrameZero) {
  ScratchGame g;
  BITMAP* b = create_bitmap(64, 32);
  clear_to_color(b, makecol(255, 0, 255));
  rectfill(b, 0, 0, 31, 31, makecol(1, 0, 0));  // frame 0: a still base on its whole width
  putpixel(b, 32 + 5, 5, makecol(2, 0, 0));      // frame 1: one moving pixel only
  save_bitmap("data/ani.bmp", b, nullptr);
  destroy_bitmap(b);
  Image img("data//ani.bmp", 2);
  Canvas c;
  img.Draw_ani(c.b, 0, 0, 1);
  EXPECT_EQ(frameAt(c.b, 5, 5), 1);
  EXPECT_EQ(frameAt(c.b, 6, 6), 0);
}

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clockCounter = 0;
    writeStrip("data/fg.bmp", 40, 32, 4);
    writeStrip("data/bg.bmp", 4, 32, 1);
    writeStrip("data/oc.bmp", 40, 32, 4);
    fg = new Image("data//fg.bmp", 4);
    bg = new Image("data//bg.bmp");
    oc = new Image("data//oc.bmp", 4);
  }
  void TearDown() override {
    delete fg;
    delete bg;
    delete oc;
    clockCounter = 0;
  }
  ScratchGame g;
  Image* fg = nullptr;
  Image* bg = nullptr;
  Image* oc = nullptr;
};

TEST_F(AnimationTest, TickAdvancesOneFramePerDueCallAndWraps) {
  Animation a(fg, bg, oc);
  a.Set_count();
  EXPECT_EQ(a.Get_frame_count(), 4);
  a.Set_ticks(20);
  clockCounter = 5;  // 5 past due, frame lasts 20
  a.Tick();
  EXPECT_EQ(a.Get_curFrame(), 1);
  EXPECT_EQ(a.Get_needsRefresh(), 20);  // due 15 from now
  a.Tick();
  EXPECT_EQ(a.Get_curFrame(), 1);  // not due: nothing happens
  clockCounter = 1000;                // long behind: still one frame per call
  a.Tick();
  a.Tick();
  a.Tick();
  EXPECT_EQ(a.Get_curFrame(), 0);  // 1 -> 2 -> 3 -> wrap
  EXPECT_EQ(a.Get_needsRefresh(), 80);
}

TEST_F(AnimationTest, PerFrameDurationsAndAStoppedSpriteKeepsFrameZero) {
  Animation a(fg, bg, oc);
  a.Set_count(4);
  a.Set_ticks(3);
  a.Set_ticks(7, 1);
  clockCounter = 0;
  a.Tick();  // frame 0 lasts 3
  EXPECT_EQ(a.Get_needsRefresh(), 3);
  clockCounter = 3;
  a.Tick();  // frame 1 lasts 7
  EXPECT_EQ(a.Get_needsRefresh(), 10);
  EXPECT_EQ(a.Get_curFrame(), 2);
  a.Stop_Animation();
  EXPECT_EQ(a.Get_curFrame(), 0);
  clockCounter = 100;
  a.Tick();
  EXPECT_EQ(a.Get_curFrame(), 0);
  EXPECT_EQ(a.Get_needsRefresh(), 13);  // time still moves on by frame 0's duration
  a.Start_Animation();
  EXPECT_EQ(a.Get_curFrame(), 0);
  a.Tick();
  EXPECT_EQ(a.Get_curFrame(), 1);
}

TEST_F(AnimationTest, ResetTicksSkipsTheCatchingUpButLeavesASpriteOnTime) {
  Animation a(fg, bg, oc);
  a.Set_ticks(5);
  clockCounter = 3;
  a.Reset_Animation_ticks();
  EXPECT_EQ(a.Get_needsRefresh(), 0);  // not overdue: unchanged
  clockCounter = 103;
  EXPECT_EQ(a.Reset_Animation_ticks(), 1);
  EXPECT_EQ(a.Get_needsRefresh(), 100);  // 100 + 5 is no longer below 103: due within one step
}

TEST_F(AnimationTest, RenderLayersDependOnStateAndStyle) {
  Animation a(fg, bg, oc);
  a.Set_count(4);
  clockCounter = 0;
  a.Tick();
  a.Tick();  // not due again until 1
  clockCounter = 1;
  a.Tick();
  ASSERT_EQ(a.Get_curFrame(), 2);

  Canvas c1;  // style 1: owner layer at the current frame covers everything
  a.Render(c1.b, 0, 50);
  EXPECT_EQ(frameAt(c1.b, 0, 50), 2);

  clockCounter = 0;
  Animation b(fg, bg, bg);  // style 2; the 4-px background as owner layer leaves x >= 4 free
  b.Set_count(4);
  b.Set_useAni(2);
  clockCounter = 0;
  b.Tick();
  clockCounter = 1;
  b.Tick();
  ASSERT_EQ(b.Get_curFrame(), 2);
  Canvas c2;
  b.Render(c2.b, 0, 50);
  EXPECT_EQ(frameAt(c2.b, 6, 50), 2);

  Canvas c3;  // any other style draws nothing while animating
  b.Set_useAni(3);
  b.Render(c3.b, 0, 50);
  EXPECT_EQ(frameAt(c3.b, 6, 50), -1);

  Canvas c4;  // stopped: frame 0 of every layer, whatever the style
  b.Stop_Animation();
  b.Render(c4.b, 0, 50);
  EXPECT_EQ(frameAt(c4.b, 6, 50), 0);
}
