// One owner's residents: arrivals, homes and jobs, and the work step with wages, rent, food and trade.
#include "population/einwohner.h"

#include "frame/util.h"
#include "world/kassenbuch.h"
#include "world/objects.h"
#include "world/world.h"

#include <cstdlib>
#include <iostream>

namespace {

const int GRID = INSEL_SIZE;
// A resident works once every 100 clock counts (10 seconds).
const int WORK_INTERVAL = 100;
// A producer works only while its intermediate stock is below this.
const float STOCK_LIMIT = 50.0f;
// Units one market worker can buy per trip.
const int16_t TRIP_CAPACITY = 100;
// Each living quality point of a road side next to a building.
const double QUALITY_PER_SIDE = 0.02;

bool isProducer(int kind) {
  return kind == KIND_LUMBERJACKSHUT || kind == KIND_ERZMINE || kind == KIND_FARM || kind == KIND_GOLDMINE;
}

}  // namespace

Einwohner::Einwohner(short owner_, Feld* grid[128][128], Image** images) {
  for (int x = 0; x < GRID; x++)
    for (int y = 0; y < GRID; y++) insel_array[x][y] = grid[x][y];
  for (int i = 0; i < 8; i++) images_vz[i] = images[i];
  owner = static_cast<int8_t>(owner_);
  preis_nahrung = static_cast<float>(get_config_int("preise", "preis_nahrung", 0));
  max_einwohner = MAX_EINWOHNER;
  anzahl_einwohner = 0;
  anzahl_arbeitslose = 0;
  quality = 0.0f;
}

Einwohner::~Einwohner() { DeleteLists(); }

int Einwohner::kindOf(Feld* f) const {
  Image* bild = f->Get_bild();
  for (int i = 0; i < 8; i++)
    if (images_vz[i] == bild) return i;
  return -1;
}

int Einwohner::Neuzuweisung(Feld* feld) {
  const int x = feld->get_feld_x();
  const int y = feld->get_feld_y();
  if (x < 0 || x >= GRID || y < 0 || y >= GRID) return 0;
  insel_array[x][y] = feld;
  if (feld->Get_bild() != images_vz[KIND_WIESE]) buildingList.push_back(feld);
  return 1;
}

void Einwohner::DeleteLists() { buildingList.clear(); }

// ---------------------------------------------------------------------------------------------
// Homes

