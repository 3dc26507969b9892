// The line trace of a script: for chosen runs, every executed line with the values it read and
// wrote and the results of the game functions it called, and each skipped stretch as one line.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <ostream>

struct ScriptTrace {
  std::ostream& out;
  long firstRun;  // runs counted from 1, as the script's Think is called
  long lastRun;
  bool wants(long run) const { return run >= firstRun && run <= lastRun; }
};
