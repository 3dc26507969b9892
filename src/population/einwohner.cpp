// One owner's residents: arrivals, homes and jobs, and the work step with wages, rent, food and trade.
//
// The rules are stated as walks: over the building list for the first house or workplace with
// room, over the records from index 0 for the first one that qualifies, over all records for the
// due ones, over the list for a market trip. The walks are replaced by bookkeeping that gives the
// same answers: sets of records by state (free or homeless, out of work, about to die), records
// by due time, this owner's buildings by kind in list order, and the producers with stock. Every
// change to a record goes through note (its sets) and schedule (its due time), so the bookkeeping
// always matches the records; the building lists are rebuilt after the list changed.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "population/einwohner.h"

#include "frame/util.h"
#include "world/gold_ledger.h"
#include "world/kinds.h"
#include "world/objects.h"

#include <algorithm>
#include <iterator>
#include <cstdlib>
#include <iostream>

namespace {

const int WORK_INTERVAL = Einwohner::WORK_INTERVAL;
const float STOCK_LIMIT = Einwohner::STOCK_LIMIT;
// Units one market worker can buy per trip.
const int16_t TRIP_CAPACITY = 100;
// Each living quality point of a road side next to a building.
const double QUALITY_PER_SIDE = 0.02;

// What a market trip adds to the owner's stock, by the producer's good.
void (Lager::*const ADD_GOOD[4])(double, int) = {&Lager::setholz, &Lager::seterz, &Lager::setnahrung, &Lager::setgold};

}  // namespace

Einwohner::Einwohner(short owner_, Feld* grid[ISLAND_SIDE][ISLAND_SIDE], Image** images) {
  for (int x = 0; x < ISLAND_SIDE; x++)
    for (int y = 0; y < ISLAND_SIDE; y++) insel_array[x][y] = grid[x][y];
  for (int i = 0; i < 8; i++) images_vz[i] = images[i];
  for (int x = 0; x < ISLAND_SIDE; x++)
    for (int y = 0; y < ISLAND_SIDE; y++) kinds[x][y] = static_cast<int8_t>(kindOf(insel_array[x][y]));
  owner = static_cast<int8_t>(owner_);
  preis_nahrung = static_cast<float>(get_config_int("preise", "preis_nahrung", 0));
  max_einwohner = MAX_EINWOHNER;
  anzahl_einwohner = 0;
  anzahl_arbeitslose = 0;
  quality = 0.0f;
  producerIndex.assign(ISLAND_SIDE * ISLAND_SIDE, -1);
  rebuildIndex();
}

Einwohner::~Einwohner() { DeleteLists(); }

int Einwohner::kindOf(Feld* f) const {
  Image* picture = f->Get_bild();
  for (int i = 0; i < 8; i++)
    if (images_vz[i] == picture) return i;
  return -1;
}

int Einwohner::Neuzuweisung(Feld* feld) {
  const int x = feld->get_feld_x();
  const int y = feld->get_feld_y();
  if (x < 0 || x >= ISLAND_SIDE || y < 0 || y >= ISLAND_SIDE) return 0;
  insel_array[x][y] = feld;
  kinds[x][y] = static_cast<int8_t>(kindOf(feld));
  if (feld->Get_bild() != images_vz[KIND_MEADOW]) buildingList.push_back(feld);
  listsStale = true;
  qualityStale = true;
  return 1;
}

void Einwohner::DeleteLists() {
  buildingList.clear();
  listsStale = true;
  qualityStale = true;
}

// ---------------------------------------------------------------------------------------------
// Bookkeeping

void Einwohner::note(int i) {
  const Identity& r = identity[i];
  const uint8_t bits = static_cast<uint8_t>((!r.inUse() || r.wohnort_x == -1 ? 1 : 0) |
                                           (r.inUse() && r.arbeitsplatz_x == -1 ? 2 : 0) |
                                           (r.geldbeutel <= 0 && r.wohnort_x != -1 ? 4 : 0));
  // Most work steps change none of the three: only what changed is written.
  if (bits == memberships[i]) return;
  memberships[i] = bits;
  freeOrHomeless.set(i, bits & 1);
  jobless.set(i, bits & 2);
  doomed.set(i, bits & 4);
}

