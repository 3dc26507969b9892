// The main menu's choices as the game loop acts on them: continue, load, save slots, quit, languages.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/config.h"
#include "app/session.h"
#include "app/autosave.h"
#include "app/game.h"
#include "frame/util.h"
#include "gfx/graphics.h"
#include "gfx/texte.h"
#include "gui/menu.h"
#include "gui/unpack.h"
#include "ki/ki.h"
#include "app/step.h"
#include "population/einwohner.h"
#include "saves/saves.h"
#include "support/headless.h"
#include "world/objects.h"
#include "island/island.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

#include <cstdio>
#include <string>

namespace {

// The game's objects as game() makes them, without the window's camera and interface.
class MenuChoices : public ::testing::Test {
 protected:
  void SetUp() override {
    startHeadlessAllegro();
    clockCounter = 0;
    selectGameConfig();
    UnpackAllFiles();
    objects.texte = new Texte;
    objects.insel = new Insel(objects.texte);
    objects.ki = new KIntelligenz(objects.insel);
    DeleteUnpackedFiles();
  }
  void TearDown() override {
    delete objects.ki;
    delete objects.insel;
    delete objects.texte;
    DeleteRestUnpackedFiles();
    pop_config_state();
    clockCounter = 0;
  }

  ScratchGame scratch;
  GameObjects objects;
  LoopState s;
};

}  // namespace

TEST_F(MenuChoices, ContinuingPutsTheClockBackWhereTheGameWasLeft) {
  // The game was left at 500 with the opponent due at 510; the menu stayed open for a minute.
  s.menu = -1;
  s.clock.clockCounterUpdater_VARIABLE = 500;
  s.clock.aiNeedsRefresh_VARIABLE = 510;
  s.clock.aiNeedsRefresh = 510;
  clockCounter = 1100;
  menuChoice(MENU_PLAY, s, objects);
  EXPECT_EQ(s.menu, 0);
  EXPECT_EQ(s.gameover, 0);
  EXPECT_EQ(clockCounter.load(), 500);
  EXPECT_EQ(s.clock.aiNeedsRefresh, 510);
}

TEST_F(MenuChoices, LoadingRestartsTheClockAndTheOpponentRunsInTheFirstStep) {
  Lager* stock = objects.insel->give_ki_lager();
  // Row 0 of the opponent's expansion is taken at (118, 124) and (118, 120).
  ASSERT_EQ(objects.insel->build_feldweg(118, 124, stock, 2), 1);
  ASSERT_EQ(objects.insel->build_feldweg(118, 120, stock, 2), 1);
  ASSERT_EQ(writeSaveFile(objects.insel, SAVE_SLOT_2, "zwei"), 1);
  objects.insel->Destroy_feld(118, 124, 2, stock);

  s.menu = 1;
  s.clock.aiNeedsRefresh = 900;
  clockCounter = 905;
  menuChoice(MENU_LOAD2, s, objects);
  EXPECT_EQ(s.menu, 0);
  EXPECT_EQ(clockCounter.load(), 0);
  EXPECT_EQ(s.clock.aiNeedsRefresh, 0);
  EXPECT_EQ(objects.insel->Get_kind(118, 124), KIND_FELDWEG);
  EXPECT_EQ(objects.ki->Get_meile(0), 12);  // the opponent took stock of the loaded island

  logicStep(objects.insel, objects.ki, s.clock);
  EXPECT_EQ(s.clock.aiNeedsRefresh, 10) << "the opponent did not run in the first step";
  // Loaded while paused: the game stays paused, at 0, through the menu's closing.
  clockCounter = 905;
  s.clock.Set_pause(true);
  menuChoice(MENU_LOAD2, s, objects);
  s.clock.Menu_closed(true);
  clockCounter += 7;  // the timer runs on
  s.clock.Hold();
  EXPECT_EQ(clockCounter.load(), 0);
  s.clock.Set_pause(false);
  EXPECT_EQ(clockCounter.load(), 0);
}

TEST_F(MenuChoices, ARefusedLoadChangesNothingAndTheMenuStays) {
  scratch.writeFile("data/Spielstand.sav", "not a saved game");
  for (const char* situation : {"a damaged file", "no file"}) {
    s.menu = 1;
    s.clock.aiNeedsRefresh = 900;
    clockCounter = 905;
    menuChoice(MENU_LOAD1, s, objects);
    EXPECT_EQ(s.menu, 1) << situation;
    EXPECT_EQ(clockCounter.load(), 905) << situation;
    EXPECT_EQ(s.clock.aiNeedsRefresh, 900) << situation;
    std::remove("data/Spielstand.sav");
  }
}

