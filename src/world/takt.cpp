// The island's timetable: fields are visited only when their Produce would change something.
//
// A field's Produce ticks its sprite, and a building's also starts or stops the sprite on its
// worker count and runs the production cycle when it is due. A tick whose time has not come does
// nothing, and starting or stopping does nothing twice in a row unless the count changed. So a
// field needs a visit only when its sprite or its cycle is due, when its count changed (the
// building wakes it), or when someone may have changed its sprite (Feld::Get_ani wakes it).
// Sprites whose frames all last one count move in lockstep once their due times meet: those are
// ticked as one group.
#include "world/takt.h"

#include "frame/util.h"
#include "gfx/graphics.h"
#include "world/objects.h"

#include <algorithm>

namespace {
// More groups than this are never needed by the game; beyond it sprites are simply ticked.
const size_t MAX_GRUPPEN = 64;
}  // namespace

Takt::Takt() : naechste(SEITE * SEITE, FRUEH), zeileAb(SEITE, FRUEH) {}

Takt::~Takt() = default;

void Takt::neu(int x, int y, Feld* f) {
  if (x < 0 || x >= SEITE || y < 0 || y >= SEITE) return;
  f->takt = this;
  wecke(x, y);
}

int Takt::Get_gruppiert() const {
  int n = 0;
  for (const Gleichtakt& g : gruppen) n += g.mitglieder;
  return n;
}

Gleichtakt* Takt::gruppeFuer(int needsRefresh) {
  for (Gleichtakt& g : gruppen)
    if (g.needsRefresh == needsRefresh) return &g;
  if (gruppen.size() >= MAX_GRUPPEN) return nullptr;
  gruppen.emplace_back();
  gruppen.back().needsRefresh = needsRefresh;
  return &gruppen.back();
}

void Takt::einordnen(int p, Feld* f) {
  const Animation* a = f->ani;
  const int count = a->Get_frame_count();
  const int frame = a->Get_curFrame();
  const bool laeuft = a->Is_animating();
  // Produce would start or stop the sprite: it is not settled yet.
  bool ruhig = frame >= 0 && frame < count;
  if (f->istGebaeude()) ruhig = ruhig && (f->Get_arbeiter() > 0 ? laeuft : (!laeuft && frame == 0));
  // Every frame the sprite will pass through lasts one count. Frame times change only through
  // Feld::Get_ani, which forgets the answer.
  if (f->einTakt < 0) {
    bool alle = true;
    for (int i = 0; i < count && alle; i++) alle = a->Get_ticks(i) == 1;
    f->einTakt = alle ? 1 : 0;
  }
  const bool gleich = ruhig && (f->einTakt == 1 || (!laeuft && a->Get_ticks(frame) == 1));
  Gleichtakt* g = gleich ? gruppeFuer(a->Get_needsRefresh()) : nullptr;
  const int zyklus = f->istGebaeude() ? f->needsRefresh : NIE;
  if (g) {
    f->gruppe = g;
    f->gruppenBasis = g->schritte;
    g->mitglieder++;
    naechste[p] = zyklus;
  } else {
    naechste[p] = ruhig ? std::min(a->Get_needsRefresh(), zyklus) : FRUEH;
  }
}

void Takt::schritt(Feld* array[SEITE][SEITE], Lager* lager, Lager* ki_lager, int grundsteuer, int ki_grundsteuer,
                   int einkommen, int ki_einkommen) {
  const int jetzt = clockCounter.load();
  besuchte.clear();
  zyklen = 0;
  zeilen.clear();
  for (int x = 0; x < SEITE; x++) {
    if (zeileAb[x] > jetzt) continue;
    zeilen.push_back(x);
    const int* n = &naechste[x * SEITE];
    for (int y = 0; y < SEITE; y++) {
      if (n[y] > jetzt) continue;
      Feld* f = array[x][y];
      if (f->gruppe && n[y] != FRUEH && f->istGebaeude()) {
        // A grouped building whose count did not change: its sprite ticks with the group and
        // starting or stopping it changes nothing, so its call is the production cycle alone.
        static_cast<Building*>(f)->Zyklus(lager, ki_lager, grundsteuer, ki_grundsteuer, einkommen, ki_einkommen);
        naechste[x * SEITE + y] = f->needsRefresh;
        zyklen++;
        continue;
      }
      // A grouped sprite leaves its group inside Produce, brought up to the group's state before
      // this step; the groups take this step's tick below.
      f->Produce(lager, ki_lager, grundsteuer, ki_grundsteuer, einkommen, ki_einkommen);
      besuchte.push_back(x * SEITE + y);
    }
  }
  besucht = static_cast<int>(besuchte.size()) + zyklen;

  for (auto it = gruppen.begin(); it != gruppen.end();) {
    if (it->mitglieder <= 0) {
      it = gruppen.erase(it);
      continue;
    }
    if (it->needsRefresh <= jetzt) {
      it->needsRefresh++;
      it->schritte++;
    }
    ++it;
  }

  for (int p : besuchte) einordnen(p, array[p / SEITE][p % SEITE]);
  for (int x : zeilen) {
    const int* n = &naechste[x * SEITE];
    zeileAb[x] = *std::min_element(n, n + SEITE);
  }
}
