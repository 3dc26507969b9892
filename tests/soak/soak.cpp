// A long game without a window: the shipped opponent plays for hours of game time; every game hour
// the game is saved and loaded through the real routines, the island's invariants are checked
// after each load, and the process's memory is watched. Exit status 1 on any failure.
// Usage: vantorra-soak HOURS [SEED]
#include "frame/config.h"
#include "frame/util.h"
#include "gui/unpack.h"
#include "ki/ki.h"
#include "ki/schritt.h"
#include "population/einwohner.h"
#include "saves/saves.h"
#include "support/headless.h"
#include "support/invariants.h"
#include "world/objects.h"
#include "world/world.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

const long SCHRITTE_PRO_STUNDE = 30L * 3600;

// A line of /proc/self/status in kB (VmHWM: the peak, VmRSS: now).
long speicherKb(const char* feld) {
  std::ifstream in("/proc/self/status");
  std::string zeile;
  const std::string name = std::string(feld) + ":";
  while (std::getline(in, zeile))
    if (zeile.compare(0, name.size(), name) == 0) return std::atol(zeile.c_str() + name.size());
  return -1;
}

int scheitern(const std::string& was) {
  std::cerr << "soak: " << was << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const int stunden = argc > 1 ? std::atoi(argv[1]) : 1;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
  if (stunden < 1) return scheitern("usage: vantorra-soak HOURS [SEED]");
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

  long spitzeNachStunde1 = 0;
  int aiNeedsRefresh = 0;
  for (int stunde = 1; stunde <= stunden; stunde++) {
    for (long k = 0; k < SCHRITTE_PRO_STUNDE; k++) {
      clockCounter = static_cast<int>(k / 3);
      logicStep(insel, ki, aiNeedsRefresh);
    }
    // Saved and loaded as the main menu does it: the clock and the opponent start again at 0.
    std::string grund;
    if (!schreibeSpielstand(insel, "data//Spielstand.sav", "soak", &grund)) return scheitern("saving: " + grund);
    clockCounter = 0;
    aiNeedsRefresh = 0;
    if (!open(insel, "data//Spielstand.sav", &grund)) return scheitern("hour " + std::to_string(stunde) + ": loading: " + grund);
    ki->KIload_from_save();
    ::testing::AssertionResult ok = checkIslandInvariants(*insel);
    if (!ok) return scheitern("hour " + std::to_string(stunde) + ": after loading: " + ok.message());

    const long spitze = speicherKb("VmHWM");
    if (stunde == 1) spitzeNachStunde1 = spitze;
    std::fprintf(stderr, "hour %d: residents %d + %d, gold %.0f / %.0f, memory peak %ld kB, now %ld kB\n", stunde,
                 insel->Give_einwohner()->Get_anzahl_einwohner(), insel->Give_ki_einwohner()->Get_anzahl_einwohner(),
                 insel->give_lager()->getgold(), insel->give_ki_lager()->getgold(), spitze, speicherKb("VmRSS"));
  }
  const long spitze = speicherKb("VmHWM");
  DeleteRestUnpackedFiles();
  pop_config_state();
  delete ki;
  delete insel;
  if (spitze > spitzeNachStunde1 + spitzeNachStunde1 / 20)
    return scheitern("the memory peak grew from " + std::to_string(spitzeNachStunde1) + " kB after hour 1 to " +
                     std::to_string(spitze) + " kB");
  std::fprintf(stderr, "soak: %d hours, every load sound, memory peak %ld kB after hour 1 and %ld kB at the end\n",
               stunden, spitzeNachStunde1, spitze);
  return 0;
}
