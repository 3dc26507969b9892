// Fuzz target: a whole opponent script, loaded and run twice against a fresh island.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "common.h"

#include "frame/util.h"
#include "ki/ki.h"
#include "island/island.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  startGameEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Longer scripts only take longer; the line budget of a run bounds the rest.
  if (size > 32 * 1024) return 0;
  writeDataFile("fuzz.ki", data, size);
  std::srand(1);
  clockCounter = 0;
  Insel insel(nullptr);
  KIntelligenz ki(&insel, "fuzz.ki", "fuzz.ki");
  // Two runs a second of game time apart, as the game makes them; the island's own steps in
  // between are left out, they only cost time here.
  for (int run = 0; run < 2; run++) {
    clockCounter = 10 * run;
    ki.Think();
    ki.Draw();
  }
  clockCounter = 0;
  return 0;
}
