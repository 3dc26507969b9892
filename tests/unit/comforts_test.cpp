// The additions on top of the game: speed and pause keep every result, the gold account only
// watches, refusals are explained, the minimap, the graphs' samples, the larger window's maths.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/config.h"
#include "frame/scaled_screen.h"
#include "frame/window.h"
#include "app/game.h"
#include "frame/util.h"
#include "frame/files.h"
#include "frame/inifile.h"
#include "frame/interface_clock.h"
#include "island/camera.h"
#include "gfx/texte.h"
#include "gui/ask.h"
#include "gui/graphs.h"
#include "gui/guide.h"
#include "gui/key_rows.h"
#include "gui/gui.h"
#include "gui/menu.h"
#include "gui/minimap.h"
#include "gui/pointer_scroll.h"
#include "gui/statistics.h"
#include "gui/unpack.h"
#include "gui/warnings.h"
#include "ki/ki.h"
#include "app/step.h"
#include "population/einwohner.h"
#include "saves/saves.h"
#include "sound/sound.h"
#include "support/fake_display.h"
#include "support/headless.h"
#include "world/objects.h"
#include "island/island.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <chrono>
#include <vector>

namespace {

// Everything a run changes: fields, both stocks and both populations, byte for byte.
std::string state(Insel* insel) {
  std::string z;
  auto add = [&](const void* p, size_t n) { z.append(static_cast<const char*>(p), n); };
  for (int x = 0; x < ISLAND_SIDE; x++)
    for (int y = 0; y < ISLAND_SIDE; y++) {
      Feld* f = insel->Get_feld(x, y);
      const int kind = insel->Get_kind(x, y), owner = f->Get_owner(), arbeiter = f->Get_arbeiter();
      const double kasse = f->Get_kasse();
      const float lager = f->Get_zwischenlager(), price = f->Get_verkaufspreis();
      const int due = f->Get_needsRefresh();
      add(&kind, sizeof kind), add(&owner, sizeof owner), add(&arbeiter, sizeof arbeiter);
      add(&kasse, sizeof kasse), add(&lager, sizeof lager), add(&price, sizeof price), add(&due, sizeof due);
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
struct StartIsland {
  ScratchGame scratch;
  std::unique_ptr<Texte> texte;
  std::unique_ptr<Insel> insel;
  StartIsland() {
    startHeadlessAllegro();
    selectGameConfig();
    UnpackAllFiles();
    texte = std::make_unique<Texte>();
    insel = std::make_unique<Insel>(texte.get());
    DeleteUnpackedFiles();
  }
  ~StartIsland() {
    override_config_file(nullptr);
    pop_config_state();
  }
};

// A whole game on the fake display: texts, island, camera, interface and the shipped opponent.
class PlayingGame {
 public:
  PlayingGame() {
    clockCounter = 0;
    timerCounter = 0;
    std::srand(7);
    selectGameConfig();
    UnpackAllFiles();
    writeViewPictures();
    makeGameObjects(objects);
    DeleteUnpackedFiles();
    FakeDisplay::mouse(100, 450, 0);
  }
  ~PlayingGame() {
    delete objects.ki;
    delete objects.gui;
    delete objects.camera;
    delete objects.insel;
    delete objects.texte;
    DeleteRestUnpackedFiles();
    override_config_file(nullptr);
    pop_config_state();
    clockCounter = 0;
    timerCounter = 0;
  }
  // One pass of the playing loop after `ticks` ticks of the timers as they run at 1x (three
  // logic steps to a clock count), with `heldKey` held during the pass.
  void pass(int ticks, int heldKey = -1) {
    for (int i = 0; i < ticks; i++) {
      timerCounter += 1;
      if (++tick % 3 == 0) clockCounter += 1;
    }
    if (heldKey >= 0) key[heldKey] = 1;
    playingPass(s, objects);
    if (heldKey >= 0) {
      key[heldKey] = 0;
      pass(1);  // the release, seen as such
    }
  }
  GameObjects objects;
  LoopState s;
  long tick = 0;
};

class Comforts : public ::testing::Test {
 protected:
  void SetUp() override { scratch.writeFile("data/game.ini", viewGameIni()); }
  void TearDown() override { useSteadyInterfaceClock(); }
  FakeDisplay display;
  ScratchGame scratch;
};

}  // namespace

TEST_F(Comforts, SpeedAndPausesGiveTheSameGameAsOneRunAtNormalSpeed) {
  const long steps = 1200;
  std::string normal;
  {
    PlayingGame a;
    while (a.s.logicSteps < steps) a.pass(1);
    normal = state(a.objects.insel);
    EXPECT_GT(a.objects.insel->Give_ki_einwohner()->Get_anzahl_einwohner(), 0) << "the opponent's town never grew";
  }
  // Faster timers bring their ticks sooner, one at a time on a machine that keeps up: the run
  // below differs from the one above in its keys and its pause only.
  PlayingGame b;
  while (b.s.logicSteps < 150) b.pass(1);
  b.pass(1, KEY_2);
  EXPECT_EQ(b.s.clock.Speed(), 2);
  while (b.s.logicSteps < 450) b.pass(1);
  // A pause of 117 ticks (the press, 115 passes, the press that ends it): nothing steps, the
  // clock stands. A whole number of clock counts, so the clock then moves on in step.
  b.pass(1, KEY_P);
  ASSERT_TRUE(b.s.clock.Paused());
  const long before = b.s.logicSteps;
  const int now = clockCounter.load();
  for (int i = 0; i < 115; i++) b.pass(1);
  EXPECT_EQ(b.s.logicSteps, before);
  EXPECT_EQ(clockCounter.load(), now);
  b.pass(1, KEY_P);
  ASSERT_FALSE(b.s.clock.Paused());
  b.pass(1, KEY_3);
  EXPECT_EQ(b.s.clock.Speed(), 4);
  while (b.s.logicSteps < steps - 100) b.pass(1);
  b.pass(1, KEY_1);
  EXPECT_EQ(b.s.clock.Speed(), 1);
  while (b.s.logicSteps < steps) b.pass(1);
  ASSERT_EQ(b.s.logicSteps, steps);
  EXPECT_TRUE(state(b.objects.insel) == normal) << "speed changes and pauses changed the game";

  // A backlog is caught up by at most 4 steps a pass, at 4x as at 1x; the rest is dropped.
  b.pass(1, KEY_3);
  timerCounter = 6;
  const long before_backlog = b.s.logicSteps;
  playingPass(b.s, b.objects);
  EXPECT_EQ(b.s.logicSteps, before_backlog + 4);
  EXPECT_EQ(timerCounter.load(), 0);
}

TEST(GoldLedger, CountingChangesNothingAndAddsUpToTheGoldThatMoved) {
  startHeadlessAllegro();
  ScratchGame scratch;
  std::string without, with;
  double gold_before = 0, gold_after = 0;
  GoldLedger ledger;
  for (int counting = 0; counting < 2; counting++) {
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
    if (counting) insel->Keep_ledger();
    gold_before = l->getgold();
    GameClock clock;
    for (int i = 0; i < 4500; i++) {
      logicStep(insel, ki, clock);
      if (i % 3 == 2) clockCounter += 1;
    }
    (counting ? with : without) = state(insel);
    gold_after = l->getgold();
    if (counting) ledger = *insel->Get_ledger(1);
    delete ki;
    delete insel;
    delete texte;
    DeleteRestUnpackedFiles();
    override_config_file(nullptr);
    pop_config_state();
  }
  clockCounter = 0;
  EXPECT_TRUE(with == without) << "keeping the gold account changed the economy";
  EXPECT_GT(ledger.workSteps, 0);
  EXPECT_GT(ledger.miete, 0);
  EXPECT_GT(ledger.wages, 0);
  const double flows = ledger.grundsteuer + ledger.miete + ledger.nahrung + ledger.mineGold - ledger.wages - ledger.purchases;
  EXPECT_NEAR(gold_after - gold_before, flows, 1e-6 * (1 + std::abs(flows)));
}

TEST(Refusal, TheQueryTellsWhyAndAgreesWithBuildingAndDemolishing) {
  StartIsland start;
  Insel& insel = *start.insel;
  Lager* l = insel.give_lager();
  ASSERT_EQ(insel.build_feldweg(40, 40, l, 1), 1);
  ASSERT_EQ(insel.build_feldweg(41, 40, insel.give_ki_lager(), 2), 1);
  const int* gm = insel.Get_kosten().of(KIND_GOLDMINE);
  struct Case {
    const char* what;
    double holz, erz, gold;
    int kind, x, y;  // kind 0: demolish
    int reason, good;
    double inStock;
    int cost;
  };
  const Case cases[] = {
      {"wood short", gm[0] - 6.0, 500, 5000, KIND_GOLDMINE, 50, 50, REFUSAL_SHORT, 0, gm[0] - 6.0, gm[0]},
      {"ore short", 500, gm[1] - 0.5, 5000, KIND_GOLDMINE, 50, 50, REFUSAL_SHORT, 1, gm[1] - 0.5, gm[1]},
      {"gold short", 500, 500, 3, KIND_GOLDMINE, 50, 50, REFUSAL_SHORT, 3, 3, gm[3]},
      {"exactly enough", double(gm[0]), double(gm[1]), double(gm[3]), KIND_GOLDMINE, 50, 51, REFUSAL_NONE, -1, 0, 0},
      {"own road", 500, 500, 5000, KIND_FARM, 40, 40, REFUSAL_TAKEN, -1, 0, 0},
      {"opponent's road", 500, 500, 5000, KIND_HAUS, 41, 40, REFUSAL_TAKEN, -1, 0, 0},
      {"off the island", 500, 500, 5000, KIND_FARM, 128, 3, REFUSAL_OFF_ISLAND, -1, 0, 0},
      {"demolish the opponent's", 0, 0, 0, 0, 41, 40, REFUSAL_NOT_YOURS, -1, 0, 0},
      {"demolish a meadow", 0, 0, 0, 0, 60, 60, REFUSAL_NOTHING, -1, 0, 0},
      {"demolish off the island", 0, 0, 0, 0, -1, 5, REFUSAL_OFF_ISLAND, -1, 0, 0},
      {"demolish one's own", 0, 0, 0, 0, 40, 40, REFUSAL_NONE, -1, 0, 0},
  };
  for (const Case& f : cases) {
    l->setholz(f.holz, 0);
    l->seterz(f.erz, 0);
    l->setgold(f.gold, 0);
    const Refusal a = f.kind ? insel.Check_build(f.kind, f.x, f.y, l, 1) : insel.Check_demolition(f.x, f.y, 1);
    EXPECT_EQ(a.reason, f.reason) << f.what;
    EXPECT_EQ(a.good, f.good) << f.what;
    if (a.reason == REFUSAL_SHORT) {
      EXPECT_EQ(a.inStock, f.inStock) << f.what;
      EXPECT_EQ(a.cost, f.cost) << f.what;
    }
    // The query changes nothing; the real operation then does exactly what it said.
    const int before = insel.Get_kind(f.x, f.y);
    if (f.kind) {
      EXPECT_EQ(insel.build_goldmine(-5, -5, l, 1), 0);
      const int built = f.kind == KIND_GOLDMINE ? insel.build_goldmine(f.x, f.y, l, 1)
                         : f.kind == KIND_FARM   ? insel.build_farm(f.x, f.y, l, 1)
                                                 : insel.build_haus(f.x, f.y, l, 1);
      EXPECT_EQ(built, f.reason == REFUSAL_NONE ? 1 : 0) << f.what;
    } else {
      insel.Destroy_feld(f.x, f.y, 1, l);
      EXPECT_EQ(insel.Get_kind(f.x, f.y) != before, f.reason == REFUSAL_NONE) << f.what;
    }
  }
}

TEST(Statistics, OneSampleAGameMinuteAndTheAccountOfTheLastOne) {
  StartIsland start;
  Insel& insel = *start.insel;
  insel.Keep_ledger();
  Lager* ki = insel.give_ki_lager();  // the opponent one more of everything, and an account of its own
  for (auto f : {&Lager::setholz, &Lager::seterz, &Lager::setnahrung, &Lager::setgold}) (ki->*f)(1, 1);
  const_cast<GoldLedger*>(insel.Get_ledger(2))->miete = 99;
  Statistics st;
  GoldLedger k;
  double a = 0, b = 0;
  st.Observe(&insel, 0);
  const Sample& m = st.Get_samples()[0];
  for (auto w : {&Sample::holz, &Sample::erz, &Sample::nahrung, &Sample::gold}) EXPECT_EQ((m.*w)[1], (m.*w)[0] + 1);
  EXPECT_EQ(m.ledger.miete, 0);  // the player's account
  EXPECT_FALSE(st.Last_minute(&k, &a, &b));
  for (int now : {1, 599}) st.Observe(&insel, now);
  EXPECT_EQ(st.Get_samples().size(), 1u);
  insel.give_lager()->setgold(-250, 1);
  st.Observe(&insel, 600);
  st.Observe(&insel, 2500);  // a clock far ahead gives one sample, at minute 4
  ASSERT_EQ(st.Get_samples().size(), 3u);
  EXPECT_EQ(st.Get_samples()[2].minute, 4);
  ASSERT_TRUE(st.Last_minute(&k, &a, &b));
  EXPECT_EQ(st.Get_samples()[1].gold[0] - st.Get_samples()[0].gold[0], -250);
  st.Start_over(0);
  EXPECT_TRUE(st.Get_samples().empty());
  st.Observe(&insel, 0);
  EXPECT_EQ(st.Get_samples().size(), 1u);
}

TEST(Window, ScaleArgumentsAndTheMouseInBackBufferCoordinates) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
    double scale;  // 0: none asked
    bool autoScale, fullScreen;
  };
  const Case cases[] = {
      {{"vantorra"}, true, 0, false, false},
      {{"vantorra", "--scale", "2"}, true, 2, false, false},
      {{"vantorra", "--data", "x", "--scale=3"}, true, 3, false, false},
      {{"vantorra", "--scale", "0"}, false, 0, false, false},
      {{"vantorra", "--scale", "zwei"}, false, 0, false, false},
      {{"vantorra", "--scale"}, false, 0, false, false},
      {{"vantorra", "--data=y", "--scale", "1"}, true, 1, false, false},
      {{"vantorra", "--date", "x"}, false, 0, false, false},
      {{"vantorra", "x"}, false, 0, false, false},
      {{"vantorra", "--scale", "1.25"}, true, 1.25, false, false},
      {{"vantorra", "--scale", "1.3"}, false, 0, false, false},  // not a quarter step
      {{"vantorra", "--scale", "0.75"}, false, 0, false, false},
      {{"vantorra", "--scale=4"}, true, 4, false, false},
      {{"vantorra", "--scale=4.25"}, false, 0, false, false},
      {{"vantorra", "--scale", "auto"}, true, 0, true, false},
      {{"vantorra", "--scale=AUTO"}, true, 0, true, false},
      {{"vantorra", "--fullscreen"}, true, 0, false, true},
      {{"vantorra", "--fullscreen", "--scale", "1.5"}, true, 1.5, false, true},
      {{"vantorra", "--full-screen"}, false, 0, false, false},
  };
  for (const Case& f : cases) {
    std::string error;
    std::vector<char*> argv;
    for (const char* a : f.args) argv.push_back(const_cast<char*>(a));
    WindowRequest r;
    EXPECT_EQ(windowFromArgs(static_cast<int>(argv.size()), argv.data(), &r, &error), f.ok) << f.args.back();
    EXPECT_EQ(error.empty(), f.ok) << f.args.back();
    if (!f.ok) continue;
    EXPECT_EQ(r.scale, f.scale) << f.args.back();
    EXPECT_EQ(r.autoScale, f.autoScale) << f.args.back();
    EXPECT_EQ(r.fullScreen, f.fullScreen) << f.args.back();
  }
  FakeDisplay display;
  FakeDisplay::mouse(801, 599);
  EXPECT_EQ(mouseX(), 801);
  windowScale = 2;
  EXPECT_EQ(mouseX(), 400);
  EXPECT_EQ(mouseY(), 299);
  windowScale = 1;
  EXPECT_EQ(axisTop(0), 1);
  EXPECT_EQ(axisTop(1999), 2000);
  EXPECT_EQ(axisTop(2001), 5000);
}