TEST_F(MenuChoices, QuitLanguagesAndEscape) {
  struct Case {
    int result;
    int menuBefore;
    int menuAfter;
    int gameover;
    int sprache;
    const char* says = "";  // the box over the menu
  };
  const Case cases[] = {
      {MENU_ENGLISH, 0, 1, 0, 2},
      {MENU_GERMAN, 1, 1, 0, 1},
      // A language file that cannot keep the choice: the game shows the language and says so.
      {MENU_ENGLISH, 1, 1, 0, 2, "not kept: data/language.ini Is a directory"},
      {MENU_GERMAN, 1, 1, 0, 1, "nicht gespeichert: data/language.ini Is a directory"},
      {-1, 0, 0, 0, 1},  // the first menu left with Escape starts the game
      {-1, 1, 1, 0, 1},  // later it shows the menu again
      {0, -1, -1, 0, 1},
      {MENU_QUIT, 1, 1, 1, 1},
  };
  for (const Case& f : cases) {
    s.menu = f.menuBefore;
    s.gameover = 0;
    clockCounter = 77;
    if (*f.says) std::rename("data/language.ini", "data/language.kept"), fs::create_directory("data/language.ini");
    testing::internal::CaptureStderr();
    menuChoice(f.result, s, objects);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(f.says), std::string::npos) << f.result << " " << f.says;
    if (*f.says) fs::remove("data/language.ini"), std::rename("data/language.kept", "data/language.ini");
    EXPECT_EQ(s.menu, f.menuAfter) << f.result;
    EXPECT_EQ(s.gameover, f.gameover) << f.result;
    EXPECT_EQ(objects.texte->GetLanguage(), f.sprache) << f.result;
    EXPECT_EQ(clockCounter.load(), 77) << f.result;
  }
}

TEST_F(MenuChoices, ACutScriptIsNamedByItsPackedFileAndShownAtTheStart) {
  scratch.writeFile("data/Scripts/Skript.bmp", "function start\nend\n");  // as a Skript.ani cut short unpacks
  delete objects.ki;
  testing::internal::CaptureStderr();
  objects.ki = new KIntelligenz(objects.insel);
  reportScriptMistakes(objects);
  const std::string box = "hat 1 Fehler: data/Scripts/Skript.ani Zeile 2: the script is cut short";  // the box
  EXPECT_NE(testing::internal::GetCapturedStderr().find(box), std::string::npos);
}

TEST(Sprites, AStepDueAfterARestartedClockIsDueAtOnce) {
  startHeadlessAllegro();
  clockCounter = 5000;
  BITMAP* strip = create_bitmap(64 * 4, 32);
  ASSERT_TRUE(strip);
  save_bitmap("/tmp/vantorra-sprite-test.bmp", strip, nullptr);
  destroy_bitmap(strip);
  Image picture("/tmp/vantorra-sprite-test.bmp", 4);
  Animation ani(&picture, &picture, &picture);
  ani.Set_count(4);
  ani.Set_ticks(3);
  ani.Tick();
  EXPECT_EQ(ani.Get_needsRefresh(), 5003);
  clockCounter = 0;  // a game was loaded
  ani.Clock_restarted();
  ani.Tick();
  EXPECT_EQ(ani.Get_curFrame(), 2);
  EXPECT_EQ(ani.Get_needsRefresh(), 3);
  std::remove("/tmp/vantorra-sprite-test.bmp");
  clockCounter = 0;
}

