// Economy test helpers: round test settings, building by kind number, and getting a resident quickly.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "population/einwohner.h"
#include "island/island.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// Every economic key of the game's settings with a plain test value. Pictures are added by
// IslandGame. Key names are unique across sections, so a replacement names the key only.
inline std::string economyIni(const std::map<std::string, std::string>& changes = {}) {
  using Section = std::pair<std::string, std::vector<std::pair<std::string, std::string>>>;
  std::vector<Section> sections = {
      {"lager", {{"holz", "1000"}, {"erz", "1000"}, {"nahrung", "1000"}, {"gold", "10000"}}},
      {"preise", {{"preis_nahrung", "2"}}},
      {"betriebe",
       {{"std_max_arbeiter", "4"}, {"std_kasse", "100"}, {"std_zwischenlager", "0"}, {"std_verkaufspreis", "1"},
        {"einkommen", "10"}, {"miete", "3"}, {"grundsteuer", "6"}}},
      {"ziersachen", {{"feldweg_holz", "1"}, {"feldweg_erz", "0"}, {"feldweg_nahrung", "0"}, {"feldweg_gold", "1"}}},
  };
  for (const char* kind : {"lumberjackshut", "erzmine", "farm", "haus", "markthaus", "goldmine"}) {
    const std::string k = kind;
    const bool home = k == "haus";
    const bool market = k == "markthaus";
    auto& b = sections[2].second;
    b.push_back({k + "_produktion", home || market ? "0" : "5"});
    b.push_back({k + "_max_arbeiter", home ? "6" : market ? "3" : "4"});
    b.push_back({k + "_kasse", home || market ? "0" : "100"});
    b.push_back({k + "_holz", "10"});
    b.push_back({k + "_erz", "5"});
    b.push_back({k + "_nahrung", "0"});
    b.push_back({k + "_gold", "20"});
  }
  std::string text;
  for (auto& s : sections) {
    text += "[" + s.first + "]\n";
    for (auto& kv : s.second) {
      auto c = changes.find(kv.first);
      text += kv.first + " = " + (c == changes.end() ? kv.second : c->second) + "\n";
    }
  }
  return text;
}

// Places arrivals until one comes (at most a few thousand draws at 4 in 1000), then lets
// the population look for work once, as a tick would.
inline void addResident(Einwohner& pop) {
  const int before = pop.Get_anzahl_einwohner();
  for (int i = 0; i < 200000 && pop.Get_anzahl_einwohner() == before; i++) pop.Find_a_place_to_live();
  ASSERT_EQ(pop.Get_anzahl_einwohner(), before + 1) << "no arrival";
  pop.Find_a_place_to_work();
}

// The build operation of kind 1..7 (the picture index), as the interface and the opponent call them.
inline int buildKind(Insel& insel, int kind, int x, int y, Lager* stock, short owner) {
  switch (kind) {
    case KIND_LUMBERJACKSHUT: return insel.build_lumberjackshut(x, y, stock, owner);
    case KIND_ERZMINE: return insel.build_erzmine(x, y, stock, owner);
    case KIND_FARM: return insel.build_farm(x, y, stock, owner);
    case KIND_HAUS: return insel.build_haus(x, y, stock, owner);
    case KIND_MARKTHAUS: return insel.build_markthaus(x, y, stock, owner);
    case KIND_GOLDMINE: return insel.build_goldmine(x, y, stock, owner);
    case KIND_FELDWEG: return insel.build_feldweg(x, y, stock, owner);
    default: return 0;
  }
}
