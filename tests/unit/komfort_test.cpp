// The additions on top of the game: speed and pause keep every result, the gold account only
// watches, refusals are explained, the minimap, the graphs' samples, the larger window's maths.
#include "frame/config.h"
#include "frame/fenster.h"
#include "frame/game.h"
#include "frame/util.h"
#include "gfx/camera.h"
#include "gfx/texte.h"
#include "gui/diagramme.h"
#include "gui/gui.h"
#include "gui/minimap.h"
#include "gui/statistik.h"
#include "gui/unpack.h"
#include "ki/ki.h"
#include "ki/schritt.h"
#include "population/einwohner.h"
#include "support/fake_display.h"
#include "support/headless.h"
#include "world/objects.h"
#include "world/world.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Everything a run changes: fields, both stocks and both populations, byte for byte.
std::string zustand(Insel* insel) {
  std::string z;
  auto add = [&](const void* p, size_t n) { z.append(static_cast<const char*>(p), n); };
  for (int x = 0; x < INSEL_SIZE; x++)
    for (int y = 0; y < INSEL_SIZE; y++) {
      Feld* f = insel->Get_feld(x, y);
      const int kind = insel->Get_kind(x, y), owner = f->Get_owner(), arbeiter = f->Get_arbeiter();
      const double kasse = f->Get_kasse();
      const float lager = f->Get_zwischenlager(), preis = f->Get_verkaufspreis();
      const int due = f->Get_needsRefresh();
      add(&kind, sizeof kind), add(&owner, sizeof owner), add(&arbeiter, sizeof arbeiter);
      add(&kasse, sizeof kasse), add(&lager, sizeof lager), add(&preis, sizeof preis), add(&due, sizeof due);
    }
  for (Lager* l : {insel->give_lager(), insel->give_ki_lager()}) {
    const double g[4] = {l->getholz(), l->geterz(), l->getnahrung(), l->getgold()};
    add(g, sizeof g);
  }
  for (Einwohner* e : {insel->Give_einwohner(), insel->Give_ki_einwohner()}) {
    const int n[2] = {e->Get_anzahl_einwohner(), e->Get_anzahl_arbeitslose()};
    const float p = e->Get_preis_nahrung();
    add(n, sizeof n), add(&p, sizeof p);
    for (int i = 0; i < Einwohner::MAX_EINWOHNER; i++) add(&e->Get_identity(i), sizeof(Einwohner::Identity));
  }
  return z;
}

// The island the game starts with, from a private copy of the data; the settings are put back
// when it goes, even after a failed assertion.
struct Startinsel {
  ScratchGame scratch;
  std::unique_ptr<Texte> texte;
  std::unique_ptr<Insel> insel;
  Startinsel() {
    startHeadlessAllegro();
    selectGameConfig();
    UnpackAllFiles();
    texte = std::make_unique<Texte>();
    insel = std::make_unique<Insel>(texte.get());
    DeleteUnpackedFiles();
  }
  ~Startinsel() {
    override_config_file(nullptr);
    pop_config_state();
  }
};

// A whole game on the fake display: texts, island, camera, interface and the shipped opponent.
class Spielrunde {
 public:
  Spielrunde() {
    clockCounter = 0;
    timerCounter = 0;
    std::srand(7);
    selectGameConfig();
    UnpackAllFiles();
    writeViewPictures();
    erzeugeSpielobjekte(spiel);
    DeleteUnpackedFiles();
    FakeDisplay::mouse(100, 450, 0);
  }
  ~Spielrunde() {
    delete spiel.ki;
    delete spiel.gui;
    delete spiel.camera;
    delete spiel.insel;
    delete spiel.texte;
    DeleteRestUnpackedFiles();
    override_config_file(nullptr);
    pop_config_state();
    clockCounter = 0;
    timerCounter = 0;
  }
  // One pass of the playing loop after `takte` ticks of the timers as they run at 1x (three
  // logic steps to a clock count), with `taste` held during the pass.
  void pass(int takte, int taste = -1) {
    for (int i = 0; i < takte; i++) {
      timerCounter += 1;
      if (++tick % 3 == 0) clockCounter += 1;
    }
    if (taste >= 0) key[taste] = 1;
    playingPass(s, spiel);
    if (taste >= 0) {
      key[taste] = 0;
      pass(1);  // the release, seen as such
    }
  }
  Spiel spiel;
  LoopState s;
  long tick = 0;
};

class Komfort : public ::testing::Test {
 protected:
  void SetUp() override { scratch.writeFile("data/game.ini", viewGameIni()); }
  FakeDisplay display;
  ScratchGame scratch;
};

}  // namespace

