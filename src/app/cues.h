// What of the island the player hears: a resident moving in, the gold reaching a new mark, the
// opponent's first building next to the player's, read from the island after each step; and
// the view's meadow, town and work, for the sounds of the surroundings. The island itself
// knows nothing of sound.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "sound/sound.h"

class Insel;
struct InView;

// The gold marks a coin is heard for: 5000, 10000, 20000, 50000, 100000 and so on; the highest
// one `gold` has reached (0 below the first).
double goldMark(double gold);

// How far (in fields, either way) an opponent's building is "next to" one of the player's.
const int RIVAL_DISTANCE = 6;
// Steps between two looks for it: a second of steps, the opponent builds no faster.
const int RIVAL_EVERY = 30;

class SoundCues {
 public:
  // A game starts or was loaded: what the island holds now is where the cues start from, heard
  // as nothing (a loaded town does not move in again).
  void Reset(Insel& insel);
  // After each logic step that ran.
  void Step(Insel& insel);

 private:
  // Whether an opponent's building stands within RIVAL_DISTANCE of a player's building.
  static bool RivalNear(Insel& insel);
  int residents = 0;
  double mark = 0;
  bool rivalSeen = false;
  int steps = 0;
};

// The view as the surroundings' sounds take it.
ViewSounds viewSoundsOf(const InView& view);