TEST_F(Comforts, RefusalsAreExplainedTheCrossShowsAndShiftKeepsTheTool) {
  PlayingGame r;
  Insel* insel = r.objects.insel;
  Gui* gui = r.objects.gui;
  const int* gm = insel->Get_kosten().of(KIND_GOLDMINE);
  insel->give_lager()->setholz(gm[0] - 6, 0);
  // The field (32, 33) under the pointer with the view where a game starts.
  const int sx = 32 * (32 - 33) + 4096 - r.objects.camera->Get_x() + VIEW_LEFT;
  const int sy = 16 * (32 + 33) + 116 - r.objects.camera->Get_y() + VIEW_TOP;
  subGameDLG[TOOL_GOLDMINE].flags |= D_SELECTED;
  gameDLG[GDLG_BUILD].flags |= D_SELECTED;
  FakeDisplay::mouse(sx, sy, 0);
  clear_to_color(screenbuffer, 0);
  gui->DoGraphicStuff();
  const int red = makecol(240, 30, 30);
  int redPixels = 0;
  for (int y = sy - 8; y <= sy + 8; y++)
    for (int x = sx - 8; x <= sx + 8; x++) redPixels += getpixel(screenbuffer, x, y) == red;
  EXPECT_GT(redPixels, 10) << "no red cross on the marker";
  FakeDisplay::mouse(sx, sy, 1);
  gui->DoButtonProc();
  FakeDisplay::mouse(sx, sy, 0);
  gui->DoButtonProc();
  char expected[64];
  std::snprintf(expected, sizeof expected, "Holz: %d von %d", gm[0] - 6, gm[0]);
  EXPECT_EQ(gui->Get_message(1), expected);
  EXPECT_EQ(insel->Get_kind(32, 33), KIND_MEADOW);

  // With Shift the tool stays after a building is placed.
  gui->Toggle_minimap();
  Minimap* mm = gui->Get_minimap();
  mm->Update(clockCounter.load());
  const int painted = mm->Get_paint_count();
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
  mm->Update(clockCounter.load());
  EXPECT_EQ(mm->Get_paint_count(), painted + 1);
  // Another press on the now taken field says so.
  FakeDisplay::mouse(sx, sy, 1);
  gui->DoButtonProc();
  FakeDisplay::mouse(sx, sy, 0);
  EXPECT_EQ(gui->Get_message(1), "Feld belegt");
  EXPECT_FALSE(subGameDLG[TOOL_GOLDMINE].flags & D_SELECTED);
}