TEST_F(Komfort, SpeedAndPausesGiveTheSameGameAsOneRunAtNormalSpeed) {
  const long schritte = 1200;
  std::string normal;
  {
    Spielrunde a;
    while (a.s.logicSteps < schritte) a.pass(1);
    normal = zustand(a.spiel.insel);
    EXPECT_GT(a.spiel.insel->Give_ki_einwohner()->Get_anzahl_einwohner(), 0) << "the opponent's town never grew";
  }
  // Faster timers bring their ticks sooner, one at a time on a machine that keeps up: the run
  // below differs from the one above in its keys and its pause only.
  Spielrunde b;
  while (b.s.logicSteps < 150) b.pass(1);
  b.pass(1, KEY_2);
  EXPECT_EQ(b.s.tempo, 2);
  while (b.s.logicSteps < 450) b.pass(1);
  // A pause of 117 ticks (the press, 115 passes, the press that ends it): nothing steps, the
  // clock stands. A whole number of clock counts, so the clock then moves on in step.
  b.pass(1, KEY_P);
  ASSERT_TRUE(b.s.pause);
  const long vorher = b.s.logicSteps;
  const int uhr = clockCounter.load();
  for (int i = 0; i < 115; i++) b.pass(1);
  EXPECT_EQ(b.s.logicSteps, vorher);
  EXPECT_EQ(clockCounter.load(), uhr);
  b.pass(1, KEY_P);
  ASSERT_FALSE(b.s.pause);
  b.pass(1, KEY_3);
  EXPECT_EQ(b.s.tempo, 4);
  while (b.s.logicSteps < schritte - 100) b.pass(1);
  b.pass(1, KEY_1);
  EXPECT_EQ(b.s.tempo, 1);
  while (b.s.logicSteps < schritte) b.pass(1);
  ASSERT_EQ(b.s.logicSteps, schritte);
  EXPECT_TRUE(zustand(b.spiel.insel) == normal) << "speed changes and pauses changed the game";

  // A backlog is caught up by at most 4 steps a pass, at 4x as at 1x; the rest is dropped.
  b.pass(1, KEY_3);
  timerCounter = 6;
  const long vor_dem_stau = b.s.logicSteps;
  playingPass(b.s, b.spiel);
  EXPECT_EQ(b.s.logicSteps, vor_dem_stau + 4);
  EXPECT_EQ(timerCounter.load(), 0);
}

TEST(Kassenbuch, CountingChangesNothingAndAddsUpToTheGoldThatMoved) {
  startHeadlessAllegro();
  ScratchGame scratch;
  std::string ohne, mit;
  double gold_vorher = 0, gold_nachher = 0;
  Kassenbuch buch;
  for (int zaehlen = 0; zaehlen < 2; zaehlen++) {
    clockCounter = 0;
    std::srand(11);
    selectGameConfig();
    UnpackAllFiles();
    Texte* texte = new Texte;
    Insel* insel = new Insel(texte);
    KIntelligenz* ki = new KIntelligenz(insel);
    DeleteUnpackedFiles();
    Lager* l = insel->give_lager();
    l->setgold(20000, 0);
    l->setholz(2000, 0);
    l->seterz(2000, 0);
    // A small town of the player's: homes, work, a market to buy and sell through.
    insel->build_haus(30, 30, l, 1);
    insel->build_haus(31, 30, l, 1);
    insel->build_markthaus(32, 30, l, 1);
    insel->build_farm(33, 30, l, 1);
    insel->build_goldmine(34, 30, l, 1);
    insel->build_lumberjackshut(35, 30, l, 1);
    if (zaehlen) insel->Buchfuehrung();
    gold_vorher = l->getgold();
    int ai = 0;
    for (int i = 0; i < 4500; i++) {
      logicStep(insel, ki, ai);
      if (i % 3 == 2) clockCounter += 1;
    }
    (zaehlen ? mit : ohne) = zustand(insel);
    gold_nachher = l->getgold();
    if (zaehlen) buch = *insel->Get_kassenbuch(1);
    delete ki;
    delete insel;
    delete texte;
    DeleteRestUnpackedFiles();
    override_config_file(nullptr);
    pop_config_state();
  }
  clockCounter = 0;
  EXPECT_TRUE(mit == ohne) << "keeping the gold account changed the economy";
  EXPECT_GT(buch.arbeitsschritte, 0);
  EXPECT_GT(buch.miete, 0);
  EXPECT_GT(buch.loehne, 0);
  const double flows = buch.grundsteuer + buch.miete + buch.nahrung + buch.minengold - buch.loehne - buch.einkaeufe;
  EXPECT_NEAR(gold_nachher - gold_vorher, flows, 1e-6 * (1 + std::abs(flows)));
}

