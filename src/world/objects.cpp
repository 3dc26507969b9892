// Goods stocks, the price formula, and the field objects with their production cycle and land tax.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "world/objects.h"

#include "frame/util.h"
#include "gfx/graphics.h"
#include "world/kinds.h"
#include "world/scheduler.h"

#include <array>
#include <cstdio>
#include <map>
#include <string>

namespace {

// A production cycle lasts 100 clock counts (10 seconds of game time).
const int CYCLE = 100;

const char* const SECTION = "betriebe";

int readInt(const char* section, const char* key) { return get_config_int(section, key, 0); }

// The building values read while a SettingsCache lives: each key of section "betriebe" once, and
// each kind's three values by the kind's name.
struct CachedSettings {
  std::map<std::string, int> values;
  std::map<std::string, std::array<int, 3>> kinds;
  int read(const char* key) {
    auto it = values.find(key);
    if (it == values.end()) it = values.emplace(key, readInt(SECTION, key)).first;
    return it->second;
  }
};
CachedSettings* cached = nullptr;

int readBuildingKey(const char* key) { return cached ? cached->read(key) : readInt(SECTION, key); }

}  // namespace

float Preiskalkulation(int arbeiter, int einkommen, int grundsteuer, float produktion) {
  // Kept in single precision throughout: 2 workers, wage 10, tax 6, production 4 give 3.38.
  // The wage bill is summed in 64 bits: huge wages set by a script must not overflow it.
  const float markup = 1.04f;
  if (arbeiter != 0) {
    const float units = static_cast<float>(arbeiter) * produktion;
    const float perUnit = static_cast<float>(static_cast<int64_t>(grundsteuer) + static_cast<int64_t>(arbeiter) * einkommen) / units;
    return perUnit * markup;
  }
  const float perUnit = static_cast<float>(static_cast<int64_t>(grundsteuer) + einkommen) / produktion;
  return perUnit * markup;
}

Lager::Lager()
    : holz(readInt("lager", "holz")),
      erz(readInt("lager", "erz")),
      nahrung(readInt("lager", "nahrung")),
      gold(readInt("lager", "gold")) {}

SettingsCache::SettingsCache() {
  if (!cached) {
    cached = new CachedSettings;
    outermost = true;
  }
}

