// The game functions a script calls by name: the opponent's stock, population, levers and building.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "ki/ki.h"

#include "population/einwohner.h"
#include "world/objects.h"
#include "island/island.h"

namespace {

// A coordinate is valid from 0 up to, but not including, ISLAND_SIDE on both axes.
bool onIsland(int x, int y) { return x >= 0 && x < ISLAND_SIDE && y >= 0 && y < ISLAND_SIDE; }

}  // namespace

// Slot order is the order of `fktIntInt`; the names are what a script writes after `call`.
const KIntelligenz::GameFunctionEntry KIntelligenz::gameFunctions[] = {
    {"LagerGetHolz", &KIntelligenz::LagerGetHolz},
    {"LagerGetErz", &KIntelligenz::LagerGetErz},
    {"LagerGetNahrung", &KIntelligenz::LagerGetNahrung},
    {"LagerGetGold", &KIntelligenz::LagerGetGold},
    {"GetAnzEinwohner", &KIntelligenz::GetAnzEinwohner},
    {"SetKiGrundsteuer", &KIntelligenz::SetKiGrundsteuer},
    {"GetKiEinkommen", &KIntelligenz::GetKiEinkommen},
    {"SetKiEinkommen", &KIntelligenz::SetKiEinkommen},
    {"KiMiete", &KIntelligenz::GetKiMiete},
    {"GetPreisNahrung", &KIntelligenz::GetPreisNahrung},
    {"InselControlFeldEmpty", &KIntelligenz::InselControlFeldEmpty},
    {"AIBuildFeldweg", &KIntelligenz::InselBuildFeldweg},
    {"AIBuildHolzf\xE4" "llerh\xFC" "tte", &KIntelligenz::InselBuildLumberjackshut},
    {"AIBuildErzmine", &KIntelligenz::InselBuildErzmine},
    {"AIBuildFarm", &KIntelligenz::InselBuildFarm},
    {"AIBuildHaus", &KIntelligenz::InselBuildHaus},
    {"AIBuildMarkthaus", &KIntelligenz::InselBuildMarkthaus},
    {"AIBuildGoldmine", &KIntelligenz::InselBuildGoldmine},
};
// The table must have exactly GAME_FUNCTION_COUNT entries, or compilation fails.
static_assert(sizeof(KIntelligenz::gameFunctions) / sizeof(KIntelligenz::gameFunctions[0]) ==
                  KIntelligenz::GAME_FUNCTION_COUNT,
              "one entry per game function");

// Think calls this at the start of every run, so the counts are those of the script's own owner at
// that moment. It always returns 0.
int KIntelligenz::AIFindBuildingNumber() {
  lumberjackshut_anz = insel->Get_number_of_buildings(KIND_LUMBERJACKSHUT, owner);
  erzmine_anz = insel->Get_number_of_buildings(KIND_ERZMINE, owner);
  farm_anz = insel->Get_number_of_buildings(KIND_FARM, owner);
  haus_anz = insel->Get_number_of_buildings(KIND_HAUS, owner);
  markthaus_anz = insel->Get_number_of_buildings(KIND_MARKTHAUS, owner);
  goldmine_anz = insel->Get_number_of_buildings(KIND_GOLDMINE, owner);
  return 0;
}

// The stock values go through scriptInt, which yields INT_MIN for a value that is not finite or
// does not fit in an int. The two call values are ignored.
int KIntelligenz::LagerGetHolz(int, int) { return scriptInt(lager->getholz()); }
int KIntelligenz::LagerGetErz(int, int) { return scriptInt(lager->geterz()); }
int KIntelligenz::LagerGetNahrung(int, int) { return scriptInt(lager->getnahrung()); }
int KIntelligenz::LagerGetGold(int, int) { return scriptInt(lager->getgold()); }
// The resident count is returned as the population gives it, without conversion.
int KIntelligenz::GetAnzEinwohner(int, int) { return einwohner->Get_anzahl_einwohner(); }

// The levers are the script's owner's: to a script the names mean "mine".
int KIntelligenz::SetKiGrundsteuer(int a, int b) {
  // Owner 1 sets the player's land tax; any other owner sets the computer's. The call always
  // returns 0.
  if (owner == 1) insel->Set_grundsteuer(a, b);
  else insel->Set_ki_grundsteuer(a, b);
  return 0;
}

// As with the tax, owner 1 reads the player's income and every other owner reads the computer's.
int KIntelligenz::GetKiEinkommen(int, int) { return owner == 1 ? insel->Get_einkommen() : insel->Get_ki_einkommen(); }

int KIntelligenz::SetKiEinkommen(int a, int b) {
  if (owner == 1) insel->Set_einkommen(a, b);
  else insel->Set_ki_einkommen(a, b);
  return 0;
}

// A script reaches this function under the name "KiMiete", as listed in the table.
int KIntelligenz::GetKiMiete(int, int) { return owner == 1 ? insel->Get_miete() : insel->Get_ki_miete(); }
// The food price goes through scriptInt, so a value out of int range reads as INT_MIN.
int KIntelligenz::GetPreisNahrung(int, int) { return scriptInt(einwohner->Get_preis_nahrung()); }

// A field off the island is never empty and never built on.
int KIntelligenz::InselControlFeldEmpty(int a, int b) {
  // Coordinates off the island return 0 without asking the island.
  return onIsland(a, b) ? insel->Control_feld_empty(a, b) : 0;
}

int KIntelligenz::InselBuildFeldweg(int a, int b) {
  // Each build function is given the stock to pay from and the owner who will hold the building.
  // Its result goes back to the script unchanged, and an off-island field returns 0 without
  // building.
  return onIsland(a, b) ? insel->build_feldweg(a, b, lager, owner) : 0;
}

int KIntelligenz::InselBuildLumberjackshut(int a, int b) {
  return onIsland(a, b) ? insel->build_lumberjackshut(a, b, lager, owner) : 0;
}

int KIntelligenz::InselBuildErzmine(int a, int b) {
  return onIsland(a, b) ? insel->build_erzmine(a, b, lager, owner) : 0;
}

int KIntelligenz::InselBuildFarm(int a, int b) {
  return onIsland(a, b) ? insel->build_farm(a, b, lager, owner) : 0;
}

int KIntelligenz::InselBuildHaus(int a, int b) {
  return onIsland(a, b) ? insel->build_haus(a, b, lager, owner) : 0;
}

int KIntelligenz::InselBuildMarkthaus(int a, int b) {
  return onIsland(a, b) ? insel->build_markthaus(a, b, lager, owner) : 0;
}

int KIntelligenz::InselBuildGoldmine(int a, int b) {
  return onIsland(a, b) ? insel->build_goldmine(a, b, lager, owner) : 0;
}
