// The residents' and the island step's plain walks as they were before the bookkeeping, kept
// to run beside the game's code and compare every value with it.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <vector>

class Einwohner;
class Insel;
class Lager;

struct PopulationReference {
  static int live(Einwohner& e);
  static int work(Einwohner& e);
  static int workStep(Einwohner& e, Lager* lager);

  // The records a work step at `now` visits, in the order it visits them, three ways: the walk
  // (every record in use that is due, and every one with a home and an empty purse); the step's
  // entries by due time with the doomed, sorted as the step used to sort them; and the step's own
  // set, filled as the step fills it (the step that follows adds nothing to it).
  static std::vector<int> dueByWalk(const Einwohner& e, int now);
  static std::vector<int> dueBySort(const Einwohner& e, int now);
  static std::vector<int> dueInStep(Einwohner& e, int now);
};

// One logic step by the plain walks: Produce of all 16384 fields in grid order, then each owner
// finds homes, finds work and works.
void referenceTick(Insel& insel);

// How many fields of each kind each owner (0 to 2) has, at [owner][kind], by walking the grid and
// comparing pictures, as Insel::Get_number_of_buildings did before the island kept the counts.
std::vector<std::vector<int>> referenceFieldCounts(Insel& insel);
