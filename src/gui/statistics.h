// The economy over the game: a sample of both owners' figures every game minute, and the
// player's gold account, for the graphs.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "world/gold_ledger.h"

#include <vector>

class Insel;

// Both owners' figures at one moment; index 0 the player, 1 the opponent.
struct Sample {
  int minute = 0;  // game minutes since the start (or since loading)
  double einwohner[2] = {0, 0};
  double unemployed[2] = {0, 0};
  double gold[2] = {0, 0};
  double holz[2] = {0, 0};
  double erz[2] = {0, 0};
  double nahrung[2] = {0, 0};
  double price[2] = {0, 0};
  GoldLedger ledger;  // the player's running account at that moment
};

class Statistics {
 public:
  // Clock counts in a game minute.
  static const int INTERVAL = 600;

  // After a logic step: takes a sample when the next game minute has come (the first one at
  // once). Reads the island only.
  void Observe(Insel* insel, int now);
  // A game was loaded and the clock starts again at `now`: the samples of before are dropped.
  void Start_over(int now);

  const std::vector<Sample>& Get_samples() const { return samples; }
  // A warning was given at clock `now` (its text number, which outlives the statistics).
  void Note_warning(int now, const char* text);
  // The last warning given since the start (or the load): its game minute and text number;
  // false when there was none.
  bool Last_warning(int* minute, const char** text) const;
  // The player's gold flows of the last complete minute and the change of the stock over it;
  // false before there are two samples.
  bool Last_minute(GoldLedger* flows, double* gold_before, double* gold_after) const;

 private:
  std::vector<Sample> samples;
  int nextSample = 0;  // the clock value of the next sample
  int origin = 0;    // the clock value of minute 0
  const char* warningText = nullptr;
  int warningMinute = 0;
};
