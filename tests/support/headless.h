// Test support: the library started without a display, and a private copy of the game's data.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

// Starts the library with no system driver (memory bitmaps only) at 32-bit colour, once.
void startHeadlessAllegro();

// Creates a fresh folder holding a copy of the built data/ folder and makes it the working
// directory, so tests that unpack, write or delete files never meet each other. The previous
// working directory comes back and the folder is removed when the object goes away.
class ScratchGame {
 public:
  ScratchGame();
  ~ScratchGame();
  ScratchGame(const ScratchGame&) = delete;
  ScratchGame& operator=(const ScratchGame&) = delete;
  const std::string& dir() const { return dir_; }
  // Writes `text` to a file below the scratch folder (parent folders are created).
  void writeFile(const std::string& relative, const std::string& text) const;

 private:
  std::string dir_;
  std::string oldCwd_;
};

// Reads a whole file into a string ("" when it cannot be read).
std::string readFile(const std::string& path);
