// Warnings before the player's town runs into trouble: food for less than a game minute, the gold
// account below 0, many unemployed, residents dying of an empty purse, a workplace standing with a
// full stock. Each is given once until its cause has gone, and each can be turned off in the
// settings ([warnungen]). Gui::Warn shows them.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <vector>

class Insel;

enum class Warning { Food, Gold, Unemployed, Dying, StockFull, Count };
const int WARNING_COUNT = static_cast<int>(Warning::Count);

// What the warnings look at: the player's figures after a logic step.
struct TownFacts {
  double food = 0;
  double gold = 0;
  int residents = 0;
  int unemployed = 0;
  long deaths = 0;    // residents dead of an empty purse so far
  int fullGood = -1;  // the good of a workplace whose full stock keeps its workers standing, or -1
};

// The player's (owner 1's) figures on the island.
TownFacts townFacts(Insel* insel);

// Food a game minute at the present consumption: every resident eats one unit a work step.
double foodPerMinute(int residents);
// Whether each cause holds. Dying is the one that needs a history (Warnings keeps it).
bool foodShort(const TownFacts& f);
bool goldBelowZero(const TownFacts& f);
bool manyUnemployed(const TownFacts& f);

class Warnings {
 public:
  // Clock counts without a death after which residents are no longer dying.
  static const int DYING_QUIET = 600;

  // Each warning on or off: [warnungen] of the current settings, on when not said.
  void Read_settings();
  void Set_enabled(Warning w, bool on) { enabled[static_cast<int>(w)] = on; }
  // One look at the town at clock `now`: the warnings whose cause has come since the last look
  // (in the order of Warning), each once until its cause has gone.
  std::vector<Warning> Check(const TownFacts& facts, int now);
  // The cause of the warning holds at the last look (and the warning is on).
  bool Active(Warning w) const { return raised[static_cast<int>(w)]; }
  // The good of the standing workplace at the last look, -1 when none.
  int Full_good() const { return fullGood; }
  // A game was loaded: the clock and the counts start anew, and warnings given before may come again.
  void Start_over();

 private:
  bool enabled[WARNING_COUNT] = {true, true, true, true, true};
  bool raised[WARNING_COUNT] = {};
  long deathsSeen = -1;  // the death count at the last look (-1 before the first)
  int lastDeath = 0;     // the clock at the last look that saw a death
  bool anyDeath = false;
  int fullGood = -1;
};
