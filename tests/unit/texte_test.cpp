// Texts: lookups by number and language, placeholders, caches, the output forms, fonts and the shipped language file.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/util.h"
#include "gfx/texte.h"
#include "gui/graphs.h"
#include "support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kPaper = 0xE8D8B0;  // parchment, like the bars the texts are drawn on

// A small language file of our own: units, colours, placeholders, a missing code, an over-long text.
const char* kTestTexts =
    "[language]\n"
    "language = 1\n"
    "[info]\n"
    "a00010 = Holz\n"
    "a000101 = Stk\n"
    "e00010 = Wood\n"
    "e000101 = pcs\n"
    "c00010 = 1193046\n"
    "a00020 = K^se\n"
    "a00020u0 = 228\n"
    "e00020 = Cheese\n"
    "a00030 = Ab^cd\n"
    "a00040 = ^^^^^^^^^^^^\n"
    "a00040u0 = 65\na00040u1 = 66\na00040u2 = 67\na00040u3 = 68\na00040u4 = 69\na00040u5 = 70\n"
    "a00040u6 = 71\na00040u7 = 72\na00040u8 = 73\na00040u9 = 74\na00040u10 = 75\na00040u11 = 76\n"
    "a00050 = 0123456789012345678901234567890123456789\n"
    "a000601 = kg\n"
    "a00070 = Gr^^e\n"
    "a00070u0 = 252\n"
    "a00070u1 = 223\n"
    "a000701 = M^nzen\n"
    "a000701u0 = 252\n"
    "[menu]\n"
    "a10010 = Men^\n"
    "a10010u0 = 252\n"
    "e10010 = Menu\n";

std::string takeString(char* s) {
  std::unique_ptr<char[]> owned(s);
  return std::string(owned.get());
}

// Two 32-bit bitmaps of the screen's size: what the game drew and what it should have drawn.
struct Canvas {
  BITMAP* got = create_bitmap(800, 600);
  BITMAP* want = create_bitmap(800, 600);
  Canvas() { clear(); }
  ~Canvas() {
    destroy_bitmap(got);
    destroy_bitmap(want);
  }
  void clear() {
    clear_to_color(got, kPaper);
    clear_to_color(want, kPaper);
  }
  // Draws `text` unformatted into `want`, as the game should have drawn it into `got`.
  void expect(FONT* f, int x, int y, int color, const std::string& text) {
    textprintf_ex(want, f, x, y, color, -1, "%s", text.c_str());
  }
  bool same() const {
    for (int y = 0; y < got->h; y++)
      if (std::memcmp(got->line[y], want->line[y], static_cast<size_t>(got->w) * 4) != 0) return false;
    return true;
  }
  int inked() const {
    int n = 0;
    for (int y = 0; y < got->h; y++)
      for (int x = 0; x < got->w; x++) n += getpixel(got, x, y) != kPaper ? 1 : 0;
    return n;
  }
};

// A scratch game whose screen buffer is a memory bitmap; the language file stays installed as
// the override configuration only for the test's lifetime.
class TexteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screenbuffer = create_bitmap(800, 600);
    clear_to_color(screenbuffer, kPaper);
  }
  void TearDown() override {
    override_config_file(nullptr);
    destroy_bitmap(screenbuffer);
    screenbuffer = nullptr;
  }
  void useTestTexts() { game.writeFile("data/language.ini", kTestTexts); }
  ScratchGame game;
};

}  // namespace

