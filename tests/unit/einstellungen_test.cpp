// Settings that do not read as the numbers they seem to say are named with what the game reads.
#include "frame/config.h"
#include "gfx/texte.h"
#include "support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

// Leading digits are read up to the first other sign, so "2o0" reads as 2 and "080", whose 8 is no
// octal digit, reads as 0; the too-large value expects 1215752191, what remains after wrapping to
// 32 bits.
TEST(Einstellungen, ValuesThatAreNoPlainWholeNumbersAreNamedWithWhatTheyReadAs) {
  const struct {
    const char* wert;
    const char* meldung;  // "" for a sound value
  } faelle[] = {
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
  // The value is quoted in the failure message so that empty or space-padded cases stay visible.
  for (const auto& f : faelle) EXPECT_EQ(pruefeWert(f.wert), f.meldung) << '"' << f.wert << '"';
}

TEST(Einstellungen, EverySectionButThePicturesIsChecked) {
  startHeadlessAllegro();
  ScratchGame g;
  // Two bad values sit in different sections, next to a picture path that is no number: only two
  // warnings are expected, in file order, so [bilder] is not checked.
  g.writeFile("data/game.ini", "[lager]\nholz = 20x\ngold = 5\n[bilder]\nwiese_bmp = data//Wiese.bmp\n[preise]\n"
                               "preis_nahrung = zwei\n");
  selectGameConfig();
  const std::vector<std::string> w = pruefeEinstellungen();
  pop_config_state();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0], "[lager] holz = 20x is not a whole number; it reads as 20");
  EXPECT_EQ(w[1], "[preise] preis_nahrung = zwei is not a whole number; it reads as 0");
}

TEST(Einstellungen, AMissingLanguageFileIsNamedAndTheGameGoesOnWithoutWords) {
  startHeadlessAllegro();
  ScratchGame g;
  std::remove("data/language.ini");
  selectGameConfig();
  // Capture starts before Texte is built and ends after its scope closes, so the warning about the
  // missing file is caught.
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

TEST(Einstellungen, ALanguageNumberOtherThanOneOrTwoShowsEnglish) {
  startHeadlessAllegro();
  ScratchGame g;
  // Language 7 is neither 1 nor 2, so the e-prefixed entry is expected rather than the a-prefixed
  // one.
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
