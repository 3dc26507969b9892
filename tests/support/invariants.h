// Test helpers for the island: stand-in pictures, a ready-made island, and the economy's invariant check.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "support/headless.h"

#include <gtest/gtest.h>

#include <string>

class Insel;

// Checks everything the island and both populations must keep true after any operation and
// returns a description of the first violation:
// - every grid field knows its own coordinates, has a known kind, and only meadows have owner 0
//   (roads and buildings belong to 1 or 2);
// - each population's building list holds exactly the island's roads and buildings, once each;
// - anzahl_einwohner equals the records in use, anzahl_arbeitslose those in use without a workplace;
// - free records have no home and no workplace; a home is a house, a workplace a market house or
//   producer, both of the population's owner;
// - every house's count equals the records living in it, every workplace's count the records
//   working there, and no count exceeds its capacity.
::testing::AssertionResult checkIslandInvariants(Insel& insel);

// The [bilder] lines of the island's ten pictures, naming small stand-in files.
std::string standInPictureSection();

// Writes a small picture (right frame count, 64 pixels a frame) for each of the island's ten
// [bilder] keys of the current configuration, so an island can be built without the artwork.
void writeStandInPictures();

// A scratch copy of the game's data with an island on it, the clock at 0 (and back at 0 after). `ini` (when given)
// replaces data/game.ini; stand-in picture lines are added when it has no [bilder] section.
// Without `ini` the game's own settings are used. The configuration stays current until the
// island is gone.
class IslandGame {
 public:
  explicit IslandGame(const std::string& ini = "");
  ~IslandGame();
  IslandGame(const IslandGame&) = delete;
  IslandGame& operator=(const IslandGame&) = delete;

  Insel& insel() { return *insel_; }
  const ScratchGame& scratch() const { return scratch_; }

 private:
  ScratchGame scratch_;
  Insel* insel_ = nullptr;
};
