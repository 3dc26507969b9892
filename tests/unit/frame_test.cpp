// Key edges, picture loading failures and the settings lookup of the program frame.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/config.h"
#include "frame/util.h"
#include "support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>

TEST(KeyState, ReportsEachEdgeOnceHowEverLongTheKeyIsHeld) {
  key[KEY_A] = 0;
  getKeyState(KEY_A);  // settle whatever earlier tests left
  key[KEY_A] = 1;
  EXPECT_EQ(getKeyState(KEY_A), KEY_PRESSED);
  for (int frame = 0; frame < 5; frame++) EXPECT_EQ(getKeyState(KEY_A), KEY_UNCHANGED);
  key[KEY_A] = 0;
  EXPECT_EQ(getKeyState(KEY_A), KEY_RELEASED);
  EXPECT_EQ(getKeyState(KEY_A), KEY_UNCHANGED);
}

TEST(KeyState, APressBetweenTwoPollsIsNotSeenAndKeysAreIndependent) {
  key[KEY_B] = 0;
  key[KEY_C] = 0;
  getKeyState(KEY_B);
  getKeyState(KEY_C);
  key[KEY_B] = 1;  // down and up again before the next poll
  key[KEY_B] = 0;
  EXPECT_EQ(getKeyState(KEY_B), KEY_UNCHANGED);
  key[KEY_C] = 1;
  EXPECT_EQ(getKeyState(KEY_C), KEY_PRESSED);
  EXPECT_EQ(getKeyState(KEY_B), KEY_UNCHANGED);
  key[KEY_C] = 0;
  EXPECT_EQ(getKeyState(KEY_C), KEY_RELEASED);
  EXPECT_EQ(getKeyState(200), KEY_UNCHANGED);  // out of range: no edge, no stray memory access
}

// A sleeping loop holds the library's input thread only where that thread has nothing else to
// do: a threaded X11 window, and neither a sound nor a music device fed from it.
TEST(InputHold, OnlyAThreadedWindowWithoutSoundOrMusicIsHeld) {
  const struct {
    bool windowSystem, threaded, sound, music, held;
  } rows[] = {
      {true, true, false, false, true},   {false, true, false, false, false}, {true, false, false, false, false},
      {true, true, true, false, false},   {true, true, false, true, false},   {true, true, true, true, false},
  };
  for (const auto& r : rows) {
    // From what a description starts with, only what the row says is set.
    InputThread t;
    if (r.windowSystem) t.windowSystem = true;
    if (r.threaded) t.threaded = true;
    if (r.sound) t.sound = true;
    if (r.music) t.music = true;
    EXPECT_EQ(mayHoldInput(t), r.held) << r.windowSystem << r.threaded << r.sound << r.music;
  }
  InputThread none;
  EXPECT_FALSE(mayHoldInput(none));  // a run without a window (the tests, the sim) never holds
}

TEST(LoadVideoBitmap, HeadlessLoadsIntoAMemoryBitmapWhateverTheNameCase) {
  ScratchGame g;
  BITMAP* src = create_bitmap(10, 7);
  clear_to_color(src, makecol(1, 2, 3));
  save_bitmap("data/Pic.bmp", src, nullptr);
  destroy_bitmap(src);
  BITMAP* b = load_video_bitmap("data//pic.BMP");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->w, 10);
  EXPECT_EQ(b->h, 7);
  EXPECT_EQ(getpixel(b, 3, 3), makecol(1, 2, 3));
  destroy_bitmap(b);
}

TEST(FatalErrorDeathTest, AMissingPictureEndsTheGameWithItsNameAndStatus1) {
  ScratchGame g;
  EXPECT_EXIT(load_video_bitmap("data//missing.bmp"), ::testing::ExitedWithCode(1),
              "Can't open data//missing.bmp");
}

TEST(FatalErrorDeathTest, ALongNameIsNamedWholeWithTheReason) {
  const std::string longName = "data//" + std::string(200, 'x') + ".bmp";
  EXPECT_EXIT(load_video_bitmap(longName.c_str()), ::testing::ExitedWithCode(1),
              "vantorra: Can't open data//x{200}\\.bmp: No such file or directory\n");
}

TEST(FatalErrorDeathTest, AMissingPictureKeyIsNamed) {
  ScratchGame g;
  g.writeFile("data/game.ini", "[bilder]\nwiese_bmp = data//Wiese.bmp\n");
  selectGameConfig();
  EXPECT_STREQ(pictureFile("wiese_bmp"), "data//Wiese.bmp");
  EXPECT_EXIT(pictureFile("farm_bmp"), ::testing::ExitedWithCode(1), "No picture key farm_bmp");
  pop_config_state();
}

TEST(GameConfig, IsFoundWhateverItsNameCaseAndRestoredAfterwards) {
  ScratchGame g;
  std::remove("data/game.ini");
  g.writeFile("data/GAME.INI", "[camera]\ncamera_y = 77\n");
  selectGameConfig();
  EXPECT_EQ(get_config_int("camera", "camera_y", 0), 77);
  EXPECT_EQ(get_config_int("camera", "camera_x", 3000), 3000);  // absent keys give the caller's default
  pop_config_state();
  EXPECT_EQ(get_config_int("camera", "camera_y", 0), 0);
}
