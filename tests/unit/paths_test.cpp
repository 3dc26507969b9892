// The path lookup: separators as the game writes them, and names whose letter case differs on disk.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/paths.h"
#include "support/headless.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(Paths, SeparatorsBecomeOneSlash) {
  EXPECT_EQ(normalizeSeparators("data//game.ini"), "data/game.ini");
  EXPECT_EQ(normalizeSeparators("hilfe\\Haus.txt"), "hilfe/Haus.txt");
  EXPECT_EQ(normalizeSeparators("data\\\\Scripts//\\skript.bmp"), "data/Scripts/skript.bmp");
  EXPECT_EQ(normalizeSeparators("/tmp//x"), "/tmp/x");
}

TEST(Paths, FindsFilesWhateverTheirLetterCase) {
  ScratchGame g;
  g.writeFile("data/Holz.bmp", "x");
  g.writeFile("data/Scripts/Skript.bmp", "y");
  EXPECT_EQ(resolvePath("data//holz.bmp"), "data/Holz.bmp");
  EXPECT_EQ(resolvePath("DATA\\HOLZ.BMP"), "data/Holz.bmp");
  EXPECT_EQ(resolvePath("data//Scripts//skript.bmp"), "data/Scripts/Skript.bmp");
  EXPECT_EQ(resolvePath("data//scripts//SKRIPT.bmp"), "data/Scripts/Skript.bmp");
  // An absolute path is looked up the same way.
  EXPECT_EQ(resolvePath(g.dir() + "//DATA//holz.BMP"), g.dir() + "/data/Holz.bmp");
}

TEST(Paths, NamesNotOnDiskKeepTheirSpellingForWriting) {
  ScratchGame g;
  g.writeFile("data/Scripts/keep.txt", "");
  // The folder exists in another case, the file does not exist yet: a target to write.
  EXPECT_EQ(resolvePath("data//SCRIPTS//New.bmp"), "data/Scripts/New.bmp");
  EXPECT_EQ(resolvePath("data//Spielstand.sav"), "data/Spielstand.sav");
  EXPECT_EQ(resolvePath("nowhere//sub//file"), "nowhere/sub/file");
  EXPECT_EQ(resolvePath(""), "");
}

TEST(Paths, Latin1LettersFoldToo) {
  ScratchGame g;
  g.writeFile("data/Holzf\xE4ller.txt", "z");
  EXPECT_EQ(resolvePath("data//HOLZF\xC4LLER.TXT"), "data/Holzf\xE4ller.txt");
}

TEST(Paths, Latin1NamesFindFilesNamedInUtf8) {
  ScratchGame g;
  g.writeFile("hilfe/Holzf\xC3\xA4ller.txt", "u");
  g.writeFile("hilfe/Gro\xC3\x9F.txt", "s");
  EXPECT_EQ(resolvePath("hilfe\\Holzf\xE4ller.txt"), "hilfe/Holzf\xC3\xA4ller.txt");
  EXPECT_EQ(resolvePath("HILFE\\holzf\xC4LLER.txt"), "hilfe/Holzf\xC3\xA4ller.txt");
  EXPECT_EQ(resolvePath("hilfe//gro\xDF.txt"), "hilfe/Gro\xC3\x9F.txt");
}
