// The opponent inside a game: loading, runs, the status dump and the restore after loading.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/config.h"
#include "frame/util.h"
#include "gui/unpack.h"
#include "ki/ki.h"
#include "app/clock.h"
#include "app/step.h"
#include "support/headless.h"
#include "world/objects.h"
#include "island/island.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <sstream>
#include <stdio_ext.h>
#include <string>
#include <vector>

namespace {

// A game set up the way the game does it, with the opponent reading `script`.
class OpponentGame {
 public:
  // The script is written before the opponent is constructed, and the opponent is created while
  // the unpacked files still exist; only then are they deleted. The island is built without a
  // graphics target.
  explicit OpponentGame(const std::string& script) {
    clockCounter = 0;
    scratch.writeFile("test.ki", script);
    selectGameConfig();
    UnpackAllFiles();
    insel = new Insel(nullptr);
    ki = new KIntelligenz(insel, "test.ki", "test.ki");
    DeleteUnpackedFiles();
  }
  // The opponent is deleted before the island it was given.
  ~OpponentGame() {
    delete ki;
    DeleteRestUnpackedFiles();
    pop_config_state();
    delete insel;
  }
  // Both pointers are owned and deleted in the destructor, so a copy would delete them twice.
  OpponentGame(const OpponentGame&) = delete;
  OpponentGame& operator=(const OpponentGame&) = delete;

  // Members are destroyed after the destructor body runs, so the scratch game outlives both
  // deletes.
  ScratchGame scratch;
  Insel* insel = nullptr;
  KIntelligenz* ki = nullptr;
};

// getline drops each '\n', keeps a last line that has no newline and yields nothing for empty
// text.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string z;
  while (std::getline(in, z)) out.push_back(z);
  return out;
}

template <typename What>
std::string outputOf(What what) {
  testing::internal::CaptureStdout();
  std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);  // as a file or a pipe is: `was` must flush what it writes
  what();
  // __fpending counts the bytes still waiting in stdout's buffer; any left over means what() wrote
  // without flushing.
  EXPECT_EQ(__fpending(stdout), 0u) << "left in the buffer";
  // Output written through iostreams is flushed too, so that it also reaches the capture.
  std::cout.flush();
  return testing::internal::GetCapturedStdout();
}

// The smallest script the loader takes: a start function with an empty body, then the end marker.
const char* const EMPTY_SCRIPT = "function start\nend\neof\n";

}  // namespace

TEST(ScriptLoader, StoresNormalisedLinesAndNumbersEachEndwhile) {
  // Seven lines are stored: endglobals, function start, the while, the set, endwhile, end and eof.
  // "+ 1" is stored joined as "+1", and endwhile gets the stored index 2 of its while.
  OpponentGame opponent("setglobals\nvar a 1\nendglobals\nfunction start\nwhile a < 3\nset a + 1\nendwhile\nend\neof\n");
  const std::vector<std::string>& lines = opponent.ki->Get_lines();
  ASSERT_EQ(lines.size(), 7u);  // "setglobals" and the globals are not stored
  EXPECT_EQ(lines[0], "endglobals" + std::string(19, ' '));
  EXPECT_EQ(lines[2], "while a < 3" + std::string(16, ' '));
  EXPECT_EQ(lines[3], "set a +1" + std::string(17, ' '));
  EXPECT_EQ(lines[4], "endwhile 2" + std::string(18, ' '));
  EXPECT_EQ(lines[6], "eof" + std::string(19, ' '));
  EXPECT_EQ(opponent.ki->Get_diagnostics().count(), 0);
}

TEST(ScriptLoader, RegistersBuiltInNamesAndGameFunctionsOverScriptVariables) {
  // Built-in names win over globals of the same name: the script's meile of 77 and KiMiete of 3
  // are replaced by the values the game registers.
  OpponentGame opponent("setglobals\nvar meile 77\nvar KiMiete 3\nendglobals\nfunction start\nend\neof\n");
  const Variables& var = opponent.ki->Get_var();
  EXPECT_EQ(var.at("meile").count, 12);
  EXPECT_EQ(*var.at("meile").value, 4);
  EXPECT_EQ(var.at("abstand").value[11], 14416);
  EXPECT_EQ(*var.at("KiMiete").value, 8);
  EXPECT_EQ(*var.at("LagerGetHolz").value, 0);
  EXPECT_EQ(*var.at("AIBuildHolzf\xE4" "llerh\xFC" "tte").value, 12);
  EXPECT_EQ(*var.at("AIBuildGoldmine").value, 17);
  EXPECT_EQ(*var.at("build_place_x").value, 127);
  EXPECT_EQ(var.count("importance_holzf\xE4" "llerh\xFC" "tte"), 1u);
  EXPECT_EQ(var.count("holzf\xE4" "llerh\xFC" "tte_anz"), 1u);
}