TEST_F(Comforts, AClickOnTheMinimapMovesTheViewThereAndHomeBringsItBack) {
  PlayingGame r;
  Camera* cam = r.objects.camera;
  const int x0 = cam->Get_x(), y0 = cam->Get_y();
  r.objects.gui->Toggle_minimap();
  Minimap* mm = r.objects.gui->Get_minimap();
  // The opponent's corner: field (118, 124).
  int sx, sy;
  mm->Map_point(32 * (118 - 124) + 4096, 16 * (118 + 124) + 116, &sx, &sy);
  FakeDisplay::mouse(sx, sy, 1);
  r.objects.gui->DoButtonProc();
  FakeDisplay::mouse(sx, sy, 0);
  const int centre_x = cam->Get_x() + VIEW_W / 2, centre_y = cam->Get_y() + VIEW_H / 2;
  EXPECT_NEAR(centre_x, 32 * (118 - 124) + 4096, 60);
  EXPECT_NEAR(centre_y, 16 * (118 + 124) + 116, 160);  // the bottom limit stops it short
  r.objects.gui->Go_home();
  EXPECT_EQ(cam->Get_x(), x0);
  EXPECT_EQ(cam->Get_y(), y0);
  // The map is painted once a second of game time at most.
  const int n = mm->Get_paint_count();
  mm->Update(clockCounter.load() + 1000);
  mm->Update(clockCounter.load() + 1005);
  EXPECT_EQ(mm->Get_paint_count(), n + 1);
}

TEST_F(Comforts, ShiftScrollsFourTimesAsFarAndTheViewKeepsItsPaceAtAnySpeedAndInAPause) {
  PlayingGame r;
  Camera* cam = r.objects.camera;
  struct Case {
    const char* what;
    bool shift;
    int speed;
    bool pause;
    int passes;
    int distance;  // pixels to the right over those passes
  };
  const Case cases[] = {
      {"1x", false, 1, false, 4, 16},
      {"1x with Shift", true, 1, false, 4, 64},
      {"4x", false, 4, false, 4, 4},
      {"4x with Shift", true, 4, false, 8, 32},
      {"paused", false, 1, true, 4, 16},
  };
  for (const Case& f : cases) {
    r.s.clock.Set_speed(f.speed);
    r.s.clock.Set_pause(f.pause);
    r.s.uiSteps = 0;
    const int x0 = cam->Get_x();
    key[KEY_RIGHT] = 1;
    key[KEY_LSHIFT] = f.shift;
    for (int i = 0; i < f.passes; i++) r.pass(1);
    key[KEY_RIGHT] = 0;
    key[KEY_LSHIFT] = 0;
    EXPECT_EQ(cam->Get_x() - x0, f.distance) << f.what;
  }
  r.s.clock.Set_pause(false);
  r.s.clock.Set_speed(1);
}

// ---------------------------------------------------------------------------------------------
// For a new player: the key list, the start hint, tooltips, the wheel, the credits' skip.

// Every key that acts has its line in the F1 list, with a text in both languages; every action
// has a key; no two rows with an action answer the same key and modifiers; and the list shows
// the lines it always showed, the original keys and the mouse among them, in their order.
TEST(KeyRows, EveryBindingHasItsLineInTheKeyListInBothLanguages) {
  std::string ini;
  ASSERT_TRUE(readWholeFile(VANTORRA_SOURCE_DIR "/data/language.ini", &ini));
  std::set<std::string> texts;
  for (const SettingsEntry& e : entriesOf(ini))
    if (e.section == "info") texts.insert(e.key);
  const std::vector<KeyLine> lines = keyListLines();
  std::set<KeyAction> bound;
  for (int i = 0; i < KEY_ROW_COUNT; i++) {
    const KeyRow& r = KEY_ROWS[i];
    if (r.action == KeyAction::None) continue;
    bound.insert(r.action);
    ASSERT_TRUE(r.keyText && r.actionText) << "row " << i << " has no line in the key list";
    EXPECT_NE(std::find(lines.begin(), lines.end(), KeyLine{r.keyText, r.actionText}), lines.end()) << "row " << i;
    for (const char* num : {r.keyText, r.actionText})
      for (const char* language : {"a", "e"})
        EXPECT_EQ(texts.count(language + std::string(num)), 1u) << "row " << i << ": no text " << language << num;
    for (int j = 0; j < i; j++)
      EXPECT_FALSE(KEY_ROWS[j].action != KeyAction::None && KEY_ROWS[j].key == r.key &&
                   KEY_ROWS[j].modifiers == r.modifiers)
          << "rows " << j << " and " << i << " answer the same key";
  }
  EXPECT_EQ(bound.size(), size_t(KeyAction::Count) - 1) << "an action without a key";
  std::vector<std::string> shown;
  for (const KeyLine& l : lines) shown.push_back(std::string(l.keyText) + "/" + l.actionText);
  std::vector<std::string> always;
  for (int k = 0; k <= 18; k++) {
    char line[16];
    std::snprintf(line, sizeof line, "%05d/%05d", 600 + k, 620 + k);
    always.push_back(line);
  }
  // Scrolling by the pointer beside the arrows, a tool put away beside the right button, full
  // screen beside F12.
  always.insert(always.begin() + 2, {"00762/00620", "00763/00620"});
  always.insert(always.begin() + 8, "00764/00765");
  always.insert(always.begin() + 15, "00760/00761");
  always.push_back("00800/00801");  // N: the sound off or on
  EXPECT_EQ(shown, always);
}

// Each key of the table acts once per press in a pass of the playing loop, and a row with a
// modifier only while it is held: R alone reloads nothing, Ctrl+R does.
TEST_F(Comforts, EveryKeyOfTheTableActsOnItsPressAndARowWithCtrlOnlyWithCtrl) {
  PlayingGame r;
  r.objects.opponentFromFile = true;
  Camera* cam = r.objects.camera;
  TextCache words(r.objects.texte);
  auto muteKept = [] {
    for (const SettingsEntry& e : entriesOf(readFile("data/game.ini")))
      if (e.section == "ton" && e.key == "stumm") return e.value;
    return std::string();
  };
  const int home_x = cam->Get_x(), home_y = cam->Get_y();
  const struct {
    const char* what;
    int key;
    int modifier;  // held with it, or -1
    std::function<bool()> done;
  } cases[] = {
      // The pause is heard too: the music waits, the surroundings are still.
      {"P pauses", KEY_P, -1, [&] { return r.s.clock.Paused() && soundScene() == Scene::Paused; }},
      {"P again goes on", KEY_P, -1, [&] { return !r.s.clock.Paused() && soundScene() == Scene::Playing; }},
      {"2", KEY_2, -1, [&] { return r.s.clock.Speed() == 2; }},
      {"3", KEY_3, -1, [&] { return r.s.clock.Speed() == 4; }},
      {"1", KEY_1, -1, [&] { return r.s.clock.Speed() == 1; }},
      {"F1 opens the list", KEY_F1, -1, [&] { return r.objects.gui->Keys_open(); }},
      {"F1 closes it", KEY_F1, -1, [&] { return !r.objects.gui->Keys_open(); }},
      {"Home", KEY_HOME, -1, [&] { return cam->Get_x() == home_x && cam->Get_y() == home_y; }},
      {"R alone", KEY_R, -1, [&] { return r.objects.gui->Get_message(0).empty(); }},
      {"Enter alone", KEY_ENTER, -1, [&] { return r.objects.gui->Get_message(0).empty(); }},
      // Without a window the switch cannot be made, and the panel says so.
      {"Alt+Enter", KEY_ENTER, KEY_ALT, [&] { return !fullScreen && r.objects.gui->Get_message(0) == words("00770"); }},
      {"Ctrl+R", KEY_R, KEY_LCONTROL, [&] { return !r.objects.gui->Get_message(0).empty() && r.objects.gui->Get_message(0) != words("00770"); }},
      // N: everything silent, said in the panel and kept in the settings; again, all back.
      {"N", KEY_N, -1, [&] { return soundVolumes().muted && r.objects.gui->Get_message(0) == words("00802") && muteKept() == "1"; }},
      {"N again", KEY_N, -1, [&] { return !soundVolumes().muted && r.objects.gui->Get_message(0) == words("00803") && muteKept() == "0"; }},
      {"F11", KEY_F11, -1, [&] { return !fullScreen && r.objects.gui->Get_message(0) == words("00770"); }},
  };
  for (const auto& c : cases) {
    cam->Set_position(home_x + 400, home_y + 200);
    if (c.modifier >= 0) key[c.modifier] = 1;
    // The fake display has no mode to switch to: without a driver the switch is refused, as a
    // display that cannot give full screen refuses it.
    GFX_DRIVER* const driver = gfx_driver;
    if (c.key == KEY_ENTER || c.key == KEY_F11) gfx_driver = nullptr;
    r.pass(1, c.key);
    gfx_driver = driver;
    if (c.modifier >= 0) key[c.modifier] = 0;
    EXPECT_TRUE(c.done()) << c.what;
  }
  testing::internal::CaptureStdout();
  r.pass(1, KEY_W);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("work steps: "), std::string::npos);
}

