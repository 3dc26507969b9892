// vantorra-sim's matches and tournaments: many games at once, one process each, tables in a fixed order.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

// How a game ended, per owner (index 0 owner 1).
struct Outcome {
  int residents[2] = {0, 0};
  double gold[2] = {0, 0};
  int buildings[2] = {0, 0};
};

// A script of a match or tournament: its name as given on the command line and the file read
// (an empty name: the packed script).
struct Entrant {
  std::string name;
  std::string file;
};

// Plays one game in the process it is called in: owner 1 plays `player`, owner 2 `opponent`.
// Fills `outcome` and returns the exit status (0 when the game ran).
using GameRunner =
    std::function<int(unsigned seed, const Entrant& player, const Entrant& opponent, Outcome& outcome)>;

struct MatchPlan {
  long firstSeed = 1, lastSeed = 1;
  long steps = 0;           // of each game
  long stepsPerMinute = 1;  // to say how long a game is
  int jobs = 0;             // games played at once; 0: one for each processor
  bool csv = false;         // the table as comma-separated values instead of text
  // Run first in each game's process (the simulator gives its children the usual signal actions).
  std::function<void()> inGame;
  // Asked while games run: when it says so, the running games are ended and no more begin.
  std::function<bool()> stopped;
};

// The processors this process may run on.
int processorCount();

// --match: the two scripts over the plan's seeds, one row per seed in seed order, and a summary.
// The exit status: 1 when a game failed.
int playMatch(const MatchPlan& plan, const Entrant& player, const Entrant& opponent, const GameRunner& run);

// --tournament: every ordered pair of different entrants over the plan's seeds, and a league table.
int playTournament(const MatchPlan& plan, const std::vector<Entrant>& entrants, const GameRunner& run);