// The due time's entry in `due`, made when it is new. A new time takes the room of the last one
// emptied: the worst step's 10000 entries go where the last 10000 were, without growing a vector.
std::vector<int>* Einwohner::bucket(int dueTime) {
  auto [entry, made] = due.try_emplace(dueTime);
  if (made) entry->second.swap(spare);
  lastBucket = &entry->second;
  lastTime = dueTime;
  return lastBucket;
}

// Inline, and the map looked at only for a new time: residents due together stay due together,
// so nearly every entry goes where the last one went (every work visit files one).
inline void Einwohner::schedule(int i) {
  if (!identity[i].inUse()) return;
  const int dueTime = identity[i].needsRefresh;
  (lastBucket && lastTime == dueTime ? lastBucket : bucket(dueTime))->push_back(i);
}

// The records that act in a work step at `now` join `acting`: those due (a record's entry counts
// only while it is in use and its due time is still the entry's) and those about to die. A set
// holds them in index order without a sort, and a record met twice is one member; a second call
// adds nothing, since the entries it took are gone and the doomed are members already.
void Einwohner::collectDue(int now) {
  while (!due.empty() && due.begin()->first <= now) {
    const int dueTime = due.begin()->first;
    for (int i : due.begin()->second)
      if (identity[i].inUse() && identity[i].needsRefresh == dueTime) acting.set(i);
    if (due.begin()->second.capacity() > spare.capacity()) {
      spare.swap(due.begin()->second);
      spare.clear();
    }
    due.erase(due.begin());
  }
  lastBucket = nullptr;
  acting.unite(doomed);
}

void Einwohner::rebuildIndex() {
  due.clear();
  lastBucket = nullptr;
  std::fill(std::begin(memberships), std::end(memberships), 0xFF);  // unknown: every set is written
  for (int i = 0; i < MAX_EINWOHNER; i++) {
    note(i);
    schedule(i);
  }
}

void Einwohner::rebuildLists() {
  houses.clear();
  for (std::vector<Feld*>& pass : jobs) pass.clear();
  producers.clear();
  producerKinds.clear();
  std::fill(producerIndex.begin(), producerIndex.end(), -1);
  for (Feld* f : buildingList) {
    if (f->Get_owner() != owner) continue;
    const int k = kindOf(f);
    if (hasRole(k, KindRole::House)) houses.push_back(f);
    else if (isWorkplace(k)) jobs[kindRow(k).jobPass].push_back(f);
    if (!isProducer(k)) continue;
    // Only fields on the grid reach the list (Neuzuweisung), one building each.
    producerIndex[f->get_feld_x() * ISLAND_SIDE + f->get_feld_y()] = static_cast<int>(producers.size());
    producers.push_back(f);
    producerKinds.push_back(k);
  }
  withStock.resize(static_cast<int>(producers.size()));
  stockChecked = false;
  listsStale = false;
  roomChangesSeen = -1;
}

// The first `full` buildings of `buildings` were full and none has gained room since: the first one
// with room, from there on, or nullptr.
static Feld* firstWithRoom(const std::vector<Feld*>& buildings, size_t& full) {
  for (size_t h = full; h < buildings.size(); h++) {
    Feld* f = buildings[h];
    if (f->Get_arbeiter() < f->Get_max_arbeiter()) return f;
    if (h == full) full++;
  }
  return nullptr;
}

void Einwohner::checkRoom() {
  if (roomChangesSeen == Building::Get_roomChanges()) return;
  roomChangesSeen = Building::Get_roomChanges();
  fullHouses = 0;
  fullWorkplaces[0] = fullWorkplaces[1] = fullWorkplaces[2] = 0;
}

// A producer's stock grew: the trips of this work step find it again.
void Einwohner::noteStock(Feld* f) {
  if (!stockChecked) return;
  const int pos = producerIndex[f->get_feld_x() * ISLAND_SIDE + f->get_feld_y()];
  if (pos >= 0 && !withStock.contains(pos) && producers[pos] == f && f->Get_zwischenlager() > 0) withStock.set(pos);
}