TEST_F(Comforts, F1AndTheHintHoldTheGameAndEscapeClosesThemBeforeItOpensTheMenu) {
  PlayingGame r;
  while (r.s.logicSteps < 30) r.pass(1);
  r.pass(1, KEY_F1);
  ASSERT_TRUE(r.objects.gui->Keys_open());
  // Each line of the rows drawn: the key in its colour, what it does in ink beside it.
  clear_to_color(screenbuffer, 0);
  r.objects.gui->DoGraphicStuff();
  auto inked = [](int x, int y, int w, int colour) {
    int n = 0;
    for (int dy = 0; dy < 16; dy++)
      for (int dx = 0; dx < w; dx++) n += getpixel(screenbuffer, x + dx, y + dy) == colour;
    return n;
  };
  const int lines = static_cast<int>(keyListLines().size());
  ASSERT_LE(VIEW_TOP + 20 + 50 + keyListStep(lines) * lines + 30, GAME_H) << "the list runs off the screen";
  for (int l = 0; l < lines; l++) {
    const int y = VIEW_TOP + 70 + keyListStep(lines) * l;
    EXPECT_GT(inked(VIEW_LEFT + 60, y, 170, makecol(120, 40, 10)), 0) << "the key of line " << l;
    EXPECT_GT(inked(VIEW_LEFT + 240, y, 300, makecol(30, 20, 10)), 0) << "what line " << l << " does";
  }
  const long steps = r.s.logicSteps;
  const int now = clockCounter.load();
  for (int i = 0; i < 30; i++) r.pass(1);
  EXPECT_EQ(r.s.logicSteps, steps);
  EXPECT_EQ(clockCounter.load(), now);
  EXPECT_FALSE(r.s.clock.Paused()) << "the player's own pause is not touched";
  r.pass(1, KEY_ESC);
  EXPECT_FALSE(r.objects.gui->Keys_open());
  EXPECT_EQ(r.s.menu, 0) << "Escape closed the list, it did not open the menu";
  r.pass(3);
  EXPECT_GT(r.s.logicSteps, steps);

  // The hint: a click on the map closes it, builds nothing, and it is remembered in game.ini.
  EXPECT_FALSE(startHintDismissed());
  r.objects.gui->Open_start_hint();
  r.pass(1);
  const long held = r.s.logicSteps;
  r.pass(3);
  EXPECT_EQ(r.s.logicSteps, held);
  const double wood = r.objects.insel->give_lager()->getholz();
  gameDLG[GDLG_BUILD].flags |= D_SELECTED;
  subGameDLG[TOOL_FARM].flags |= D_SELECTED;
  FakeDisplay::mouse(500, 300, 1);
  r.pass(2);  // held on after the hint closed
  FakeDisplay::mouse(500, 300, 0);
  EXPECT_FALSE(r.objects.gui->Hint_open());
  EXPECT_EQ(r.objects.insel->give_lager()->getholz(), wood);
  EXPECT_TRUE(startHintDismissed());
  std::string ini;
  ASSERT_TRUE(readWholeFile(GAME_INI, &ini));
  EXPECT_NE(ini.find("camera_x"), std::string::npos) << "the rest of game.ini is kept";
  // The farm tool is still chosen: the first Escape puts it away, the next opens the menu.
  r.pass(1, KEY_ESC);
  EXPECT_EQ(r.s.menu, 0);
  EXPECT_FALSE(subGameDLG[TOOL_FARM].flags & D_SELECTED);
  r.pass(1, KEY_ESC);
  EXPECT_EQ(r.s.menu, -1);
  // A loaded game shows no hint, and the panel says what was loaded.
  ASSERT_EQ(writeSaveFile(r.objects.insel, SAVE_SLOT_1, "Probe"), 1);
  r.s.watch.Saved(gameProgress(r.s, r.objects));  // saved: the load asks nothing
  r.objects.gui->Open_start_hint();
  menuChoice(MENU_LOAD1, r.s, r.objects);
  EXPECT_FALSE(r.objects.gui->Hint_open());
  EXPECT_EQ(r.objects.gui->Get_message(0) + " " + r.objects.gui->Get_message(1), "Geladen: Spielstand 1 - Probe");
}

// Ctrl+R reads the opponent's file again and takes stock of the island as after a load; R alone
// does nothing.
TEST_F(Comforts, CtrlRReadsTheOpponentAgainAndTakesStockOfTheIslandAndRAloneDoesNothing) {
  PlayingGame r;
  scratch.writeFile("mine.ki", "function start\nend\neof\n");
  delete r.objects.ki;
  r.objects.ki = new KIntelligenz(r.objects.insel, "mine.ki", "mine.ki");
  r.objects.opponentFromFile = true;
  // Row 0 of the opponent's expansion is taken at (118, 124) and (118, 120).
  Lager* stock = r.objects.insel->give_ki_lager();
  ASSERT_EQ(r.objects.insel->build_feldweg(118, 124, stock, 2), 1);
  ASSERT_EQ(r.objects.insel->build_feldweg(118, 120, stock, 2), 1);
  r.pass(1, KEY_R);
  EXPECT_EQ(r.objects.ki->Get_meile(0), 4) << "R alone took stock";
  key[KEY_LCONTROL] = 1;
  r.pass(1, KEY_R);
  key[KEY_LCONTROL] = 0;
  EXPECT_EQ(r.objects.ki->Get_meile(0), 12) << "Ctrl+R did not take stock";
}

TEST_F(Comforts, TooltipsWaitHalfASecondAndTheWheelMovesTheLeverUnderThePointer) {
  PlayingGame r;
  Gui* gui = r.objects.gui;
  int menu = 0;
  int64_t now = 1000;
  setInterfaceMillis(now);
  auto after = [&](int ms, int x, int y) {
    setInterfaceMillis(now += ms);
    FakeDisplay::mouse(x, y, 0);
    gui->DoGameDLG(&menu);
    return gui->Tooltip_lines();
  };
  gameDLG[GDLG_BUILD].flags |= D_SELECTED;
  const int fx = subGameDLG[TOOL_FARM].x + 10, fy = subGameDLG[TOOL_FARM].y + 10;
  EXPECT_TRUE(after(0, fx, fy).empty()) << "shown at once";
  EXPECT_TRUE(after(499, fx, fy).empty()) << "shown before half a second";
  const std::vector<std::string> tip = after(1, fx, fy);
  ASSERT_GE(tip.size(), 3u);
  EXPECT_EQ(tip[1], "Holz: 25  Erz: 0  Gold: 60");
  gui->Toggle_keys();  // the key list lies over everything: no tooltip, though the wait is over
  EXPECT_TRUE(after(0, fx, fy).empty()) << "shown over the key list";
  gui->Toggle_keys();
  EXPECT_TRUE(after(0, 450, 8).empty()) << "another target starts the wait anew";

  // The wheel over a lever's line (wage, then rent): each notch one step, as its arrows.
  const int wage = r.objects.insel->Get_einkommen(), rent = r.objects.insel->Get_miete();
  mouse_z += 2;
  after(0, 450, 8);
  mouse_z -= 1;
  after(0, 450, 8);
  mouse_z -= 1;
  after(0, 450, 25);
  mouse_z += 3;  // turned in the main menu, or away from the levers: nothing
  gui->RestartGameDLG();
  after(0, 450, 25);
  mouse_z += 3;
  after(0, 500, 300);
  EXPECT_EQ(r.objects.insel->Get_einkommen(), wage + 1);
  EXPECT_EQ(r.objects.insel->Get_miete(), rent - 1);
  after(0, 450, 8);
  EXPECT_EQ(after(550, 450, 8).at(0), "Lohn: " + std::to_string(wage + 1));
  mouse_z = 0;
}

