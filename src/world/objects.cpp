// Goods stocks, the price formula, and the field objects with their production cycle and land tax.
#include "world/objects.h"

#include "frame/util.h"
#include "gfx/graphics.h"
#include "world/takt.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace {

// A production cycle lasts 100 clock counts (10 seconds of game time).
const int CYCLE = 100;

const char* const SECTION = "betriebe";

int readInt(const char* section, const char* key) { return get_config_int(section, key, 0); }

// The building values read while a Kennwerte lives: each key of section "betriebe" once, and
// each kind's three values by the kind's name.
struct Gemerkt {
  std::map<std::string, int> werte;
  std::map<std::string, std::array<int, 3>> arten;
  int lies(const char* key) {
    auto it = werte.find(key);
    if (it == werte.end()) it = werte.emplace(key, readInt(SECTION, key)).first;
    return it->second;
  }
};
Gemerkt* gemerkt = nullptr;

int readBetrieb(const char* key) { return gemerkt ? gemerkt->lies(key) : readInt(SECTION, key); }

}  // namespace

double Set_variable(double variable, double p, int i) {
  switch (i) {
    case -1: return variable - p;
    case 1: return variable + p;
    case 0: return p;
    default: return variable;
  }
}

int gekappt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}

float Preiskalkulation(int arbeiter, int einkommen, int grundsteuer, float produktion) {
  // Kept in single precision throughout: 2 workers, wage 10, tax 6, production 4 give 3.38.
  // The wage bill is summed in 64 bits: huge wages set by a script must not overflow it.
  const float gwz = 1.04f;
  if (arbeiter != 0) {
    const float units = static_cast<float>(arbeiter) * produktion;
    const float perUnit = static_cast<float>(static_cast<int64_t>(grundsteuer) + static_cast<int64_t>(arbeiter) * einkommen) / units;
    return perUnit * gwz;
  }
  const float perUnit = static_cast<float>(static_cast<int64_t>(grundsteuer) + einkommen) / produktion;
  return perUnit * gwz;
}

Lager::Lager()
    : holz(readInt("lager", "holz")),
      erz(readInt("lager", "erz")),
      nahrung(readInt("lager", "nahrung")),
      gold(readInt("lager", "gold")) {}

Kennwerte::Kennwerte() {
  if (!gemerkt) {
    gemerkt = new Gemerkt;
    aussen = true;
  }
}

Kennwerte::~Kennwerte() {
  if (!aussen) return;
  delete gemerkt;
  gemerkt = nullptr;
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
  if (gruppe) gruppe->mitglieder--;
  delete ani;
}

int Feld::Produce(Lager*, Lager*, int, int, int, int) {
  if (gruppe) loesen();
  ani->Tick();
  return 1;
}

int Feld::Set_arbeiter(int, int) { return 0; }
int Feld::Set_max_arbeiter(int, int) { return 0; }
float Feld::Set_zwischenlager(float, int) { return 0; }
double Feld::Set_kasse(double, int) { return 0; }
float Feld::Set_verkaufspreis(float, int) { return 0; }

void Feld::Draw(BITMAP* dest, int dest_x, int dest_y) {
  aufholen();
  ani->Render(dest, dest_x, dest_y);
}

Image* Feld::Get_bild() { return ani->Get_foreground(); }

Animation* Feld::Get_ani() {
  loesen();
  wecken();
  einTakt = -1;  // the caller may change the frame times
  return ani;
}

const Animation* Feld::Zeige_ani() {
  aufholen();
  return ani;
}

void Feld::Set_needsRefresh(int p) {
  needsRefresh = p;
  wecken();
}

void Feld::aufholen() {
  if (!gruppe) return;
  // Every step the group took was one tick of one tenth: one frame on, when the sprite moves.
  const long long schritte = gruppe->schritte - gruppenBasis;
  const int count = ani->Get_frame_count();
  int frame = ani->Get_curFrame();
  if (ani->Is_animating()) frame = static_cast<int>((frame + schritte % count) % count);
  ani->Set_timing(gruppe->needsRefresh, frame);
  gruppenBasis = gruppe->schritte;
}

void Feld::loesen() {
  if (!gruppe) return;
  aufholen();
  gruppe->mitglieder--;
  gruppe = nullptr;
  wecken();
}

void Feld::wecken() {
  if (takt) takt->wecke(feld_x, feld_y);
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
  if (gruppe) loesen();
  ani->Tick();
  return 1;
}

// ---------------------------------------------------------------------------------------------
// Building