SettingsCache::~SettingsCache() {
  if (!outermost) return;
  delete cached;
  cached = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Feld: meadow, and the base of roads and buildings.

Feld::Feld() {}

Feld::Feld(Image* temp) {
  ani = new Animation(temp, temp, temp);
  ani->Set_ticks(1);
  ani->Set_count(20);
  produktion = 0;
  needsRefresh = clockCounter.load();
}

Feld::~Feld() {
  if (group) group->members--;
  delete ani;
}

int Feld::Produce(Lager*, Lager*, int, int, int, int) {
  if (group) leaveGroup();
  ani->Tick();
  return 1;
}

int Feld::Set_arbeiter(int, int) { return 0; }
int Feld::Set_max_arbeiter(int, int) { return 0; }
float Feld::Set_zwischenlager(float, int) { return 0; }
double Feld::Set_kasse(double, int) { return 0; }
float Feld::Set_verkaufspreis(float, int) { return 0; }

void Feld::Draw(BITMAP* dest, int dest_x, int dest_y) {
  catchUp();
  ani->Render(dest, dest_x, dest_y);
}

Image* Feld::Get_bild() { return ani->Get_foreground(); }

Animation* Feld::Get_ani() {
  leaveGroup();
  wake();
  unitFrames = -1;  // the caller may change the frame times
  return ani;
}

const Animation* Feld::Peek_ani() {
  catchUp();
  return ani;
}

void Feld::Set_needsRefresh(int p) {
  needsRefresh = p;
  wake();
}

void Feld::catchUp() {
  if (!group) return;
  // Every step the group took was one tick of one tenth: one frame on, when the sprite moves.
  const long long steps = group->steps - groupBase;
  const int count = ani->Get_frame_count();
  int frame = ani->Get_curFrame();
  if (ani->Is_animating()) frame = static_cast<int>((frame + steps % count) % count);
  ani->Set_timing(group->needsRefresh, frame);
  groupBase = group->steps;
}

void Feld::leaveGroup() {
  if (!group) return;
  catchUp();
  group->members--;
  group = nullptr;
  wake();
}

void Feld::wake() {
  if (scheduler) scheduler->wake(feld_x, feld_y);
}

// ---------------------------------------------------------------------------------------------
// Feldweg

Feldweg::Feldweg(Image* temp, Image* temp_2, Image* temp_3) {
  ani = new Animation(temp, temp_2, temp_3);
  ani->Set_ticks(1);
  ani->Set_count(20);
  produktion = 0;
  needsRefresh = clockCounter.load();
}

int Feldweg::Produce(Lager*, Lager*, int, int, int, int) {
  if (group) leaveGroup();
  ani->Tick();
  return 1;
}

// ---------------------------------------------------------------------------------------------
// Building

Building::Building() {
  building = true;
  arbeiter = 0;
  max_arbeiter = static_cast<int8_t>(readBuildingKey("std_max_arbeiter"));
  kasse = readBuildingKey("std_kasse");
  zwischenlager = static_cast<float>(readBuildingKey("std_zwischenlager"));
  verkaufspreis = static_cast<float>(readBuildingKey("std_verkaufspreis"));
}

long Building::roomChanges = 0;

// Counts live in 8 bits: the new value is truncated toward zero, then wraps like the field.
int Building::Set_arbeiter(int p, int i) {
  const int8_t before = arbeiter;
  arbeiter = static_cast<int8_t>(saturated(Set_variable(arbeiter, p, i)));
  if (arbeiter < before) roomChanges++;
  wake();  // the sprite starts or stops in the next step
  return arbeiter;
}

int Building::Set_max_arbeiter(int p, int i) {
  const int8_t before = max_arbeiter;
  max_arbeiter = static_cast<int8_t>(saturated(Set_variable(max_arbeiter, p, i)));
  if (max_arbeiter > before) roomChanges++;
  return max_arbeiter;
}

float Building::Set_zwischenlager(float p, int i) {
  zwischenlager = static_cast<float>(Set_variable(zwischenlager, p, i));
  return zwischenlager;
}

double Building::Set_kasse(double p, int i) {
  kasse = Set_variable(kasse, p, i);
  return kasse;
}

float Building::Set_verkaufspreis(float p, int i) {
  verkaufspreis = static_cast<float>(Set_variable(verkaufspreis, p, i));
  return verkaufspreis;
}

void Building::readKindValues(const char* prefix) {
  std::array<int, 3> values;
  const auto it = cached ? cached->kinds.find(prefix) : decltype(cached->kinds)::iterator();
  if (cached && it != cached->kinds.end()) {
    values = it->second;
  } else {
    char key[64];
    std::snprintf(key, sizeof key, "%s_produktion", prefix);
    values[0] = readBuildingKey(key);
    std::snprintf(key, sizeof key, "%s_max_arbeiter", prefix);
    values[1] = readBuildingKey(key);
    std::snprintf(key, sizeof key, "%s_kasse", prefix);
    values[2] = readBuildingKey(key);
    if (cached) cached->kinds[prefix] = values;
  }
  produktion = static_cast<float>(values[0]);
  max_arbeiter = static_cast<int8_t>(values[1]);
  kasse = values[2];
}

void Building::setUpKind(const char* prefix, Image* picture, Image* ground, Image* mark) {
  readKindValues(prefix);
  ani = new Animation(picture, ground, mark);
  ani->Set_ticks(1);
  ani->Set_count(15);
  needsRefresh = clockCounter.load() + CYCLE;  // the first cycle comes a cycle after building
}

void Building::produceTaxed(Lager* lager, Lager* ki_lager, int grundsteuer, int ki_grundsteuer, int einkommen,
                            int ki_einkommen) {
  if (group) leaveGroup();
  ani->Tick();
  if (arbeiter > 0)
    ani->Start_Animation();
  else
    ani->Stop_Animation();
  cycleTaxed(lager, ki_lager, grundsteuer, ki_grundsteuer, einkommen, ki_einkommen);
}

void Building::Cycle(Lager* lager, Lager* ki_lager, int grundsteuer, int ki_grundsteuer, int einkommen,
                      int ki_einkommen) {
  if (taxed)
    cycleTaxed(lager, ki_lager, grundsteuer, ki_grundsteuer, einkommen, ki_einkommen);
  else
    cycleUntaxed();
}

void Building::cycleUntaxed() {
  if (needsRefresh <= clockCounter.load()) needsRefresh += CYCLE;
}

void Building::cycleTaxed(Lager* lager, Lager* ki_lager, int grundsteuer, int ki_grundsteuer, int einkommen,
                               int ki_einkommen) {
  if (needsRefresh > clockCounter.load()) return;

  Lager* stock = nullptr;
  int rate = 0;
  int wage = 0;
  if (owner == 1) {
    stock = lager;
    rate = grundsteuer;
    wage = einkommen;
  } else if (owner == 2) {
    stock = ki_lager;
    rate = ki_grundsteuer;
    wage = ki_einkommen;
  }
  if (stock && kasse >= static_cast<double>(rate)) {
    // Whole multiples of the per-workplace share; a building without workplaces pays nothing.
    // In 64 bits, so that no rate and no count (a count of 255 reads as -1) can trap.
    const int64_t tax = max_arbeiter != 0 ? arbeiter * (static_cast<int64_t>(rate) / max_arbeiter) : 0;
    stock->setgold(static_cast<double>(tax), 1);
    kasse -= static_cast<double>(tax);
    verkaufspreis = Preiskalkulation(arbeiter, wage, rate, produktion);
  }
  // Exactly one cycle later, not "now + cycle": a late building catches up one cycle per step.
  needsRefresh += CYCLE;
}

void Building::produceIdle() {
  if (group) leaveGroup();
  ani->Tick();
  if (arbeiter > 0)
    ani->Start_Animation();
  else
    ani->Stop_Animation();
  cycleUntaxed();
}

// ---------------------------------------------------------------------------------------------
// The six buildings. Each reads its own values after Building() read the general defaults.

Lumberjackshut::Lumberjackshut(Image* temp, Image* temp_2, Image* temp_3) {
  setUpKind("lumberjackshut", temp, temp_2, temp_3);
  taxed = true;
  ani->Set_ticks(3);
  for (int frame = 1; frame <= 5; frame++) ani->Set_ticks(20, frame);  // the long swing
  ani->Set_ticks(1, 22);
  ani->Set_count(35);
  ani->Set_useAni(2);
  ani->Wait_random_time();  // neighbouring huts do not chop in step
}

int Lumberjackshut::Produce(Lager* lager, Lager* ki_lager, int grundsteuer, int ki_grundsteuer, int einkommen, int ki_einkommen) {
  produceTaxed(lager, ki_lager, grundsteuer, ki_grundsteuer, einkommen, ki_einkommen);
  return 1;
}

Erzmine::Erzmine(Image* temp, Image* temp_2, Image* temp_3) {
  setUpKind("erzmine", temp, temp_2, temp_3);
  taxed = true;
}

int Erzmine::Produce(Lager* lager, Lager* ki_lager, int grundsteuer, int ki_grundsteuer, int einkommen, int ki_einkommen) {
  produceTaxed(lager, ki_lager, grundsteuer, ki_grundsteuer, einkommen, ki_einkommen);
  return 1;
}

Farm::Farm(Image* temp, Image* temp_2, Image* temp_3) {
  setUpKind("farm", temp, temp_2, temp_3);
  taxed = true;
}

int Farm::Produce(Lager* lager, Lager* ki_lager, int grundsteuer, int ki_grundsteuer, int einkommen, int ki_einkommen) {
  produceTaxed(lager, ki_lager, grundsteuer, ki_grundsteuer, einkommen, ki_einkommen);
  return 1;
}

Haus::Haus(Image* temp, Image* temp_2, Image* temp_3) { setUpKind("haus", temp, temp_2, temp_3); }

int Haus::Produce(Lager*, Lager*, int, int, int, int) {
  produceIdle();
  return 1;
}

Markthaus::Markthaus(Image* temp, Image* temp_2, Image* temp_3) { setUpKind("markthaus", temp, temp_2, temp_3); }

int Markthaus::Produce(Lager*, Lager*, int, int, int, int) {
  produceIdle();
  return 1;
}

Goldmine::Goldmine(Image* temp, Image* temp_2, Image* temp_3) {
  setUpKind("goldmine", temp, temp_2, temp_3);
  taxed = true;
}

int Goldmine::Produce(Lager* lager, Lager* ki_lager, int grundsteuer, int ki_grundsteuer, int einkommen, int ki_einkommen) {
  produceTaxed(lager, ki_lager, grundsteuer, ki_grundsteuer, einkommen, ki_einkommen);
  return 1;
}

// The kinds table's makers of each buildable kind.
Feld* makeLumberjackshut(Image* p, Image* g, Image* m) { return new Lumberjackshut(p, g, m); }
Feld* makeErzmine(Image* p, Image* g, Image* m) { return new Erzmine(p, g, m); }
Feld* makeFarm(Image* p, Image* g, Image* m) { return new Farm(p, g, m); }
Feld* makeHaus(Image* p, Image* g, Image* m) { return new Haus(p, g, m); }
Feld* makeMarkthaus(Image* p, Image* g, Image* m) { return new Markthaus(p, g, m); }
Feld* makeGoldmine(Image* p, Image* g, Image* m) { return new Goldmine(p, g, m); }
Feld* makeFeldweg(Image* p, Image* g, Image* m) { return new Feldweg(p, g, m); }