int Einwohner::Find_a_place_to_live() {
  // Living quality: every side of one of our roads that touches a building, of either owner.
  // The low neighbour is looked at from 2 on only: a road at 1 ignores the field at 0.
  quality = 0.0f;
  for (Feld* f : buildingList) {
    if (f->Get_owner() != owner || kindOf(f) != KIND_FELDWEG) continue;
    const int x = f->get_feld_x();
    const int y = f->get_feld_y();
    Feld* sides[4] = {x > 1 ? insel_array[x - 1][y] : nullptr, x < GRID - 1 ? insel_array[x + 1][y] : nullptr,
                      y > 1 ? insel_array[x][y - 1] : nullptr, y < GRID - 1 ? insel_array[x][y + 1] : nullptr};
    for (Feld* n : sides) {
      if (!n) continue;
      const int k = kindOf(n);
      if (k != KIND_FELDWEG && k != KIND_WIESE) quality = static_cast<float>(quality + QUALITY_PER_SIDE);
    }
  }

  for (Feld* f : buildingList) {
    if (f->Get_owner() != owner || kindOf(f) != KIND_HAUS) continue;
    if (f->Get_arbeiter() >= f->Get_max_arbeiter()) continue;
    for (int i = 0; i < max_einwohner; i++) {
      Identity& r = identity[i];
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
        if (static_cast<float>(draw) > static_cast<float>(anzahl_arbeitslose + 995) - quality) {
          r.wohnort_x = static_cast<int8_t>(f->get_feld_x());
          r.wohnort_y = static_cast<int8_t>(f->get_feld_y());
          r.geldbeutel = einkommen;
          anzahl_einwohner++;
          anzahl_arbeitslose++;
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

// ---------------------------------------------------------------------------------------------
// Jobs: market houses first, then farms, then huts and mines in placing order.

int Einwohner::Find_a_place_to_work() {
  for (int pass = 0; pass < 3; pass++) {
    for (Feld* f : buildingList) {
      if (f->Get_owner() != owner) continue;
      const int k = kindOf(f);
      const bool wanted = pass == 0   ? k == KIND_MARKTHAUS
                          : pass == 1 ? k == KIND_FARM
                                      : (k == KIND_LUMBERJACKSHUT || k == KIND_ERZMINE || k == KIND_GOLDMINE);
      if (!wanted || f->Get_arbeiter() >= f->Get_max_arbeiter()) continue;
      for (int i = 0; i < max_einwohner; i++) {
        Identity& r = identity[i];
        if (r.inUse() && r.arbeitsplatz_x == -1) {
          r.arbeitsplatz_x = static_cast<int8_t>(f->get_feld_x());
          r.arbeitsplatz_y = static_cast<int8_t>(f->get_feld_y());
          anzahl_arbeitslose--;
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
  if (x < 0 || x >= GRID || y < 0 || y >= GRID) return 0;
  for (auto it = buildingList.begin(); it != buildingList.end(); ++it) {
    if ((*it)->get_feld_x() == x && (*it)->get_feld_y() == y) {
      buildingList.erase(it);
      break;
    }
  }
  for (int i = 0; i < max_einwohner; i++) {
    Identity& r = identity[i];
    if (r.arbeitsplatz_x == x && r.arbeitsplatz_y == y) {
      r.arbeitsplatz_x = -1;
      r.arbeitsplatz_y = -1;
      anzahl_arbeitslose++;
    }
    if (r.wohnort_x == x && r.wohnort_y == y) {
      // The house is being pulled down: its count goes with it.
      r.needsRefresh = 0;
      removeResident(r);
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
  if (anzahl_einwohner > 0) return gekappt(static_cast<double>(sum / anzahl_einwohner));
  return gekappt(static_cast<double>(sum));
}

int Einwohner::Set_preis_nahrung(int value, int mode) {
  const double p = Set_variable(preis_nahrung, value, mode);
  preis_nahrung = p < 0 ? 0.0f : static_cast<float>(p);
  return 1;
}

int Einwohner::Set_einkommen(int value, int mode) {
  einkommen = gekappt(Set_variable(einkommen, value, mode));
  return einkommen;
}

int Einwohner::Set_miete(int value, int mode) {
  miete = gekappt(Set_variable(miete, value, mode));
  return miete;
}

// ---------------------------------------------------------------------------------------------
// The work step

int Einwohner::Arbeiten(Lager* lager) {
  const int now = clockCounter.load();
  int counted = 0;

  for (int i = 0; i < max_einwohner; i++) {
    Identity& r = identity[i];

    if (r.geldbeutel >= 0 && r.needsRefresh <= now) {
      r.needsRefresh += WORK_INTERVAL;
      if (buch) buch->arbeitsschritte++;
      Feld* work = r.arbeitsplatz_x != -1 ? insel_array[r.arbeitsplatz_x][r.arbeitsplatz_y] : nullptr;
      const int workKind = work ? kindOf(work) : -1;

      // Producers: paid from their building's cash while it lasts and its stock has room.
      if (work && isProducer(workKind) && work->Get_zwischenlager() < STOCK_LIMIT &&
          work->Get_kasse() >= einkommen) {
        work->Set_zwischenlager(work->getproduktion(), 1);
        r.geldbeutel = gekappt(static_cast<double>(r.geldbeutel) + einkommen);
        work->Set_kasse(einkommen, -1);
      }

      // Market workers: one buying trip for the treasury, earliest-placed producers first,
      // then paid from the treasury. The gold test comes first, so the treasury may dip below 0.
      if (workKind == KIND_MARKTHAUS && lager->getgold() > einkommen) {
        int16_t capacity = TRIP_CAPACITY;
        for (auto it = buildingList.begin(); it != buildingList.end() && capacity > 0; ++it) {
          Feld* b = *it;
          if (!(b->Get_zwischenlager() > 0) || b->Get_owner() != owner) continue;
          const int k = kindOf(b);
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
          if (k == KIND_FARM) preis_nahrung = static_cast<float>(1.1 * (preis_nahrung / 1.1 * 0.8 + 0.2 * price));
          (lager->*addGood)(take, 1);
          lager->setgold(cost, -1);
          if (buch) {
            buch->einkaeufe += cost;
            if (k == KIND_GOLDMINE) buch->minengold += take;
          }
          b->Set_kasse(cost, 1);
          if (amount <= capacity) {
            capacity = static_cast<int16_t>(capacity - static_cast<int>(amount));
            b->Set_zwischenlager(0, 0);
          } else {
            b->Set_zwischenlager(take, -1);
            capacity = 0;
          }
        }
        r.geldbeutel = gekappt(static_cast<double>(r.geldbeutel) + einkommen);
        lager->setgold(einkommen, -1);
        if (buch) buch->loehne += einkommen;
      }

      if (r.wohnort_x != -1) {
        r.geldbeutel = gekappt(static_cast<double>(r.geldbeutel) - miete);
        lager->setgold(miete, 1);
        if (buch) buch->miete += miete;
      }

      // Food: the purse pays the whole units of the price, the treasury receives all of it.
      if (lager->getnahrung() >= 1.0) {
        r.geldbeutel = gekappt(static_cast<double>(r.geldbeutel) - gekappt(preis_nahrung));
        lager->setgold(preis_nahrung, 1);
        if (buch) buch->nahrung += preis_nahrung;
        lager->setnahrung(1.0, -1);
      } else {
        r.geldbeutel = gekappt(static_cast<double>(r.geldbeutel) - 2.0 * gekappt(preis_nahrung));
      }
    }

    // Death, for every record: an empty purse ends a resident who has a home.
    if (r.geldbeutel <= 0 && r.wohnort_x != -1) {
      insel_array[r.wohnort_x][r.wohnort_y]->Set_arbeiter(1, -1);
      removeResident(r);
    }

    if (r.geldbeutel >= 0 || r.arbeitsplatz_x != -1 || r.wohnort_x != -1) counted++;
  }

  if (key[KEY_Q]) {
    std::cout << "---------------------------People count" << counted << "\n";
    std::cout << "player:" << static_cast<int>(owner) << "\n";
    std::cout << "Qualit\xE4" "t:" << quality << "\n";
    std::cout << "Gr\xF6\xDF" "e:" << buildingList.size() << "\n";
    std::cout.flush();  // the console may be a file or a pipe: show the dump now
  }
  return 1;
}
