// Island test helpers: stand-in pictures, the island fixture and the invariant check.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/invariants.h"

#include "frame/config.h"
#include "frame/paths.h"
#include "frame/util.h"
#include "population/einwohner.h"
#include "world/objects.h"
#include "island/island.h"

#include <allegro.h>

#include <sstream>
#include <utility>

namespace {

// `frames` is the picture's width in 64-pixel frames.
struct PictureKey {
  const char* key;
  const char* file;
  int frames;
};

// The position matters: writeStandInPictures derives each picture's colour from its index.
const PictureKey PICTURES[10] = {
    {"wiese_bmp", "data//Wiese.bmp", 10},         {"lumberjackshut_bmp", "data//Lumberjackshut.bmp", 32},
    {"erzmine_bmp", "data//erzmine.bmp", 1},       {"farm_bmp", "data//Farm.bmp", 1},
    {"haus_bmp", "data//haus.bmp", 1},             {"markthaus_bmp", "data//Markthaus.bmp", 1},
    {"goldmine_bmp", "data//goldmine.bmp", 1},     {"feldweg_bmp", "data//feldweg.bmp", 1},
    {"besitzer1_bmp", "data//besitzer1.bmp", 8},   {"besitzer2_bmp", "data//besitzer2.bmp", 8},
};

std::string where(int x, int y) {
  std::ostringstream s;
  s << "(" << x << ", " << y << ")";
  return s.str();
}

// What the grid holds, read once per check: walking 16384 scattered objects is the slow part.
struct Grid {
  Feld* feld[ISLAND_SIDE][ISLAND_SIDE];
  int kind[ISLAND_SIDE][ISLAND_SIDE];
  int owner[ISLAND_SIDE][ISLAND_SIDE];
  // Residents for houses and workers for workplaces, both read through Get_arbeiter; 0 on every
  // other kind, as is capacity.
  int count[ISLAND_SIDE][ISLAND_SIDE];
  int capacity[ISLAND_SIDE][ISLAND_SIDE];
};

// Houses and field paths are not workplaces; houses are counted separately.
bool isWorkplace(int k) {
  return k == KIND_LUMBERJACKSHUT || k == KIND_ERZMINE || k == KIND_FARM || k == KIND_MARKTHAUS || k == KIND_GOLDMINE;
}

::testing::AssertionResult checkGrid(Insel& insel, Grid& g) {
  // Fills `g` while checking and stops at the first failure, so a failed grid is never handed on
  // to checkPopulation.
  for (int x = 0; x < ISLAND_SIDE; x++) {
    for (int y = 0; y < ISLAND_SIDE; y++) {
      Feld* f = insel.Get_feld(x, y);
      if (!f) return ::testing::AssertionFailure() << "no field at " << where(x, y);
      if (f->get_feld_x() != x || f->get_feld_y() != y)
        return ::testing::AssertionFailure() << "field at " << where(x, y) << " thinks it is at "
                                             << where(f->get_feld_x(), f->get_feld_y());
      const int k = insel.Get_kind(x, y);
      // Accepts the whole range of kind constants from KIND_MEADOW to KIND_FELDWEG.
      if (k < KIND_MEADOW || k > KIND_FELDWEG)
        return ::testing::AssertionFailure() << "field at " << where(x, y) << " has an unknown picture (kind " << k
                                             << ")";
      const int owner = f->Get_owner();
      if (k == KIND_MEADOW && owner != 0)
        return ::testing::AssertionFailure() << "meadow at " << where(x, y) << " has owner " << owner;
      if (k != KIND_MEADOW && owner != 1 && owner != 2)
        return ::testing::AssertionFailure() << "kind " << k << " at " << where(x, y) << " has owner " << owner;
      g.feld[x][y] = f;
      g.kind[x][y] = k;
      g.owner[x][y] = owner;
      const bool counted = k == KIND_HAUS || isWorkplace(k);
      g.count[x][y] = counted ? f->Get_arbeiter() : 0;
      g.capacity[x][y] = counted ? f->Get_max_arbeiter() : 0;
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult checkPopulation(const Grid& g, Einwohner& pop) {
  const int owner = pop.Get_owner();
  std::ostringstream who;
  who << "owner " << owner << ": ";

  // The list must hold exactly the island's roads and buildings, each once.
  static int listed[ISLAND_SIDE][ISLAND_SIDE];
  // Static so the large tables stay off the stack; zeroed at the start of each call because every
  // call reuses them.
  for (auto& row : listed)
    for (int& n : row) n = 0;
  for (Feld* f : pop.Get_buildingList()) {
    const int x = f->get_feld_x(), y = f->get_feld_y();
    // A field outside the grid, or one that is not the very object the grid holds at its
    // coordinates, fails.
    if (x < 0 || x >= ISLAND_SIDE || y < 0 || y >= ISLAND_SIDE || g.feld[x][y] != f)
      return ::testing::AssertionFailure() << who.str() << "building list holds a field for " << where(x, y)
                                           << " that is not on the island";
    listed[x][y]++;
  }
  for (int x = 0; x < ISLAND_SIDE; x++) {
    for (int y = 0; y < ISLAND_SIDE; y++) {
      const bool meadow = g.kind[x][y] == KIND_MEADOW;
      // Compared with every non-meadow field of either owner, so each population's list must hold
      // both owners' roads and buildings.
      if (listed[x][y] != (meadow ? 0 : 1))
        return ::testing::AssertionFailure() << who.str() << (meadow ? "meadow" : "field") << " at " << where(x, y)
                                             << " is listed " << listed[x][y] << " times";
    }
  }

  // Records against counts: how many live and work on each field.
  static int present[ISLAND_SIDE][ISLAND_SIDE];
  for (auto& row : present)
    for (int& n : row) n = 0;
  int inUse = 0;
  int jobless = 0;
  for (int i = 0; i < pop.Get_max_einwohner(); i++) {
    const Einwohner::Identity& r = pop.Get_identity(i);
    // A free record must have -1 in its purse, home and workplace alike.
    if (!r.inUse()) {
      if (r.geldbeutel != -1 || r.wohnort_x != -1 || r.wohnort_y != -1 || r.arbeitsplatz_x != -1 ||
          r.arbeitsplatz_y != -1)
        return ::testing::AssertionFailure() << who.str() << "free record " << i << " has purse " << r.geldbeutel
                                             << ", home " << where(r.wohnort_x, r.wohnort_y) << ", work "
                                             << where(r.arbeitsplatz_x, r.arbeitsplatz_y);
      continue;
    }
    inUse++;
    // Coordinates come in pairs: both -1 for none, or neither.
    if ((r.wohnort_x == -1) != (r.wohnort_y == -1))
      return ::testing::AssertionFailure() << who.str() << "record " << i << " has half a home "
                                           << where(r.wohnort_x, r.wohnort_y);
    if ((r.arbeitsplatz_x == -1) != (r.arbeitsplatz_y == -1))
      return ::testing::AssertionFailure() << who.str() << "record " << i << " has half a workplace "
                                           << where(r.arbeitsplatz_x, r.arbeitsplatz_y);
    if (r.wohnort_x != -1) {
      const int x = r.wohnort_x, y = r.wohnort_y;
      // Only this population's own houses count as homes.
      if (x < 0 || y < 0 || g.kind[x][y] != KIND_HAUS || g.owner[x][y] != owner)
        return ::testing::AssertionFailure() << who.str() << "record " << i << " lives at " << where(x, y)
                                             << ", which is not a house of its owner";
      present[x][y]++;
    }
    if (r.arbeitsplatz_x == -1) {
      jobless++;
    } else {
      const int x = r.arbeitsplatz_x, y = r.arbeitsplatz_y;
      if (x < 0 || y < 0 || !isWorkplace(g.kind[x][y]) || g.owner[x][y] != owner)
        return ::testing::AssertionFailure() << who.str() << "record " << i << " works at " << where(x, y)
                                             << ", which is not a workplace of its owner";
      // Homes and workplaces share `present`; since no field is both a house and a workplace, each
      // count is compared against one kind of record.
      present[x][y]++;
    }
  }
  if (inUse != pop.Get_anzahl_einwohner())
    return ::testing::AssertionFailure() << who.str() << "anzahl_einwohner is " << pop.Get_anzahl_einwohner()
                                         << ", records in use " << inUse;
  if (jobless != pop.Get_anzahl_arbeitslose())
    return ::testing::AssertionFailure() << who.str() << "anzahl_arbeitslose is " << pop.Get_anzahl_arbeitslose()
                                         << ", records in use without work " << jobless;

  // Houses count their residents, workplaces their workers (a field is never both).
  for (int x = 0; x < ISLAND_SIDE; x++) {
    for (int y = 0; y < ISLAND_SIDE; y++) {
      // Fields of the other owner are left to the other population's call.
      if (g.owner[x][y] != owner) continue;
      const int k = g.kind[x][y];
      if (k != KIND_HAUS && !isWorkplace(k)) continue;
      if (g.count[x][y] != present[x][y])
        return ::testing::AssertionFailure() << who.str() << "kind " << k << " at " << where(x, y) << " counts "
                                             << g.count[x][y] << ", records say " << present[x][y];
      if (g.count[x][y] > g.capacity[x][y])
        return ::testing::AssertionFailure() << who.str() << "kind " << k << " at " << where(x, y) << " holds "
                                             << g.count[x][y] << " of " << g.capacity[x][y] << " places";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult checkIslandInvariants(Insel& insel) {
  // Static because the grid is large; each call overwrites it completely before reading it.
  static Grid grid;
  ::testing::AssertionResult fields = checkGrid(insel, grid);
  if (!fields) return fields;
  ::testing::AssertionResult first = checkPopulation(grid, *insel.Give_einwohner());
  if (!first) return first;
  return checkPopulation(grid, *insel.Give_ki_einwohner());
}

std::string standInPictureSection() {
  std::string s = "[bilder]\n";
  for (const PictureKey& p : PICTURES) s += std::string(p.key) + " = " + p.file + "\n";
  return s;
}

void writeStandInPictures() {
  // Index i gives makecol(20 * i, 255 - 20 * i, 100): the meadow at 0 is (0, 255, 100), the second
  // owner layer at 9 is (180, 75, 100).
  for (int i = 0; i < 10; i++) {
    const PictureKey& p = PICTURES[i];
    const char* file = get_config_string(PICTURE_SECTION, p.key, p.file);
    BITMAP* bmp = create_bitmap(64 * p.frames, 32);
    // A different colour per kind keeps the pictures apart for anyone who looks at them.
    clear_to_color(bmp, makecol(20 * i, 255 - 20 * i, 100));
    const std::string path = resolvePath(file);
    save_bitmap(path.c_str(), bmp, nullptr);
    destroy_bitmap(bmp);
  }
}

// scratch_ is built before this body runs, so the working directory is already the private copy
// when game.ini is written.
IslandGame::IslandGame(const std::string& ini) {
  if (!ini.empty()) {
    std::string text = ini;
    if (text.find("[bilder]") == std::string::npos) text += "\n" + standInPictureSection();
    // Written before selectGameConfig so the configuration reads this text and not the copied
    // file.
    scratch_.writeFile("data/game.ini", text);
  }
  clockCounter = 0;
  selectGameConfig();
  // After selectGameConfig because the picture paths come from the current configuration, and
  // before the island, which needs the pictures.
  writeStandInPictures();
  insel_ = new Insel(nullptr);
}

IslandGame::~IslandGame() {
  // The island goes before its configuration is popped, the reverse of the constructor's order.
  delete insel_;
  pop_config_state();
  clockCounter = 0;  // the next test starts from a clean clock too
}