TEST(ScriptRun, StopRemembersItsLineAndTheNextRunBeginsAfterIt) {
  OpponentGame opponent("setglobals\nvar n 0\nendglobals\nfunction start\nset n +1\nstop\nset n +10\nrestart\nend\neof\n");
  opponent.ki->Think();
  EXPECT_EQ(opponent.ki->Get_stop_variable(), 3);  // stored line 3: endglobals, function, set, stop
  EXPECT_EQ(*opponent.ki->Get_var().at("n").value, 1);
  // The second run resumes after the stop, adds 10 to reach 11, and restart clears the stop line
  // back to 0.
  opponent.ki->Think();
  EXPECT_EQ(opponent.ki->Get_stop_variable(), 0);
  EXPECT_EQ(*opponent.ki->Get_var().at("n").value, 11);
}

TEST(ScriptRun, AnEndlessLoopIsCutAndReportedOnce) {
  OpponentGame opponent("setglobals\nvar n 0\nendglobals\nfunction start\nset n +1\nwhile 1 == 1\nendwhile\nend\neof\n");
  testing::internal::CaptureStderr();
  opponent.ki->Think();
  opponent.ki->Think();
  const std::string error = testing::internal::GetCapturedStderr();
  EXPECT_EQ(error, "test.ki:6: the run was cut after 100000 lines (an endless while?)\n");
  EXPECT_EQ(*opponent.ki->Get_var().at("n").value, 2);
}

TEST(ScriptRun, ReadsTheOpponentsStockAndBuildsForIt) {
  OpponentGame opponent(
      "setglobals\nvar r 0\nvar h 0\nendglobals\nfunction start\ncall set h LagerGetHolz 0 0\n"
      "call set r AIBuildFarm 10 20\nend\neof\n");
  // LagerGetHolz reads the opponent's stock, so setting it to 500 beforehand shows up in h.
  opponent.insel->give_ki_lager()->setholz(500, 0);
  opponent.ki->Think();
  EXPECT_EQ(*opponent.ki->Get_var().at("h").value, 500);
  EXPECT_EQ(*opponent.ki->Get_var().at("r").value, 1);
  EXPECT_EQ(opponent.insel->Get_kind(10, 20), KIND_FARM);
  EXPECT_EQ(opponent.insel->Get_feld(10, 20)->Get_owner(), 2);
}

TEST(OpponentReport, WritesNothingWhileKIsNotHeld) {
  OpponentGame opponent("function start\ncout 7\nend\neof\n");
  // The key array is global, so every test sets it explicitly; without K only the script's own
  // cout output appears.
  key[KEY_K] = 0;
  EXPECT_EQ(outputOf([&] { GameClock clock; logicStep(opponent.insel, opponent.ki, clock); }), "7\n");  // the script's own
}

TEST(OpponentReport, DumpsTwentyFourLinesWhileKIsHeld) {
  OpponentGame opponent("function start\nset importance_farm 7\nset haus_anz 5\nend\neof\n");
  opponent.insel->give_ki_lager()->setholz(12.5, 0);
  opponent.insel->Set_ki_grundsteuer(3, 0);
  opponent.ki->Think();
  // K is released straight after the dump so later tests do not see it held.
  key[KEY_K] = 1;
  const std::vector<std::string> z = linesOf(outputOf([&] { opponent.ki->Draw(); }));
  key[KEY_K] = 0;
  ASSERT_EQ(z.size(), 24u);
  EXPECT_EQ(z[0], std::string(40, '-'));
  EXPECT_EQ(z[1], "Importance Holzf\xE4" "ller:0");
  EXPECT_EQ(z[3], "Importance Farm:      7");
  EXPECT_EQ(z[6], "Importance Goldmine:  0");
  EXPECT_EQ(z[7], "Anz Holzf\xE4" "ller:0");
  EXPECT_EQ(z[10], "Anz Haus:      5");  // what the script's haus_anz holds
  EXPECT_EQ(z[12], "Anz Goldminen: 0");
  EXPECT_EQ(z[13], "Holz:   12.5");
  EXPECT_EQ(z[15].rfind("Nahrung:", 0), 0u);
  EXPECT_EQ(z[17], "Einwohner:    0");
  EXPECT_EQ(z[19], "d. verm\xF6" "gen:  0");
  EXPECT_EQ(z[20].rfind("Preis nahrung:", 0), 0u);
  EXPECT_EQ(z[21].rfind("Einkommen:  ", 0), 0u);
  EXPECT_EQ(z[23], "Grundsteuer:3");
}

