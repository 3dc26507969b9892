// The player's game folder: first start copies, later starts keep the player's files, a new version refreshes only assets.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/config.h"
#include "frame/files.h"
#include "frame/game_folder.h"
#include "frame/scaled_screen.h"
#include "frame/util.h"
#include "gfx/texte.h"
#include "gui/guide.h"
#include "ki/ki.h"
#include "saves/saves.h"
#include "support/headless.h"

#include <allegro.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::trunc) << text;
}

// A temporary folder holding an installed copy ("share") and room for the player's folder.
class GameFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/vantorra-folder-XXXXXX";
    root_ = ::mkdtemp(templ);
    share_ = root_ / "share";
    user_ = root_ / "home" / "vantorra";
    install("1");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Writes every kind of installed file, its contents marked with `mark`.
  void install(const std::string& mark) {
    for (const char* f : {"data/game.ini", "data/language.ini", "data/Wiese.ani", "data/Scripts/Skript.ani",
                          "data/comic_font.dat", "data/credits.txt", "hilfe/Haus.txt", "hilfe/Holzf\xC3\xA4ller.txt"})
      write(share_ / f, std::string(f) + " " + mark);
  }
  std::string user(const std::string& f) const { return readFile((user_ / f).string()); }
  bool prepare(const std::string& version) { return prepareGameDir(user_.string(), share_.string(), version, &error_); }

  fs::path root_, share_, user_;
  std::string error_;
};