TEST(Ablehnung, TheQueryTellsWhyAndAgreesWithBuildingAndDemolishing) {
  Startinsel start;
  Insel& insel = *start.insel;
  Lager* l = insel.give_lager();
  ASSERT_EQ(insel.build_feldweg(40, 40, l, 1), 1);
  ASSERT_EQ(insel.build_feldweg(41, 40, insel.give_ki_lager(), 2), 1);
  const int* gm = insel.Get_kosten().of(KIND_GOLDMINE);
  struct Fall {
    const char* was;
    double holz, erz, gold;
    int kind, x, y;  // kind 0: demolish
    int grund, gut;
    double vorhanden;
    int kosten;
  };
  const Fall faelle[] = {
      {"wood short", gm[0] - 6.0, 500, 5000, KIND_GOLDMINE, 50, 50, ABL_MANGEL, 0, gm[0] - 6.0, gm[0]},
      {"ore short", 500, gm[1] - 0.5, 5000, KIND_GOLDMINE, 50, 50, ABL_MANGEL, 1, gm[1] - 0.5, gm[1]},
      {"gold short", 500, 500, 3, KIND_GOLDMINE, 50, 50, ABL_MANGEL, 3, 3, gm[3]},
      {"exactly enough", double(gm[0]), double(gm[1]), double(gm[3]), KIND_GOLDMINE, 50, 51, ABL_KEINE, -1, 0, 0},
      {"own road", 500, 500, 5000, KIND_FARM, 40, 40, ABL_BELEGT, -1, 0, 0},
      {"opponent's road", 500, 500, 5000, KIND_HAUS, 41, 40, ABL_BELEGT, -1, 0, 0},
      {"off the island", 500, 500, 5000, KIND_FARM, 128, 3, ABL_AUSSERHALB, -1, 0, 0},
      {"demolish the opponent's", 0, 0, 0, 0, 41, 40, ABL_NICHT_DEIN, -1, 0, 0},
      {"demolish a meadow", 0, 0, 0, 0, 60, 60, ABL_NICHTS, -1, 0, 0},
      {"demolish off the island", 0, 0, 0, 0, -1, 5, ABL_AUSSERHALB, -1, 0, 0},
      {"demolish one's own", 0, 0, 0, 0, 40, 40, ABL_KEINE, -1, 0, 0},
  };
  for (const Fall& f : faelle) {
    l->setholz(f.holz, 0);
    l->seterz(f.erz, 0);
    l->setgold(f.gold, 0);
    const Ablehnung a = f.kind ? insel.Bau_pruefen(f.kind, f.x, f.y, l, 1) : insel.Abriss_pruefen(f.x, f.y, 1);
    EXPECT_EQ(a.grund, f.grund) << f.was;
    EXPECT_EQ(a.gut, f.gut) << f.was;
    if (a.grund == ABL_MANGEL) {
      EXPECT_EQ(a.vorhanden, f.vorhanden) << f.was;
      EXPECT_EQ(a.kosten, f.kosten) << f.was;
    }
    // The query changes nothing; the real operation then does exactly what it said.
    const int vorher = insel.Get_kind(f.x, f.y);
    if (f.kind) {
      EXPECT_EQ(insel.build_goldmine(-5, -5, l, 1), 0);
      const int gebaut = f.kind == KIND_GOLDMINE ? insel.build_goldmine(f.x, f.y, l, 1)
                         : f.kind == KIND_FARM   ? insel.build_farm(f.x, f.y, l, 1)
                                                 : insel.build_haus(f.x, f.y, l, 1);
      EXPECT_EQ(gebaut, f.grund == ABL_KEINE ? 1 : 0) << f.was;
    } else {
      insel.Destroy_feld(f.x, f.y, 1, l);
      EXPECT_EQ(insel.Get_kind(f.x, f.y) != vorher, f.grund == ABL_KEINE) << f.was;
    }
  }
}

