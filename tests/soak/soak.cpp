// A long game without a window: the shipped opponent plays for hours of game time; every game hour
// the game is saved and loaded through the real routines, the island's invariants are checked
// after each load, and the process's memory is watched. Exit status 1 on any failure.
// Usage: vantorra-soak HOURS [SEED]
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/config.h"
#include "frame/util.h"
#include "gui/unpack.h"
#include "ki/ki.h"
#include "app/clock.h"
#include "app/step.h"
#include "population/einwohner.h"
#include "saves/saves.h"
#include "support/headless.h"
#include "support/invariants.h"
#include "world/objects.h"
#include "island/island.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

const long STEPS_PER_HOUR = 30L * 3600;

// A line of /proc/self/status in kB (VmHWM: the peak, VmRSS: now).
long memoryKb(const char* feld) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string name = std::string(feld) + ":";
  while (std::getline(in, line))
    if (line.compare(0, name.size(), name) == 0) return std::atol(line.c_str() + name.size());
  return -1;
}

int fail(const std::string& what) {
  std::cerr << "soak: " << what << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const int hours = argc > 1 ? std::atoi(argv[1]) : 1;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
  if (hours < 1) return fail("usage: vantorra-soak HOURS [SEED]");
  startHeadlessAllegro();
  ScratchGame scratch;
  std::srand(seed);
  clockCounter = 0;
  std::cout.setstate(std::ios::failbit);  // the opponent's cout lines are not the point here

  selectGameConfig();
  UnpackAllFiles();
  Insel* insel = new Insel(nullptr);
  KIntelligenz* ki = new KIntelligenz(insel);
  DeleteUnpackedFiles();

  long peakAfterHour1 = 0;
  GameClock clock;
  for (int hour = 1; hour <= hours; hour++) {
    for (long k = 0; k < STEPS_PER_HOUR; k++) {
      clock.Simulate(k);
      logicStep(insel, ki, clock);
    }
    // Saved and loaded as the main menu does it: the clock and the opponent start again at 0.
    std::string reason;
    if (!writeSaveFile(insel, "data//Spielstand.sav", "soak", &reason)) return fail("saving: " + reason);
    clock.Restart_for_load();
    if (!open(insel, "data//Spielstand.sav", &reason)) return fail("hour " + std::to_string(hour) + ": loading: " + reason);
    ki->KIload_from_save();
    ::testing::AssertionResult ok = checkIslandInvariants(*insel);
    if (!ok) return fail("hour " + std::to_string(hour) + ": after loading: " + ok.message());

    const long peak = memoryKb("VmHWM");
    if (hour == 1) peakAfterHour1 = peak;
    std::fprintf(stderr, "hour %d: residents %d + %d, gold %.0f / %.0f, memory peak %ld kB, now %ld kB\n", hour,
                 insel->Give_einwohner()->Get_anzahl_einwohner(), insel->Give_ki_einwohner()->Get_anzahl_einwohner(),
                 insel->give_lager()->getgold(), insel->give_ki_lager()->getgold(), peak, memoryKb("VmRSS"));
  }
  const long peak = memoryKb("VmHWM");
  DeleteRestUnpackedFiles();
  pop_config_state();
  delete ki;
  delete insel;
  if (peak > peakAfterHour1 + peakAfterHour1 / 20)
    return fail("the memory peak grew from " + std::to_string(peakAfterHour1) + " kB after hour 1 to " +
                     std::to_string(peak) + " kB");
  std::fprintf(stderr, "soak: %d hours, every load sound, memory peak %ld kB after hour 1 and %ld kB at the end\n",
               hours, peakAfterHour1, peak);
  return 0;
}