TEST_F(MenuChoices, TheOpponentIsChosenByNameOrFileAndReadAgainFromItsFile) {
  GameStart how;
  ASSERT_TRUE(chooseOpponent(how, "hard"));
  EXPECT_EQ(how.scriptName, "data/Scripts/hard.ki");
  EXPECT_EQ(how.opponent, "hard");  // the name the key list and the graphs show
  GameStart packed, missing;
  EXPECT_TRUE(chooseOpponent(packed, "standard"));
  // Nothing that could block or never end is read as a script: no pipe, device or folder.
  for (const char* bad : {"nowhere.ki", "/dev/zero", "/tmp"}) EXPECT_FALSE(chooseOpponent(missing, bad)) << bad;
  // Both sides of each limit, which keep a load short and its memory small.
  const struct {
    std::string text;
    bool taken;
  } sizes[] = {{std::string(MAX_SCRIPT_BYTES, '#'), true}, {std::string(MAX_SCRIPT_BYTES + 1, '#'), false},
               {std::string(MAX_SCRIPT_LINES, '\n'), true}, {std::string(MAX_SCRIPT_LINES + 1, '\n'), false}};
  for (const auto& c : sizes) {
    scratch.writeFile("big.ki", c.text);
    GameStart big;
    EXPECT_EQ(chooseOpponent(big, "big.ki"), c.taken) << c.text.size() << " bytes";
  }
  EXPECT_TRUE(packed.script.empty() && missing.script.empty());

  // The opponent named on the command line wins over [ki] skript; without it the setting chooses.
  scratch.writeFile("data/game.ini", readFile("data/game.ini") + "\n[ki]\nskript = gentle\n");
  const struct {
    const char* given;
    const char* file;
    const char* name;
  } starts[] = {{"hard", "data/Scripts/hard.ki", "hard"}, {"", "data/Scripts/gentle.ki", "gentle"}};
  for (const auto& [given, file, name] : starts) {
    GameObjects started;
    GameStart start;
    start.window = false;
    start.opponent = given;
    start.opponentFromSettings = true;
    startGame(started, start);
    EXPECT_EQ(started.ki->Get_diagnostics().file(), file) << "--opponent '" << given << "'";
    EXPECT_EQ(started.opponent, name) << "--opponent '" << given << "'";
    endGame(started);
    delete started.texte;
  }

  // A script that stops after its first road; read again, it starts from its first line.
  const char* first = "function start\ncall AIBuildFeldweg 100 100\nstop\nend\neof\n";
  scratch.writeFile("mine.ki", first);
  ASSERT_TRUE(chooseOpponent(how, "mine.ki"));
  KIntelligenz ki(objects.insel, how.script, how.scriptName);
  ki.Think();
  EXPECT_GT(ki.Get_stop_variable(), 0);
  scratch.writeFile("mine.ki", "function start\ncall AIBuildFeldweg 100 104\nend\neof\n");
  ASSERT_TRUE(ki.Reload());
  EXPECT_EQ(ki.Get_stop_variable(), 0);
  ki.Think();
  EXPECT_EQ(objects.insel->Get_kind(100, 104), KIND_FELDWEG);
  std::remove("mine.ki");
  EXPECT_FALSE(ki.Reload());
  EXPECT_EQ(ki.Get_lines().size(), 4u);  // the text read last runs on
}

TEST_F(MenuChoices, AScriptForOwnerOneBuildsAndSetsLeversOfItsOwnFromItsOwnCorner) {
  scratch.writeFile("mine.ki",
                    "setglobals\nvar g 0\nendglobals\nfunction start\ncall AIBuildFeldweg build_place_x 3\n"
                    "call SetKiEinkommen 9 0\ncall set g LagerGetGold 0 0\nend\neof\n");
  KIntelligenz ki(objects.insel, "mine.ki", "mine.ki", 1);
  const int wage = objects.insel->Get_ki_einkommen();
  ki.Think();
  EXPECT_EQ(objects.insel->Get_feld(0, 3)->Get_owner(), 1);
  EXPECT_EQ(objects.insel->Get_einkommen(), 9);
  EXPECT_EQ(objects.insel->Get_ki_einkommen(), wage);
  EXPECT_EQ(*ki.Get_var().at("g").value, static_cast<int>(objects.insel->give_lager()->getgold()));

  // Every game function that reads reads the script's own owner's value, for either owner.
  Insel& insel = *objects.insel;
  insel.Set_einkommen(7, 0), insel.Set_ki_einkommen(11, 0), insel.Set_ki_miete(13, 0);
  insel.Give_einwohner()->Set_preis_nahrung(3, 0), insel.Give_ki_einwohner()->Set_preis_nahrung(5, 0);
  for (short owner : {1, 2}) {
    Lager* stock = owner == 1 ? insel.give_lager() : insel.give_ki_lager();
    stock->setholz(100 * owner + 1, 0), stock->seterz(100 * owner + 2, 0), stock->setnahrung(100 * owner + 3, 0);
    stock->setgold(100 * owner + 4, 0);
  }
  const struct {
    const char* function;
    int values[2];  // owner 1's, owner 2's
  } reads[] = {{"LagerGetHolz", {101, 201}}, {"LagerGetErz", {102, 202}}, {"LagerGetNahrung", {103, 203}},
               {"LagerGetGold", {104, 204}}, {"GetKiEinkommen", {7, 11}},      {"KiMiete", {insel.Get_miete(), 13}},
               {"GetPreisNahrung", {3, 5}}};
  ASSERT_NE(insel.Get_miete(), 13);
  std::string text = "setglobals\nvar r 0\nendglobals\nfunction start\n";
  for (const auto& r : reads) text += std::string("call set r ") + r.function + " 0 0\nstop\n";
  scratch.writeFile("reads.ki", text + "end\neof\n");
  for (int owner : {1, 2}) {
    KIntelligenz reader(objects.insel, "reads.ki", "reads.ki", owner);
    for (const auto& r : reads) {
      reader.Think();
      EXPECT_EQ(*reader.Get_var().at("r").value, r.values[owner - 1]) << r.function << " for owner " << owner;
    }
  }
}

