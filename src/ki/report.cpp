// The opponent's status dump (K held), its restore after a game was loaded, and its end.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "ki/ki.h"

#include "frame/util.h"
#include "population/einwohner.h"
#include "world/objects.h"
#include "island/island.h"

#include <allegro.h>

#include <iostream>

KIntelligenz::~KIntelligenz() = default;  // the island, stock and population belong to the island

int KIntelligenz::Draw() {
  if (!keyHeld(KEY_K)) return 0;
  const auto haus = var.find("haus_anz");
  std::ostream& out = std::cout;
  out << "----------------------------------------" << '\n';
  out << "Importance Holzf\xE4" "ller:" << importance_lumberjackshut << '\n';
  out << "Importance Erzmine:   " << importance_erzmine << '\n';
  out << "Importance Farm:      " << importance_farm << '\n';
  out << "Importance Haus:      " << importance_haus << '\n';
  out << "Importance Markthaus: " << importance_markthaus << '\n';
  out << "Importance Goldmine:  " << importance_goldmine << '\n';
  out << "Anz Holzf\xE4" "ller:" << lumberjackshut_anz << '\n';
  out << "Anz Erzmine:   " << erzmine_anz << '\n';
  out << "Anz Farm:      " << farm_anz << '\n';
  out << "Anz Haus:      " << (haus != var.end() ? *haus->second.value : haus_anz) << '\n';
  out << "Anz Markthaus: " << markthaus_anz << '\n';
  out << "Anz Goldminen: " << goldmine_anz << '\n';
  out << "Holz:   " << lager->getholz() << '\n';
  out << "Erz:    " << lager->geterz() << '\n';
  out << "Nahrung:" << lager->getnahrung() << '\n';
  out << "Gold:   " << lager->getgold() << '\n';
  out << "Einwohner:    " << einwohner->Get_anzahl_einwohner() << '\n';
  out << "Arbeitslose:  " << einwohner->Get_anzahl_arbeitslose() << '\n';
  out << "d. verm\xF6" "gen:  " << einwohner->Get_average_geldbeutel() << '\n';
  out << "Preis nahrung:" << einwohner->Get_preis_nahrung() << '\n';
  out << "Einkommen:  " << insel->Get_ki_einkommen() << '\n';
  out << "Miete:      " << insel->Get_ki_miete() << '\n';
  out << "Grundsteuer:" << insel->Get_ki_grundsteuer() << '\n';
  out.flush();  // the console may be a file or a pipe: show the dump now, not when a buffer fills
  return 0;
}

// Row i runs from (118 - 10 i, 124) toward the island's edge at y = 0; its next free place is
// found in steps of 4, and the scan stops at the edge when the whole row is taken. For owner 1
// the rows are the mirror image, measured from its corner at the origin.
void KIntelligenz::KIload_from_save() {
  AIFindBuildingNumber();
  for (int i = 0; i < ROWS; i++) {
    meile[i] = 4;
    abstand[i] = 100 * (i + 1) * (i + 1) + 16;
  }
  auto mirrored = [this](int c) { return owner == 1 ? ISLAND_SIDE - 1 - c : c; };
  for (int i = 0; i < ROWS; i++) {
    const int x = mirrored(118 - 10 * i);
    while (ISLAND_SIDE - meile[i] >= 0 && !InselControlFeldEmpty(x, mirrored(ISLAND_SIDE - meile[i]))) {
      meile[i] += 4;
      abstand[i] = 100 * (i + 1) * (i + 1) + meile[i] * meile[i];
      std::cout << "abstand " << i << " " << abstand[i] << '\n';
      std::cout << "meile " << meile[i] << '\n';
    }
  }
  std::cout.flush();  // the console may be a file or a pipe: the report must not wait in a buffer
}