// A timed message stays for its time counted from the first frame that shows it (one given while
// the main menu is open waits for play), on the interface's clock: a pause does not hold it.
TEST_F(Comforts, AMessageStaysItsTimeFromTheFirstFrameThatShowsIt) {
  PlayingGame r;
  Gui* gui = r.objects.gui;
  const struct {
    const char* what;
    int64_t given, firstFrame, checked;  // interface milliseconds
    int seconds;
    bool shown;
  } cases[] = {
      {"at once", 1000, 1000, 1000, 3, true},
      {"its last millisecond", 1000, 1000, 3999, 3, true},
      {"gone after its time", 1000, 1000, 4000, 3, false},
      {"counted from the first frame", 1000, 60000, 62999, 3, true},
      {"and not from when it was given", 1000, 60000, 63000, 3, false},
      {"a script's five seconds", 0, 10, 5009, 5, true},
  };
  for (const auto& c : cases) {
    setInterfaceMillis(c.given);
    gui->Message("eins", "zwei", false, std::chrono::seconds(c.seconds));
    setInterfaceMillis(c.firstFrame);
    gui->DoGraphicStuff();
    setInterfaceMillis(c.checked);
    gui->DoGraphicStuff();
    EXPECT_EQ(gui->Get_message(0), c.shown ? "eins" : "") << c.what;
    EXPECT_EQ(gui->Get_message(1), c.shown ? "zwei" : "") << c.what;
  }
}

TEST(Credits, AClickOrSpaceSkipsOnlyOnceTheButtonOrKeyWasLetGo) {
  SkipPress skip;
  EXPECT_FALSE(skip.Pressed(1, false)) << "the click on Quit, still held";
  EXPECT_FALSE(skip.Pressed(1, false));
  EXPECT_FALSE(skip.Pressed(0, false));
  EXPECT_TRUE(skip.Pressed(1, false));
  SkipPress space;
  EXPECT_FALSE(space.Pressed(0, false));
  EXPECT_FALSE(space.Pressed(2, false)) << "the right button skips nothing";
  EXPECT_TRUE(space.Pressed(0, true));
}

// ---------------------------------------------------------------------------------------------
// Around the play: the question before an unsaved game is left, the autosave, a new game.

namespace {

// Keys the dialogs read through the library's hooks, one at a time a few passes after the last:
// a dialog empties the key buffer when it opens (asking once), and a key typed before it opened
// would be lost there as it is for a player.
std::deque<int> dialogKeys;
bool questionShown = false;
int asked = 0;  // questions for a key since the last one was taken
bool closeInMenu = false;  // the window's close button is pressed while the main menu shows
int keyWaiting() {
  if (askDlg[ASK_TITLE].dp) questionShown = true;
  // The main menu gets no keys; the close button may be pressed while it shows.
  if (menudlg[MENU_PLAY].dp) {
    if (closeInMenu) requestClose();
    return 0;
  }
  return ++asked > 2 && !dialogKeys.empty();
}
int keyTaken() {
  if (dialogKeys.empty()) return 0;
  asked = 0;
  const int k = dialogKeys.front();
  dialogKeys.pop_front();
  return k;
}
const int ESC_KEY = KEY_ESC << 8 | 27;
const int ENTER_KEY = KEY_ENTER << 8 | 13;
const int DOWN_KEY = KEY_DOWN << 8;
const int LETTER_A = KEY_A << 8 | 'A';

// What the game did with a choice.
struct Outcome {
  int gameover, menu;
  bool asked, kept;
  std::string slot1, slot2;  // the names saved in the slots ("" none)
  bool autosave;             // data/Autosave.sav is there
  int buildings;             // the player's roads and buildings on the island
};

int playerBuildings(Insel* insel) {
  int n = 0;
  for (int x = 0; x < ISLAND_SIDE; x++)
    for (int y = 0; y < ISLAND_SIDE; y++) n += insel->Get_feld(x, y)->Get_owner() == 1;
  return n;
}

std::string savedName(const char* slot) {
  const SlotInfo info = slotInfo(slot);
  if (info.empty) return "";
  std::string n = info.name;
  return n.erase(n.find_last_not_of(' ') + 1);
}

}  // namespace

TEST_F(Comforts, NothingIsLostByQuitLoadContinueOrANewGame) {
  enum Before { FRESH, PLAYED, PAUSED_LEVER, LOADED, DAMAGED };
  enum Way { BUTTON = 0, CLOSE_IN_PLAY = 1, CLOSE_IN_MENU = 2 };  // the menu's button, or the window's close button
  struct Row {
    const char* what;
    int choice;
    int close;
    Before before;
    int minutes;  // [autosave] minutes
    std::vector<int> keys;
    Outcome expected;
  };
  const std::vector<int> saveAsA = {ENTER_KEY, LETTER_A, ENTER_KEY};  // slot 1 has the focus; the name "A"
  const std::vector<int> discard = {DOWN_KEY, ENTER_KEY};
  // The island of each row: the player's road, and a road saved in slot 2 and in the autosave.
  const Row rows[] = {
      {"quit, nothing played", MENU_QUIT, false, FRESH, 5, {}, {1, 0, false, false, "", "Zwei", true, 1}},
      {"quit after play: kept as the autosave", MENU_QUIT, false, PLAYED, 5, {}, {1, 1, false, true, "", "Zwei", true, 2}},
      {"close button after play: kept too", MENU_QUIT, CLOSE_IN_PLAY, PLAYED, 5, {}, {1, 1, false, true, "", "Zwei", true, 2}},
      {"quit after a load, nothing since", MENU_QUIT, false, LOADED, 0, {}, {1, 0, false, false, "", "Zwei", true, 1}},
      {"quit, autosave off: Escape cancels", MENU_QUIT, false, PLAYED, 0, {ESC_KEY}, {0, 1, true, false, "", "Zwei", true, 2}},
      {"quit, autosave off: Enter saves", MENU_QUIT, false, PLAYED, 0, saveAsA, {1, 1, true, false, "A", "Zwei", true, 2}},
      {"close button, autosave off: without saving", MENU_QUIT, CLOSE_IN_PLAY, PLAYED, 0, discard, {1, 1, true, false, "", "Zwei", true, 2}},
      {"quit, a lever moved in a pause", MENU_QUIT, false, PAUSED_LEVER, 0, {ESC_KEY}, {0, 1, true, false, "", "Zwei", true, 1}},
      {"load slot 2, nothing played", MENU_LOAD2, false, FRESH, 5, {}, {0, 0, false, false, "", "Zwei", true, 1}},
      {"load slot 2 after play: Escape", MENU_LOAD2, false, PLAYED, 5, {ESC_KEY}, {0, 1, true, false, "", "Zwei", true, 2}},
      {"load slot 2 after play: saved first", MENU_LOAD2, false, PLAYED, 5, saveAsA, {0, 0, true, false, "A", "Zwei", true, 1}},
      {"load the empty slot 1", MENU_LOAD1, false, PLAYED, 5, {}, {0, 1, false, false, "", "Zwei", true, 2}},
      {"continue the autosave after a load", MENU_CONTINUE, false, LOADED, 5, {}, {0, 0, false, false, "", "Zwei", true, 1}},
      {"continue after play: without saving", MENU_CONTINUE, false, PLAYED, 5, discard, {0, 0, true, false, "", "Zwei", true, 1}},
      {"new game after play: Escape in the question", MENU_NEW, false, PLAYED, 5, {ENTER_KEY, ESC_KEY}, {0, 1, true, false, "", "Zwei", true, 2}},
      {"new game after a load: no question", MENU_NEW, false, LOADED, 5, {ENTER_KEY}, {0, 0, false, false, "", "Zwei", true, 0}},
      {"new game, Escape in its dialog", MENU_NEW, false, LOADED, 5, {ESC_KEY}, {0, 1, false, false, "", "Zwei", true, 1}},
      {"close button in the menu, autosave off: Escape", MENU_QUIT, CLOSE_IN_MENU, PLAYED, 0, {ESC_KEY}, {0, 1, true, false, "", "Zwei", true, 2}},
      {"close button in the menu after play: kept", MENU_QUIT, CLOSE_IN_MENU, PLAYED, 5, {}, {1, 1, false, true, "", "Zwei", true, 2}},
      // A damaged autosave is refused in the game's panel (Enter closes it), and stays as it was.
      {"continue a damaged autosave", MENU_CONTINUE, false, DAMAGED, 5, {ENTER_KEY}, {0, 1, false, false, "", "Zwei", true, 1}},
  };
  install_keyboard_hooks(keyWaiting, keyTaken);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    {
      PlayingGame g;
      Lager* stock = g.objects.insel->give_lager();
      ASSERT_EQ(g.objects.insel->build_feldweg(30, 30, stock, 1), 1);
      ASSERT_EQ(writeSaveFile(g.objects.insel, SAVE_SLOT_2, "Zwei"), 1);
      ASSERT_EQ(writeSaveFile(g.objects.insel, AUTOSAVE_FILE, "Autosave"), 1);
      std::remove(SAVE_SLOT_1);
      g.s.watch = SaveWatch(row.minutes);
      g.s.watch.Started(gameProgress(g.s, g.objects), 0);
      if (row.before == LOADED) {
        g.s.menu = 1;
        menuChoice(MENU_LOAD2, g.s, g.objects);
        ASSERT_EQ(g.s.menu, 0);
      }
      if (row.before == PLAYED) {
        ASSERT_EQ(g.objects.insel->build_feldweg(31, 30, stock, 1), 1);
        while (g.s.logicSteps < 30) g.pass(1);
      }
      if (row.before == PAUSED_LEVER) {
        g.pass(1, KEY_P);
        g.s.watch.Started(gameProgress(g.s, g.objects), 0);  // from here on nothing runs
        const long steps = g.s.logicSteps;
        gameDLG[GDLG_WAGE_UP].flags |= D_SELECTED;  // a press of the wage's arrow
        g.pass(1);
        ASSERT_EQ(g.s.logicSteps, steps);
      }
      if (row.before == DAMAGED) scratch.writeFile("data/Autosave.sav", "not a saved game");
      if (row.close == CLOSE_IN_PLAY) {
        requestClose();
        g.pass(1);
        ASSERT_EQ(g.s.menu, 1) << "the close button leaves play";
      }
      closeInMenu = row.close == CLOSE_IN_MENU;
      questionShown = false;
      asked = 0;
      dialogKeys.assign(row.keys.begin(), row.keys.end());
      if (row.close)
        menuVisit(g.s, g.objects);  // the menu does not open: Quit answers the button
      else
        menuChoice(row.choice, g.s, g.objects);
      std::string reason;
      g.s.autosave.Finish(&reason);
      EXPECT_FALSE(closeRequested());
      const Outcome& e = row.expected;
      EXPECT_EQ(g.s.gameover, e.gameover);
      EXPECT_EQ(g.s.menu, e.gameover ? g.s.menu : e.menu);
      EXPECT_EQ(questionShown, e.asked);
      EXPECT_EQ(g.s.kept, e.kept);
      EXPECT_EQ(savedName(SAVE_SLOT_1), e.slot1);
      EXPECT_EQ(savedName(SAVE_SLOT_2), e.slot2);
      EXPECT_EQ(!slotInfo(AUTOSAVE_FILE).empty, e.autosave);
      EXPECT_EQ(playerBuildings(g.objects.insel), e.buildings);
      EXPECT_TRUE(dialogKeys.empty()) << "keys left over: a dialog did not come";
      if (row.before == DAMAGED) {
        EXPECT_EQ(readFile("data/Autosave.sav"), "not a saved game");
      }
      // A kept game is this island: loading the autosave gives back its roads.
      if (e.kept) {
        Insel* island = g.objects.insel;
        const int roads = playerBuildings(island);
        island->Destroy_feld(30, 30, 1, stock);
        ASSERT_EQ(open(island, AUTOSAVE_FILE), 1);
        EXPECT_EQ(playerBuildings(island), roads);
      }
    }
    std::remove(SAVE_SLOT_1);
    std::remove(AUTOSAVE_FILE);
  }
  install_keyboard_hooks(nullptr, nullptr);
  clearCloseRequest();
}