TEST_F(GameFolder, FirstStartCopiesTheInstalledDataAndHelp) {
  fs::permissions(share_ / "data/game.ini", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ASSERT_TRUE(prepare("1")) << error_;
  for (const char* f : {"data/game.ini", "data/language.ini", "data/Scripts/Skript.ani", "data/comic_font.dat",
                        "hilfe/Holzf\xC3\xA4ller.txt"})
    EXPECT_EQ(user(f), std::string(f) + " 1");
  EXPECT_EQ(user(STAMP_FILE), "1\n");
  // The player must be able to edit the copies even when the installed files are read-only.
  EXPECT_NE(fs::status(user_ / "data/game.ini").permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(GameFolder, LaterStartsKeepTheSettingsSavesAndLanguage) {
  ASSERT_TRUE(prepare("1")) << error_;
  write(user_ / "data/game.ini", "edited");
  write(user_ / "data/language.ini", "[language]\nlanguage = 2\n[menu]\ne10010 = Mine\n");
  write(user_ / "data/Spielstand.sav", "a save");
  install("changed, same version");
  ASSERT_TRUE(prepare("1")) << error_;
  EXPECT_EQ(user("data/game.ini"), "edited");
  EXPECT_EQ(user("data/language.ini"), "[language]\nlanguage = 2\n[menu]\ne10010 = Mine\n");
  // A language file an earlier version cut short while rewriting it is restored.
  write(user_ / "data/language.ini", "");
  write(share_ / "data/language.ini", "[info]\ne00010 = Wood\n");
  ASSERT_TRUE(prepare("1")) << error_;
  EXPECT_EQ(user("data/language.ini"), "[info]\ne00010 = Wood\n");
  EXPECT_EQ(user("data/Spielstand.sav"), "a save");
  EXPECT_EQ(user("data/Wiese.ani"), "data/Wiese.ani 1");
}

TEST_F(GameFolder, ANewVersionRefreshesOnlyWhatThePlayerCannotHaveChanged) {
  ASSERT_TRUE(prepare("1")) << error_;
  write(user_ / "data/game.ini", "edited");
  write(user_ / "data/Spielstand2.sav", "a save");
  fs::remove(user_ / "data/credits.txt");
  // A link planted under the copy's temporary name is never written through.
  write(root_ / "victim", "victim");
  fs::permissions(root_ / "victim", fs::perms::owner_read);
  fs::create_symlink(root_ / "victim", user_ / ("data/Wiese.ani.new" + std::to_string(::getpid())));
  install("2");
  ASSERT_TRUE(prepare("2")) << error_;
  EXPECT_EQ(readFile((root_ / "victim").string()), "victim");
  EXPECT_EQ(fs::status(root_ / "victim").permissions(), fs::perms::owner_read);
  EXPECT_FALSE(fs::is_symlink(user_ / "data/Wiese.ani"));
  for (const char* f : {"data/Wiese.ani", "data/Scripts/Skript.ani", "data/comic_font.dat", "data/credits.txt",
                        "hilfe/Haus.txt"})
    EXPECT_EQ(user(f), std::string(f) + " 2");
  EXPECT_EQ(user("data/game.ini"), "edited");
  EXPECT_EQ(user("data/language.ini"), "data/language.ini 1");
  EXPECT_EQ(user("data/Spielstand2.sav"), "a save");
  EXPECT_EQ(user(STAMP_FILE), "2\n");
}

// What a newer version adds to the settings and texts reaches a player's files; nothing the
// player set changes, and a file with nothing missing is left byte for byte.
TEST_F(GameFolder, ANewVersionAddsItsNewKeysAndTextsToThePlayersFiles) {
  ASSERT_TRUE(prepare("1")) << error_;
  write(user_ / "data/game.ini", "[camera]\r\ncamera_x = 10\r\n[abspann]\r\ndoit = 0\r\n");
  // The player keeps the language file in a folder of dotfiles: it is written through the link.
  write(root_ / "dotfiles/language.ini", "[language]\nlanguage = 2\n[INFO]\ne00010 = Wood\n\n# mine\n");
  fs::remove(user_ / "data/language.ini");
  fs::create_symlink(root_ / "dotfiles/language.ini", user_ / "data/language.ini");
  write(share_ / "data/game.ini", "[camera]\ncamera_x = 3000\nCAMERA_Y = 5\n[bilder]\nneu_bmp = data//neu.bmp\n");
  write(share_ / "data/language.ini", "[language]\nlanguage = 1\n[info]\ne00010 = Timber\ne00020 = Ore\n");
  ASSERT_TRUE(prepare("2")) << error_;
  EXPECT_EQ(user("data/game.ini"), "[camera]\r\ncamera_x = 10\r\nCAMERA_Y = 5\r\n[abspann]\r\ndoit = 0\r\n\r\n"
                                   "[bilder]\r\nneu_bmp = data//neu.bmp\r\n");
  EXPECT_EQ(user("data/language.ini"), "[language]\nlanguage = 2\n[INFO]\ne00010 = Wood\ne00020 = Ore\n\n# mine\n");
  EXPECT_TRUE(fs::is_symlink(user_ / "data/language.ini"));
  write(share_ / "data/game.ini", "[camera]\ncamera_x = 1\n");
  ASSERT_TRUE(prepare("3")) << error_;
  EXPECT_EQ(user("data/language.ini"), "[language]\nlanguage = 2\n[INFO]\ne00010 = Wood\ne00020 = Ore\n\n# mine\n");
}

// A folder without settings and stamp (a first copy cut short, or one given with --data) gets
// what is missing; the files it holds stay as they are, even those a new version would replace.
TEST_F(GameFolder, AnInterruptedFirstCopyIsFinishedAndKeepsWhatItHolds) {
  write(user_ / "data/Wiese.ani", "my own meadow");
  ASSERT_TRUE(prepare("1")) << error_;
  EXPECT_EQ(user("data/game.ini"), "data/game.ini 1");
  EXPECT_EQ(user("hilfe/Haus.txt"), "hilfe/Haus.txt 1");
  EXPECT_EQ(user("data/Wiese.ani"), "my own meadow");
  EXPECT_EQ(user(STAMP_FILE), "1\n");
}

// Only a language file that holds no texts at all is restored, and what it held is kept beside it;
// one the game cannot read as it is may be the player's work: it stays as it is.
TEST_F(GameFolder, ALanguageFileIsRestoredOnlyWhenItTrulyHoldsNoTexts) {
  write(share_ / "data/language.ini", "[info]\ne00010 = Wood\n");
  const struct {
    const char* what;
    std::string text;
    bool restored;
  } cases[] = {
      {"empty", "", true},
      {"no texts", "[language]\nlanguage = 2\n", true},
      {"texts", "[language]\nlanguage = 2\n[menu]\ne10010 = Mine\n", false},
      {"a line too long", "[language]\nlanguage = 2\n[menu]\ne10010 = " + std::string(4001, 'x') + "\n", false},
      {"UTF-16", std::string("[\0i\0n\0f\0o\0]\0\n\0", 14), false},
  };
  for (const auto& c : cases) {
    fs::remove_all(user_);
    ASSERT_TRUE(prepare("1")) << error_;
    write(user_ / "data/language.ini", c.text);
    const size_t notes = gameFolderNotes().size();
    ASSERT_TRUE(prepare("1")) << c.what << ": " << error_;
    EXPECT_EQ(user("data/language.ini"), c.restored ? "[info]\ne00010 = Wood\n" : c.text) << c.what;
    EXPECT_EQ(fs::exists(user_ / "data/language.ini.broken"), c.restored) << c.what;
    if (c.restored) { EXPECT_EQ(user("data/language.ini.broken"), c.text) << c.what; }
    ASSERT_EQ(gameFolderNotes().size(), notes + (c.restored ? 1 : 0)) << c.what;
    if (c.restored) { EXPECT_NE(gameFolderNotes().back().find("language.ini.broken"), std::string::npos); }
  }
}

TEST_F(GameFolder, AFolderThePlayerMadeIsNeverTouched) {
  write(user_ / "data/game.ini", "mine");
  install("2");
  ASSERT_TRUE(prepare("2")) << error_;
  EXPECT_EQ(user("data/game.ini"), "mine");
  EXPECT_FALSE(fs::exists(user_ / "data/Wiese.ani"));
  EXPECT_FALSE(fs::exists(user_ / STAMP_FILE));
}

TEST_F(GameFolder, AFolderThatCannotBeMadeIsNamed) {
  // A disk that fills during the first copy is named by the call that failed first.
  write(share_ / "data/Wiese.ani", std::string(100000, 'w'));
  const auto fullDisk = [&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::fprintf(stderr, "%s\n", prepare("1") ? "copied" : error_.c_str());
    std::exit(0);
  };
  EXPECT_EXIT(fullDisk(), ::testing::ExitedWithCode(0), "cannot write .*Wiese.ani.new[0-9]+: File too large");
  fs::remove_all(root_ / "home");
  // An installed file that cannot be read whole is not copied in part.
  fs::create_symlink("/proc/self/mem", share_ / "data/mem.ani");
  EXPECT_FALSE(prepare("1"));
  EXPECT_NE(error_.find("cannot read " + (share_ / "data/mem.ani").string()), std::string::npos) << error_;
  EXPECT_FALSE(fs::exists(user_ / "data/mem.ani"));
  fs::remove(share_ / "data/mem.ani");
  fs::remove_all(root_ / "home");
  // A file where a folder should be stops even root.
  write(root_ / "home", "not a folder");
  EXPECT_FALSE(prepare("1"));
  EXPECT_NE(error_.find(user_.string()), std::string::npos) << error_;
  EXPECT_FALSE(enterGameDir(user_.string(), &error_));
  EXPECT_NE(error_.find(user_.string()), std::string::npos) << error_;
}

TEST_F(GameFolder, MissingInstalledDataIsNamed) {
  EXPECT_FALSE(prepareGameDir(user_.string(), (root_ / "nowhere").string(), "1", &error_));
  EXPECT_NE(error_.find(user_.string()), std::string::npos) << error_;
  EXPECT_NE(error_.find((root_ / "nowhere").string()), std::string::npos) << error_;
}

TEST_F(GameFolder, TheGameEntersAFolderGivenWithData) {
  write(root_ / "own/data/game.ini", "mine");
  const std::string dir = (root_ / "own").string();
  ScratchGame g;  // brings the working folder back
  std::string arg = "--data=" + dir;
  char* argv[] = {const_cast<char*>("vantorra"), const_cast<char*>("--scale"), const_cast<char*>("2"), arg.data()};
  ASSERT_TRUE(enterGameDirFromArgs(4, argv, &error_)) << error_;
  EXPECT_EQ(fs::current_path(), fs::path(dir));
  EXPECT_EQ(readFile("data/game.ini"), "mine");
  char* noValue[] = {const_cast<char*>("vantorra"), const_cast<char*>("--data")};
  EXPECT_FALSE(enterGameDirFromArgs(2, noValue, &error_));
}

// A start clears exactly the names the game writes (its file + its tag + the id of a writer that
// no longer runs, or its own), however it starts; a player's file of a like name stays. It holds
// the folder: a second program cannot take it.
TEST_F(GameFolder, AStartClearsOnlyWhatDeadWritersOfTheGameLeftAndLocksTheFolder) {
  ASSERT_TRUE(prepare("1")) << error_;
  const std::string dead = "999999", self = std::to_string(::getpid());
  ASSERT_FALSE(processRunning(999999));
  const struct {
    std::string name;
    bool removed;
  } cases[] = {
      {"data/Spielstand.sav.tmp" + dead, true},        {"data/spielstand2.SAV.tmp" + dead, true},
      {"data/Spielstand2.sav.tmp", true},              {"data/game.ini.new" + dead, true},
      {"data/language.ini.new" + self, true},          {"data/language.ini.broken.new" + dead, true},
      {".vantorra-version.new" + dead, true},          {"hilfe/Haus.txt.new" + dead, true},
      {"data/Wiese.ani.new" + self, true},             {"data/Wiese.bmp.new" + dead, true},
      {"screenshots/vantorra-0001.png.new" + dead, true}, {"data/Spielstand.sav.tmp1", false},
      {"data/Scripts/my.ki.new20240315", false},       {"data/my.sav.tmp", false},
      {"data/Other.sav.tmp" + dead, false},            {"data/Holz.bmp.new" + dead, false},
      {"hilfe/Mine.txt.new" + dead, false},            {"data/Scripts/Skript.ani.new1", false},
      {"data/a.tmp", false},                           {"data/notes.new", false},
      {"data/x.new12y", false},                        {"data/game.ini.new" + dead + "x", false},
  };
  for (const auto& c : cases) write(user_ / c.name, "left");
  // A planted link goes as a link: what it names stays.
  write(root_ / "victim", "victim");
  fs::remove(user_ / cases[8].name);
  fs::create_symlink(root_ / "victim", user_ / cases[8].name);
  EXPECT_EQ(removeLeftovers(user_.string(), share_.string()), 11);
  for (const auto& c : cases) EXPECT_EQ(!fs::exists(fs::symlink_status(user_ / c.name)), c.removed) << c.name;
  EXPECT_EQ(readFile((root_ / "victim").string()), "victim");

  // Each way into a folder clears it: given with --data, and the current folder.
  ScratchGame g;  // brings the working folder back
  for (bool current : {false, true}) {
    write(user_ / cases[0].name, "left");
    if (current) { ASSERT_EQ(::chdir(user_.c_str()), 0); }
    ASSERT_TRUE(current ? enterDefaultGameDir(&error_) : enterGameDir(user_.string(), &error_)) << error_;
    EXPECT_FALSE(fs::exists(user_ / cases[0].name)) << (current ? "current folder" : "--data");
  }

  const pid_t child = ::fork();
  if (child == 0) {
    std::string why;
    const bool refused = !lockGameDir(user_.string(), &why) && why == "vantorra is already running in " + user_.string();
    ::_exit(refused ? 0 : 1);
  }
  int status = -1;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a second program took the folder";
}

// Every file the game reads is opened without waiting and used only when it is a plain file: a
// FIFO (or a link to one) in its place gives a blank name or a message, never a hang. The
// settings and the language file kept as links to plain files are written through the link.
TEST(PlainFiles, AFileThatIsNoneIsRefusedWithoutWaitingAndALinkToOneIsWrittenThrough) {
  startHeadlessAllegro();
  const struct {
    const char* what;
    const char* file;  // replaced by a FIFO, or by a link to a plain file of its text ("" none)
    bool link;
    std::function<std::string()> result;  // what the game made of it
    const char* expected;
  } cases[] = {
      {"a slot that is a FIFO", SAVE_SLOT_1, false, [] {
         char name[SAVE_NAME_SIZE];
         readSaveName(SAVE_SLOT_1, name);
         return std::string(name);
       }, "          "},
      {"a slot linked to a FIFO", SAVE_SLOT_2, true, [] {
         std::string reason;
         open(nullptr, SAVE_SLOT_2, &reason);  // refused before the island is touched
         return reason;
       }, NOT_A_FILE},
      {"game.ini a FIFO", GAME_INI, false, [] {
         testing::internal::CaptureStderr();
         selectGameConfig();
         pop_config_state();
         return testing::internal::GetCapturedStderr();
       }, ""},
      {"language.ini a FIFO", LANGUAGE_INI, false, [] { return Texte().LanguageProblem(); },
       NOT_A_FILE "; the game shows no texts"},
      {"the stamp a FIFO", STAMP_FILE, false, [] {
         std::string error;
         return std::string(prepareGameDir(".", "/nowhere", "2", &error) ? "untouched" : error);
       }, "untouched"},
      {"the opponent's script a FIFO", "my.ki", false, [] { return scriptFileProblem("my.ki"); }, NOT_A_FILE},
      {"game.ini a link", GAME_INI, true, [] {
         std::string error;
         const bool written = rememberStartHintDismissed(&error);
         return std::to_string(written) + error + readFile("dotfiles/file");
       }, "1[hinweise]\nstart = 1\n"},
      {"game.ini a FIFO when full screen is kept", GAME_INI, false, [] {
         std::string error;
         return std::to_string(writeSetting("fenster", "vollbild", "1", &error)) + error;
       }, "0" NOT_A_FILE},
      {"language.ini a link", LANGUAGE_INI, true, [] {
         { Texte().SetLanguage(2); }
         return readFile("dotfiles/file");
       }, "[language]\nlanguage = 2\n"},
  };
  alarm(60);  // a file that holds the game ends the test instead
  for (const auto& c : cases) {
    ScratchGame g;
    fs::create_directories("dotfiles");
    const bool plain = std::string(c.expected).find('[') != std::string::npos;
    if (plain) g.writeFile("dotfiles/file", "");
    else ASSERT_EQ(::mkfifo("dotfiles/file", 0644), 0);
    const std::string place = normalizeSeparators(c.file);
    fs::remove(place);
    if (c.link) fs::create_symlink(fs::absolute("dotfiles/file"), place);
    else if (plain) fs::copy("dotfiles/file", place);
    else fs::rename("dotfiles/file", place);
    EXPECT_EQ(c.result(), c.expected) << c.what;
    if (c.link) { EXPECT_TRUE(fs::is_symlink(place)) << c.what; }
    if (!plain) { EXPECT_TRUE(fs::is_fifo(place)) << c.what; }
  }
  alarm(0);
  // The window's scale comes from the settings file the same way.
  ScratchGame g;
  g.writeFile("data/game.ini", "[fenster]\nscale = 2\n");
  EXPECT_EQ(configuredWindow().scale, 2);
}

TEST(UserGameDir, FollowsXdgDataHomeThenHome) {
  const std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", "/home/p", 1);
  ::setenv("XDG_DATA_HOME", "/x/share", 1);
  EXPECT_EQ(userGameDir(), "/x/share/vantorra");
  ::setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
  EXPECT_EQ(userGameDir(), "/home/p/.local/share/vantorra");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(userGameDir(), "/home/p/.local/share/vantorra");
  ::unsetenv("HOME");
  EXPECT_EQ(userGameDir(), "");
  if (!oldHome.empty()) ::setenv("HOME", oldHome.c_str(), 1);
  if (!oldXdg.empty()) ::setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
}

}  // namespace
