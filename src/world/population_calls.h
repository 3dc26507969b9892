// What the island asks of its two populations, as a table the population room fills in.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "world/kinds.h"

class Einwohner;
class Feld;
class Image;
class Lager;
struct GoldLedger;

// The island owns both populations and calls them while it is made and deleted, builds and
// demolishes, steps, moves a lever and shows its status line. Their class stands in the room
// above (population), which builds on the fields of this one; so the island declares here what it
// calls, the population room defines the table (population/einwohner.cpp), and the island's files
// include none of the population's headers. Each entry does what the Einwohner function of its
// name does.
struct PopulationCalls {
  Einwohner* (*make)(short owner, Feld* grid[ISLAND_SIDE][ISLAND_SIDE], Image** images);
  void (*destroy)(Einwohner* e);
  void (*Neuzuweisung)(Einwohner* e, Feld* feld);
  void (*Kill_person)(Einwohner* e, int x, int y);
  void (*Find_a_place_to_live)(Einwohner* e);
  void (*Find_a_place_to_work)(Einwohner* e);
  void (*Arbeiten)(Einwohner* e, Lager* lager);
  void (*Set_miete)(Einwohner* e, int value, int mode);
  void (*Set_einkommen)(Einwohner* e, int value, int mode);
  void (*Set_preis_nahrung)(Einwohner* e, int value, int mode);
  void (*Set_ledger)(Einwohner* e, GoldLedger* ledger);
  int (*Get_anzahl_einwohner)(const Einwohner* e);
  int (*Get_anzahl_arbeitslose)(const Einwohner* e);
  int (*Get_average_geldbeutel)(const Einwohner* e);
  float (*Get_preis_nahrung)(const Einwohner* e);
};

// Defined with constant entries, so it is complete before any code runs.
extern const PopulationCalls populationCalls;