TEST_F(Comforts, ANewGameKeepsNothingOfTheOldOneAndItsNumberDecidesItsDraws) {
  PlayingGame g;
  const int homeX = g.objects.camera->Get_x(), homeY = g.objects.camera->Get_y();
  // The old game: a road, play, and every state the interface and the clock can be left in.
  ASSERT_EQ(g.objects.insel->build_feldweg(30, 30, g.objects.insel->give_lager(), 1), 1);
  while (g.s.logicSteps < 2000) g.pass(1);
  g.pass(1, KEY_G);
  g.pass(1, KEY_M);
  g.pass(1, KEY_3);
  g.pass(1, KEY_P);
  g.pass(1, KEY_F1);
  g.objects.gui->Message("old", "message", true);
  gameDLG[GDLG_BUILD].flags |= D_SELECTED;
  subGameDLG[TOOL_FELDWEG].flags |= D_SELECTED;
  g.objects.camera->Set_position(100, 100);
  ASSERT_FALSE(g.objects.gui->Get_statistics()->Get_samples().empty());

  const struct {
    const char* opponent;
    unsigned island;
    const char* file;  // the script the opponent reads
  } games[] = {{"hard", 42, "data/Scripts/hard.ki"}, {"standard", 42, "data/Scripts/Skript.ani"}, {"gentle", 43, "data/Scripts/gentle.ki"}};
  int draws[3];
  for (int i = 0; i < 3; i++) {
    startNewGame(games[i].opponent, games[i].island, g.s, g.objects);
    draws[i] = std::rand();
    Gui* gui = g.objects.gui;
    EXPECT_EQ(g.objects.opponent, games[i].opponent);
    EXPECT_EQ(gui->Get_opponent(), games[i].opponent);
    EXPECT_EQ(g.objects.ki->Get_diagnostics().file(), games[i].file);
    EXPECT_EQ(g.objects.insel->Get_kind(30, 30), KIND_MEADOW) << "the old island stayed";
    EXPECT_EQ(g.objects.insel->give_lager()->getholz(), get_config_int("lager", "holz", -1));
    EXPECT_EQ(clockCounter.load(), 0);
    EXPECT_EQ(g.s.clock.aiNeedsRefresh, 0);
    EXPECT_FALSE(g.s.clock.Paused());
    EXPECT_EQ(g.s.clock.Speed(), 1);
    EXPECT_EQ(timerSpeed(), 1);
    EXPECT_EQ(g.s.menu, 0);
    EXPECT_TRUE(gui->Get_statistics()->Get_samples().empty());
    EXPECT_EQ(gui->Get_message(0), "");
    EXPECT_FALSE(gui->Overlay_open()) << "no key list, and no start hint either";
    EXPECT_FALSE(gameDLG[GDLG_BUILD].flags & D_SELECTED);
    EXPECT_FALSE(subGameDLG[TOOL_FELDWEG].flags & D_SELECTED);
    EXPECT_EQ(g.objects.camera->Get_x(), homeX);
    EXPECT_EQ(g.objects.camera->Get_y(), homeY);
    EXPECT_FALSE(g.s.watch.Unsaved(gameProgress(g.s, g.objects)));
    EXPECT_FALSE(g.s.closing) << "the new game begins with no close pending";
    // It plays: the first step runs the new opponent.
    g.pass(1);
    EXPECT_EQ(g.s.clock.aiNeedsRefresh, 10);
  }
  EXPECT_EQ(draws[0], draws[1]) << "the same island number, the same draws";
  EXPECT_NE(draws[0], draws[2]);
  // The graphs and the minimap were closed with the old interface: G opens the graphs anew.
  clear_to_color(screenbuffer, 0);
  g.objects.gui->DoGraphicStuff();
  EXPECT_NE(getpixel(screenbuffer, 400, 300), makecol(244, 236, 214));
}

// Warnings: each once when its cause comes, again only after it has gone; the bounds are no cause.

