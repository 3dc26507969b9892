// Fuzz target: a saved game on arbitrary bytes. A refused file leaves the island exactly as it
// was; a loaded one keeps every invariant and saves to a file that loads again to the same bytes.
#include "gemeinsam.h"

#include "frame/util.h"
#include "saves/saves.h"
#include "support/invariants.h"
#include "world/world.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

Insel* insel = nullptr;

std::string gespeichert(const char* pfad) {
  std::string grund;
  if (!schreibeSpielstand(insel, pfad, "fuzz", &grund)) {
    std::fprintf(stderr, "saving failed: %s\n", grund.c_str());
    std::abort();
  }
  std::ifstream in(pfad, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void scheitern(const char* was, const std::string& mehr = "") {
  std::fprintf(stderr, "%s %s\n", was, mehr.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  starteSpielumgebung();
  clockCounter = 0;
  insel = new Insel(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string vorher = gespeichert("data/vorher.sav");
  schreibeDatei("data/fuzz.sav", data, size);
  std::string grund;
  if (!open(insel, "data//fuzz.sav", &grund)) {
    if (grund.empty()) scheitern("a refusal without a reason");
    if (gespeichert("data/nachher.sav") != vorher) scheitern("a refused file changed the island:", grund);
    return 0;
  }
  ::testing::AssertionResult ok = checkIslandInvariants(*insel);
  if (!ok) scheitern("a loaded file broke an invariant:", ok.message());
  const std::string erstes = gespeichert("data/erstes.sav");
  if (!open(insel, "data//erstes.sav", &grund)) scheitern("a saved game does not load:", grund);
  if (gespeichert("data/zweites.sav") != erstes) scheitern("save, load and save again differ");
  // A few steps on the loaded island: whatever the file held must run.
  for (int k = 0; k < 3; k++) {
    clockCounter = 40 * k;
    insel->tick();
  }
  clockCounter = 0;
  return 0;
}
