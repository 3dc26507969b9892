// The plain walks: every field's Produce each step; homes, jobs and work by walking the building
// list and the records from index 0, as the rules state them.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/reference.h"

#include "frame/util.h"
#include "population/einwohner.h"
#include "world/objects.h"
#include "island/island.h"

#include <algorithm>
#include <cstdlib>

namespace {

const int WORK_INTERVAL = 100;
const float STOCK_LIMIT = 50.0f;
const int16_t TRIP_CAPACITY = 100;
const double QUALITY_PER_SIDE = 0.02;

bool producesGoods(int kind) {
  return kind == KIND_LUMBERJACKSHUT || kind == KIND_ERZMINE || kind == KIND_FARM || kind == KIND_GOLDMINE;
}

}  // namespace

int PopulationReference::live(Einwohner& e) {
  // Living quality: every side of one of our roads that touches a building, of either owner.
  // The low neighbour is looked at from 2 on only: a road at 1 ignores the field at 0.
  e.quality = 0.0f;
  for (Feld* f : e.buildingList) {
    if (f->Get_owner() != e.owner || e.kindOf(f) != KIND_FELDWEG) continue;
    const int x = f->get_feld_x();
    const int y = f->get_feld_y();
    Feld* sides[4] = {x > 1 ? e.insel_array[x - 1][y] : nullptr, x < ISLAND_SIDE - 1 ? e.insel_array[x + 1][y] : nullptr,
                      y > 1 ? e.insel_array[x][y - 1] : nullptr, y < ISLAND_SIDE - 1 ? e.insel_array[x][y + 1] : nullptr};
    for (Feld* n : sides) {
      if (!n) continue;
      const int k = e.kindOf(n);
      if (k != KIND_FELDWEG && k != KIND_MEADOW) e.quality = static_cast<float>(e.quality + QUALITY_PER_SIDE);
    }
  }

  for (Feld* f : e.buildingList) {
    if (f->Get_owner() != e.owner || e.kindOf(f) != KIND_HAUS) continue;
    if (f->Get_arbeiter() >= f->Get_max_arbeiter()) continue;
    for (int i = 0; i < e.max_einwohner; i++) {
      Einwohner::Identity& r = e.identity[i];
      if (r.inUse() && r.wohnort_x == -1) {
        r.wohnort_x = static_cast<int8_t>(f->get_feld_x());
        r.wohnort_y = static_cast<int8_t>(f->get_feld_y());
        f->Set_arbeiter(1, 1);
        r.needsRefresh = clockCounter.load();
        return 1;
      }
      if (!r.inUse()) {
        // Newcomers come less often while residents are out of work, more often where living is good.
        const int draw = std::rand() % 1000;
        if (static_cast<float>(draw) > static_cast<float>(e.anzahl_arbeitslose + 995) - e.quality) {
          r.wohnort_x = static_cast<int8_t>(f->get_feld_x());
          r.wohnort_y = static_cast<int8_t>(f->get_feld_y());
          r.geldbeutel = e.einkommen;
          e.anzahl_einwohner++;
          e.anzahl_arbeitslose++;
          f->Set_arbeiter(1, 1);
          r.needsRefresh = clockCounter.load() + WORK_INTERVAL;
          return 1;
        }
        return 0;
      }
    }
  }
  return 0;
}

int PopulationReference::work(Einwohner& e) {
  for (int pass = 0; pass < 3; pass++) {
    for (Feld* f : e.buildingList) {
      if (f->Get_owner() != e.owner) continue;
      const int k = e.kindOf(f);
      const bool wanted = pass == 0   ? k == KIND_MARKTHAUS
                          : pass == 1 ? k == KIND_FARM
                                      : (k == KIND_LUMBERJACKSHUT || k == KIND_ERZMINE || k == KIND_GOLDMINE);
      if (!wanted || f->Get_arbeiter() >= f->Get_max_arbeiter()) continue;
      for (int i = 0; i < e.max_einwohner; i++) {
        Einwohner::Identity& r = e.identity[i];
        if (r.inUse() && r.arbeitsplatz_x == -1) {
          r.arbeitsplatz_x = static_cast<int8_t>(f->get_feld_x());
          r.arbeitsplatz_y = static_cast<int8_t>(f->get_feld_y());
          e.anzahl_arbeitslose--;
          f->Set_arbeiter(1, 1);
          r.needsRefresh = clockCounter.load();
          return 1;
        }
      }
      // Nobody is out of work: no other building will find anyone either.
      return 0;
    }
  }
  return 0;
}

