// The pieces behind the fast step: the bit set, the timetable of fields, and frames drawn as runs.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/util.h"
#include "gfx/graphics.h"
#include "population/bit_set.h"
#include "support/headless.h"
#include "support/invariants.h"
#include "world/objects.h"
#include "world/scheduler.h"
#include "island/island.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace {

TEST(BitSet, FindsTheSmallestMemberFromAnyPointAndDrainsAsASetWould) {
  std::mt19937 rng(5);
  BitSet b(10000), other(10000);
  std::set<int> s, t;
  for (int k = 0; k < 20000; k++) {
    // Mostly near the ends of words and of the upper level, where the search changes words.
    const int i = rng() % 3 ? static_cast<int>(rng() % 10000) : static_cast<int>((rng() % 156) * 64 + rng() % 2 * 63);
    const int what = static_cast<int>(rng() % 200);
    if (what == 0) {
      // Now and then a second set, grown apart, is added whole.
      b.unite(other);
      s.insert(t.begin(), t.end());
    } else if (what == 1) {
      // Now and then the set is drained: every member once, in order, and nothing left after
      // (the searches and additions that follow go on in the emptied set).
      std::vector<int> drained;
      b.drain([&](int m) { drained.push_back(m); });
      ASSERT_EQ(drained, std::vector<int>(s.begin(), s.end()));
      ASSERT_EQ(b.first(), -1);
      s.clear();
    } else if (what < 40) {
      const int j = static_cast<int>(rng() % 10000);
      const bool member = rng() % 4 != 0;
      other.set(j, member);
      if (member) t.insert(j);
      else t.erase(j);
    } else if (what % 2) {
      b.set(i);
      s.insert(i);
    } else {
      b.remove(i);
      s.erase(i);
    }
    const int from = static_cast<int>(rng() % 10001);
    auto it = s.lower_bound(from);
    ASSERT_EQ(b.from(from), it == s.end() ? -1 : *it) << "from " << from;
    ASSERT_EQ(b.contains(i), s.count(i) == 1);
  }
  EXPECT_EQ(b.first(), s.empty() ? -1 : *s.begin());
}

TEST(Scheduler, AStartIslandIsTickedAsOneGroupAndItsSpritesCatchUpWhenRead) {
  startHeadlessAllegro();
  IslandGame game;
  Insel& insel = game.insel();
  // A plain meadow beside the island, ticked by hand the way every step used to tick them all.
  Feld own(insel.Get_image(KIND_MEADOW));
  for (int k = 0; k < 300; k++) {
    clockCounter = k / 3;
    insel.tick();
    own.Produce(nullptr, nullptr, 0, 0, 0, 0);
    if (k > 0) {
      ASSERT_EQ(insel.Get_scheduler().Get_visited(), 0) << "step " << k;
    }
  }
  EXPECT_EQ(insel.Get_scheduler().Get_grouped(), ISLAND_SIDE * ISLAND_SIDE);
  const Animation* a = insel.Get_feld(40, 90)->Peek_ani();
  EXPECT_EQ(a->Get_curFrame(), own.Peek_ani()->Get_curFrame());
  EXPECT_EQ(a->Get_needsRefresh(), own.Peek_ani()->Get_needsRefresh());
  EXPECT_EQ(a->Get_needsRefresh(), 100);
  // A worker changes what Produce does: the field is visited in the next step.
  Lager* l = insel.give_lager();
  l->setgold(1e6, 0);
  l->setholz(1e6, 0);
  l->seterz(1e6, 0);
  ASSERT_EQ(insel.build_farm(3, 3, l, 1), 1);
  clockCounter = 100;
  insel.tick();
  EXPECT_EQ(insel.Get_scheduler().Get_visited(), 1);
  insel.Get_feld(3, 3)->Set_arbeiter(1, 1);
  insel.tick();
  EXPECT_EQ(insel.Get_scheduler().Get_visited(), 1);
  EXPECT_TRUE(insel.Get_feld(3, 3)->Peek_ani()->Is_animating());
}

// Frames with masked pixels, pixels of every other colour and alpha, drawn by runs and by masked
// blits, also partly outside the target, give the same pixels.
TEST(ImageRuns, DrawTheSamePixelsAsMaskedBlits) {
  startHeadlessAllegro();
  ScratchGame scratch;
  BITMAP* strip = create_bitmap_ex(32, 3 * 40, 50);
  std::mt19937 rng(9);
  for (int y = 0; y < strip->h; y++)
    for (int x = 0; x < strip->w; x++)
      putpixel(strip, x, y, rng() % 3 == 0 ? bitmap_mask_color(strip) : static_cast<int>(rng()));
  ASSERT_EQ(save_tga("strip.tga", strip, nullptr), 0);
  Image picture("strip.tga", 3);
  BITMAP* runs = create_bitmap_ex(32, 100, 80);
  BITMAP* blits = create_bitmap_ex(32, 100, 80);
  for (int frame = -1; frame <= 3; frame++) {
    for (int place : {10, -20, 85}) {
      clear_to_color(runs, 0x123456);
      clear_to_color(blits, 0x123456);
      picture.Draw(runs, place, place + 30, frame);
      const int f = frame < 0 || frame >= 3 ? 0 : frame;
      masked_blit(picture.Get_bitmap(), blits, f * 40, 0, place, place + 30 - (50 - 32), 40, 50);
      for (int y = 0; y < 80; y++)
        for (int x = 0; x < 100; x++)
          ASSERT_EQ(getpixel(runs, x, y), getpixel(blits, x, y)) << "frame " << frame << " at " << place;
    }
  }
  destroy_bitmap(strip);
  destroy_bitmap(runs);
  destroy_bitmap(blits);
}

}  // namespace