Building::Building() {
  gebaeude = true;
  arbeiter = 0;
  max_arbeiter = static_cast<int8_t>(readBetrieb("std_max_arbeiter"));
  kasse = readBetrieb("std_kasse");
  zwischenlager = static_cast<float>(readBetrieb("std_zwischenlager"));
  verkaufspreis = static_cast<float>(readBetrieb("std_verkaufspreis"));
}

long Building::platzwechsel = 0;

// Counts live in 8 bits: the new value is truncated toward zero, then wraps like the field.
int Building::Set_arbeiter(int p, int i) {
  const int8_t vorher = arbeiter;
  arbeiter = static_cast<int8_t>(gekappt(Set_variable(arbeiter, p, i)));
  if (arbeiter < vorher) platzwechsel++;
  wecken();  // the sprite starts or stops in the next step
  return arbeiter;
}

int Building::Set_max_arbeiter(int p, int i) {
  const int8_t vorher = max_arbeiter;
  max_arbeiter = static_cast<int8_t>(gekappt(Set_variable(max_arbeiter, p, i)));
  if (max_arbeiter > vorher) platzwechsel++;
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
  std::array<int, 3> werte;
  const auto it = gemerkt ? gemerkt->arten.find(prefix) : decltype(gemerkt->arten)::iterator();
  if (gemerkt && it != gemerkt->arten.end()) {
    werte = it->second;
  } else {
    char key[64];
    std::snprintf(key, sizeof key, "%s_produktion", prefix);
    werte[0] = readBetrieb(key);
    std::snprintf(key, sizeof key, "%s_max_arbeiter", prefix);
    werte[1] = readBetrieb(key);
    std::snprintf(key, sizeof key, "%s_kasse", prefix);
    werte[2] = readBetrieb(key);
    if (gemerkt) gemerkt->arten[prefix] = werte;
  }
  produktion = static_cast<float>(werte[0]);
  max_arbeiter = static_cast<int8_t>(werte[1]);
  kasse = werte[2];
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
  if (gruppe) loesen();
  ani->Tick();
  if (arbeiter > 0)
    ani->Start_Animation();
  else
    ani->Stop_Animation();
  zyklusBesteuert(lager, ki_lager, grundsteuer, ki_grundsteuer, einkommen, ki_einkommen);
}

void Building::Zyklus(Lager* lager, Lager* ki_lager, int grundsteuer, int ki_grundsteuer, int einkommen,
                      int ki_einkommen) {
  if (besteuert)
    zyklusBesteuert(lager, ki_lager, grundsteuer, ki_grundsteuer, einkommen, ki_einkommen);
  else
    zyklusFrei();
}

void Building::zyklusFrei() {
  if (needsRefresh <= clockCounter.load()) needsRefresh += CYCLE;
}

void Building::zyklusBesteuert(Lager* lager, Lager* ki_lager, int grundsteuer, int ki_grundsteuer, int einkommen,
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
  if (gruppe) loesen();
  ani->Tick();
  if (arbeiter > 0)
    ani->Start_Animation();
  else
    ani->Stop_Animation();
  zyklusFrei();
}

// ---------------------------------------------------------------------------------------------
// The six buildings. Each reads its own values after Building() read the general defaults.

Lumberjackshut::Lumberjackshut(Image* temp, Image* temp_2, Image* temp_3) {
  setUpKind("lumberjackshut", temp, temp_2, temp_3);
  besteuert = true;
  ani->Set_ticks(3);
  for (int frame = 1; frame <= 5; frame++) ani->Set_ticks(20, frame);  // the long swing
  ani->Set_ticks(1, 22);
  ani->Set_count(35);
  ani->Set_useAni(2);
  ani->Wait_random_time();  // neighbouring huts do not chop in step
}

int Lumberjackshut::Produce(Lager* l, Lager* kl, int g, int kg, int e, int ke) {
  produceTaxed(l, kl, g, kg, e, ke);
  return 1;
}

Erzmine::Erzmine(Image* temp, Image* temp_2, Image* temp_3) {
  setUpKind("erzmine", temp, temp_2, temp_3);
  besteuert = true;
}

int Erzmine::Produce(Lager* l, Lager* kl, int g, int kg, int e, int ke) {
  produceTaxed(l, kl, g, kg, e, ke);
  return 1;
}

Farm::Farm(Image* temp, Image* temp_2, Image* temp_3) {
  setUpKind("farm", temp, temp_2, temp_3);
  besteuert = true;
}

int Farm::Produce(Lager* l, Lager* kl, int g, int kg, int e, int ke) {
  produceTaxed(l, kl, g, kg, e, ke);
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
  besteuert = true;
}

int Goldmine::Produce(Lager* l, Lager* kl, int g, int kg, int e, int ke) {
  produceTaxed(l, kl, g, kg, e, ke);
  return 1;
}