TEST(OpponentReport, TheGameStepDumpsOncePerRunNotOncePerStep) {
  OpponentGame opponent(EMPTY_SCRIPT);
  GameClock clock;
  // Over 60 steps the opponent runs at clocks 0 and 10 only, giving two dumps of 24 lines and a
  // next run due at 20.
  key[KEY_K] = 1;
  testing::internal::CaptureStdout();
  for (int k = 0; k < 60; k++) {
    clock.Simulate(k);
    logicStep(opponent.insel, opponent.ki, clock);
  }
  std::cout.flush();
  const std::vector<std::string> z = linesOf(testing::internal::GetCapturedStdout());
  key[KEY_K] = 0;
  EXPECT_EQ(z.size(), 48u);  // runs at clock 0 and 10
  EXPECT_EQ(clock.aiNeedsRefresh, 20);
}

TEST(OpponentAfterLoading, RowScanMovesPastOwnedFields) {
  OpponentGame opponent(EMPTY_SCRIPT);
  Lager* lager = opponent.insel->give_ki_lager();
  lager->setholz(1000, 0);
  lager->setgold(1000, 0);
  // Both roads belong to the opponent, and build_feldweg returns 1 on success.
  ASSERT_EQ(opponent.insel->build_feldweg(118, 124, lager, 2), 1);
  ASSERT_EQ(opponent.insel->build_feldweg(118, 120, lager, 2), 1);
  const std::string spending = outputOf([&] { opponent.ki->KIload_from_save(); });
  // Each owned place found prints its distance and the new milestone: 164 and 8 after the first
  // road, then 244 and 12. The other row keeps 4 and 416.
  EXPECT_EQ(spending, "abstand 0 164\nmeile 8\nabstand 0 244\nmeile 12\n");
  EXPECT_EQ(opponent.ki->Get_meile(0), 12);
  EXPECT_EQ(opponent.ki->Get_abstand(0), 244);
  EXPECT_EQ(opponent.ki->Get_meile(1), 4);
  EXPECT_EQ(opponent.ki->Get_abstand(1), 416);
}

TEST(OpponentAfterLoading, RowScanStopsAtTheIslandsEdgeAndResetsWhatTheScriptChanged) {
  OpponentGame opponent("function start\nset meile[5] 60\nset abstand[5] 1\nend\neof\n");
  opponent.ki->Think();
  EXPECT_EQ(opponent.ki->Get_meile(5), 60);
  Lager* lager = opponent.insel->give_ki_lager();
  lager->setholz(1000, 0);
  lager->setgold(1000, 0);
  // Roads at y = 124, 120, …, 0 make 32 owned places, and the stock is refilled because building
  // spent it.
  for (int y = 124; y >= 0; y -= 4) ASSERT_EQ(opponent.insel->build_feldweg(98, y, lager, 2), 1);
  lager->setholz(1000, 0);
  lager->setgold(1000, 0);
  ASSERT_EQ(opponent.insel->build_haus(50, 50, lager, 2), 1);
  const std::vector<std::string> z = linesOf(outputOf([&] { opponent.ki->KIload_from_save(); }));
  EXPECT_EQ(z.size(), 64u);  // 32 owned places in row 2, two lines each
  EXPECT_EQ(opponent.ki->Get_meile(2), 132);
  EXPECT_EQ(opponent.ki->Get_abstand(2), 900 + 132 * 132);
  // The row the script changed is reset to 4 and 3616, and the house count is recounted as 1.
  EXPECT_EQ(opponent.ki->Get_meile(5), 4);
  EXPECT_EQ(opponent.ki->Get_abstand(5), 3616);
  EXPECT_EQ(*opponent.ki->Get_var().at("haus_anz").value, 1);
}

TEST(OpponentAfterLoading, KeepsTheResumeLine) {
  OpponentGame opponent("function start\nstop\nend\neof\n");
  opponent.ki->Think();
  const int stop = opponent.ki->Get_stop_variable();
  ASSERT_GT(stop, 0);
  // Loading leaves the stop line alone, so the next run resumes after the stop.
  outputOf([&] { opponent.ki->KIload_from_save(); });
  EXPECT_EQ(opponent.ki->Get_stop_variable(), stop);
}