TEST_F(TexteTest, LooksUpTextsByLanguageSectionAndPlaceholders) {
  useTestTexts();
  Texte t;
  EXPECT_EQ(t.GetLanguage(), 1);
  EXPECT_EQ(takeString(t.GetString("00010")), "Holz");
  // K ^ s e with code 228 under u0.
  EXPECT_EQ(takeString(t.GetString("00020")), "K\xe4se");
  EXPECT_EQ(takeString(t.GetString("00070")), "Gr\xfc\xdf""e");
  // A placeholder without a code ends the text there.
  EXPECT_EQ(takeString(t.GetString("00030")), "Ab");
  // More than ten placeholders are all replaced.
  EXPECT_EQ(takeString(t.GetString("00040")), "ABCDEFGHIJKL");
  // An over-long value is cut to 29 characters.
  EXPECT_EQ(takeString(t.GetString("00050")), "01234567890123456789012345678");
  // Missing texts, in this section or at all, and numbers too long to be keys.
  EXPECT_EQ(takeString(t.GetString("00099")), "fake");
  EXPECT_EQ(takeString(t.GetString("10010")), "fake");
  EXPECT_EQ(takeString(t.GetString("000100000000")), "fake");
  EXPECT_EQ(takeString(t.GetString(nullptr)), "fake");

  t.Set_search_dir("menu");
  EXPECT_EQ(takeString(t.GetString("10010")), "Men\xfc");
  EXPECT_EQ(takeString(t.GetString("00010")), "fake");
  t.Set_search_dir("a-section-name-longer-than-nine");
  EXPECT_EQ(takeString(t.GetString("10010")), "fake");
  t.Reset_search_dir();
  EXPECT_EQ(takeString(t.GetString("00010")), "Holz");

  t.SetLanguage(2);
  EXPECT_EQ(t.GetLanguage(), 2);
  EXPECT_EQ(takeString(t.GetString("00010")), "Wood");
  EXPECT_EQ(takeString(t.GetString("00020")), "Cheese");
  EXPECT_EQ(takeString(t.GetString("00030")), "fake");
  t.SetLanguage(1);
  EXPECT_EQ(takeString(t.GetString("00010")), "Holz");
}

TEST_F(TexteTest, ChosenLanguageGoesToTheLanguageFileAndIsReadByTheNextTexte) {
  useTestTexts();
  {
    Texte t;
    t.SetLanguage(2);
    EXPECT_EQ(get_config_int("language", "language", 0), 2);
  }
  Texte again;  // installing the file anew writes the changed one out first
  EXPECT_EQ(again.GetLanguage(), 2);
  EXPECT_NE(readFile("data/language.ini").find("language = 2"), std::string::npos);
}

