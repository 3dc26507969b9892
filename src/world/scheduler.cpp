// The island's timetable: fields are visited only when their Produce would change something.
//
// A field's Produce ticks its sprite, and a building's also starts or stops the sprite on its
// worker count and runs the production cycle when it is due. A tick whose time has not come does
// nothing, and starting or stopping does nothing twice in a row unless the count changed. So a
// field needs a visit only when its sprite or its cycle is due, when its count changed (the
// building wakes it), or when someone may have changed its sprite (Feld::Get_ani wakes it).
// Sprites whose frames all last one count move in lockstep once their due times meet: those are
// ticked as one group.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "world/scheduler.h"

#include "frame/util.h"
#include "gfx/graphics.h"
#include "world/objects.h"

#include <algorithm>

namespace {
// More groups than this are never needed by the game; beyond it sprites are simply ticked.
const size_t MAX_GROUPS = 64;
}  // namespace

Scheduler::Scheduler() : nextDue(ISLAND_SIDE * ISLAND_SIDE, EARLY), rowDue(ISLAND_SIDE, EARLY) {}

Scheduler::~Scheduler() = default;

void Scheduler::place(int x, int y, Feld* f) {
  if (x < 0 || x >= ISLAND_SIDE || y < 0 || y >= ISLAND_SIDE) return;
  f->scheduler = this;
  wake(x, y);
}

void Scheduler::placeAll(Feld* array[ISLAND_SIDE][ISLAND_SIDE]) {
  for (int x = 0; x < ISLAND_SIDE; x++) {
    for (int y = 0; y < ISLAND_SIDE; y++) {
      Feld* f = array[x][y];
      f->scheduler = this;
      // settle() asks what a visit would leave to do; a field already in a group is visited.
      if (f->group) nextDue[x * ISLAND_SIDE + y] = EARLY;
      else settle(x * ISLAND_SIDE + y, f);
    }
    const int* n = &nextDue[x * ISLAND_SIDE];
    rowDue[x] = *std::min_element(n, n + ISLAND_SIDE);
  }
}

int Scheduler::Get_grouped() const {
  int n = 0;
  for (const LockstepGroup& g : groups) n += g.members;
  return n;
}

LockstepGroup* Scheduler::groupFor(int needsRefresh) {
  for (LockstepGroup& g : groups)
    if (g.needsRefresh == needsRefresh) return &g;
  if (groups.size() >= MAX_GROUPS) return nullptr;
  groups.emplace_back();
  groups.back().needsRefresh = needsRefresh;
  return &groups.back();
}

void Scheduler::settle(int p, Feld* f) {
  const Animation* a = f->ani;
  const int count = a->Get_frame_count();
  const int frame = a->Get_curFrame();
  const bool running = a->Is_animating();
  // Produce would start or stop the sprite: it is not settled yet.
  bool settled = frame >= 0 && frame < count;
  if (f->isBuilding()) settled = settled && (f->Get_arbeiter() > 0 ? running : (!running && frame == 0));
  // Every frame the sprite will pass through lasts one count. Frame times change only through
  // Feld::Get_ani, which forgets the answer.
  if (f->unitFrames < 0) {
    bool all = true;
    for (int i = 0; i < count && all; i++) all = a->Get_ticks(i) == 1;
    f->unitFrames = all ? 1 : 0;
  }
  const bool lockstep = settled && (f->unitFrames == 1 || (!running && a->Get_ticks(frame) == 1));
  LockstepGroup* g = lockstep ? groupFor(a->Get_needsRefresh()) : nullptr;
  const int cycleDue = f->isBuilding() ? f->needsRefresh : NEVER;
  if (g) {
    f->group = g;
    f->groupBase = g->steps;
    g->members++;
    nextDue[p] = cycleDue;
  } else {
    nextDue[p] = settled ? std::min(a->Get_needsRefresh(), cycleDue) : EARLY;
  }
}

void Scheduler::step(Feld* array[ISLAND_SIDE][ISLAND_SIDE], Lager* lager, Lager* ki_lager, int grundsteuer, int ki_grundsteuer,
                   int einkommen, int ki_einkommen) {
  const int now = clockCounter.load();
  visitedFields.clear();
  cycles = 0;
  visitedRows.clear();
  for (int x = 0; x < ISLAND_SIDE; x++) {
    if (rowDue[x] > now) continue;
    visitedRows.push_back(x);
    const int* n = &nextDue[x * ISLAND_SIDE];
    for (int y = 0; y < ISLAND_SIDE; y++) {
      if (n[y] > now) continue;
      Feld* f = array[x][y];
      if (f->group && n[y] != EARLY && f->isBuilding()) {
        // A grouped building whose count did not change: its sprite ticks with the group and
        // starting or stopping it changes nothing, so its call is the production cycle alone.
        static_cast<Building*>(f)->Cycle(lager, ki_lager, grundsteuer, ki_grundsteuer, einkommen, ki_einkommen);
        nextDue[x * ISLAND_SIDE + y] = f->needsRefresh;
        cycles++;
        continue;
      }
      // A grouped sprite leaves its group inside Produce, brought up to the group's state before
      // this step; the groups take this step's tick below.
      f->Produce(lager, ki_lager, grundsteuer, ki_grundsteuer, einkommen, ki_einkommen);
      visitedFields.push_back(x * ISLAND_SIDE + y);
    }
  }
  visited = static_cast<int>(visitedFields.size()) + cycles;

  for (auto it = groups.begin(); it != groups.end();) {
    if (it->members <= 0) {
      it = groups.erase(it);
      continue;
    }
    if (it->needsRefresh <= now) {
      it->needsRefresh++;
      it->steps++;
    }
    ++it;
  }

  for (int p : visitedFields) settle(p, array[p / ISLAND_SIDE][p % ISLAND_SIDE]);
  for (int x : visitedRows) {
    const int* n = &nextDue[x * ISLAND_SIDE];
    rowDue[x] = *std::min_element(n, n + ISLAND_SIDE);
  }
}