TEST(Statistik, OneSampleAGameMinuteAndTheAccountOfTheLastOne) {
  Startinsel start;
  Insel& insel = *start.insel;
  insel.Buchfuehrung();
  Lager* ki = insel.give_ki_lager();  // the opponent one more of everything, and an account of its own
  for (auto f : {&Lager::setholz, &Lager::seterz, &Lager::setnahrung, &Lager::setgold}) (ki->*f)(1, 1);
  const_cast<Kassenbuch*>(insel.Get_kassenbuch(2))->miete = 99;
  Statistik st;
  Kassenbuch k;
  double a = 0, b = 0;
  st.Beobachten(&insel, 0);
  const Messung& m = st.Get_messungen()[0];
  for (auto w : {&Messung::holz, &Messung::erz, &Messung::nahrung, &Messung::gold}) EXPECT_EQ((m.*w)[1], (m.*w)[0] + 1);
  EXPECT_EQ(m.buch.miete, 0);  // the player's account
  EXPECT_FALSE(st.Letzte_minute(&k, &a, &b));
  for (int uhr : {1, 599}) st.Beobachten(&insel, uhr);
  EXPECT_EQ(st.Get_messungen().size(), 1u);
  insel.give_lager()->setgold(-250, 1);
  st.Beobachten(&insel, 600);
  st.Beobachten(&insel, 2500);  // a clock far ahead gives one sample, at minute 4
  ASSERT_EQ(st.Get_messungen().size(), 3u);
  EXPECT_EQ(st.Get_messungen()[2].minute, 4);
  ASSERT_TRUE(st.Letzte_minute(&k, &a, &b));
  EXPECT_EQ(st.Get_messungen()[1].gold[0] - st.Get_messungen()[0].gold[0], -250);
  st.Neu_beginnen(0);
  EXPECT_TRUE(st.Get_messungen().empty());
  st.Beobachten(&insel, 0);
  EXPECT_EQ(st.Get_messungen().size(), 1u);
}

TEST(Fenster, ScaleArgumentsAndTheMouseInBackBufferCoordinates) {
  struct Fall {
    std::vector<const char*> args;
    int scale;
  };
  const Fall faelle[] = {
      {{"vantorra"}, 0},
      {{"vantorra", "--scale", "2"}, 2},
      {{"vantorra", "--data", "x", "--scale=3"}, 3},
      {{"vantorra", "--scale", "0"}, -1},
      {{"vantorra", "--scale", "zwei"}, -1},
      {{"vantorra", "--scale"}, -1},
      {{"vantorra", "--data=y", "--scale", "1"}, 1},
      {{"vantorra", "--date", "x"}, -1},
      {{"vantorra", "x"}, -1},
  };
  for (const Fall& f : faelle) {
    std::string fehler;
    std::vector<char*> argv;
    for (const char* a : f.args) argv.push_back(const_cast<char*>(a));
    EXPECT_EQ(scaleFromArgs(static_cast<int>(argv.size()), argv.data(), &fehler), f.scale) << f.args.back();
    EXPECT_EQ(fehler.empty(), f.scale >= 0) << f.args.back();
  }
  FakeDisplay display;
  FakeDisplay::mouse(801, 599);
  EXPECT_EQ(mausX(), 801);
  windowScale = 2;
  EXPECT_EQ(mausX(), 400);
  EXPECT_EQ(mausY(), 299);
  windowScale = 1;
  EXPECT_EQ(Achsenmass(0), 1);
  EXPECT_EQ(Achsenmass(1999), 2000);
  EXPECT_EQ(Achsenmass(2001), 5000);
}