TEST_F(TexteTest, OutputFormsPrintTextNumberAndUnitInTheTextsColour) {
  useTestTexts();
  Texte t;
  Canvas c;
  FONT* small = t.GetFont(1);
  const int black = makecol(0, 0, 0);

  // Main text, a blank, the number rounded, a blank and the unit, in the file's colour.
  t.Anzeigefunktion("00010", 10, 20, 1234.6f, 2, c.got);
  c.expect(small, 10, 20, 0x123456, "Holz 1235 Stk");
  EXPECT_TRUE(c.same());
  EXPECT_GT(c.inked(), 0);

  struct Case {
    int form;
    const char* num;
    float value;
    FONT* f;
    int color;
    std::string text;
  };
  const std::vector<Case> cases = {
      {1, "00010", 0.0f, small, 0x123456, "Holz Stk"},
      {1, "00099", 0.0f, small, black, ""},
      {1, "00060", 0.0f, small, black, "kg"},
      {2, "00020", 7.0f, small, black, "K\xe4se 7 "},
      {3, "00010", 2.25f, small, 0x123456, "Holz 2.2 Stk"},
      // No main text: only the number and the unit.
      {3, "00060", 2.5f, small, black, "2.5 kg"},
      {2, "", 42.0f, small, black, "42 "},
      {2, "00070", 3.0f, small, black, "Gr\xfc\xdf""e 3 M\xfcnzen"},
      // The _font forms use the library's default font; a missing text shows as "fake" there.
      {4, "00010", 0.0f, font, 0x123456, "Holz"},
      {4, "00099", 0.0f, font, black, "fake"},
      {5, "00010", 99.5f, font, 0x123456, "Holz 100 Stk"},
      {5, "00060", 3.0f, font, black, "3 kg"},
      {6, "00010", 0.25f, font, 0x123456, "Holz 0.2 Stk"},
      {6, "00099", -1.5f, font, black, "-1.5 "},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string("form ") + std::to_string(k.form) + " text '" + k.num + "'");
    c.clear();
    t.Anzeigefunktion(k.num, 30, 40, k.value, k.form, c.got);
    c.expect(k.f, 30, 40, k.color, k.text);
    EXPECT_TRUE(c.same());
  }

  // The named forms draw into the screen buffer (or the given bitmap) with their form.
  struct Named {
    const char* name;
    void (*draw)(Texte&);
    FONT* f;
    std::string text;
  };
  const std::vector<Named> named = {
      {"Show_text", [](Texte& x) { x.Show_text("00010", 5, 6); }, small, "Holz Stk"},
      {"Show_text int", [](Texte& x) { x.Show_text("00010", 5, 6, 17); }, small, "Holz 17 Stk"},
      {"Show_text_0f", [](Texte& x) { x.Show_text_0f("00010", 5, 6, 1234.6f); }, small, "Holz 1235 Stk"},
      {"Show_text_1f", [](Texte& x) { x.Show_text_1f("00010", 5, 6, 1.25f); }, small, "Holz 1.2 Stk"},
      {"Show_text_font", [](Texte& x) { x.Show_text_font("00010", 5, 6); }, font, "Holz"},
      {"Show_text_font_0f", [](Texte& x) { x.Show_text_font_0f("00010", 5, 6, 8.0f); }, font, "Holz 8 Stk"},
      {"Show_text_font_1f", [](Texte& x) { x.Show_text_font_1f("00010", 5, 6, 8.0f); }, font, "Holz 8.0 Stk"},
  };
  for (const Named& n : named) {
    SCOPED_TRACE(n.name);
    clear_to_color(screenbuffer, kPaper);
    c.clear();
    n.draw(t);
    blit(screenbuffer, c.got, 0, 0, 0, 0, 800, 600);
    c.expect(n.f, 5, 6, 0x123456, n.text);
    EXPECT_TRUE(c.same());
  }
  c.clear();
  t.Show_text("00010", 50, 60, c.got);
  c.expect(small, 50, 60, 0x123456, "Holz Stk");
  EXPECT_TRUE(c.same());

  // The large font once chosen; unknown font numbers change nothing.
  t.Set_font(2);
  t.Set_font(3);
  c.clear();
  t.Show_text("00010", 50, 60, c.got);
  c.expect(t.GetFont(2), 50, 60, 0x123456, "Holz Stk");
  EXPECT_TRUE(c.same());
  t.Set_font(1);

  // A standard colour of our own for texts without one; no target draws nothing and does not crash.
  // A colour once read stays, whatever the standard colour is now.
  t.Set_std_color(0x00AA00);
  c.clear();
  t.Anzeigefunktion("00030", 1, 2, 1.0f, 2, c.got);
  c.expect(small, 1, 2, 0x00AA00, "Ab 1 ");
  EXPECT_TRUE(c.same());
  c.clear();
  t.Anzeigefunktion("00020", 1, 2, 1.0f, 2, c.got);
  c.expect(small, 1, 2, black, "K\xe4se 1 ");
  EXPECT_TRUE(c.same());
  t.Reset_std_color();
  t.Anzeigefunktion("00010", 1, 2, 1.0f, 2, nullptr);

  // English after the language changes.
  t.SetLanguage(2);
  c.clear();
  t.Anzeigefunktion("00010", 10, 20, 1234.6f, 2, c.got);
  c.expect(small, 10, 20, 0x123456, "Wood 1235 pcs");
  EXPECT_TRUE(c.same());
}

TEST_F(TexteTest, TextCacheIsEmptiedOnThe1000thOutputCallWhileColoursStay) {
  useTestTexts();
  Texte t;
  Canvas c;
  FONT* small = t.GetFont(1);
  t.Show_text("00010", 0, 0);  // call 1: text and colour come into the caches
  // The file changes behind the caches' back.
  set_config_string("info", "a00010", "Neu");
  set_config_int("info", "c00010", 0xAA0000);
  ASSERT_STREQ(get_config_string("info", "a00010", ""), "Neu");
  for (int call = 2; call <= 998; call++) t.Show_text("00010", 0, 0);

  t.Show_text("00010", 10, 10, c.got);  // call 999: still the cached text
  c.expect(small, 10, 10, 0x123456, "Holz Stk");
  EXPECT_TRUE(c.same());

  c.clear();
  t.Show_text("00010", 10, 10, c.got);  // call 1000: the text cache starts afresh, colours stay
  c.expect(small, 10, 10, 0x123456, "Neu Stk");
  EXPECT_TRUE(c.same());

  // GetString never goes through the cache.
  set_config_string("info", "a00010", "Neuer");
  EXPECT_EQ(takeString(t.GetString("00010")), "Neuer");
}

TEST_F(TexteTest, UnknownOutputFormEndsTheProgram) {
  useTestTexts();
  Texte t;
  BITMAP* b = create_bitmap(100, 100);
  EXPECT_EXIT(t.Anzeigefunktion("00010", 0, 0, 1.0f, 0, b), ::testing::ExitedWithCode(1),
              "Fehler Nummer 404. Bitte starten sie das Programm neu!");
  EXPECT_EXIT(t.Anzeigefunktion("00010", 0, 0, 1.0f, 7, b), ::testing::ExitedWithCode(1), "Fehler Nummer 404");
  destroy_bitmap(b);
}