// ---------------------------------------------------------------------------------------------
// Homes

// Living quality: every side of one of our roads that touches a building, of either owner.
// The low neighbour is looked at from 2 on only: a road at 1 ignores the field at 0. It depends
// on the list and the grid alone, so it is summed again only after they changed.
void Einwohner::recomputeQuality() {
  quality = 0.0f;
  for (Feld* f : buildingList) {
    if (f->Get_owner() != owner || !hasRole(kindOf(f), KindRole::Road)) continue;
    const int x = f->get_feld_x();
    const int y = f->get_feld_y();
    Feld* sides[4] = {x > 1 ? insel_array[x - 1][y] : nullptr, x < ISLAND_SIDE - 1 ? insel_array[x + 1][y] : nullptr,
                      y > 1 ? insel_array[x][y - 1] : nullptr, y < ISLAND_SIDE - 1 ? insel_array[x][y + 1] : nullptr};
    for (Feld* n : sides) {
      if (!n) continue;
      const int k = kindOf(n);
      if (!hasRole(k, KindRole::Road) && !hasRole(k, KindRole::Meadow)) quality = static_cast<float>(quality + QUALITY_PER_SIDE);
    }
  }
  qualityStale = false;
}

void Einwohner::Prepare() {
  if (qualityStale) recomputeQuality();
  if (listsStale) rebuildLists();
}

