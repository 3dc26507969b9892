// One logic step of a running game as the playing loop and the simulator do it.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class Insel;
class KIntelligenz;
class GameClock;

// The island's tick, then the opponent's run and status dump when the clock says it is due, and
// then the run of a script playing owner 1 (`player`, vantorra-sim's alone) on the same schedule.
void logicStep(Insel* insel, KIntelligenz* ki, GameClock& clock, KIntelligenz* player = nullptr);