TEST_F(TexteTest, MissingOrBrokenFontFilesEndTheProgramNamingTheFile) {
  std::remove("data/comic_small.dat");
  EXPECT_EXIT({ Texte t; }, ::testing::ExitedWithCode(1), "Can't load font data//comic_small.dat");
}

TEST_F(TexteTest, BrokenLargeFontFileEndsTheProgram) {
  game.writeFile("data/comic_font.dat", "not a datafile at all");
  EXPECT_EXIT({ Texte t; }, ::testing::ExitedWithCode(1), "Can't load font data//comic_font.dat");
  // A datafile without the palette behind the font.
  game.writeFile("data/comic_font.dat", readFile("data/comic_small.dat"));
  EXPECT_EXIT({ Texte t; }, ::testing::ExitedWithCode(1),
              "Can.t load font data//comic_font.dat: the file holds 1 objects, not a font and a palette");
}

TEST_F(TexteTest, MissingLanguageFileShowsNumbersOnly) {
  std::remove("data/language.ini");
  Texte t;
  EXPECT_EQ(t.GetLanguage(), 1);
  EXPECT_EQ(takeString(t.GetString("00010")), "fake");
  // The texts of the panels added on top show nothing either.
  TextCache words(&t);
  EXPECT_EQ(words("00430"), "");
  Canvas c;
  t.Anzeigefunktion("00010", 3, 4, 12.0f, 2, c.got);
  c.expect(t.GetFont(1), 3, 4, makecol(0, 0, 0), "12 ");
  EXPECT_TRUE(c.same());
}

TEST_F(TexteTest, BothFontsLoadAndDrawLatin1) {
  Texte t;
  FONT* small = t.GetFont(1);
  FONT* large = t.GetFont(2);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(t.GetFont(0), nullptr);
  EXPECT_EQ(t.GetFont(3), nullptr);
  EXPECT_TRUE(is_mono_font(small));
  EXPECT_TRUE(is_mono_font(large));
  EXPECT_GE(text_height(small), 13);
  EXPECT_LE(text_height(small), 16);
  EXPECT_GE(text_height(large), 20);
  EXPECT_LE(text_height(large), 24);
  EXPECT_GT(text_height(large), text_height(small));

  const char* umlauts[][2] = {{"\xe4", "a"}, {"\xf6", "o"}, {"\xfc", "u"}, {"\xc4", "A"},
                              {"\xd6", "O"}, {"\xdc", "U"}, {"\xdf", "s"}};
  for (FONT* f : {small, large}) {
    for (const auto& u : umlauts) {
      SCOPED_TRACE(std::string("code ") + std::to_string(static_cast<unsigned char>(u[0][0])));
      EXPECT_GT(text_length(f, u[0]), 0);
      // The umlaut is its letter plus the dots: drawn in the given colour, with more ink.
      Canvas withDots, plain;
      textprintf_ex(withDots.got, f, 0, 0, makecol(10, 20, 30), -1, "%s", u[0]);
      textprintf_ex(plain.got, f, 0, 0, makecol(10, 20, 30), -1, "%s", u[1]);
      EXPECT_GT(withDots.inked(), plain.inked());
      EXPECT_EQ(getpixel(withDots.got, 0, 0) == kPaper || getpixel(withDots.got, 0, 0) == makecol(10, 20, 30), true);
    }
    // Mono fonts print in the colour they are given.
    Canvas c;
    textprintf_ex(c.got, f, 0, 0, makecol(200, 0, 0), -1, "%s", "Gr\xfc\xdf""e");
    int red = 0;
    for (int y = 0; y < 40; y++)
      for (int x = 0; x < 100; x++) red += getpixel(c.got, x, y) == makecol(200, 0, 0) ? 1 : 0;
    EXPECT_EQ(red, c.inked());
    EXPECT_GT(red, 20);
  }
}

