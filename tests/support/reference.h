// The residents' and the island step's plain walks as they were before the bookkeeping, kept
// to run beside the game's code and compare every value with it.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class Einwohner;
class Insel;
class Lager;

struct PopulationReference {
  static int live(Einwohner& e);
  static int work(Einwohner& e);
  static int workStep(Einwohner& e, Lager* lager);
};

// One logic step by the plain walks: Produce of all 16384 fields in grid order, then each owner
// finds homes, finds work and works.
void referenceTick(Insel& insel);
