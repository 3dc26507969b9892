// The kinds of field in one table: each kind's number, name, pictures, costs, role in the
// economy, build tool, texts and help topic. Everything that treats kinds differently reads it.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>

class Feld;
class Image;

// Fields along each side of the square island: its grid is ISLAND_SIDE x ISLAND_SIDE.
const int ISLAND_SIDE = 128;

// Kind numbers: the index of a kind's picture in the island's picture table. They are also the
// kind codes of save files, of the cost display and of the opponent's building counts, so they
// never change.
enum FieldKind {
  KIND_MEADOW = 0,
  KIND_LUMBERJACKSHUT = 1,
  KIND_ERZMINE = 2,
  KIND_FARM = 3,
  KIND_HAUS = 4,
  KIND_MARKTHAUS = 5,
  KIND_GOLDMINE = 6,
  KIND_FELDWEG = 7,
  KIND_OWNER1 = 8,
  KIND_OWNER2 = 9,
};
// Rows of the table: the island's pictures.
const int KIND_COUNT = 10;
// The kinds a field can be (meadow, the buildings and the road): the codes a save file may hold.
const int FIELD_KIND_COUNT = KIND_FELDWEG + 1;

// The four goods, in the order of every stock, cost and file.
enum Good { GOOD_NONE = -1, GOOD_WOOD = 0, GOOD_ORE = 1, GOOD_FOOD = 2, GOOD_GOLD = 3 };

// Construction costs of the seven buildable kinds, in wood, ore, food and gold.
struct Kosten {
  Kosten();
  int lumberjackshut_holz, lumberjackshut_erz, lumberjackshut_nahrung, lumberjackshut_gold;
  int erzmine_holz, erzmine_erz, erzmine_nahrung, erzmine_gold;
  int farm_holz, farm_erz, farm_nahrung, farm_gold;
  int haus_holz, haus_erz, haus_nahrung, haus_gold;
  int markthaus_holz, markthaus_erz, markthaus_nahrung, markthaus_gold;
  int goldmine_holz, goldmine_erz, goldmine_nahrung, goldmine_gold;
  int feldweg_holz, feldweg_erz, feldweg_nahrung, feldweg_gold;
  // The four costs of a buildable kind (wood, ore, food, gold) or nullptr for any other kind.
  const int* of(int kind) const;

 private:
  // Row per kind, refreshed from the named fields by of(), so the fields stay the only truth.
  mutable int rows[KIND_COUNT][4];
};

// What a kind is to the economy.
enum class KindRole {
  Meadow,      // owner 0, nothing on it
  Producer,    // workers fill its stock, markets buy it, it pays land tax
  House,       // residents live in it
  Market,      // its workers buy the producers' goods into the owner's stock
  Road,        // raises the living quality of the buildings beside it
  OwnerLayer,  // not a field: the owner's mark drawn over roads and buildings
};

// A new field object of a buildable kind: its picture, the meadow under it, the owner's mark.
using MakeField = Feld* (*)(Image* picture, Image* ground, Image* mark);
Feld* makeLumberjackshut(Image* picture, Image* ground, Image* mark);
Feld* makeErzmine(Image* picture, Image* ground, Image* mark);
Feld* makeFarm(Image* picture, Image* ground, Image* mark);
Feld* makeHaus(Image* picture, Image* ground, Image* mark);
Feld* makeMarkthaus(Image* picture, Image* ground, Image* mark);
Feld* makeGoldmine(Image* picture, Image* ground, Image* mark);
Feld* makeFeldweg(Image* picture, Image* ground, Image* mark);

struct KindRow {
  int kind;
  // The settings' prefix ("<name>_produktion", "<name>_holz", ...), and the kind's column in
  // vantorra-sim's table; nullptr for what is not built.
  const char* name;
  const char* picture;  // its key in section "bilder"
  int frames;           // frames of that picture
  KindRole role;
  int good;             // what a producer makes and a market trip buys (Good), else GOOD_NONE
  // The pass of Find_a_place_to_work that staffs it: 0 market houses, 1 farms, 2 the others;
  // -1 for what has no workplaces.
  int jobPass;
  int tool;                  // its button in the build menu (subGameDLG), -1 for none
  const char* toolPicture;   // the button's key in section "bilder"
  const char* toolText[2];   // the description panel's lines while its tool is chosen
  const char* infoText;      // the information box's line about the kind
  int helpTopic;             // its entry in the help menu's list, -1 for none
  int Kosten::*cost[4];      // its construction costs in wood, ore, food and gold
  MakeField make;            // a new field object of the kind; nullptr for meadow and layers
};

