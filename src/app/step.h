// One logic step of a running game as the playing loop and the simulator do it.
#pragma once

class Insel;
class KIntelligenz;

// The island's tick, then the opponent's run and status dump when `aiNeedsRefresh` has come
// (the clock stands at or past it), moving it on by one second of game time. At most one run
// per step, so after a delay the opponent catches up one step at a time.
void logicStep(Insel* insel, KIntelligenz* ki, int& aiNeedsRefresh);