TEST(Autosave, ItsIntervalAndTheWatchOverUnsavedChanges) {
  ScratchGame scratch;
  startHeadlessAllegro();
  // [autosave] minutes: both ends of its range, and what is no number.
  const struct {
    const char* ini;
    int minutes;
  } settings[] = {{"", 5},
                  {"[autosave]\nminutes = 1\n", 1},
                  {"[autosave]\nminutes = 0\n", 0},
                  {"[autosave]\nminutes = -1\n", 5},
                  {"[autosave]\nminutes = 10080\n", 10080},
                  {"[autosave]\nminutes = 10081\n", 5},
                  {"[autosave]\nminutes = oft\n", 5},
                  {"[autosave]\nminutes = 07\n", 5}};
  for (const auto& c : settings) {
    scratch.writeFile("data/game.ini", c.ini);
    EXPECT_EQ(autosaveMinutes(), c.minutes) << c.ini;
  }
  // Due every interval of game time from the start or the last autosave; never when off.
  const struct {
    int minutes, started, autosaved, now;
    bool due;
  } times[] = {{1, 0, -1, 599, false}, {1, 0, -1, 600, true},  {5, 100, -1, 3099, false}, {5, 100, -1, 3100, true},
               {1, 0, 600, 1199, false}, {1, 0, 600, 1200, true}, {0, 0, -1, 1 << 30, false}};
  for (const auto& t : times) {
    SaveWatch w(t.minutes);
    EXPECT_FALSE(w.Due(t.now)) << "before any start";
    w.Started(0, t.started);
    if (t.autosaved >= 0) w.Autosaved(0, t.autosaved);
    EXPECT_EQ(w.Due(t.now), t.due) << t.minutes << " " << t.now;
    EXPECT_EQ(w.On(), t.minutes > 0);
  }
  // Unsaved: the progress moved since the start, load or save; kept: since the autosave.
  SaveWatch w(5);
  w.Started(10, 0);
  EXPECT_FALSE(w.Unsaved(10));
  EXPECT_TRUE(w.Kept(10));
  EXPECT_TRUE(w.Unsaved(11));
  EXPECT_FALSE(w.Kept(11));
  w.Autosaved(11, 50);
  EXPECT_TRUE(w.Unsaved(11)) << "the autosave is no save into a slot";
  EXPECT_TRUE(w.Kept(11));
  w.Saved(12);
  EXPECT_FALSE(w.Unsaved(12));
  EXPECT_FALSE(w.Kept(12));
}

TEST_F(MenuChoices, TheAutosaveIsWrittenOnItsOwnThreadAndChecksItsFile) {
  s.watch = SaveWatch(1);
  s.watch.Started(0, 0);
  s.logicSteps = 1;  // the game changed
  clockCounter = 600;
  ASSERT_TRUE(s.watch.Due(600));
  autosaveInPlay(s, objects);
  std::string reason;
  EXPECT_TRUE(s.autosave.Finish(&reason)) << reason;
  EXPECT_TRUE(s.watch.Kept(1));
  EXPECT_FALSE(s.watch.Due(1199));
  EXPECT_EQ(readFile("data/Autosave.sav").size(), 376688u);
  // Loaded as a slot is: the island comes back.
  GameClock clock;
  EXPECT_EQ(loadGame(objects, AUTOSAVE_FILE, clock, &reason), 1) << reason;
  // Nothing new since: the file is not written again.
  std::remove("data/Autosave.sav");
  clockCounter = 1200;
  autosaveInPlay(s, objects);
  EXPECT_TRUE(s.autosave.Finish(&reason));
  EXPECT_TRUE(readFile("data/Autosave.sav").empty());
  // A place that cannot be written: the write fails, the old file (a folder here) stays.
  fs::create_directory("data/Autosave.sav");
  s.logicSteps = 2;
  EXPECT_EQ(writeAutosaveNow(objects.insel, &reason), 0);
  EXPECT_NE(reason.find("data/Autosave.sav"), std::string::npos) << reason;
  EXPECT_TRUE(fs::is_directory("data/Autosave.sav"));
  fs::remove("data/Autosave.sav");
  clockCounter = 0;
}