namespace {

struct Used {
  const char* num;
  bool colour;  // drawn by an output form, so the file gives it a colour
};

// Every text number the game shows.
const Used kInfoTexts[] = {
    {"00010", true},  {"00020", true},  {"00030", true},  {"00040", true},  {"00050", true},  {"00060", true},
    {"00070", true},  {"00080", true},  {"00090", true},  {"00100", true},  {"00110", true},  {"00120", true},
    {"00130", true},  {"00140", true},  {"00150", true},  {"00160", true},  {"00170", true},  {"00180", true},
    {"00190", true},  {"00200", true},  {"00201", true},  {"00210", true},  {"00215", true},  {"00220", true},
    {"00230", true},  {"00240", true},  {"00250", true},  {"00260", true},  {"00270", true},  {"00280", true},
    {"00290", true},  {"00300", true},  {"00310", true},  {"00320", true},  {"00330", true},  {"00340", true},
    {"00350", true},  {"00360", true},  {"00370", true},  {"00380", true},  {"00390", false}, {"00400", false},
    {"00410", false}, {"00420", false},
};
const Used kMenuTexts[] = {
    {"10010", true},  {"10020", true},  {"10030", true},  {"10040", true},  {"10050", true},  {"10060", true},
    {"10070", true},  {"10080", true},  {"10090", false}, {"10100", false}, {"10110", false}, {"10120", false},
    {"10130", false}, {"10140", true},  {"10150", true},  {"10160", true},  {"10170", true},  {"10180", true},
};

// The text as the file holds it, before placeholders are replaced.
std::string raw(const char* section, const std::string& key) {
  const char* v = get_config_string(section, key.c_str(), nullptr);
  return v ? v : "";
}

// Width in pixels of what an output form prints for `num` with a typical number.
int printedWidth(Texte& t, FONT* f, const char* num, const char* number) {
  const std::string text = takeString(t.GetString(num));
  std::string unitKey = std::string(t.GetLanguage() == 1 ? "a" : "e") + num + "1";
  std::string unit = raw("info", unitKey);
  for (size_t i = 0, k = 0; i < unit.size(); i++)
    if (unit[i] == '^') unit[i] = static_cast<char>(get_config_int("info", (unitKey + "u" + std::to_string(k++)).c_str(), 0));
  std::string line = text + " " + number + " " + unit;
  while (!line.empty() && line.back() == ' ') line.pop_back();  // a missing unit leaves a blank
  return text_length(f, line.c_str());
}

}  // namespace

TEST_F(TexteTest, ShippedLanguageFileHasEveryTextInBothLanguages) {
  Texte t;
  EXPECT_EQ(get_config_int("language", "language", 0), 1);
  EXPECT_EQ(t.GetLanguage(), 1);
  for (int language : {1, 2}) {
    t.SetLanguage(language);
    for (const char* section : {"info", "menu"}) {
      t.Set_search_dir(section);
      const bool info = std::strcmp(section, "info") == 0;
      const Used* begin = info ? std::begin(kInfoTexts) : std::begin(kMenuTexts);
      const Used* end = info ? std::end(kInfoTexts) : std::end(kMenuTexts);
      for (const Used* u = begin; u != end; ++u) {
        const std::string key = std::string(language == 1 ? "a" : "e") + u->num;
        SCOPED_TRACE(std::string(section) + " " + key);
        const std::string rawText = raw(section, key);
        // The four stock figures stand beside their goods icons and go without a word: with
        // no main text only the number is printed.
        if (info && std::strcmp(u->num, "00040") <= 0) {
          EXPECT_TRUE(rawText.empty());
          EXPECT_EQ(takeString(t.GetString(u->num)), "fake");
          continue;
        }
        ASSERT_FALSE(rawText.empty());
        EXPECT_LE(rawText.size(), 29u);
        const std::string text = takeString(t.GetString(u->num));
        // Every placeholder has its code: nothing is cut, and only printable Latin-1 remains.
        EXPECT_EQ(text.size(), rawText.size());
        for (unsigned char ch : text) {
          EXPECT_TRUE((ch >= 32 && ch < 127) || ch >= 160) << "code " << int(ch);
          EXPECT_NE(ch, '^');
        }
        const std::string unit = raw(section, key + "1");
        EXPECT_LE(unit.size(), 29u);
        for (size_t i = 0, k = 0; i < unit.size(); i++) {
          if (unit[i] != '^') continue;
          EXPECT_GE(get_config_int(section, (key + "1u" + std::to_string(k++)).c_str(), 0), 160);
        }
        if (u->colour) {
          const int col = get_config_int(section, (std::string("c") + u->num).c_str(), -1);
          ASSERT_GE(col, 0);
          // Dark enough to read on the light parchment bars and buttons.
          const int lum = (299 * ((col >> 16) & 255) + 587 * ((col >> 8) & 255) + 114 * (col & 255)) / 1000;
          EXPECT_LT(lum, 110);
        }
      }
    }
    t.Reset_search_dir();
  }
}

