// Fuzz target: a saved game on arbitrary bytes. A refused file leaves the island exactly as it
// was; a loaded one keeps every invariant and saves to a file that loads again to the same bytes.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "common.h"

#include "frame/util.h"
#include "saves/saves.h"
#include "support/invariants.h"
#include "island/island.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

Insel* insel = nullptr;

std::string saved(const char* path) {
  std::string reason;
  if (!writeSaveFile(insel, path, "fuzz", &reason)) {
    std::fprintf(stderr, "saving failed: %s\n", reason.c_str());
    std::abort();
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void fail(const char* what, const std::string& more = "") {
  std::fprintf(stderr, "%s %s\n", what, more.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  startGameEnvironment();
  clockCounter = 0;
  insel = new Insel(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string before = saved("data/before.sav");
  writeDataFile("data/fuzz.sav", data, size);
  std::string reason;
  if (!open(insel, "data//fuzz.sav", &reason)) {
    if (reason.empty()) fail("a refusal without a reason");
    if (saved("data/after.sav") != before) fail("a refused file changed the island:", reason);
    return 0;
  }
  ::testing::AssertionResult ok = checkIslandInvariants(*insel);
  if (!ok) fail("a loaded file broke an invariant:", ok.message());
  const std::string first = saved("data/first.sav");
  if (!open(insel, "data//first.sav", &reason)) fail("a saved game does not load:", reason);
  if (saved("data/second.sav") != first) fail("save, load and save again differ");
  // A few steps on the loaded island: whatever the file held must run.
  for (int k = 0; k < 3; k++) {
    clockCounter = 40 * k;
    insel->tick();
  }
  clockCounter = 0;
  return 0;
}
