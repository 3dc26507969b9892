// Settings that do not read as the numbers they seem to say are named with what the game reads.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/config.h"
#include "frame/scaled_screen.h"
#include "gfx/texte.h"
#include "support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>

TEST(Settings, ValuesThatAreNoPlainWholeNumbersAreNamedWithWhatTheyReadAs) {
  const struct {
    const char* value;
    const char* message;  // "" for a sound value
  } cases[] = {
      {"200", ""},
      {" -15 ", ""},
      {"0", ""},
      {"0x10", ""},  // hexadecimal is a whole number the library reads as such
      {"2o0", "is not a whole number; it reads as 2"},
      {"abc", "is not a whole number; it reads as 0"},
      {"", "is not a whole number; it reads as 0"},
      {"080", "is not a whole number; it reads as 0"},
      {"010", "starts with 0, which makes it an octal number; it reads as 8"},
      {"99999999999", "is beyond the range of whole numbers; it reads as 1215752191"},
      {"-2147483648", ""},
  };
  for (const auto& f : cases) EXPECT_EQ(settingProblem(f.value), f.message) << '"' << f.value << '"';
}

TEST(Settings, EverySectionButThePicturesIsChecked) {
  startHeadlessAllegro();
  ScratchGame g;
  g.writeFile("data/game.ini", "[lager]\nholz = 20x\ngold = 5\n[bilder]\nwiese_bmp = data//Wiese.bmp\n[preise]\n"
                               "preis_nahrung = zwei\n");
  selectGameConfig();
  const std::vector<std::string> w = settingProblems();
  pop_config_state();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0], "[lager] holz = 20x is not a whole number; it reads as 20");
  EXPECT_EQ(w[1], "[preise] preis_nahrung = zwei is not a whole number; it reads as 0");
}

TEST(Settings, AMissingLanguageFileIsNamedAndTheGameGoesOnWithoutWords) {
  startHeadlessAllegro();
  ScratchGame g;
  std::remove("data/language.ini");
  selectGameConfig();
  testing::internal::CaptureStderr();
  {
    Texte texte;
    char* text = texte.GetString("00010");
    EXPECT_STREQ(text, "fake");  // the stated default of a missing text
    delete[] text;
  }
  const std::string err = testing::internal::GetCapturedStderr();
  pop_config_state();
  EXPECT_NE(err.find("data//language.ini: No such file or directory; the game shows no texts"), std::string::npos) << err;
}

TEST(Settings, ALanguageNumberOtherThanOneOrTwoShowsEnglish) {
  startHeadlessAllegro();
  ScratchGame g;
  g.writeFile("data/language.ini", "[language]\nlanguage = 7\n[info]\na00010 = Holz\ne00010 = Wood\n");
  selectGameConfig();
  {
    Texte texte;
    char* text = texte.GetString("00010");
    EXPECT_STREQ(text, "Wood");
    delete[] text;
  }
  pop_config_state();
}

// A language file that is none is named on standard error; the game goes on without words.
TEST(Settings, ALanguageFileWithoutTextsIsNamed) {
  startHeadlessAllegro();
  const struct {
    std::string text, said;
  } cases[] = {
      {"", "data//language.ini: it is empty; the game shows no texts"},
      {std::string("\x01\xfe\x00\x13[info]\x02", 9), "data//language.ini: it is not a text file (it holds zero bytes)"},
      {"[info]\na00010 = Holz\n" + std::string(2 << 20, 'x') + "\n", "data//language.ini: line 3 is 2097152 characters long"},
      {"[language]\nlanguage = 2\n", "data//language.ini: it holds no texts"},
  };
  for (const auto& c : cases) {
    ScratchGame g;
    g.writeFile("data/language.ini", c.text);
    selectGameConfig();
    testing::internal::CaptureStderr();
    { Texte texte; }
    const std::string err = testing::internal::GetCapturedStderr();
    pop_config_state();
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
  }
}

// The language chosen is written into a whole new file: a disk that fails on the way leaves the
// old file as it was, and otherwise every other line stays.
TEST(SettingsDeathTest, ChoosingALanguageNeverLeavesAHalfWrittenFile) {
  startHeadlessAllegro();
  ScratchGame g;
  const std::string before = "[language]\r\nlanguage = 1\r\n[info]\r\na00010 = Holz\r\n" + std::string(8000, '#') + "\r\n";
  g.writeFile("data/language.ini", before);
  selectGameConfig();
  {
    Texte texte;
    const auto fullDisk = [&] {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{4096, 4096};
      setrlimit(RLIMIT_FSIZE, &limit);
      texte.SetLanguage(2);
      std::exit(0);
    };
    EXPECT_EXIT(fullDisk(), ::testing::ExitedWithCode(0), "the language chosen is not kept: cannot write .*File too large");
    EXPECT_EQ(readFile("data/language.ini"), before);
    texte.SetLanguage(2);
  }
  pop_config_state();
  EXPECT_EQ(readFile("data/language.ini"), "[language]\r\nlanguage = 2\r\n[info]\r\na00010 = Holz\r\n" + std::string(8000, '#') + "\r\n");
}

// The window's and the warnings' settings: a value outside its range is named with what the game
// takes instead, and the game takes it; the scale may be auto or a quarter step.
TEST(Settings, RangedSettingsOutsideTheirRangeAreNamedAndTakeTheirDefault) {
  startHeadlessAllegro();
  const struct {
    const char* section;
    const char* key;
    const char* value;
    int reads;            // rangedSetting, or for the scale: the scale in quarters (0: auto)
    const char* message;  // "" when sound
  } cases[] = {
      {"fenster", "vollbild", "1", 1, ""},
      {"fenster", "vollbild", "2", 0, "is outside 0 to 1; the game takes 0"},
      {"fenster", "vollbild", "-1", 0, "is outside 0 to 1; the game takes 0"},
      {"fenster", "scrolltempo", "20", 20, ""},
      {"fenster", "scrolltempo", "21", 3, "is outside 0 to 20; the game takes 3"},
      {"fenster", "scrolltempo", "0", 0, ""},
      {"warnungen", "lager_voll", "0", 0, ""},
      {"warnungen", "sterbende", "5", 1, "is outside 0 to 1; the game takes 1"},
      {"warnungen", "nahrung_knapp", "ja", 0, "is not a whole number; it reads as 0"},
      {"fenster", "scale", "auto", 0, ""},
      {"fenster", "scale", "1.75", 7, ""},
      {"fenster", "scale", "1.3", 4, "is neither auto nor a scale from 1 to 4 in steps of 0.25; the window takes scale 1"},
      {"fenster", "scale", "5", 4, "is neither auto nor a scale from 1 to 4 in steps of 0.25; the window takes scale 1"},
  };
  for (const auto& c : cases) {
    ScratchGame g;
    g.writeFile("data/game.ini", std::string("[") + c.section + "]\n" + c.key + " = " + c.value + "\n");
    selectGameConfig();
    const std::vector<std::string> w = settingProblems();
    const bool scale = std::string(c.key) == "scale";
    const WindowRequest r = configuredWindow();
    const int reads = scale ? (r.autoScale ? 0 : static_cast<int>(r.scale * 4)) : rangedSetting(c.section, c.key);
    pop_config_state();
    EXPECT_EQ(reads, c.reads) << c.key << " = " << c.value;
    const std::string said = std::string("[") + c.section + "] " + c.key + " = " + c.value + " " + c.message;
    EXPECT_EQ(w, *c.message ? std::vector<std::string>{said} : std::vector<std::string>{}) << c.key << " = " << c.value;
  }
}
