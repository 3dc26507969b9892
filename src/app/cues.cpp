// The island's events and view, turned into what the player hears.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/cues.h"

#include "island/camera.h"
#include "island/island.h"
#include "population/einwohner.h"
#include "world/objects.h"

#include <algorithm>

namespace {

// A missing population object counts as no residents, as a missing store counts as no gold.
int playerResidents(Insel& insel) { return insel.Give_einwohner() ? insel.Give_einwohner()->Get_anzahl_einwohner() : 0; }
double playerGold(Insel& insel) { return insel.give_lager() ? insel.give_lager()->getgold() : 0; }

}  // namespace

// Worked example: 12000 gold passes 5000 and 10000 but not 20000, so the mark is 10000; below 5000
// it stays 0.
double goldMark(double gold) {
  double mark = 0;
  // 5, 10, 20 in each power of ten from the thousands on.
  for (double decade = 1000; decade <= 1e15; decade *= 10)
    for (double step : {5.0, 10.0, 20.0})
      if (gold >= step * decade) mark = step * decade;
  return mark;
}

// Only records the current values; no effect plays here.
void SoundCues::Reset(Insel& insel) {
  residents = playerResidents(insel);
  mark = goldMark(playerGold(insel));
  rivalSeen = RivalNear(insel);
  steps = 0;
}

void SoundCues::Step(Insel& insel) {
  const int now = playerResidents(insel);
  // Only a rise is heard; a fall just lowers the count a later rise is measured from.
  if (now > residents) playEffect(Effect::Resident);
  residents = now;
  const double reached = goldMark(playerGold(insel));
  // The mark never falls, so gold that drops and climbs back past it again is not heard twice.
  if (reached > mark) {
    playEffect(Effect::Coin);
    mark = reached;
  }
  // The full-island scan runs only every RIVAL_EVERY steps and stops after the first hit until the
  // next Reset.
  if (!rivalSeen && ++steps % RIVAL_EVERY == 0 && RivalNear(insel)) {
    rivalSeen = true;
    playEffect(Effect::Rival);
  }
}

bool SoundCues::RivalNear(Insel& insel) {
  for (int x = 0; x < ISLAND_SIDE; x++)
    for (int y = 0; y < ISLAND_SIDE; y++) {
      Feld* f = insel.Get_feld(x, y);
      if (!f || f->Get_owner() != 2 || !isBuilding(insel.Get_kind(x, y))) continue;
      // The window is clamped to the island's edges.
      for (int nx = std::max(0, x - RIVAL_DISTANCE); nx <= std::min(ISLAND_SIDE - 1, x + RIVAL_DISTANCE); nx++)
        for (int ny = std::max(0, y - RIVAL_DISTANCE); ny <= std::min(ISLAND_SIDE - 1, y + RIVAL_DISTANCE); ny++) {
          Feld* g = insel.Get_feld(nx, ny);
          if (g && g->Get_owner() == 1 && isBuilding(insel.Get_kind(nx, ny))) return true;
        }
    }
  return false;
}

ViewSounds viewSoundsOf(const InView& v) {
  ViewSounds s;
  // An empty view returns the default sounds, avoiding a division by zero.
  if (v.fields <= 0) return s;
  s.meadow = static_cast<double>(v.meadow) / v.fields;
  s.town = static_cast<double>(v.town) / v.fields;
  for (int kind = 0; kind < KIND_COUNT; kind++) {
    const int n = v.busy[kind];
    // Busy counts are grouped by each kind's good: ore and gold together as stone work.
    if (KINDS[kind].good == GOOD_WOOD) s.woodWork += n;
    else if (KINDS[kind].good == GOOD_ORE || KINDS[kind].good == GOOD_GOLD) s.stoneWork += n;
    else s.otherWork += n;
  }
  s.workX = v.busyX;
  return s;
}
