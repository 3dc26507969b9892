// Packed assets: unpacking at game start and removal in two stages, with their exact file lists.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/unpack.h"
#include "support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

const char* const kAssets[] = {
    "abreissen", "Baumenu", "baumarkierung", "besitzer1", "besitzer2", "dec_button", "empty",
    "erzmine", "eisenerz", "Farm", "feldweg", "gold", "goldmine", "haus", "holz", "icon_erzmine",
    "icon_farm", "icon_feldweg", "icon_goldmine", "icon_haus", "inc_button", "icon_abreissen",
    "icon_lumberjack", "icon_markthaus", "Lumberjackshut", "Leiste", "Markthaus", "nahrung",
    "red_baumarkierung", "stdbutton", "Wiese", "Scripts/Skript", "help", "input"};

void pack(const std::string& target, const std::string& bytes) {
  fs::create_directories(fs::path(target).parent_path());
  PACKFILE* f = pack_fopen(target.c_str(), "wp");
  ASSERT_NE(f, nullptr);
  for (unsigned char c : bytes) pack_putc(c, f);
  pack_fclose(f);
}

// A data folder holding only packed assets, each with its name as contents.
struct PackedData {
  ScratchGame g;
  PackedData() {
    fs::remove_all("data");
    for (const char* name : kAssets) pack(std::string("data/") + name + ".ani", name);
  }
};

std::set<std::string> unpackedFiles() {
  std::set<std::string> found;
  for (const auto& e : fs::recursive_directory_iterator("data")) {
    const std::string ext = e.path().extension().string();
    if (ext == ".bmp" || ext == ".tga") found.insert(fs::relative(e.path(), "data").string());
  }
  return found;
}

}  // namespace

TEST(Unpack, AllAssetsThenAllButThreeThenNone) {
  PackedData d;
  UnpackAllFiles();
  const auto all = unpackedFiles();
  EXPECT_EQ(all.size(), 34u);
  EXPECT_EQ(all.count("Scripts/Skript.bmp"), 1u);
  EXPECT_EQ(all.count("help.tga"), 1u);
  EXPECT_EQ(all.count("input.tga"), 1u);
  EXPECT_EQ(readFile("data/Lumberjackshut.bmp"), "Lumberjackshut");
  EXPECT_EQ(readFile("data/Scripts/Skript.bmp"), "Scripts/Skript");

  DeleteUnpackedFiles();
  EXPECT_EQ(unpackedFiles(), (std::set<std::string>{"help.tga", "input.tga", "stdbutton.bmp"}));

  DeleteRestUnpackedFiles();
  EXPECT_TRUE(unpackedFiles().empty());
  EXPECT_TRUE(fs::exists("data/Wiese.ani"));  // the packed files stay

  DeleteFile("Wiese");  // deleting what is not there does nothing
  DeleteFile_tga("nothing");
  EXPECT_TRUE(unpackedFiles().empty());
}

TEST(Unpack, AnEmptyPackedFileGivesAnEmptyFile) {
  PackedData d;
  pack("data/empty.ani", "");
  DoUnpacking("empty");
  ASSERT_TRUE(fs::exists("data/empty.bmp"));
  EXPECT_EQ(fs::file_size("data/empty.bmp"), 0u);
}

TEST(UnpackDeathTest, AMissingAssetNamesItsFile) {
  PackedData d;
  fs::remove("data/abreissen.ani");
  EXPECT_EXIT(UnpackAllFiles(), ::testing::ExitedWithCode(1), "data//abreissen.ani");
}

TEST(UnpackDeathTest, AnUnwritableTargetSaysCantCreate) {
  PackedData d;
  fs::create_directories("data/holz.bmp");  // a folder where the picture should go
  EXPECT_EXIT(DoUnpacking("holz"), ::testing::ExitedWithCode(1), "can't create");
}

TEST(UnpackDeathTest, AFullDiskEndsTheGameAndLeavesNoShortFile) {
  PackedData d;
  fs::remove("data/holz.bmp");
  pack("data/holz.ani", std::string(100000, 'h'));
  // The disk takes 4096 bytes of the file, then refuses (in the child that unpacks only; its
  // standard error is a file too, and the message fits).
  const auto fullAfter4096Bytes = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
  };
  EXPECT_EXIT((fullAfter4096Bytes(), DoUnpacking("holz")), ::testing::ExitedWithCode(1),
              "can't create .*holz.bmp: .*File too large");
  EXPECT_FALSE(fs::exists(fs::symlink_status("data/holz.bmp")));
}
