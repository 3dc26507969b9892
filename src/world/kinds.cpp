// The construction costs of the kinds table, read from the settings.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "world/kinds.h"

#include <allegro.h>

namespace {

// A missing key reads as 0, so an absent cost makes that good free. The value comes from Allegro's
// currently loaded configuration.
int readCost(const char* section, const char* key) { return get_config_int(section, key, 0); }

}  // namespace

// The costs of the buildings come from section "betriebe" and those of the road from "ziersachen".
// The rows stay zero until of() fills them.
Kosten::Kosten()
    : lumberjackshut_holz(readCost("betriebe", "lumberjackshut_holz")),
      lumberjackshut_erz(readCost("betriebe", "lumberjackshut_erz")),
      lumberjackshut_nahrung(readCost("betriebe", "lumberjackshut_nahrung")),
      lumberjackshut_gold(readCost("betriebe", "lumberjackshut_gold")),
      erzmine_holz(readCost("betriebe", "erzmine_holz")),
      erzmine_erz(readCost("betriebe", "erzmine_erz")),
      erzmine_nahrung(readCost("betriebe", "erzmine_nahrung")),
      erzmine_gold(readCost("betriebe", "erzmine_gold")),
      farm_holz(readCost("betriebe", "farm_holz")),
      farm_erz(readCost("betriebe", "farm_erz")),
      farm_nahrung(readCost("betriebe", "farm_nahrung")),
      farm_gold(readCost("betriebe", "farm_gold")),
      haus_holz(readCost("betriebe", "haus_holz")),
      haus_erz(readCost("betriebe", "haus_erz")),
      haus_nahrung(readCost("betriebe", "haus_nahrung")),
      haus_gold(readCost("betriebe", "haus_gold")),
      markthaus_holz(readCost("betriebe", "markthaus_holz")),
      markthaus_erz(readCost("betriebe", "markthaus_erz")),
      markthaus_nahrung(readCost("betriebe", "markthaus_nahrung")),
      markthaus_gold(readCost("betriebe", "markthaus_gold")),
      goldmine_holz(readCost("betriebe", "goldmine_holz")),
      goldmine_erz(readCost("betriebe", "goldmine_erz")),
      goldmine_nahrung(readCost("betriebe", "goldmine_nahrung")),
      goldmine_gold(readCost("betriebe", "goldmine_gold")),
      feldweg_holz(readCost("ziersachen", "feldweg_holz")),
      feldweg_erz(readCost("ziersachen", "feldweg_erz")),
      feldweg_nahrung(readCost("ziersachen", "feldweg_nahrung")),
      feldweg_gold(readCost("ziersachen", "feldweg_gold")),
      rows{} {}

const int* Kosten::of(int kind) const {
  if (!isBuildable(kind)) return nullptr;
  // Every call copies the four named fields into the kind's row through the table's member
  // pointers, so a changed field shows on the next call. For example, of(KIND_FARM) fills rows[3]
  // with farm_holz, farm_erz, farm_nahrung and farm_gold. The pointer it returns refers to that
  // row, which the next call for the same kind rewrites.
  for (int g = 0; g < 4; g++) rows[kind][g] = this->*kindRow(kind).cost[g];
  return rows[kind];
}