TEST_F(TexteTest, ShippedTextsFitTheirPlacesOnScreen) {
  Texte t;
  FONT* small = t.GetFont(1);
  FONT* large = t.GetFont(2);
  for (int language : {1, 2}) {
    SCOPED_TRACE(language == 1 ? "German" : "English");
    t.SetLanguage(language);
    // Stock figures up to 9999 and costs: from x 40 to the food icon at 105, from x 140 to the
    // population figures at 200.
    for (const char* n : {"00010", "00020", "00030", "00040"}) EXPECT_LE(printedWidth(t, small, n, "9999"), 59) << n;
    EXPECT_LE(printedWidth(t, small, "00040", "12345"), 59);
    EXPECT_LE(printedWidth(t, small, "00120", "150"), 59);
    // Population figures: from x 200 to the lever buttons at 390 (the food price to 190).
    for (const char* n : {"00050", "00060", "00070"}) EXPECT_LE(printedWidth(t, small, n, "12345"), 188) << n;
    EXPECT_LE(printedWidth(t, small, "00080", "12.5"), 188);
    // Levers: from x 400 to the tool description at 620.
    for (const char* n : {"00090", "00100", "00110"}) EXPECT_LE(printedWidth(t, small, n, "1234"), 218) << n;
    // Field information lines in the default font inside the 230-pixel box.
    // Yields are small (up to 20 a work step); stock, cash and prices may grow large.
    for (const char* n : {"00160", "00170", "00180", "00190", "00201"}) EXPECT_LE(printedWidth(t, font, n, "99"), 220) << n;
    for (const char* n : {"00130", "00140", "00150", "00200"}) EXPECT_LE(text_length(font, takeString(t.GetString(n)).c_str()), 220) << n;
    for (const char* n : {"00210", "00215", "00220", "00230"}) EXPECT_LE(printedWidth(t, font, n, "123456"), 220) << n;
    EXPECT_LE(printedWidth(t, font, "00240", "1234.5"), 220);
    // Build tool descriptions: from x 620 to the screen's edge.
    for (int n = 250; n <= 380; n += 10) {
      char num[6];
      std::snprintf(num, sizeof num, "%05d", n);
      EXPECT_LE(text_length(small, takeString(t.GetString(num)).c_str()), 178) << num;
    }
    t.Set_search_dir("menu");
    // Main menu labels in the large font: left of the load buttons (120 px) and save buttons (86 px),
    // right of them up to the edge of the menu background.
    for (const char* n : {"10010", "10030"}) EXPECT_LE(text_length(large, takeString(t.GetString(n)).c_str()), 112) << n;
    for (const char* n : {"10050", "10070"}) EXPECT_LE(text_length(large, takeString(t.GetString(n)).c_str()), 80) << n;
    for (const char* n : {"10020", "10040", "10060", "10080"})
      EXPECT_LE(text_length(large, takeString(t.GetString(n)).c_str()), 240) << n;
    // Button captions in the library's font: play 160, quit and help 88, close 120 pixels wide.
    EXPECT_LE(text_length(font, takeString(t.GetString("10090")).c_str()), 150);
    EXPECT_LE(text_length(font, takeString(t.GetString("10100")).c_str()), 80);
    EXPECT_LE(text_length(font, takeString(t.GetString("10110")).c_str()), 80);
    EXPECT_LE(text_length(font, takeString(t.GetString("10130")).c_str()), 112);
    // Captions written on the 160-pixel interface buttons (even in the large font).
    EXPECT_LE(text_length(large, takeString(t.GetString("10140")).c_str()), 96);
    EXPECT_LE(text_length(large, takeString(t.GetString("10150")).c_str()), 116);
    // Save dialog in the large font: title on 320 pixels, cancel from 28 and OK from 65 on 120-pixel icons.
    EXPECT_LE(text_length(large, takeString(t.GetString("10160")).c_str()), 300);
    EXPECT_LE(text_length(large, takeString(t.GetString("10170")).c_str()), 90);
    EXPECT_LE(text_length(large, takeString(t.GetString("10180")).c_str()), 52);
    t.Reset_search_dir();
  }
}
