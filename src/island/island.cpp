// The island: construction and demolition, the logic step and the economic levers.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "island/island.h"

#include "frame/config.h"
#include "frame/util.h"
#include "gfx/graphics.h"
#include "population/einwohner.h"
#include "world/objects.h"
#include "world/scheduler.h"

// ---------------------------------------------------------------------------------------------
// Construction and destruction of the island

Insel::Insel(Texte* texte_) {
  // kosten has read its values as a member by now.
  size_x = ISLAND_SIDE;
  size_y = ISLAND_SIDE;
  for (const KindRow& r : KINDS) images_vz[r.kind] = new Image(pictureFile(r.picture), r.frames);
  lager = new Lager;
  ki_lager = new Lager;
  texte = texte_;
  scheduler = new Scheduler;
  for (int x = 0; x < size_x; x++) {
    for (int y = 0; y < size_y; y++) {
      array[x][y] = new Feld(images_vz[KIND_MEADOW]);
      array[x][y]->set_feld_x(x);
      array[x][y]->set_feld_y(y);
      array[x][y]->Set_owner(0);
      countField(array[x][y], 1);
      scheduler->place(x, y, array[x][y]);
    }
  }
  einkommen = get_config_int("betriebe", "einkommen", 0);
  miete = get_config_int("betriebe", "miete", 0);
  grundsteuer = get_config_int("betriebe", "grundsteuer", 0);
  ki_einkommen = get_config_int("betriebe", "einkommen", 0);
  ki_miete = get_config_int("betriebe", "miete", 0);
  ki_grundsteuer = get_config_int("betriebe", "grundsteuer", 0);

  // Both populations start from the player's wage and rent; the opponent's levers equal them here.
  einwohner = new Einwohner(1, array, images_vz);
  einwohner->Set_miete(miete, 0);
  einwohner->Set_einkommen(einkommen, 0);
  ki_einwohner = new Einwohner(2, array, images_vz);
  ki_einwohner->Set_miete(miete, 0);
  ki_einwohner->Set_einkommen(einkommen, 0);
}

Insel::~Insel() {
  for (int x = 0; x < size_x; x++)
    for (int y = 0; y < size_y; y++) delete array[x][y];
  delete scheduler;
  delete lager;
  delete ki_lager;
  delete einwohner;
  delete ki_einwohner;
  for (Image* image : images_vz) delete image;
}

// ---------------------------------------------------------------------------------------------
// Building and demolishing

int Insel::build(int kind, int x, int y, Lager* stock, short owner) {
  // The same rules the player's refusal messages are answered from.
  if (Check_build(kind, x, y, stock, owner).reason != REFUSAL_NONE) return 0;
  const int* cost = kosten.of(kind);

  if (owner != 1 && owner != 2) fatalError("Owner");
  countField(array[x][y], -1);
  delete array[x][y];
  Feld* built = makeField(kind, owner);
  array[x][y] = built;

  stock->setholz(cost[0], -1);
  stock->seterz(cost[1], -1);
  stock->setnahrung(cost[2], -1);
  stock->setgold(cost[3], -1);

  built->set_feld_x(x);
  built->set_feld_y(y);
  built->Set_owner(owner);
  countField(built, 1);
  scheduler->place(x, y, built);
  // Both populations list every road and building, whoever owns it.
  einwohner->Neuzuweisung(built);
  ki_einwohner->Neuzuweisung(built);
  return 1;
}

Feld* Insel::makeField(int kind, short owner) {
  Image* meadow = images_vz[KIND_MEADOW];
  if (!isBuildable(kind)) return new Feld(meadow);
  Image* layer = images_vz[owner == 2 ? KIND_OWNER2 : KIND_OWNER1];
  return kindRow(kind).make(images_vz[kind], meadow, layer);
}

int Insel::build_lumberjackshut(int x, int y, Lager* l, short owner) { return build(KIND_LUMBERJACKSHUT, x, y, l, owner); }
int Insel::build_erzmine(int x, int y, Lager* l, short owner) { return build(KIND_ERZMINE, x, y, l, owner); }
int Insel::build_farm(int x, int y, Lager* l, short owner) { return build(KIND_FARM, x, y, l, owner); }
int Insel::build_haus(int x, int y, Lager* l, short owner) { return build(KIND_HAUS, x, y, l, owner); }
int Insel::build_markthaus(int x, int y, Lager* l, short owner) { return build(KIND_MARKTHAUS, x, y, l, owner); }
int Insel::build_goldmine(int x, int y, Lager* l, short owner) { return build(KIND_GOLDMINE, x, y, l, owner); }
int Insel::build_feldweg(int x, int y, Lager* l, short owner) { return build(KIND_FELDWEG, x, y, l, owner); }

int Insel::Control_feld_empty(int pos_x, int pos_y) {
  if (!onIsland(pos_x, pos_y)) return 0;
  return array[pos_x][pos_y]->Get_owner() == 0 ? 1 : 0;
}