// clang-format off
inline constexpr KindRow KINDS[] = {
  // kind                 name              picture               frames role               good        pass tool toolPicture               toolText             info     help cost                                                                                                   make
  {KIND_MEADOW,          nullptr,          "wiese_bmp",          10, KindRole::Meadow,     GOOD_NONE, -1, -1, nullptr,                 {nullptr, nullptr},  nullptr, -1, {},                                                                                                      nullptr},
  {KIND_LUMBERJACKSHUT,  "lumberjackshut", "lumberjackshut_bmp", 32, KindRole::Producer,   GOOD_WOOD,  2,  0, "button_LUMBERJACKSHUT_", {"00250", "00260"},  "00160",  0, {&Kosten::lumberjackshut_holz, &Kosten::lumberjackshut_erz, &Kosten::lumberjackshut_nahrung, &Kosten::lumberjackshut_gold}, makeLumberjackshut},
  {KIND_ERZMINE,         "erzmine",        "erzmine_bmp",         1, KindRole::Producer,   GOOD_ORE,   2,  1, "button_ERZMINE_",        {"00270", "00280"},  "00170",  1, {&Kosten::erzmine_holz, &Kosten::erzmine_erz, &Kosten::erzmine_nahrung, &Kosten::erzmine_gold},                 makeErzmine},
  {KIND_FARM,            "farm",           "farm_bmp",            1, KindRole::Producer,   GOOD_FOOD,  1,  2, "button_FARM_",           {"00290", "00300"},  "00190",  2, {&Kosten::farm_holz, &Kosten::farm_erz, &Kosten::farm_nahrung, &Kosten::farm_gold},                             makeFarm},
  {KIND_HAUS,            "haus",           "haus_bmp",            1, KindRole::House,      GOOD_NONE, -1,  3, "button_HAUS_",           {"00310", "00320"},  "00180",  3, {&Kosten::haus_holz, &Kosten::haus_erz, &Kosten::haus_nahrung, &Kosten::haus_gold},                             makeHaus},
  {KIND_MARKTHAUS,       "markthaus",      "markthaus_bmp",       1, KindRole::Market,     GOOD_NONE,  0,  4, "button_MARKTHAUS_",      {"00330", "00340"},  "00200",  4, {&Kosten::markthaus_holz, &Kosten::markthaus_erz, &Kosten::markthaus_nahrung, &Kosten::markthaus_gold},         makeMarkthaus},
  {KIND_GOLDMINE,        "goldmine",       "goldmine_bmp",        1, KindRole::Producer,   GOOD_GOLD,  2,  5, "button_GOLDMINE_",       {"00350", "00360"},  "00201",  5, {&Kosten::goldmine_holz, &Kosten::goldmine_erz, &Kosten::goldmine_nahrung, &Kosten::goldmine_gold},             makeGoldmine},
  {KIND_FELDWEG,         "feldweg",        "feldweg_bmp",         1, KindRole::Road,       GOOD_NONE, -1,  6, "button_FELDWEG_",        {"00370", nullptr},  nullptr, -1, {&Kosten::feldweg_holz, &Kosten::feldweg_erz, &Kosten::feldweg_nahrung, &Kosten::feldweg_gold},                 makeFeldweg},
  {KIND_OWNER1,          nullptr,          "besitzer1_bmp",       8, KindRole::OwnerLayer, GOOD_NONE, -1, -1, nullptr,                 {nullptr, nullptr},  nullptr, -1, {},                                                                                                      nullptr},
  {KIND_OWNER2,          nullptr,          "besitzer2_bmp",       8, KindRole::OwnerLayer, GOOD_NONE, -1, -1, nullptr,                 {nullptr, nullptr},  nullptr, -1, {},                                                                                                      nullptr},
};
// clang-format on

constexpr bool isKind(int kind) { return kind >= 0 && kind < KIND_COUNT; }
// The row of a kind number (which must be one: isKind).
constexpr const KindRow& kindRow(int kind) { return KINDS[kind]; }
constexpr bool hasRole(int kind, KindRole role) { return isKind(kind) && KINDS[kind].role == role; }
constexpr bool isProducer(int kind) { return hasRole(kind, KindRole::Producer); }
// A building: a producer, a house or a market house (not a road).
constexpr bool isBuilding(int kind) {
  return isKind(kind) && (KINDS[kind].role == KindRole::Producer || KINDS[kind].role == KindRole::House ||
                          KINDS[kind].role == KindRole::Market);
}
// A building with workers: a producer or a market house.
constexpr bool isWorkplace(int kind) { return isKind(kind) && KINDS[kind].jobPass >= 0; }
// Roads and buildings: what an owner builds with a tool, pays for and can demolish; each has a
// maker. (Told by the role, not by the maker: with the sanitizers a function's address is no
// constant the compiler may compare with nullptr.)
constexpr bool isBuildable(int kind) {
  return isKind(kind) && KINDS[kind].role != KindRole::Meadow && KINDS[kind].role != KindRole::OwnerLayer;
}

// The build menu: one tool per buildable kind, in the order of the kinds, and the axe after them.
constexpr int buildToolCount() {
  int n = 0;
  for (const KindRow& r : KINDS) n += r.tool >= 0 ? 1 : 0;
  return n;
}
// The kind a build tool places, or -1.
constexpr int kindOfTool(int tool) {
  for (const KindRow& r : KINDS)
    if (tool >= 0 && r.tool == tool) return r.kind;
  return -1;
}

// The table is the kinds' order: each row at its number, and the tools numbered without gaps.
constexpr bool kindsInOrder() {
  for (int k = 0; k < KIND_COUNT; k++) {
    if (KINDS[k].kind != k) return false;
    if (KINDS[k].tool >= 0 && kindOfTool(KINDS[k].tool) != k) return false;
    if (isBuildable(k) != (KINDS[k].tool >= 0) || isBuildable(k) != (KINDS[k].name != nullptr)) return false;
  }
  for (int t = 0; t < buildToolCount(); t++)
    if (kindOfTool(t) < 0) return false;
  return true;
}
static_assert(sizeof(KINDS) / sizeof(KINDS[0]) == KIND_COUNT, "one row per kind");
static_assert(kindsInOrder(), "rows in kind order, a tool and a name for every buildable kind");
