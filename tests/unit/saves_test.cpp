// Saved games: byte-exact round trips, the values the layout truncates, refused files that leave
// the island alone, and writes that never destroy the old save.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "economy_fixture.h"
#include "frame/files.h"
#include "frame/util.h"
#include "population/einwohner.h"
#include "world/save_layout.h"
#include "saves/saves.h"
#include "support/invariants.h"
#include "world/objects.h"
#include "island/island.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string saved(Insel& insel, const char* name = "Probe") {
  std::string reason;
  EXPECT_EQ(writeSaveFile(&insel, "data//scratch.sav", name, &reason), 1) << reason;
  return readFile("data/scratch.sav");
}

void writeBytes(const std::string& file, const std::string& bytes) {
  FILE* f = std::fopen(file.c_str(), "wb");
  ASSERT_TRUE(f);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

void poke32(std::string& b, size_t at, int32_t v) {
  for (int i = 0; i < 4; i++) b[at + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

// Offsets into a whole file.
size_t fieldAt(int x, int y) { return savefile::NAME + (x * ISLAND_SIDE + y) * savefile::FIELD; }
size_t blockOf(int owner) {
  return savefile::NAME + savefile::GRID + savefile::LEVERS + (owner - 1) * (savefile::LEVERS + savefile::BLOCK);
}
size_t recordAt(int owner, int i) { return blockOf(owner) + savefile::HEAD + i * savefile::RECORD; }

// Both owners built up, with different levers, residents working, jobless and a stock that has
// run a while: the state a player saves.
void playAWhile(Insel& insel) {
  for (short owner = 1; owner <= 2; owner++) {
    Lager* stock = owner == 1 ? insel.give_lager() : insel.give_ki_lager();
    const int x0 = owner == 1 ? 10 : 100;
    for (int y = 10; y < 20; y++) buildKind(insel, KIND_FELDWEG, x0, y, stock, owner);
    int y = 10;
    for (int kind : {KIND_HAUS, KIND_HAUS, KIND_HAUS, KIND_MARKTHAUS, KIND_FARM, KIND_LUMBERJACKSHUT, KIND_GOLDMINE})
      ASSERT_EQ(buildKind(insel, kind, x0 + 1, y++, stock, owner), 1);
    Einwohner& pop = owner == 1 ? *insel.Give_einwohner() : *insel.Give_ki_einwohner();
    // More residents than workplaces, so some stay jobless.
    for (int i = 0; i < (owner == 1 ? 16 : 11); i++) addResident(pop);
  }
  insel.inc_dec_einkommen(3);
  insel.Set_ki_miete(1, 0);
  insel.inc_dec_preis_nahrung(1);
  for (int step = 0; step < 3000; step++) {
    clockCounter = step / 3;
    insel.tick();
  }
}

class Saves : public ::testing::Test {
 protected:
  void SetUp() override { startHeadlessAllegro(); }
};

}  // namespace

TEST_F(Saves, TheStartIslandComesBackAsMeadowsWithItsLeversAndStocks) {
  IslandGame game(economyIni({{"gold", "1234"}}));
  Insel& insel = game.insel();
  const std::string first = saved(insel);
  ASSERT_EQ(first.size(), 376688u);
  EXPECT_EQ(first.substr(0, 10), std::string("Probe\0\0\0\0\0", 10));
  ASSERT_EQ(open(&insel, "data//scratch.sav"), 1);
  EXPECT_EQ(saved(insel), first);
  for (int x = 0; x < ISLAND_SIDE; x += 9)
    for (int y = 0; y < ISLAND_SIDE; y += 7) EXPECT_EQ(insel.Get_kind(x, y), KIND_MEADOW);
  EXPECT_EQ(insel.Get_einkommen(), 10);
  EXPECT_EQ(insel.Get_ki_grundsteuer(), 6);
  EXPECT_EQ(insel.Give_einwohner()->Get_anzahl_einwohner(), 0);
  EXPECT_EQ(insel.give_ki_lager()->getgold(), 1234);
  EXPECT_TRUE(checkIslandInvariants(insel));
}

TEST_F(Saves, APlayedGameSurvivesSaveLoadSaveByteForByte) {
  IslandGame game(economyIni());
  Insel& insel = game.insel();
  playAWhile(insel);
  if (HasFatalFailure()) return;
  Einwohner& pop = *insel.Give_einwohner();
  ASSERT_GT(pop.Get_anzahl_arbeitslose(), 0);
  ASSERT_GT(pop.Get_anzahl_einwohner(), pop.Get_anzahl_arbeitslose());
  const int people = pop.Get_anzahl_einwohner();

  const std::string first = saved(insel);
  clockCounter = 0;
  ASSERT_EQ(open(&insel, "data//scratch.sav"), 1);
  EXPECT_TRUE(checkIslandInvariants(insel));
  EXPECT_EQ(saved(insel), first);
  EXPECT_EQ(pop.Get_anzahl_einwohner(), people);
  EXPECT_EQ(insel.Get_einkommen(), 13);
  EXPECT_EQ(insel.Get_ki_miete(), 1);
  EXPECT_EQ(pop.Get_einkommen(), 13);
  EXPECT_EQ(insel.Give_ki_einwohner()->Get_miete(), 1);

  // The building lists come back in grid order.
  int last = -1;
  for (Feld* f : pop.Get_buildingList()) {
    const int at = f->get_feld_x() * ISLAND_SIDE + f->get_feld_y();
    EXPECT_GT(at, last);
    last = at;
  }
  // Everything falls due within the first 100 clock counts.
  for (int i = 0; i < Einwohner::MAX_EINWOHNER; i++) ASSERT_LT(pop.Get_identity(i).needsRefresh, 100);
}

TEST_F(Saves, LoadingIntoAnotherGameGivesTheSameIsland) {
  std::string first;
  {
    IslandGame game(economyIni());
    playAWhile(game.insel());
    if (HasFatalFailure()) return;
    first = saved(game.insel());
  }
  IslandGame other(economyIni({{"gold", "5"}, {"einkommen", "1"}, {"miete", "7"}}));
  writeBytes("data/scratch.sav", first);
  ASSERT_EQ(open(&other.insel(), "data//scratch.sav"), 1);
  EXPECT_TRUE(checkIslandInvariants(other.insel()));
  EXPECT_EQ(saved(other.insel()), first);
  // Each population's wage and rent are the file's levers, not those of the game loaded into.
  for (Einwohner* pop : {other.insel().Give_einwohner(), other.insel().Give_ki_einwohner()}) {
    savefile::Reader levers(reinterpret_cast<const unsigned char*>(first.data()) + blockOf(pop->Get_owner()) - 6);
    EXPECT_EQ(pop->Get_einkommen(), levers.word());
    EXPECT_EQ(pop->Get_miete(), levers.word());
  }
}

TEST_F(Saves, ValuesAreTruncatedAsTheLayoutStoresThem) {
  IslandGame game(economyIni());
  Insel& insel = game.insel();
  ASSERT_EQ(insel.build_farm(5, 6, insel.give_lager(), 1), 1);
  Feld* farm = insel.Get_feld(5, 6);
  farm->Set_zwischenlager(12.9f, 0);
  farm->setproduktion(2.5f);
  farm->Set_kasse(-7.8, 0);
  // Values past what their field holds are saved as the nearest it holds, not wrapped around.
  ASSERT_EQ(insel.build_goldmine(7, 6, insel.give_lager(), 1), 1);
  insel.give_lager()->setgold(1234.5, 0);
  insel.give_ki_lager()->setholz(-0.5, 0);
  Feld* mine = insel.Get_feld(7, 6);
  mine->setproduktion(300.5f), mine->Set_zwischenlager(-3.0f, 0), mine->Set_verkaufspreis(256.0f, 0);
  // Each of the six lever words is saved as the nearest value a word holds.
  const std::function<void(int)> levers[] = {[&](int v) { insel.Set_einkommen(v, 0); },
                                             [&](int v) { insel.inc_dec_miete(v - insel.Get_miete()); },
                                             [&](int v) { insel.Set_grundsteuer(v, 0); },
                                             [&](int v) { insel.Set_ki_einkommen(v, 0); },
                                             [&](int v) { insel.Set_ki_miete(v, 0); },
                                             [&](int v) { insel.Set_ki_grundsteuer(v, 0); }};
  for (const auto& set : levers) set(65538);
  insel.Give_einwohner()->Set_preis_nahrung(30, 0);
  std::string bytes = saved(insel);
  ASSERT_EQ(open(&insel, "data//scratch.sav"), 1);

  farm = insel.Get_feld(5, 6);
  EXPECT_EQ(farm->Get_zwischenlager(), 12.0f);
  EXPECT_EQ(farm->getproduktion(), 2.0f);
  EXPECT_EQ(farm->Get_kasse(), -7.0);
  EXPECT_EQ(insel.give_lager()->getgold(), 1234.0);
  EXPECT_EQ(insel.give_ki_lager()->getholz(), 0.0);
  mine = insel.Get_feld(7, 6);
  EXPECT_EQ(mine->getproduktion(), 255.0f);
  EXPECT_EQ(mine->Get_zwischenlager(), 0.0f);
  EXPECT_EQ(mine->Get_verkaufspreis(), 255.0f);
  for (int lever : {insel.Get_einkommen(), insel.Get_miete(), insel.Get_grundsteuer(), insel.Get_ki_einkommen(),
                    insel.Get_ki_miete(), insel.Get_ki_grundsteuer()})
    EXPECT_EQ(lever, 65535);
  EXPECT_FLOAT_EQ(insel.Give_einwohner()->Get_preis_nahrung(), 25.5f);

  // A food price of 3.47 is saved as 34 and loaded as 3.4.
  EXPECT_EQ(savefile::priceByte(3.47f), 34);
  bytes = saved(insel);
  bytes[blockOf(1) + 12] = 34;
  writeBytes("data/scratch.sav", bytes);
  ASSERT_EQ(open(&insel, "data//scratch.sav"), 1);
  EXPECT_FLOAT_EQ(insel.Give_einwohner()->Get_preis_nahrung(), 3.4f);
}

TEST_F(Saves, EveryPriceByteComesBackAsTheSameByte) {
  // A tenth is not exact in binary: n / 10.0 as a float, times 10 in double precision, can fall
  // just below n, and a plain truncation would then lose a tenth at every save.
  int lostByTruncation = 0;
  for (int n = 0; n < 256; n++) {
    const float loaded = static_cast<float>(n / 10.0);
    EXPECT_EQ(savefile::priceByte(loaded), n) << n;
    if (static_cast<int>(static_cast<double>(loaded) * 10.0) != n) lostByTruncation++;
  }
  EXPECT_GT(lostByTruncation, 0) << "the case this guards against no longer arises";
}

TEST_F(Saves, AJoblessResidentKeepsNoWorkAndAHomelessOneMovesInAfterLoading) {
  IslandGame game(economyIni());
  Insel& insel = game.insel();
  ASSERT_EQ(insel.build_haus(3, 3, insel.give_lager(), 1), 1);
  Einwohner& pop = *insel.Give_einwohner();
  addResident(pop);
  addResident(pop);
  std::string bytes = saved(insel);
  // Record 1 leaves its house in the file: a homeless resident, as older saves may hold.
  const size_t r = recordAt(1, 1);
  ASSERT_EQ(static_cast<unsigned char>(bytes[r + 3]), 3);
  bytes[r + 3] = bytes[r + 4] = static_cast<char>(0xFF);
  bytes[fieldAt(3, 3) + 4] = 1;
  writeBytes("data/scratch.sav", bytes);
  ASSERT_EQ(open(&insel, "data//scratch.sav"), 1);

  EXPECT_EQ(pop.Get_identity(0).arbeitsplatz_x, -1);
  EXPECT_EQ(pop.Get_identity(1).wohnort_x, -1);
  EXPECT_EQ(insel.Get_feld(3, 3)->Get_arbeiter(), 1);
  pop.Find_a_place_to_live();
  EXPECT_EQ(pop.Get_identity(1).wohnort_x, 3);
  EXPECT_EQ(insel.Get_feld(3, 3)->Get_arbeiter(), 2);
  EXPECT_TRUE(checkIslandInvariants(insel));
}

// A loaded resident without a home, on an island without houses, leaves when its purse goes
// below 0 and stays at exactly 0 (a step without food in stock costs twice the food price), for
// either owner; a save of the game loads.
TEST_F(Saves, AHomelessResidentLeavesWhenItsPurseRunsOut) {
  const struct {
    int owner, purse, price;
    bool stays;
  } cases[] = {{1, 2, 1, true}, {1, 1, 1, false}, {2, 2, 1, true}, {2, 1, 1, false}, {1, 0, 0, true}, {2, 5, 3, false}};
  for (const auto& c : cases) {
    IslandGame game(economyIni());
    Insel& insel = game.insel();
    Einwohner& pop = c.owner == 1 ? *insel.Give_einwohner() : *insel.Give_ki_einwohner();
    Lager* stock = c.owner == 1 ? insel.give_lager() : insel.give_ki_lager();
    std::string bytes = saved(insel);
    for (size_t at : {blockOf(c.owner), blockOf(c.owner) + 8}) poke32(bytes, at, 1);  // one resident, out of work,
    poke32(bytes, recordAt(c.owner, 0) + 5, c.purse);                                // with this purse
    writeBytes("data/scratch.sav", bytes);
    ASSERT_EQ(open(&insel, "data//scratch.sav"), 1);
    stock->setnahrung(0, 0);
    pop.Set_preis_nahrung(c.price, 0);
    clockCounter = 1000;
    pop.Arbeiten(stock);
    EXPECT_EQ(pop.Get_anzahl_einwohner() > 0, c.stays) << "owner " << c.owner << ", purse " << c.purse;
    EXPECT_EQ(pop.Get_deaths(), 0) << "leaving is no death";
    saved(insel);
  }
}

TEST_F(Saves, DamagedFilesAreRefusedAndTheIslandStaysAsItWas) {
  IslandGame game(economyIni());
  Insel& insel = game.insel();
  playAWhile(insel);
  if (HasFatalFailure()) return;
  const std::string good = saved(insel);
  const int people = insel.Give_einwohner()->Get_anzahl_einwohner();

  // A resident with a home, to damage.
  int r = 0;
  while (insel.Give_einwohner()->Get_identity(r).wohnort_x == -1) r++;
  const size_t rec = recordAt(1, r);
  const size_t house = fieldAt(11, 10);
  ASSERT_EQ(insel.Get_kind(11, 10), KIND_HAUS);

  struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
    const char* reason;  // part of the message
  };
  const Damage cases[] = {
      {"empty", [](std::string& b) { b.clear(); }, "0 bytes long"},
      {"one byte short", [](std::string& b) { b.pop_back(); }, "376687 bytes long"},
      {"one byte long", [](std::string& b) { b.push_back('x'); }, "longer than 376688"},
      {"kind 8", [](std::string& b) { b[fieldAt(50, 60)] = 8; }, "kind code 8"},
      {"owner 3 on a building", [&](std::string& b) { b[house + 1] = 3; }, "has owner 3"},
      {"owner 1 on a meadow", [](std::string& b) { b[fieldAt(0, 0) + 1] = 1; }, "meadow with owner 1"},
      {"max_einwohner 9999", [](std::string& b) { poke32(b, blockOf(2) + 4, 9999); }, "9999 records"},
      {"the first coordinate off the island", [&](std::string& b) { b[rec + 3] = static_cast<char>(128); }, "coordinate 128"},
      {"the last coordinate on it", [&](std::string& b) { b[rec + 3] = 127; }, "lives at (127, "},
      {"a home in the other owner's house",
       [&](std::string& b) { b[fieldAt(b[rec + 3], b[rec + 4]) + 4]--, b[rec + 3] = 101, b[rec + 4] = 10; },
       "(101, 10), which is not a house of owner 1"},
      {"half a home", [&](std::string& b) { b[rec + 4] = static_cast<char>(0xFF); }, "half a coordinate"},
      {"a resident count that disagrees", [](std::string& b) { poke32(b, blockOf(1), 999); }, "counts 999 residents"},
      {"a house count that disagrees", [&](std::string& b) { b[house + 4] = static_cast<char>(b[house + 4] + 1); },
       "records are there"},
      {"a home on a road", [&](std::string& b) { b[rec + 3] = 10; }, "not a house"},
      {"a free record with money", [](std::string& b) { poke32(b, recordAt(2, 9999) + 5, -2); }, "neither free"},
  };
  for (const Damage& d : cases) {
    std::string bytes = good;
    d.apply(bytes);
    writeBytes("data/scratch.sav", bytes);
    std::string reason;
    EXPECT_EQ(open(&insel, "data//scratch.sav", &reason), 0) << d.what;
    EXPECT_NE(reason.find(d.reason), std::string::npos) << d.what << ": " << reason;
    EXPECT_EQ(saved(insel), good) << d.what;
    EXPECT_EQ(insel.Give_einwohner()->Get_anzahl_einwohner(), people) << d.what;
    ASSERT_TRUE(checkIslandInvariants(insel)) << d.what;
  }
  std::string reason;
  EXPECT_EQ(open(&insel, "data//no-such.sav", &reason), 0);
  EXPECT_NE(reason.find("No such file"), std::string::npos) << reason;
  EXPECT_EQ(open(&insel, "data", &reason), 0);
  EXPECT_EQ(saved(insel), good);
}

// Each case writes a newer game into a slot holding an old one: the new game ends up whole where
// the slot points, or the old one stays as it was; no file of this writer is left behind.
TEST_F(Saves, WritingASlotReplacesItWholeOrNotAtAll) {
  IslandGame game(economyIni());
  Insel& insel = game.insel();
  const std::string old = saved(insel, "alt"), slot = "slots/Spielstand.sav", tmp = ".tmp" + std::to_string(getpid());
  const std::string mine = slot + tmp;
  insel.build_farm(1, 1, insel.give_lager(), 1);
  const std::string fresh = saved(insel, "neu");
  rlimit limit, small;
  getrlimit(RLIMIT_FSIZE, &limit);
  small = {100000, limit.rlim_max};
  auto link = [](const char* to, const std::string& at) { fs::remove(at), fs::create_symlink(to, at); };
  const struct {
    const char *what, *reason;  // reason: "" when the new game is to be written
    std::function<void()> prepare;
    std::function<bool()> holds;
  } cases[] = {
      {"another writer's file", "", [&] { writeBytes(slot + ".tmp", "half"); }, [&] { return readFile(slot + ".tmp") == "half"; }},
      {"links as the new file", "", [&] { link("../other/stray", slot + ".tmp"), link("../other/stray", mine); },
       [&] { return readFile("other/stray") == "stray" && !fs::is_symlink(slot); }},
      {"the slot a link", "", [&] { link("../other/real.sav", slot), writeBytes("other/real.sav", old); },
       [&] { return readFile("other/real.sav") == fresh && fs::is_symlink(slot); }},
      {"the slot a link to no file yet", "", [&] { link("../other/new.sav", slot); }, [&] { return fs::is_symlink(slot); }},
      {"a read-only slot", "read-only", [&] { fs::permissions(slot, fs::perms(0444)); },
       [&] { return fs::status(slot).permissions() == fs::perms(0444); }},
      {"a private slot", "", [&] { fs::permissions(slot, fs::perms(0600)); },
       [&] { return fs::status(slot).permissions() == fs::perms(0600); }},
      {"a full disk", "File too large", [&] { signal(SIGXFSZ, SIG_IGN), setrlimit(RLIMIT_FSIZE, &small); },
       [&] { return signal(SIGXFSZ, SIG_DFL), setrlimit(RLIMIT_FSIZE, &limit) == 0; }},
      {"a game that would not load", "counts 3, but 0 records", [&] { insel.Get_feld(1, 1)->Set_arbeiter(3, 0); },
       [&] { return insel.Get_feld(1, 1)->Set_arbeiter(0, 0), true; }},
      {"a folder as the new file", "cannot create", [&] { fs::create_directory(mine); }, [] { return true; }},
      {"a folder as the slot", "cannot replace", [&] { fs::remove(slot), fs::create_directories(slot + "/in"); },
       [&] { return fs::is_directory(slot); }},
      {"the slot a link to a FIFO", NOT_A_FILE, [&] { mkfifo("other/pipe", 0644), link("../other/pipe", slot); },
       [&] { return fs::is_fifo("other/pipe") && fs::is_symlink(slot); }},
      {"the slot a link to a device", NOT_A_FILE,
       [&] { (mknod("other/null", S_IFCHR | 0666, makedev(1, 3)) == 0 || mkfifo("other/null", 0644) == 0), link("../other/null", slot); },
       [&] { return fs::is_symlink(slot) && !fs::is_regular_file("other/null") && fs::exists("other/null"); }},
  };
  for (const auto& c : cases) {
    for (const char* folder : {"slots", "other"}) fs::remove_all(folder), fs::create_directory(folder);
    writeBytes(slot, old);
    writeBytes("other/stray", "stray");
    c.prepare();
    std::string reason;
    EXPECT_EQ(writeSaveFile(&insel, "SLOTS//spielstand.SAV", "neu", &reason), *c.reason ? 0 : 1) << c.what;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
    EXPECT_TRUE(c.holds()) << c.what;
    EXPECT_TRUE(!fs::is_regular_file(slot) || readFile(slot) == (*c.reason ? old : fresh)) << c.what;
    for (const std::string& left : {mine, "other/real.sav" + tmp}) EXPECT_TRUE(fs::is_directory(left) || !fs::exists(left)) << c.what;
  }
}

TEST_F(Saves, ATenCharacterNameFillsTheNameWithoutAnEnd) {
  IslandGame game(economyIni());
  EXPECT_EQ(saved(game.insel(), "Zehn Zeich").substr(0, 10), "Zehn Zeich");
  EXPECT_EQ(saved(game.insel(), "Elf Zeichen!").substr(0, 10), "Elf Zeiche");
}

// ---------------------------------------------------------------------------------------------
// The layout table

namespace {

// Allegro's writing routines into a string.
int putByte(int c, void* s) {
  static_cast<std::string*>(s)->push_back(static_cast<char>(c));
  return c & 0xFF;
}
long putBytes(const void* p, long n, void* s) {
  static_cast<std::string*>(s)->append(static_cast<const char*>(p), static_cast<size_t>(n));
  return n;
}
int noByte(void*) { return EOF; }
int noByteBack(int, void*) { return EOF; }
long readNothing(void*, long, void*) { return 0; }
int seekNowhere(void*, int) { return -1; }
int yes(void*) { return 1; }
int no(void*) { return 0; }
const PACKFILE_VTABLE INTO_STRING = {no, noByte, noByteBack, readNothing, putByte, putBytes, seekNowhere, yes, no};

// One record written by the table from `values`.
std::string written(const savefile::Record& r, const double* values) {
  std::string bytes;
  PACKFILE* f = pack_fopen_vtable(&INTO_STRING, &bytes);
  savefile::put(f, r, values);
  pack_fclose(f);
  return bytes;
}

}  // namespace

// Every field of every record at both ends of its range (and at "none"): written, it is read back
// as the same number, in its place and size; one step outside the range, where the field's size
// can hold it, it is no value of a sound file. The sizes add up to the file the game has always
// written.
TEST(SaveLayout, EveryFieldComesBackAtBothEndsOfItsRangeAndIsRefusedJustOutside) {
  using namespace savefile;
  const struct {
    const Record* record;
    int size;  // bytes, as the file has them
  } records[] = {{&GRID_FIELD, 12}, {&LEVERS_OF, 6}, {&BLOCK_HEAD, 13}, {&RESIDENT, 9}, {&STOCK, 16}};
  for (const auto& rec : records) {
    const Record& r = *rec.record;
    ASSERT_EQ(sizeOf(r), rec.size) << r.what;
    for (int i = 0; i < r.count; i++) {
      const Field& f = r.fields[i];
      const int64_t lowest = f.size == 4 ? INT32_MIN : 0;  // what the field's bytes can hold
      const int64_t highest = f.size == 4 ? INT32_MAX : f.size == 2 ? 65535 : 255;
      for (int64_t v : {int64_t(f.least), int64_t(f.most), int64_t(f.none)}) {
        // The others at their least; this one at v, as a value the game would hold for it.
        double values[16];
        for (int k = 0; k < r.count; k++) values[k] = r.fields[k].least;
        values[i] = f.store == Store::LOW_BITS && f.size == 1 && v == NONE ? -1 : double(v);
        if (f.store == Store::TENTHS) values[i] = float(v / 10.0);
        if (f.store == Store::DUE) values[i] = double(v) + 100;  // the clock a day on: the same due byte modulo 100
        const std::string bytes = written(r, values);
        ASSERT_EQ(bytes.size(), size_t(rec.size)) << r.what << " " << f.what;
        int32_t back[16];
        Reader in(reinterpret_cast<const unsigned char*>(bytes.data()));
        take(in, r, back);
        const int64_t expected = f.store == Store::DUE ? v % 100 : v;
        EXPECT_EQ(back[i], expected) << r.what << " " << f.what << " at " << v;
        EXPECT_TRUE(inRange(f, back[i])) << r.what << " " << f.what << " at " << v;
        EXPECT_EQ(rangeFault(r, back, "here"), "") << r.what << " " << f.what << " at " << v;
        // In its place: the bytes from offsetOf hold it, little-endian.
        int64_t raw = 0;
        for (int b = f.size - 1; b >= 0; b--) raw = raw * 256 + static_cast<unsigned char>(bytes[offsetOf(r, i) + b]);
        if (f.size == 4) raw = int32_t(uint32_t(raw));
        EXPECT_EQ(raw, expected) << r.what << " " << f.what;
      }
      for (int64_t v : {int64_t(f.least) - 1, int64_t(f.most) + 1}) {
        if (v < lowest || v > highest || v == f.none) continue;
        EXPECT_FALSE(inRange(f, int32_t(v))) << r.what << " " << f.what << " at " << v;
        int32_t values[16];
        for (int k = 0; k < r.count; k++) values[k] = r.fields[k].least;
        values[i] = int32_t(v);
        // Refused by its range with its own words, or left to the rules of its record.
        const std::string fault = rangeFault(r, values, "here");
        if (f.fault) {
          EXPECT_EQ(fault.find("here "), 0u) << fault;
          EXPECT_NE(fault.find(" " + std::to_string(v)), std::string::npos) << fault;
        } else {
          EXPECT_EQ(fault, "") << r.what << " " << f.what;
        }
      }
    }
  }
  EXPECT_EQ(offsetOf(GRID_FIELD, G_CASH), 6);
  EXPECT_EQ(offsetOf(GRID_FIELD, G_PRICE), 11);
  EXPECT_EQ(offsetOf(BLOCK_HEAD, H_PRICE), 12);
  EXPECT_EQ(offsetOf(RESIDENT, R_PURSE), 5);
  EXPECT_EQ(LENGTH, 376688);
}