TEST(Warnings, EachComesOnceWhenItsCauseComesAndAgainOnlyAfterItHasGone) {
  using W = Warning;
  auto bits = [](std::initializer_list<W> ws) {
    int b = 0;
    for (W w : ws) b |= 1 << static_cast<int>(w);
    return b;
  };
  struct Step {
    const char* what;
    TownFacts f;  // food, gold, residents, unemployed, deaths, fullGood
    int now;
    int come;    // the warnings given at this look
    int active;  // the warnings whose cause holds
  };
  const Step steps[] = {
      {"food for exactly a minute, gold 0, a quarter idle", {60, 0, 10, 2, 5, -1}, 0, 0, 0},
      {"food short by half a unit", {59.5, 0, 10, 2, 5, -1}, 10, bits({W::Food}), bits({W::Food})},
      {"still short: no second warning", {1, 0, 10, 2, 5, -1}, 20, 0, bits({W::Food})},
      {"food for a minute again", {60, 0, 10, 2, 5, -1}, 30, 0, 0},
      {"short again: warned again", {59, 0, 10, 2, 5, -1}, 40, bits({W::Food}), bits({W::Food})},
      {"gold below 0, a third idle", {600, -0.01, 9, 3, 5, -1}, 50, bits({W::Gold, W::Unemployed}),
       bits({W::Gold, W::Unemployed})},
      {"a death", {600, 0, 8, 2, 6, -1}, 100, bits({W::Dying}), bits({W::Dying})},
      {"a minute less a count without one", {600, 0, 8, 2, 6, -1}, 699, 0, bits({W::Dying})},
      {"a minute without one", {600, 0, 8, 2, 6, -1}, 700, 0, 0},
      {"a workplace stands with a full stock of food", {600, 0, 8, 2, 6, 2}, 710, bits({W::StockFull}),
       bits({W::StockFull})},
      {"a death again (after a load the count starts low)", {600, 0, 8, 2, 1, 2}, 720, 0, bits({W::StockFull})},
      {"and another", {600, 0, 8, 2, 2, -1}, 730, bits({W::Dying}), bits({W::Dying})},
      {"nobody lives here: no food needed, nobody idle", {0, 5, 0, 0, 2, -1}, 1400, 0, 0},
  };
  Warnings warnings;
  for (const Step& s : steps) {
    int come = 0, active = 0;
    for (Warning w : warnings.Check(s.f, s.now)) come |= 1 << static_cast<int>(w);
    for (int i = 0; i < WARNING_COUNT; i++) active |= warnings.Active(static_cast<Warning>(i)) << i;
    EXPECT_EQ(come, s.come) << s.what;
    EXPECT_EQ(active, s.active) << s.what;
  }
  EXPECT_EQ(warnings.Full_good(), -1);
  // After a load a cause that still holds warns again.
  const TownFacts idle{600, 0, 8, 3, 2, -1};
  EXPECT_TRUE(warnings.Check(idle, 1410).size() == 1 && warnings.Check(idle, 1420).empty());
  warnings.Start_over();
  EXPECT_EQ(warnings.Check(idle, 0), std::vector<Warning>{W::Unemployed});
  // Turned off, a warning never comes, while every other does.
  for (int off = 0; off < WARNING_COUNT; off++) {
    Warnings quiet;
    quiet.Set_enabled(static_cast<Warning>(off), false);
    int come = 0, active = 0;
    for (const auto& [facts, now] : {std::pair<TownFacts, int>{{1, -1, 4, 2, 0, 0}, 0}, {{1, -1, 4, 2, 1, 0}, 10}}) {
      for (Warning w : quiet.Check(facts, now)) come |= 1 << static_cast<int>(w);
      for (int i = 0; i < WARNING_COUNT; i++) active |= quiet.Active(static_cast<Warning>(i)) << i;
    }
    const int others = ((1 << WARNING_COUNT) - 1) & ~(1 << off);
    EXPECT_EQ(come, others) << "warning " << off << " turned off";
    EXPECT_EQ(active, others) << "warning " << off << " turned off";
  }
}

// The player's town only: the opponent's empty stores and full stocks warn nobody.
TEST(Warnings, TheFactsAreThePlayersOwn) {
  StartIsland start;
  Insel& insel = *start.insel;
  Lager* mine = insel.give_lager();
  for (Lager* l : {mine, insel.give_ki_lager()}) {
    for (auto f : {&Lager::setholz, &Lager::seterz, &Lager::setgold}) (l->*f)(10000, 0);
    l->setnahrung(l == mine ? 70 : 0, 0);
  }
  ASSERT_EQ(insel.build_lumberjackshut(30, 30, mine, 1), 1);
  ASSERT_EQ(insel.build_farm(100, 100, insel.give_ki_lager(), 2), 1);
  const struct {
    const char* what;
    int x, y, workers;
    float stock;
    int good;
  } cases[] = {
      {"the player's hut with a full stock", 30, 30, 1, 50, GOOD_WOOD},
      {"room for a unit more", 30, 30, 1, 49.9f, -1},
      {"full but nobody working", 30, 30, 0, 50, -1},
      {"the opponent's full farm", 100, 100, 1, 50, -1},
  };
  for (const auto& c : cases) {
    for (Feld* f : {insel.Get_feld(30, 30), insel.Get_feld(100, 100)}) f->Set_zwischenlager(0, 0);
    Feld* f = insel.Get_feld(c.x, c.y);
    f->Set_zwischenlager(c.stock, 0);
    f->Set_arbeiter(c.workers, 0);
    const TownFacts t = townFacts(&insel);
    EXPECT_EQ(t.fullGood, c.good) << c.what;
    EXPECT_EQ(t.food, 70) << c.what;
    f->Set_arbeiter(0, 0);
  }
}

// A warning shows in the panel, as a sign that blinks for five seconds and then stays while the
// cause lasts, and in the graphs; the sound of a warning would go through the same place.
TEST_F(Comforts, AWarningShowsInThePanelBlinksByItsFigureAndStandsInTheGraphs) {
  PlayingGame r;
  setInterfaceMillis(1000);
  r.pass(1);
  EXPECT_EQ(r.objects.gui->Get_message(0), "");
  const long heardBefore = effectsHeard(Effect::Warning);
  r.objects.insel->give_lager()->setgold(-5, 0);
  r.pass(3);  // the town is looked at once a clock count
  EXPECT_EQ(r.objects.gui->Get_message(0) + " " + r.objects.gui->Get_message(1), "Warnung: Goldkonto unter 0");
  EXPECT_EQ(effectsHeard(Effect::Warning), heardBefore + 1) << "a warning is heard as it comes";
  int minute = -1;
  const char* text = nullptr;
  ASSERT_TRUE(r.objects.gui->Get_statistics()->Last_warning(&minute, &text));
  EXPECT_STREQ(text, "00782");
  // Its line at the foot of the graphs, in red ink.
  r.objects.gui->Toggle_graphs();
  r.objects.gui->DoGraphicStuff();
  int red = 0;
  for (int y = 500; y < 600; y++)
    for (int x = 200; x < 800; x++) red += getpixel(screenbuffer, x, y) == makecol(180, 30, 20);
  EXPECT_GT(red, 50);
  r.objects.gui->Toggle_graphs();
  const struct {
    int after;  // milliseconds since the warning
    bool shown;
  } blink[] = {{0, true}, {249, true}, {250, false}, {499, false}, {500, true}, {4999, false}, {5000, true}, {5250, true}};
  for (const auto& b : blink) {
    setInterfaceMillis(1000 + b.after);
    // No clearing: the kept panels must lose the sign as it goes off.
    r.objects.gui->DoGraphicStuff();
    EXPECT_EQ(getpixel(screenbuffer, 126, 42) == makecol(200, 20, 20), b.shown) << b.after << " ms";
  }
  // After a load the cause that still holds warns again.
  r.objects.gui->Game_loaded();
  r.pass(3);
  EXPECT_TRUE(r.objects.gui->Get_statistics()->Last_warning(&minute, &text));
  // Its cause gone, the sign goes.
  r.objects.insel->give_lager()->setgold(5, 0);
  r.pass(3);
  clear_to_color(screenbuffer, 0);
  r.objects.gui->DoGraphicStuff();
  EXPECT_NE(getpixel(screenbuffer, 126, 42), makecol(200, 20, 20));
}

// ---------------------------------------------------------------------------------------------
// The pointer: tools put away, the view scrolled at the edge and by a drag.

TEST_F(Comforts, EscapeAndAShortRightClickPutTheToolAwayAndAHeldOneKeepsIt) {
  PlayingGame r;
  Gui* gui = r.objects.gui;
  const struct {
    const char* what;
    int held;  // milliseconds the right button is down
    bool kept;
  } clicks[] = {{"a click", 50, false}, {"just short", 290, false}, {"held for the information", 300, true}};
  for (const auto& c : clicks) {
    subGameDLG[TOOL_FARM].flags |= D_SELECTED;
    setInterfaceMillis(10000);
    FakeDisplay::mouse(500, 300, 2);
    gui->DoButtonProc();
    setInterfaceMillis(10000 + c.held);
    FakeDisplay::mouse(500, 300, 0);
    gui->DoButtonProc();
    EXPECT_EQ((subGameDLG[TOOL_FARM].flags & D_SELECTED) != 0, c.kept) << c.what;
  }
  // Escape: the open list first, then the tool, and then nothing is left for it to close.
  gui->Toggle_keys();
  EXPECT_TRUE(gui->Escape());
  EXPECT_FALSE(gui->Keys_open());
  EXPECT_TRUE(subGameDLG[TOOL_FARM].flags & D_SELECTED);
  EXPECT_TRUE(gui->Escape());
  EXPECT_FALSE(subGameDLG[TOOL_FARM].flags & D_SELECTED);
  EXPECT_FALSE(gui->Escape());
}