void Insel::Destroy_feld(int pos_x, int pos_y, int owner, Lager*) {
  if (!onIsland(pos_x, pos_y)) return;
  if (array[pos_x][pos_y]->Get_owner() != owner) return;
  // The populations read the old object (its coordinates and counts), so it goes afterwards.
  einwohner->Kill_person(pos_x, pos_y);
  ki_einwohner->Kill_person(pos_x, pos_y);
  countField(array[pos_x][pos_y], -1);
  delete array[pos_x][pos_y];
  Feld* meadow = new Feld(images_vz[KIND_MEADOW]);
  meadow->set_feld_x(pos_x);
  meadow->set_feld_y(pos_y);
  meadow->Set_owner(0);
  countField(meadow, 1);
  array[pos_x][pos_y] = meadow;
  scheduler->place(pos_x, pos_y, meadow);
  einwohner->Neuzuweisung(meadow);
  ki_einwohner->Neuzuweisung(meadow);
}

int Insel::Get_number_of_buildings(int which, int owner) {
  if (!isBuilding(which)) return 0;
  return Get_number_of_fields(which, owner);
}

int Insel::Get_number_of_fields(int kind, int owner) const {
  if (!isKind(kind) || owner < 0 || owner > 2) return 0;
  return counts[owner][kind];
}

void Insel::countField(Feld* f, int delta) {
  // The opponent asks for six counts in every run: walking the 16384 fields for each was most
  // of its time, so the counts follow the grid instead.
  const int owner = f->Get_owner();
  if (owner < 0 || owner > 2) return;  // the owners are 0 to 2 (build and the load's check see to it)
  Image* picture = f->Get_bild();
  for (int kind = 0; kind < KIND_COUNT; kind++)
    if (images_vz[kind] == picture) {
      counts[owner][kind] += delta;
      return;
    }
}

Feld* Insel::Get_feld(int x, int y) { return onIsland(x, y) ? array[x][y] : nullptr; }

int Insel::Get_kind(int x, int y) {
  if (!onIsland(x, y)) return -1;
  Image* picture = array[x][y]->Get_bild();
  for (int i = 0; i < KIND_COUNT; i++)
    if (images_vz[i] == picture) return i;
  return -1;
}

// ---------------------------------------------------------------------------------------------
// The logic step

int Insel::tick() {
  // The fields move gold only as land tax: the treasuries' change over the loop is that tax.
  const double gold_before = lager->getgold();
  const double opponent_gold_before = ki_lager->getgold();
  // All fields first, with both owners' stocks and levers; each picks its own owner's.
  // Only the fields whose Produce would change anything are called (see scheduler.cpp).
  scheduler->step(array, lager, ki_lager, grundsteuer, ki_grundsteuer, einkommen, ki_einkommen);
  if (ledgerOn) {
    ledger[0].grundsteuer += lager->getgold() - gold_before;
    ledger[1].grundsteuer += ki_lager->getgold() - opponent_gold_before;
  }

  einwohner->Find_a_place_to_live();
  einwohner->Find_a_place_to_work();
  einwohner->Arbeiten(lager);

  ki_einwohner->Find_a_place_to_live();
  ki_einwohner->Find_a_place_to_work();
  ki_einwohner->Arbeiten(ki_lager);
  return 1;
}

// The owners' gold accounts, kept by their populations from the first call on.
void Insel::Keep_ledger() {
  if (ledgerOn) return;
  ledgerOn = true;
  ledger[0] = GoldLedger();
  ledger[1] = GoldLedger();
  einwohner->Set_ledger(&ledger[0]);
  ki_einwohner->Set_ledger(&ledger[1]);
}

const GoldLedger* Insel::Get_ledger(int owner) const {
  if (!ledgerOn || (owner != 1 && owner != 2)) return nullptr;
  return &ledger[owner - 1];
}

// ---------------------------------------------------------------------------------------------
// Levers. None goes below 0; wage and rent are handed on to the owner's population, the land tax
// reaches the buildings through every tick.

void Insel::inc_dec_preis_nahrung(int p) { einwohner->Set_preis_nahrung(p, 1); }

void Insel::inc_dec_einkommen(int p) {
  einkommen += p;
  if (einkommen < 0) einkommen = 0;
  einwohner->Set_einkommen(einkommen, 0);
}

void Insel::inc_dec_miete(int p) {
  miete += p;
  if (miete < 0) miete = 0;
  einwohner->Set_miete(miete, 0);
}

void Insel::inc_dec_grundsteuer(int p) {
  grundsteuer += p;
  if (grundsteuer < 0) grundsteuer = 0;
}

static int clampedLever(int lever, int p, int i) {
  const int v = saturated(Set_variable(lever, p, i));
  return v < 0 ? 0 : v;
}

void Insel::Set_einkommen(int p, int i) {
  einkommen = clampedLever(einkommen, p, i);
  einwohner->Set_einkommen(einkommen, 0);
}

void Insel::Set_grundsteuer(int p, int i) { grundsteuer = clampedLever(grundsteuer, p, i); }

void Insel::Set_ki_einkommen(int p, int i) {
  ki_einkommen = clampedLever(ki_einkommen, p, i);
  ki_einwohner->Set_einkommen(ki_einkommen, 0);
}

void Insel::Set_ki_miete(int p, int i) {
  ki_miete = clampedLever(ki_miete, p, i);
  ki_einwohner->Set_miete(ki_miete, 0);
}

void Insel::Set_ki_grundsteuer(int p, int i) { ki_grundsteuer = clampedLever(ki_grundsteuer, p, i); }
