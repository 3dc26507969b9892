// The island's timetable: which fields' Produce can change anything in a logic step.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "world/kinds.h"

#include <list>
#include <vector>

class Feld;
class Lager;

// Sprites that tick alike: each tick that finds them due moves their frame on by one and their due
// time by one count. The timetable ticks the group once instead of every member; a member learns
// how far the group went when it is drawn, read or visited (Feld::catchUp).
struct LockstepGroup {
  int needsRefresh = 0;     // the members' common due time
  long long steps = 0;   // frame steps the group has taken
  int members = 0;
};

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // The field object `f` now stands at (x, y); it is visited in the next step.
  void place(int x, int y, Feld* f);
  // Every field of `array` stands where it is, as after a load: each is put on the timetable as
  // its visit in the next step would leave it (grouped, or due when it can next change), or
  // to be visited in the next step when that cannot be known yet. The next step then visits
  // only what has something to do, instead of all 16384 fields.
  void placeAll(Feld* array[ISLAND_SIDE][ISLAND_SIDE]);
  // The field at (x, y) is visited in the next step.
  void wake(int x, int y) {
    nextDue[x * ISLAND_SIDE + y] = EARLY;
    rowDue[x] = EARLY;
  }

  // One pass of Produce over the island, in grid order, as if every field had been called:
  // only fields whose call can change anything are called; grouped sprites tick as a group.
  void step(Feld* array[ISLAND_SIDE][ISLAND_SIDE], Lager* lager, Lager* ki_lager, int grundsteuer, int ki_grundsteuer,
               int einkommen, int ki_einkommen);

  // For the tests: how many fields the last step called (of them how many grouped buildings had
  // only their cycle run), and how many sprites are grouped.
  int Get_visited() const { return visited; }
  int Get_cycles() const { return cycles; }
  int Get_grouped() const;

 private:
  static constexpr int EARLY = -2147483647 - 1;
  static constexpr int NEVER = 2147483647;
  // After a field's Produce: group its sprite when it can be, and note when it is next due.
  void settle(int p, Feld* f);
  LockstepGroup* groupFor(int needsRefresh);

  // Per field (x * 128 + y): the clock value from which its Produce can change something.
  std::vector<int> nextDue;
  // Per row x: the smallest of its fields' values.
  std::vector<int> rowDue;
  std::list<LockstepGroup> groups;
  std::vector<int> visitedFields;
  std::vector<int> visitedRows;
  int visited = 0;
  int cycles = 0;  // grouped buildings whose cycle alone ran
};