int PopulationReference::workStep(Einwohner& e, Lager* lager) {
  const int now = clockCounter.load();

  for (int i = 0; i < e.max_einwohner; i++) {
    Einwohner::Identity& r = e.identity[i];
    const bool present = r.inUse();

    if (r.geldbeutel >= 0 && r.needsRefresh <= now) {
      r.needsRefresh += WORK_INTERVAL;
      Feld* work = r.arbeitsplatz_x != -1 ? e.insel_array[r.arbeitsplatz_x][r.arbeitsplatz_y] : nullptr;
      const int workKind = work ? e.kindOf(work) : -1;

      // Producers: paid from their building's cash while it lasts and its stock has room.
      if (work && producesGoods(workKind) && work->Get_zwischenlager() < STOCK_LIMIT &&
          work->Get_kasse() >= e.einkommen) {
        work->Set_zwischenlager(work->getproduktion(), 1);
        r.geldbeutel = saturated(static_cast<double>(r.geldbeutel) + e.einkommen);
        work->Set_kasse(e.einkommen, -1);
      }

      // Market workers: one buying trip for the treasury, earliest-placed producers first,
      // then paid from the treasury. The gold test comes first, so the treasury may dip below 0.
      if (workKind == KIND_MARKTHAUS && lager->getgold() > e.einkommen) {
        int16_t capacity = TRIP_CAPACITY;
        for (auto it = e.buildingList.begin(); it != e.buildingList.end() && capacity > 0; ++it) {
          Feld* b = *it;
          if (!(b->Get_zwischenlager() > 0) || b->Get_owner() != e.owner) continue;
          const int k = e.kindOf(b);
          void (Lager::*addGood)(double, int) = nullptr;
          if (k == KIND_LUMBERJACKSHUT)
            addGood = &Lager::setholz;
          else if (k == KIND_ERZMINE)
            addGood = &Lager::seterz;
          else if (k == KIND_GOLDMINE)
            addGood = &Lager::setgold;
          else if (k == KIND_FARM)
            addGood = &Lager::setnahrung;
          else
            continue;

          const float amount = b->Get_zwischenlager();
          const float price = b->Get_verkaufspreis();
          const float take = amount <= capacity ? amount : static_cast<float>(capacity);
          const float cost = price * take;
          if (!lager->genug_gold(cost)) continue;
          // Food price: a fifth of the way towards 1.1 times the farm's price.
          if (k == KIND_FARM) e.preis_nahrung = static_cast<float>(1.1 * (e.preis_nahrung / 1.1 * 0.8 + 0.2 * price));
          (lager->*addGood)(take, 1);
          lager->setgold(cost, -1);
          b->Set_kasse(cost, 1);
          if (amount <= capacity) {
            capacity = static_cast<int16_t>(capacity - static_cast<int>(amount));
            b->Set_zwischenlager(0, 0);
          } else {
            b->Set_zwischenlager(take, -1);
            capacity = 0;
          }
        }
        r.geldbeutel = saturated(static_cast<double>(r.geldbeutel) + e.einkommen);
        lager->setgold(e.einkommen, -1);
      }

      if (r.wohnort_x != -1) {
        r.geldbeutel = saturated(static_cast<double>(r.geldbeutel) - e.miete);
        lager->setgold(e.miete, 1);
      }

      // Food: the purse pays the whole units of the price, the treasury receives all of it.
      if (lager->getnahrung() >= 1.0) {
        r.geldbeutel = saturated(static_cast<double>(r.geldbeutel) - saturated(e.preis_nahrung));
        lager->setgold(e.preis_nahrung, 1);
        lager->setnahrung(1.0, -1);
      } else {
        r.geldbeutel = saturated(static_cast<double>(r.geldbeutel) - 2.0 * saturated(e.preis_nahrung));
      }
    }

    // Death, for every record: an empty purse ends a resident who has a home; one without a
    // home leaves when its purse goes below 0.
    if (r.geldbeutel <= 0 && r.wohnort_x != -1) {
      e.insel_array[r.wohnort_x][r.wohnort_y]->Set_arbeiter(1, -1);
      e.removeResident(r);
    } else if (present && r.geldbeutel < 0) {
      e.removeResident(r);
    }

  }

  return 1;
}

std::vector<int> PopulationReference::dueByWalk(const Einwohner& e, int now) {
  std::vector<int> due;
  for (int i = 0; i < e.max_einwohner; i++) {
    const Einwohner::Identity& r = e.identity[i];
    if ((r.inUse() && r.needsRefresh <= now) || (r.geldbeutel <= 0 && r.wohnort_x != -1)) due.push_back(i);
  }
  return due;
}

std::vector<int> PopulationReference::dueBySort(const Einwohner& e, int now) {
  std::vector<int> due;
  for (auto it = e.due.begin(); it != e.due.end() && it->first <= now; ++it)
    for (int i : it->second)
      if (e.identity[i].inUse() && e.identity[i].needsRefresh == it->first) due.push_back(i);
  for (int i = e.doomed.first(); i >= 0; i = e.doomed.from(i + 1)) due.push_back(i);
  std::sort(due.begin(), due.end());
  due.erase(std::unique(due.begin(), due.end()), due.end());
  return due;
}

std::vector<int> PopulationReference::dueInStep(Einwohner& e, int now) {
  e.collectDue(now);
  std::vector<int> due;
  for (int i = e.acting.first(); i >= 0; i = e.acting.from(i + 1)) due.push_back(i);
  return due;
}

void referenceTick(Insel& insel) {
  for (int x = 0; x < ISLAND_SIDE; x++)
    for (int y = 0; y < ISLAND_SIDE; y++)
      insel.Get_feld(x, y)->Produce(insel.give_lager(), insel.give_ki_lager(), insel.Get_grundsteuer(),
                                    insel.Get_ki_grundsteuer(), insel.Get_einkommen(), insel.Get_ki_einkommen());
  Einwohner& a = *insel.Give_einwohner();
  Einwohner& b = *insel.Give_ki_einwohner();
  PopulationReference::live(a);
  PopulationReference::work(a);
  PopulationReference::workStep(a, insel.give_lager());
  PopulationReference::live(b);
  PopulationReference::work(b);
  PopulationReference::workStep(b, insel.give_ki_lager());
}

std::vector<std::vector<int>> referenceFieldCounts(Insel& insel) {
  std::vector<std::vector<int>> counts(3, std::vector<int>(KIND_COUNT, 0));
  for (int x = 0; x < ISLAND_SIDE; x++)
    for (int y = 0; y < ISLAND_SIDE; y++) {
      Feld* f = insel.Get_feld(x, y);
      for (int kind = 0; kind < KIND_COUNT; kind++)
        if (f->Get_bild() == insel.Get_image(kind) && f->Get_owner() >= 0 && f->Get_owner() <= 2) {
          counts[f->Get_owner()][kind]++;
          break;
        }
    }
  return counts;
}