TEST_F(Komfort, RefusalsAreExplainedTheCrossShowsAndShiftKeepsTheTool) {
  Spielrunde r;
  Insel* insel = r.spiel.insel;
  Gui* gui = r.spiel.gui;
  const int* gm = insel->Get_kosten().of(KIND_GOLDMINE);
  insel->give_lager()->setholz(gm[0] - 6, 0);
  // The field (32, 33) under the pointer with the view where a game starts.
  const int sx = 32 * (32 - 33) + 4096 - r.spiel.camera->Get_x() + VIEW_LEFT;
  const int sy = 16 * (32 + 33) + 116 - r.spiel.camera->Get_y() + VIEW_TOP;
  subGameDLG[TOOL_GOLDMINE].flags |= D_SELECTED;
  gameDLG[GDLG_BAUEN].flags |= D_SELECTED;
  FakeDisplay::mouse(sx, sy, 0);
  clear_to_color(screenbuffer, 0);
  gui->DoGraphicStuff();
  const int rot = makecol(240, 30, 30);
  int rote = 0;
  for (int y = sy - 8; y <= sy + 8; y++)
    for (int x = sx - 8; x <= sx + 8; x++) rote += getpixel(screenbuffer, x, y) == rot;
  EXPECT_GT(rote, 10) << "no red cross on the marker";
  FakeDisplay::mouse(sx, sy, 1);
  gui->DoButtonProc();
  FakeDisplay::mouse(sx, sy, 0);
  gui->DoButtonProc();
  char erwartet[64];
  std::snprintf(erwartet, sizeof erwartet, "Holz: %d von %d", gm[0] - 6, gm[0]);
  EXPECT_EQ(gui->Get_meldung(1), erwartet);
  EXPECT_EQ(insel->Get_kind(32, 33), KIND_WIESE);

  // With Shift the tool stays after a building is placed.
  gui->Toggle_minimap();
  Minimap* mm = gui->Get_minimap();
  mm->Aktualisieren(clockCounter.load());
  const int gemalt = mm->Get_neu_gemalt();
  insel->give_lager()->setholz(10 * gm[0], 0);
  subGameDLG[TOOL_GOLDMINE].flags |= D_SELECTED;
  key[KEY_LSHIFT] = 1;
  FakeDisplay::mouse(sx, sy, 1);
  gui->DoButtonProc();
  key[KEY_LSHIFT] = 0;
  FakeDisplay::mouse(sx, sy, 0);
  gui->DoButtonProc();
  EXPECT_EQ(insel->Get_kind(32, 33), KIND_GOLDMINE);
  EXPECT_TRUE(subGameDLG[TOOL_GOLDMINE].flags & D_SELECTED) << "Shift did not keep the tool";
  // Built while the clock stands (as in a pause), the mine is on the map at its next drawing.
  mm->Aktualisieren(clockCounter.load());
  EXPECT_EQ(mm->Get_neu_gemalt(), gemalt + 1);
  // Another press on the now taken field says so.
  FakeDisplay::mouse(sx, sy, 1);
  gui->DoButtonProc();
  FakeDisplay::mouse(sx, sy, 0);
  EXPECT_EQ(gui->Get_meldung(1), "Feld belegt");
  EXPECT_FALSE(subGameDLG[TOOL_GOLDMINE].flags & D_SELECTED);
}

TEST_F(Komfort, AClickOnTheMinimapMovesTheViewThereAndHomeBringsItBack) {
  Spielrunde r;
  Camera* cam = r.spiel.camera;
  const int x0 = cam->Get_x(), y0 = cam->Get_y();
  r.spiel.gui->Toggle_minimap();
  Minimap* mm = r.spiel.gui->Get_minimap();
  // The opponent's corner: field (118, 124).
  int sx, sy;
  mm->Kartenpunkt(32 * (118 - 124) + 4096, 16 * (118 + 124) + 116, &sx, &sy);
  FakeDisplay::mouse(sx, sy, 1);
  r.spiel.gui->DoButtonProc();
  FakeDisplay::mouse(sx, sy, 0);
  const int mitte_x = cam->Get_x() + VIEW_W / 2, mitte_y = cam->Get_y() + VIEW_H / 2;
  EXPECT_NEAR(mitte_x, 32 * (118 - 124) + 4096, 60);
  EXPECT_NEAR(mitte_y, 16 * (118 + 124) + 116, 160);  // the bottom limit stops it short
  r.spiel.gui->Zur_heimat();
  EXPECT_EQ(cam->Get_x(), x0);
  EXPECT_EQ(cam->Get_y(), y0);
  // The map is painted once a second of game time at most.
  const int n = mm->Get_neu_gemalt();
  mm->Aktualisieren(clockCounter.load() + 1000);
  mm->Aktualisieren(clockCounter.load() + 1005);
  EXPECT_EQ(mm->Get_neu_gemalt(), n + 1);
}

TEST_F(Komfort, ShiftScrollsFourTimesAsFarAndTheViewKeepsItsPaceAtAnySpeedAndInAPause) {
  Spielrunde r;
  Camera* cam = r.spiel.camera;
  struct Fall {
    const char* was;
    bool shift;
    int tempo;
    bool pause;
    int passes;
    int weg;  // pixels to the right over those passes
  };
  const Fall faelle[] = {
      {"1x", false, 1, false, 4, 16},
      {"1x with Shift", true, 1, false, 4, 64},
      {"4x", false, 4, false, 4, 4},
      {"4x with Shift", true, 4, false, 8, 32},
      {"paused", false, 1, true, 4, 16},
  };
  for (const Fall& f : faelle) {
    setTempo(r.s, f.tempo);
    setPause(r.s, f.pause);
    r.s.uiTakt = 0;
    const int x0 = cam->Get_x();
    key[KEY_RIGHT] = 1;
    key[KEY_LSHIFT] = f.shift;
    for (int i = 0; i < f.passes; i++) r.pass(1);
    key[KEY_RIGHT] = 0;
    key[KEY_LSHIFT] = 0;
    EXPECT_EQ(cam->Get_x() - x0, f.weg) << f.was;
  }
  setPause(r.s, false);
  setTempo(r.s, 1);
}