TEST_F(Comforts, ThePointerScrollsAtTheEdgeAfterARestAndByADragWithTheMiddleButton) {
  PlayingGame r;
  Camera* cam = r.objects.camera;
  const struct {
    const char* what;
    int x0, y0, x1, y1, buttons;
    bool inGame;
    int rest;  // milliseconds between the two looks
    int dx, dy;
  } cases[] = {
      {"right edge", 797, 300, 797, 300, 0, true, 200, 12, 0},
      {"just inside", 796, 300, 796, 300, 0, true, 200, 0, 0},
      {"left edge", 2, 300, 2, 300, 0, true, 200, -12, 0},
      {"left, just inside", 3, 300, 3, 300, 0, true, 200, 0, 0},
      {"top left corner", 0, 0, 0, 0, 0, true, 200, -12, -6},
      {"bottom edge", 400, 597, 400, 597, 0, true, 200, 0, 6},
      {"too short a rest", 797, 300, 797, 300, 0, true, 199, 0, 0},
      {"outside the window", 797, 300, 797, 300, 0, false, 200, 0, 0},
      {"a drag over the map", 500, 300, 450, 280, 4, true, 20, 50, 20},
      {"a drag begun over the panel", 100, 300, 50, 280, 4, true, 20, 0, 0},
  };
  for (const auto& c : cases) {
    cam->Set_position(3000, 1500);
    PointerScroll scroll(3);
    scroll.Step(cam, c.x0, c.y0, c.buttons, c.inGame, 0);
    scroll.Step(cam, c.x1, c.y1, c.buttons, c.inGame, c.rest);
    EXPECT_EQ(cam->Get_x() - 3000, c.dx) << c.what;
    EXPECT_EQ(cam->Get_y() - 1500, c.dy) << c.what;
  }
  // Speed 0 turns the edge off.
  PointerScroll off(0);
  off.Step(cam, 797, 300, 0, true, 0);
  off.Step(cam, 797, 300, 0, true, 500);
  EXPECT_EQ(cam->Get_x(), 3000);
}

// The top bar's corner shows the game time and the speed; the time runs with the game's clock.
TEST_F(Comforts, TheTopBarShowsTheGameTimeAsMinutesAndSecondsAndTheSpeed) {
  const struct {
    int clock, speed;
    const char* text;
  } clocks[] = {{0, 1, "00:00  1x"}, {599, 2, "00:59  2x"}, {600, 4, "01:00  4x"}, {36009, 1, "60:00  1x"}};
  for (const auto& c : clocks) EXPECT_EQ(clockText(c.clock, c.speed), c.text);
  PlayingGame r;
  // The corner's dark ink, as a picture to compare.
  auto corner = [&](int clock, int speed) {
    clockCounter = clock;
    r.objects.gui->Set_speed(speed, false);
    clear_to_color(screenbuffer, 0);
    r.objects.gui->DoGraphicStuff();
    std::string ink;
    for (int y = 44; y < 66; y++)
      for (int x = 700; x < 796; x++) ink += getpixel(screenbuffer, x, y) == makecol(30, 15, 0) ? '#' : '.';
    return ink;
  };
  const std::string start = corner(0, 1);
  EXPECT_GT(std::count(start.begin(), start.end(), '#'), 20);
  EXPECT_NE(corner(610, 1), start);
  EXPECT_NE(corner(0, 4), start);
  EXPECT_EQ(corner(0, 1), start);
}

// F12's answer names the picture's path; a path wider than the description panel loses its
// start, and the panel's green lines stay inside it.
TEST_F(Comforts, ALongPathLosesItsStartToFitTheDescriptionPanel) {
  const auto chars = [](const std::string& t) { return static_cast<int>(t.size()); };
  const struct {
    const char* path;
    int width;
    const char* shown;
  } paths[] = {{"/a/b.png", 8, "/a/b.png"}, {"/a/b.png", 7, "....png"}, {"/home/p/shots/x.png", 12, "...ots/x.png"},
               {"/x", 2, "/x"}, {"/xyz", 2, "..."}};
  for (const auto& p : paths) EXPECT_EQ(elideStart(p.path, p.width, chars), p.shown) << p.path << " in " << p.width;

  PlayingGame r;
  char cwd[4096];
  ASSERT_TRUE(getcwd(cwd, sizeof cwd));
  const std::string whole = std::string(cwd) + "/" SCREENSHOT_FOLDER "/vantorra-0001.png";
  FONT* f = r.objects.texte->GetFont(1);
  ASSERT_GT(text_length(f, whole.c_str()), PANEL_WIDTH) << "a path that fits tells nothing";
  r.objects.gui->Screenshot();
  r.objects.gui->DoGraphicStuff();
  const std::string shown = r.objects.gui->Get_message(1);
  ASSERT_EQ(shown.substr(0, 3), "...");
  EXPECT_EQ(whole.substr(whole.size() - (shown.size() - 3)), shown.substr(3));
  EXPECT_LE(text_length(f, shown.c_str()), PANEL_WIDTH);
  const std::string longer = "..." + whole.substr(whole.size() - (shown.size() - 2));
  EXPECT_GT(text_length(f, longer.c_str()), PANEL_WIDTH) << "more of the path would have fitted";
  clear_to_color(screenbuffer, 0);
  r.objects.gui->DoGraphicStuff();
  int outside = 0, inside = 0;
  for (int y = 8; y < 45; y++)
    for (int x = 0; x < 800; x++)
      if (getpixel(screenbuffer, x, y) == makecol(20, 100, 30)) (x < PANEL_LEFT ? outside : inside)++;
  EXPECT_EQ(outside, 0);
  EXPECT_GT(inside, 50);
}

// The window's scale fits the work area in quarter steps; full screen keeps the proportions
// between bars; the enlarged copy shows at each pixel the buffer's pixel the pointer names there.
TEST(Window, TheScaleFitsThePictureKeepsItsProportionsAndThePointerNamesThePixelItIsOver) {
  const struct {
    int w, h;
    double scale;
  } areas[] = {{1024, 768, 1.25}, {1000, 750, 1.25}, {999, 750, 1},    {1000, 749, 1}, {1280, 1024, 1.5},
               {1904, 1032, 1.5}, {1600, 1200, 2},   {640, 480, 1},    {7680, 4320, 4}};
  for (const auto& a : areas) EXPECT_EQ(fittingScale(a.w, a.h, GAME_W, GAME_H), a.scale) << a.w << "x" << a.h;
  const struct {
    int w, h, x, y, pw, ph;
  } screens[] = {{1280, 1024, 0, 32, 1280, 960}, {1920, 1080, 240, 0, 1440, 1080}, {800, 600, 0, 0, 800, 600},
                 {1366, 768, 171, 0, 1024, 768}, {1024, 768, 0, 0, 1024, 768}};
  for (const auto& s : screens) {
    const PictureRect r = fitPicture(s.w, s.h, GAME_W, GAME_H);
    EXPECT_EQ(std::vector<int>({r.x, r.y, r.w, r.h}), std::vector<int>({s.x, s.y, s.pw, s.ph})) << s.w << "x" << s.h;
  }
  // The bars and beyond name the buffer's edge.
  EXPECT_EQ(toBuffer(31, 32, 960, 600), 0);
  EXPECT_EQ(toBuffer(32 + 959, 32, 960, 600), 599);
  EXPECT_EQ(toBuffer(32 + 960, 32, 960, 600), 599);
  startHeadlessAllegro();
  for (int depth : {32, 16}) {
    BITMAP* buffer = create_bitmap_ex(depth, GAME_W, GAME_H);
    for (int y = 0; y < GAME_H; y++)
      for (int x = 0; x < GAME_W; x++) putpixel(buffer, x, y, (x * 3 + y * 7) & 0xFFFF);
    for (const auto& size : {std::make_pair(1000, 750), std::make_pair(1200, 900), std::make_pair(1280, 960)}) {
      BITMAP* big = create_bitmap_ex(depth, size.first, size.second);
      scaleCopy(buffer, big);
      int wrong = 0;
      for (int y = 0; y < big->h; y++)
        for (int x = 0; x < big->w; x++)
          wrong += getpixel(big, x, y) != getpixel(buffer, toBuffer(x, 0, big->w, GAME_W), toBuffer(y, 0, big->h, GAME_H));
      EXPECT_EQ(wrong, 0) << size.first << " at " << depth << " bits";
      destroy_bitmap(big);
    }
    destroy_bitmap(buffer);
  }
  // The pointer in a window of 1.5: the pixel under it, as the copy shows it.
  FakeDisplay display;
  windowScale = 1.5;
  FakeDisplay::mouse(703, 451);
  EXPECT_EQ(mouseX(), 468);
  EXPECT_EQ(mouseY(), 300);
  windowScale = 1;
}
