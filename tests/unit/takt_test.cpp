// The pieces behind the fast step: the bit set, the timetable of fields, and frames drawn as runs.
#include "frame/util.h"
#include "gfx/graphics.h"
#include "population/bitmenge.h"
#include "support/headless.h"
#include "support/invariants.h"
#include "world/objects.h"
#include "world/takt.h"
#include "world/world.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

TEST(Bitmenge, FindsTheSmallestMemberFromAnyPointAsASetWould) {
  std::mt19937 rng(5);
  Bitmenge b(10000);
  std::set<int> s;
  for (int k = 0; k < 20000; k++) {
    // Mostly near the ends of words and of the upper level, where the search changes words.
    const int i = rng() % 3 ? static_cast<int>(rng() % 10000) : static_cast<int>((rng() % 156) * 64 + rng() % 2 * 63);
    if (rng() % 2) {
      b.setze(i);
      s.insert(i);
    } else {
      b.loesche(i);
      s.erase(i);
    }
    const int von = static_cast<int>(rng() % 10001);
    auto it = s.lower_bound(von);
    ASSERT_EQ(b.ab(von), it == s.end() ? -1 : *it) << "from " << von;
    ASSERT_EQ(b.enthaelt(i), s.count(i) == 1);
  }
  EXPECT_EQ(b.erstes(), s.empty() ? -1 : *s.begin());
}

TEST(Takt, AStartIslandIsTickedAsOneGroupAndItsSpritesCatchUpWhenRead) {
  startHeadlessAllegro();
  IslandGame game;
  Insel& insel = game.insel();
  // A plain meadow beside the island, ticked by hand the way every step used to tick them all.
  Feld eigene(insel.Get_image(KIND_WIESE));
  for (int k = 0; k < 300; k++) {
    clockCounter = k / 3;
    insel.tick();
    eigene.Produce(nullptr, nullptr, 0, 0, 0, 0);
    if (k > 0) {
      ASSERT_EQ(insel.Get_takt().Get_besucht(), 0) << "step " << k;
    }
  }
  EXPECT_EQ(insel.Get_takt().Get_gruppiert(), INSEL_SIZE * INSEL_SIZE);
  const Animation* a = insel.Get_feld(40, 90)->Zeige_ani();
  EXPECT_EQ(a->Get_curFrame(), eigene.Zeige_ani()->Get_curFrame());
  EXPECT_EQ(a->Get_needsRefresh(), eigene.Zeige_ani()->Get_needsRefresh());
  EXPECT_EQ(a->Get_needsRefresh(), 100);
  // A worker changes what Produce does: the field is visited in the next step.
  Lager* l = insel.give_lager();
  l->setgold(1e6, 0);
  l->setholz(1e6, 0);
  l->seterz(1e6, 0);
  ASSERT_EQ(insel.build_farm(3, 3, l, 1), 1);
  clockCounter = 100;
  insel.tick();
  EXPECT_EQ(insel.Get_takt().Get_besucht(), 1);
  insel.Get_feld(3, 3)->Set_arbeiter(1, 1);
  insel.tick();
  EXPECT_EQ(insel.Get_takt().Get_besucht(), 1);
  EXPECT_TRUE(insel.Get_feld(3, 3)->Zeige_ani()->Is_animating());
}

// Frames with masked pixels, pixels of every other colour and alpha, drawn by runs and by masked
// blits, also partly outside the target, give the same pixels.
TEST(ImageRuns, DrawTheSamePixelsAsMaskedBlits) {
  startHeadlessAllegro();
  ScratchGame scratch;
  BITMAP* streifen = create_bitmap_ex(32, 3 * 40, 50);
  std::mt19937 rng(9);
  for (int y = 0; y < streifen->h; y++)
    for (int x = 0; x < streifen->w; x++)
      putpixel(streifen, x, y, rng() % 3 == 0 ? bitmap_mask_color(streifen) : static_cast<int>(rng()));
  ASSERT_EQ(save_tga("streifen.tga", streifen, nullptr), 0);
  Image bild("streifen.tga", 3);
  BITMAP* laeufe = create_bitmap_ex(32, 100, 80);
  BITMAP* blits = create_bitmap_ex(32, 100, 80);
  for (int frame = -1; frame <= 3; frame++) {
    for (int ort : {10, -20, 85}) {
      clear_to_color(laeufe, 0x123456);
      clear_to_color(blits, 0x123456);
      bild.Draw(laeufe, ort, ort + 30, frame);
      const int f = frame < 0 || frame >= 3 ? 0 : frame;
      masked_blit(bild.Get_bitmap(), blits, f * 40, 0, ort, ort + 30 - (50 - 32), 40, 50);
      for (int y = 0; y < 80; y++)
        for (int x = 0; x < 100; x++)
          ASSERT_EQ(getpixel(laeufe, x, y), getpixel(blits, x, y)) << "frame " << frame << " at " << ort;
    }
  }
  destroy_bitmap(streifen);
  destroy_bitmap(laeufe);
  destroy_bitmap(blits);
}

}  // namespace