int Einwohner::Find_a_place_to_live() {
  if (qualityStale) recomputeQuality();
  if (listsStale) rebuildLists();
  // The first house with room takes the first record that is homeless or free; with no such
  // record every house would walk the records in vain.
  const int i = freeOrHomeless.first();
  if (i < 0) return 0;
  checkRoom();
  if (Feld* f = firstWithRoom(houses, fullHouses)) {
    Identity& r = identity[i];
    if (r.inUse()) {
      r.wohnort_x = static_cast<int8_t>(f->get_feld_x());
      r.wohnort_y = static_cast<int8_t>(f->get_feld_y());
      f->Set_arbeiter(1, 1);
      r.needsRefresh = clockCounter.load();
      note(i);
      schedule(i);
      return 1;
    }
    // Newcomers come less often while residents are out of work, more often where living is good.
    const int draw = std::rand() % 1000;
    if (static_cast<float>(draw) > static_cast<float>(anzahl_arbeitslose + 995) - quality) {
      r.wohnort_x = static_cast<int8_t>(f->get_feld_x());
      r.wohnort_y = static_cast<int8_t>(f->get_feld_y());
      r.geldbeutel = einkommen;
      anzahl_einwohner++;
      anzahl_arbeitslose++;
      f->Set_arbeiter(1, 1);
      r.needsRefresh = clockCounter.load() + WORK_INTERVAL;
      note(i);
      schedule(i);
      return 1;
    }
    return 0;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Jobs by the kinds' job passes (market houses first, then farms, then huts and mines), each pass
// in placing order.

int Einwohner::Find_a_place_to_work() {
  if (listsStale) rebuildLists();
  // The first workplace with room takes the first record out of work; with nobody out of work
  // there is nothing to do.
  const int i = jobless.first();
  if (i < 0) return 0;
  checkRoom();
  for (int pass = 0; pass < JOB_PASSES; pass++) {
    if (Feld* f = firstWithRoom(jobs[pass], fullWorkplaces[pass])) {
      Identity& r = identity[i];
      r.arbeitsplatz_x = static_cast<int8_t>(f->get_feld_x());
      r.arbeitsplatz_y = static_cast<int8_t>(f->get_feld_y());
      anzahl_arbeitslose--;
      f->Set_arbeiter(1, 1);
      r.needsRefresh = clockCounter.load();
      note(i);
      schedule(i);
      return 1;
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Demolition

// Frees a resident's record: its workplace loses a worker (or the unemployed count loses one),
// home and workplace become none. The caller settles the home's occupant count.
void Einwohner::removeResident(Identity& r) {
  if (r.arbeitsplatz_x == -1)
    anzahl_arbeitslose--;
  else
    insel_array[r.arbeitsplatz_x][r.arbeitsplatz_y]->Set_arbeiter(1, -1);
  r.arbeitsplatz_x = -1;
  r.arbeitsplatz_y = -1;
  r.wohnort_x = -1;
  r.wohnort_y = -1;
  r.geldbeutel = -1;
  anzahl_einwohner--;
}

int Einwohner::Kill_person(int x, int y) {
  // Off the grid nothing stands; -1 would otherwise match every free record's "none".
  if (x < 0 || x >= ISLAND_SIDE || y < 0 || y >= ISLAND_SIDE) return 0;
  for (auto it = buildingList.begin(); it != buildingList.end(); ++it) {
    if ((*it)->get_feld_x() == x && (*it)->get_feld_y() == y) {
      buildingList.erase(it);
      listsStale = true;
      qualityStale = true;
      break;
    }
  }
  for (int i = 0; i < max_einwohner; i++) {
    Identity& r = identity[i];
    if (r.arbeitsplatz_x == x && r.arbeitsplatz_y == y) {
      r.arbeitsplatz_x = -1;
      r.arbeitsplatz_y = -1;
      anzahl_arbeitslose++;
      note(i);
    }
    if (r.wohnort_x == x && r.wohnort_y == y) {
      // The house is being pulled down: its count goes with it.
      r.needsRefresh = 0;
      removeResident(r);
      note(i);
    }
  }
  return 1;
}

// ---------------------------------------------------------------------------------------------
// Accessors and setters

int Einwohner::Get_average_geldbeutel() const {
  long long sum = 0;
  for (int i = 0; i < max_einwohner; i++)
    if (identity[i].inUse()) sum += identity[i].geldbeutel;
  if (anzahl_einwohner > 0) return saturated(static_cast<double>(sum / anzahl_einwohner));
  return saturated(static_cast<double>(sum));
}

int Einwohner::Set_preis_nahrung(int value, int mode) {
  const double p = Set_variable(preis_nahrung, value, mode);
  preis_nahrung = p < 0 ? 0.0f : static_cast<float>(p);
  return 1;
}

int Einwohner::Set_einkommen(int value, int mode) {
  einkommen = saturated(Set_variable(einkommen, value, mode));
  return einkommen;
}

int Einwohner::Set_miete(int value, int mode) {
  miete = saturated(Set_variable(miete, value, mode));
  return miete;
}

// ---------------------------------------------------------------------------------------------
// The work step

int Einwohner::Arbeiten(Lager* lager) {
  const int now = clockCounter.load();
  if (listsStale) rebuildLists();
  stockChecked = false;

  collectDue(now);
  // In index order, as the set gives them; what a visit schedules goes into `due`, not here.
  acting.drain([&](int i) {
    Identity& r = identity[i];
    const bool present = r.inUse();

    if (r.geldbeutel >= 0 && r.needsRefresh <= now) {
      r.needsRefresh += WORK_INTERVAL;
      schedule(i);
      if (ledger) ledger->workSteps++;
      Feld* work = r.arbeitsplatz_x != -1 ? insel_array[r.arbeitsplatz_x][r.arbeitsplatz_y] : nullptr;
      const int workKind = work ? kinds[r.arbeitsplatz_x][r.arbeitsplatz_y] : -1;

      // Producers: paid from their building's cash while it lasts and its stock has room.
      if (work && isProducer(workKind) && work->Get_zwischenlager() < STOCK_LIMIT &&
          work->Get_kasse() >= einkommen) {
        work->Set_zwischenlager(work->getproduktion(), 1);
        r.geldbeutel = saturated(static_cast<double>(r.geldbeutel) + einkommen);
        work->Set_kasse(einkommen, -1);
        noteStock(work);
      }

      // Market workers: one buying trip for the treasury, earliest-placed producers first,
      // then paid from the treasury. The gold test comes first, so the treasury may dip below 0.
      if (hasRole(workKind, KindRole::Market) && lager->getgold() > einkommen) {
        int16_t capacity = TRIP_CAPACITY;
        // The list's other entries are passed over by every trip: only this owner's producers
        // with stock are visited, in list order.
        if (!stockChecked) {
          for (size_t pos = 0; pos < producers.size(); pos++)
            withStock.set(static_cast<int>(pos), producers[pos]->Get_zwischenlager() > 0);
          stockChecked = true;
        }
        for (int pos = withStock.first(); pos >= 0 && capacity > 0; pos = withStock.from(pos + 1)) {
          Feld* b = producers[pos];
          if (!(b->Get_zwischenlager() > 0)) {
            withStock.remove(pos);
            continue;
          }
          const int good = kindRow(producerKinds[pos]).good;
          if (good == GOOD_NONE) continue;
          void (Lager::*const addGood)(double, int) = ADD_GOOD[good];

          const float amount = b->Get_zwischenlager();
          const float price = b->Get_verkaufspreis();
          const float take = amount <= capacity ? amount : static_cast<float>(capacity);
          const float cost = price * take;
          if (!lager->genug_gold(cost)) continue;
          // Food price: a fifth of the way towards 1.1 times the farm's price.
          if (good == GOOD_FOOD) preis_nahrung = static_cast<float>(1.1 * (preis_nahrung / 1.1 * 0.8 + 0.2 * price));
          (lager->*addGood)(take, 1);
          lager->setgold(cost, -1);
          if (ledger) {
            ledger->purchases += cost;
            if (good == GOOD_GOLD) ledger->mineGold += take;
          }
          b->Set_kasse(cost, 1);
          if (amount <= capacity) {
            capacity = static_cast<int16_t>(capacity - static_cast<int>(amount));
            b->Set_zwischenlager(0, 0);
            withStock.remove(pos);
          } else {
            b->Set_zwischenlager(take, -1);
            capacity = 0;
          }
        }
        r.geldbeutel = saturated(static_cast<double>(r.geldbeutel) + einkommen);
        lager->setgold(einkommen, -1);
        if (ledger) ledger->wages += einkommen;
      }

      if (r.wohnort_x != -1) {
        r.geldbeutel = saturated(static_cast<double>(r.geldbeutel) - miete);
        lager->setgold(miete, 1);
        if (ledger) ledger->miete += miete;
      }

      // Food: the purse pays the whole units of the price, the treasury receives all of it.
      if (lager->getnahrung() >= 1.0) {
        r.geldbeutel = saturated(static_cast<double>(r.geldbeutel) - saturated(preis_nahrung));
        lager->setgold(preis_nahrung, 1);
        if (ledger) ledger->nahrung += preis_nahrung;
        lager->setnahrung(1.0, -1);
      } else {
        r.geldbeutel = saturated(static_cast<double>(r.geldbeutel) - 2.0 * saturated(preis_nahrung));
      }
    }

    // Death, for every record: an empty purse ends a resident who has a home. One without a home
    // (a loaded game may hold one) leaves when its purse goes below 0, or its record would stay
    // neither free nor in use.
    if (r.geldbeutel <= 0 && r.wohnort_x != -1) {
      insel_array[r.wohnort_x][r.wohnort_y]->Set_arbeiter(1, -1);
      removeResident(r);
      deaths++;
    } else if (present && r.geldbeutel < 0) {
      removeResident(r);
    }
    note(i);
  });

  if (keyHeld(KEY_Q)) {
    int counted = 0;
    for (int i = 0; i < max_einwohner; i++) {
      const Identity& r = identity[i];
      if (r.geldbeutel >= 0 || r.arbeitsplatz_x != -1 || r.wohnort_x != -1) counted++;
    }
    std::cout << "---------------------------People count" << counted << "\n";
    std::cout << "player:" << static_cast<int>(owner) << "\n";
    std::cout << "Qualit\xE4" "t:" << quality << "\n";
    std::cout << "Gr\xF6\xDF" "e:" << buildingList.size() << "\n";
    std::cout.flush();  // the console may be a file or a pipe: show the dump now
  }
  return 1;
}
