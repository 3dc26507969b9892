// The residents of one owner: 10000 records, housing, jobs, and the work cycle with its money flows.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "population/bit_set.h"
#include "world/kinds.h"

#include <allegro.h>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

class Feld;
class Image;
class Lager;
struct GoldLedger;

class Einwohner {
 public:
  // One resident. A purse of -1 marks a free record; a coordinate of -1 means none.
  struct Identity {
    int needsRefresh = 0;  // clockCounter value from which the next work step is due
    int8_t arbeitsplatz_x = -1;
    int8_t arbeitsplatz_y = -1;
    int8_t wohnort_x = -1;
    int8_t wohnort_y = -1;
    int geldbeutel = -1;
    bool inUse() const { return geldbeutel >= 0; }
  };

  static const int MAX_EINWOHNER = 10000;
  // A resident works once every WORK_INTERVAL clock counts (10 seconds), and eats a unit of food
  // then while the stock has one.
  static const int WORK_INTERVAL = 100;
  // A producer works only while its intermediate stock is below this.
  static constexpr float STOCK_LIMIT = 50.0f;

  Einwohner(short owner, Feld* grid[ISLAND_SIDE][ISLAND_SIDE], Image** images);
  ~Einwohner();
  Einwohner(const Einwohner&) = delete;
  Einwohner& operator=(const Einwohner&) = delete;

  int Neuzuweisung(Feld* feld);
  int Find_a_place_to_live();
  // Makes the building lists and the living quality now if they are out of date (after a load),
  // which the first search would otherwise do.
  void Prepare();
  int Find_a_place_to_work();
  int Kill_person(int x, int y);
  void DeleteLists();
  int Arbeiten(Lager* lager);

  // Saved games: one population block (counts, food price, every record).
  int Einwohnerdaten_speichern(PACKFILE* save);
  // Reads and checks a whole block before taking it over: on a damaged block it returns 0, says
  // why in `reason` and leaves the population as it was.
  int Einwohnerdaten_laden(PACKFILE* save, std::string* reason = nullptr);

  float Get_preis_nahrung() const { return preis_nahrung; }
  int Get_anzahl_einwohner() const { return anzahl_einwohner; }
  int Get_anzahl_arbeitslose() const { return anzahl_arbeitslose; }
  int Get_average_geldbeutel() const;
  int Set_preis_nahrung(int value, int mode);
  int Set_einkommen(int value, int mode);
  int Set_miete(int value, int mode);

  // Read access for the island's bookkeeping, the save code and the tests.
  int Get_einkommen() const { return einkommen; }
  int Get_miete() const { return miete; }
  int Get_owner() const { return owner; }
  float Get_quality() const { return quality; }
  int Get_max_einwohner() const { return max_einwohner; }
  const Identity& Get_identity(int i) const { return identity[i]; }
  const std::list<Feld*>& Get_buildingList() const { return buildingList; }
  // Residents who died of an empty purse since this population was made; only counted, it
  // changes nothing.
  long Get_deaths() const { return deaths; }
  // From now on the treasury's flows and the work steps are added up in `b` (nullptr: not).
  void Set_ledger(GoldLedger* b) { ledger = b; }

 private:
  friend struct PopulationReference;  // the tests' plain walks, run beside these to compare

  // Kind of a field, told by its picture: the index into images_vz, or -1.
  int kindOf(Feld* f) const;
  void removeResident(Identity& r);
  // Takes over a block that has been checked against the island it will live on.
  void takeOverBlock(const unsigned char* block);

  // Bookkeeping that gives the walks' answers without walking (see einwohner.cpp).
  void note(int i);
  void schedule(int i);
  std::vector<int>* bucket(int dueTime);
  void collectDue(int now);
  void rebuildIndex();
  void rebuildLists();
  void recomputeQuality();
  void noteStock(Feld* f);
  void checkRoom();

  Image* images_vz[8];
  Feld* insel_array[ISLAND_SIDE][ISLAND_SIDE];  // this population's copy of the grid; the island owns the fields
  int8_t kinds[ISLAND_SIDE][ISLAND_SIDE];        // the kind of each field of insel_array (kindOf), kept beside it
  std::list<Feld*> buildingList;  // every road and building of both owners, in placing order
  int einkommen = 0;
  int miete = 0;
  int8_t owner;
  int anzahl_einwohner = 0;
  int max_einwohner = MAX_EINWOHNER;
  int anzahl_arbeitslose = 0;
  float quality = 0;
  float preis_nahrung = 0;
  Identity identity[MAX_EINWOHNER];

  // Records by state: free or homeless; in use without work; with a home and an empty purse.
  BitSet freeOrHomeless{MAX_EINWOHNER};
  BitSet jobless{MAX_EINWOHNER};
  BitSet doomed{MAX_EINWOHNER};
  uint8_t memberships[MAX_EINWOHNER];  // each record's three memberships as bits 1, 2, 4
  // Records in use by due time; entries whose record has moved on are dropped when met.
  std::map<int, std::vector<int>> due;
  std::vector<int>* lastBucket = nullptr;  // the entry of lastTime in due
  std::vector<int> spare;  // empty; the room of the largest entry taken, for the next new time
  int lastTime = 0;
  // The records that act in the current work step, taken out one by one as they are visited:
  // empty outside a step.
  BitSet acting{MAX_EINWOHNER};
  // This owner's houses, its workplaces by job pass (market houses, farms, the others), and the
  // producers a market trip buys from, each in list order; rebuilt after the list changed.
  static const int JOB_PASSES = 3;
  bool listsStale = true;
  bool qualityStale = true;
  std::vector<Feld*> houses, jobs[JOB_PASSES], producers;
  // How many of the first houses (of each job pass) were found full, as long as no building's
  // room grew since (Building::Get_roomChanges() still equals roomChangesSeen).
  size_t fullHouses = 0;
  size_t fullWorkplaces[JOB_PASSES] = {0, 0, 0};
  long roomChangesSeen = -1;
  std::vector<int> producerKinds;
  // The position in producers of the producer on each field (x * 128 + y), -1 for none.
  std::vector<int> producerIndex;
  // Producers with stock > 0, as known since the first trip of the current work step.
  BitSet withStock;
  bool stockChecked = false;
  GoldLedger* ledger = nullptr;
  long deaths = 0;
};
