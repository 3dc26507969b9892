// The full island: a deterministic worst case built through the game's own operations.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class Insel;

// Builds every field of a fresh island: owner 1 the columns 0..63, owner 2 the columns 64..127;
// rows of houses, roads and workplaces of every kind in turn, placed in grid order (so a
// saved and loaded copy lists them in the same order). Then each owner's residents arrive and
// take jobs until `residents` (at most 10000) live there. Both owners' stocks end at 1e9 of every
// good, so nothing stalls. Draws random numbers like the game does; the caller seeds them.
void buildFullIsland(Insel& insel, int residents);

// Houses, roads and workplaces follow each other row by row in this period.
const int FULL_PERIOD = 3;
