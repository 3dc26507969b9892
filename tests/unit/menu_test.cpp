// Main menu, help menu and credits: their files, the list, the drawing steps, and the dialogs on a fake display.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/config.h"
#include "frame/util.h"
#include "gfx/texte.h"
#include "frame/picture_file.h"
#include "gui/graphs.h"
#include "gui/menu.h"
#include "gui/new_game.h"
#include "saves/saves.h"
#include "sound/sound.h"
#include "support/fake_display.h"
#include "support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds the string from exactly `n` bytes, so zero bytes inside `s` are kept; building it from a
// plain `const char*` would stop at the first zero.
std::string withZero(const char* s, size_t n) { return std::string(s, n); }

// A TGA header followed by `payload`.
std::string tga(int type, int mapType, int mapFirst, int mapLength, int mapBits, int w, int h, int bits,
                const std::string& payload) {
  // The 18-byte TGA header starts all zero, so the ID length, origin and descriptor stay zero;
  // only the colour map type (byte 1), image type (2), first map entry (3-4), map length (5-6),
  // map entry bits (7), width (12-13), height (14-15) and depth (16) are set.
  std::string s(18, '\0');
  // Writes a 16-bit field low byte first, as TGA stores it: 60000 becomes 96 at `at` and 234 at
  // `at + 1`.
  const auto put16 = [&](int at, int v) {
    s[at] = static_cast<char>(v & 255);
    s[at + 1] = static_cast<char>(v >> 8);
  };
  s[1] = static_cast<char>(mapType);
  s[2] = static_cast<char>(type);
  put16(3, mapFirst);
  put16(5, mapLength);
  s[7] = static_cast<char>(mapBits);
  put16(12, w);
  put16(14, h);
  s[16] = static_cast<char>(bits);
  return s + payload;
}

// Pixels of `bmp` inside a rectangle that have colour `c`.
int count(BITMAP* bmp, int x0, int y0, int x1, int y1, int c) {
  // The rectangle is half open: x runs from x0 to x1 - 1 and y from y0 to y1 - 1. `c` must be a
  // packed colour from makecol in the bitmap's depth, because getpixel returns colours in that
  // form.
  int n = 0;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++)
      if (getpixel(bmp, x, y) == c) n++;
  return n;
}

// The highest red level in a rectangle of `bmp`.
int maxRed(BITMAP* bmp, int x0, int y0, int x1, int y1) {
  // Starts at 0, so a rectangle with no red at all gives 0, which the title tests read as "no
  // phrase shown".
  int r = 0;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) r = std::max(r, getr(getpixel(bmp, x, y)));
  return r;
}

// Each test gets its own ScratchGame, and the tests use its writeFile to put files at relative
// paths such as data/... .
class MenuFiles : public ::testing::Test {
 protected:
  ScratchGame scratch;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Files and the topic list

TEST_F(MenuFiles, SaveNameComesFromTheFirstTenBytes) {
  // `name` is what readSaveName must give back: ten spaces when there is no file, the bytes up to
  // a zero byte, or a short file's bytes padded with spaces to ten.
  const struct {
    const char* what;
    bool write;
    std::string file;
    const char* name;
  } cases[] = {
      {"no file", false, "", "          "},
      {"ten characters", true, "ABCDEFGHIJKLMNOP", "ABCDEFGHIJ"},
      {"shorter, zero ended", true, withZero("Anna\0xxxxxyyyy", 14), "Anna"},
      {"file shorter than a name", true, "Bob", "Bob       "},
  };
  for (const auto& c : cases) {
    // Removed first so that the "no file" case really has no file and each written case starts
    // fresh; std::remove on a missing file only fails quietly.
    std::remove("data/Spielstand.sav");
    if (c.write) scratch.writeFile("data/Spielstand.sav", c.file);
    char name[SAVE_NAME_SIZE];
    // Filled with '!' so that any byte readSaveName leaves unwritten, the terminator at index 10
    // included, makes the check fail.
    std::memset(name, '!', sizeof name);
    // The doubled slash names the same file as "data/Spielstand.sav" on POSIX systems.
    readSaveName("data//Spielstand.sav", name);
    EXPECT_STREQ(name, c.name) << c.what;
    // Index 10 must hold the terminator: "ABCDEFGHIJKLMNOP" gives its first ten letters and then a
    // zero, never the eleventh letter.
    EXPECT_EQ(name[10], 0) << c.what;
  }
}

// helpFile maps a topic and a language to a path with a backslash. Languages 0 and 3 get the
// English names, like language 2. Topic 10 has one file for every language, and topics 8, 9 and
// numbers outside 0 to 10 have no file.
TEST(MenuTopics, HelpFilesByTopicAndLanguage) {
  const struct {
    int topic, language;
    const char* file;
  } cases[] = {
      {0, 1, "hilfe\\Holzf\xE4" "ller.txt"},
      {0, 2, "hilfe\\Lumberjackshut.txt"},
      {0, 0, "hilfe\\Lumberjackshut.txt"},
      {1, 1, "hilfe\\Erzmine.txt"},
      {1, 2, "hilfe\\Oremine.txt"},
      {2, 2, "hilfe\\FarmENG.txt"},
      {7, 1, "hilfe\\Einwohner.txt"},
      {7, 3, "hilfe\\EinwohnerENG.txt"},
      {10, 1, "hilfe\\Disclaimer.cvg.dat.rar"},
      {10, 2, "hilfe\\Disclaimer.cvg.dat.rar"},
      {8, 1, nullptr},
      {9, 2, nullptr},
      {-1, 1, nullptr},
      {11, 1, nullptr},
  };
  for (const auto& c : cases) {
    const char* got = helpFile(c.topic, c.language);
    if (!c.file) {
      EXPECT_EQ(got, nullptr) << c.topic;
    } else {
      EXPECT_STREQ(got, c.file) << c.topic << " " << c.language;
    }
  }
}

// As with an Allegro list box getter, a negative index asks for the entry count through `size` and
// returns null. Nine entries: topics 0 to 7 and topic 10.
TEST(MenuTopics, ListGetterNamesTheTopicsWithoutBlankEntriesInTheHelpLanguage) {
  int size = 0;
  // Passing a negative index here only asks for the count, so no name comes back.
  EXPECT_EQ(listbox_getter(-1, &size), nullptr);
  EXPECT_EQ(size, 9);
  const struct {
    int language, index;
    const char* name;
    int topic;  // the topic the entry opens
  } cases[] = {
      {1, 0, "Holzf\xE4" "llerh\xFC" "tte", 0},
      {2, 0, "Lumberjack's Hut", 0},
      {1, 4, "Markthaus", 4},
      {2, 4, "Market building", 4},
      {1, 7, "Einwohner", 7},
      {1, 8, "Disclaimer", 10},  // the blank topics 8 and 9 are not offered
      {2, 8, "Disclaimer", 10},
      {2, 9, nullptr, -1},
      {3, 0, nullptr, 0},
      {1, 11, nullptr, -1},
      {1, -2, nullptr, -1},
  };
  for (const auto& c : cases) {
    // The help language is shared state that both helpTopicOf and listbox_getter read, so each
    // case sets it before its checks.
    setHelpLanguage(c.language);
    EXPECT_EQ(helpTopicOf(c.index), c.topic) << c.index;
    // Negative indexes do not go to the getter, because to it -1 means "give the count". Language
    // 3 still maps index 0 to topic 0 but gives no name.
    const char* got = c.index >= 0 ? listbox_getter(c.index, nullptr) : nullptr;
    if (!c.name) {
      EXPECT_EQ(got, nullptr) << c.language << " " << c.index;
    } else {
      EXPECT_STREQ(got, c.name) << c.language << " " << c.index;
    }
  }
}

// languageFirst splits the text at a line that is exactly "--". The part before it is German and
// the part after it is English. Language 1 keeps that order and any other language puts English
// first. The parts are joined by one blank line, and each ends in one newline without extra blank
// lines. Example: "--\nNote" in language 1 gives an empty German part, then "\n\n", then "Note\n".
TEST(MenuTopics, ATextInBothLanguagesShowsTheChosenOneFirst) {
  const struct {
    std::string text;
    int language;
    std::string shown;
  } cases[] = {
      {"Hinweis\n--\nNote\n", 1, "Hinweis\n\nNote\n"},
      {"Hinweis\n--\nNote\n", 2, "Note\n\nHinweis\n"},
      {"Hinweis\n\n--\nNote\n\n", 0, "Note\n\nHinweis\n"},
      {"--\nNote", 1, "\n\nNote\n"},
      {"Nur Deutsch\n", 2, "Nur Deutsch\n"},        // one language: as it is
      {"a -- b\n---\nc", 2, "a -- b\n---\nc"},    // only a line of exactly two dashes parts it
  };
  // A text with no separator line comes back unchanged, with no newline added at its end.
  for (const auto& c : cases) EXPECT_EQ(languageFirst(c.text, c.language), c.shown) << c.text << " " << c.language;
}

// readHelpText stops at the first '#' or after 1023 characters, drops the carriage returns, and
// keeps Latin-1 bytes as they are.
TEST_F(MenuFiles, HelpTextEndsAtTheFirstHashOr1023Characters) {
  const struct {
    const char* what;
    std::string file, text;
  } cases[] = {
      {"hash", "Zeile eins\nzwei#Notiz", "Zeile eins\nzwei"},
      {"long", std::string(2000, 'x'), std::string(1023, 'x')},
      {"CR LF", "a\r\nb\r\n", "a\nb\n"},
      {"Latin-1", "Geb\xE4ude \xDF", "Geb\xE4ude \xDF"},
      {"hash first", "#alles weg", ""},
  };
  for (const auto& c : cases) {
    // The file is written in lower case, but it is asked for as "hilfe\\Haus.txt", so the reader
    // must turn the backslash into a slash and find the file whatever the case of its name.
    scratch.writeFile("hilfe/haus.txt", c.file);
    char text[HELP_TEXT_SIZE];
    readHelpText("hilfe\\Haus.txt", text);
    EXPECT_EQ(std::string(text), c.text) << c.what;
  }
  // Starts as "old" to show that a missing file leaves an empty text, not the earlier contents.
  char text[HELP_TEXT_SIZE] = "old";
  readHelpText("hilfe\\Fehlt.txt", text);
  EXPECT_STREQ(text, "");
}

// helpFile gives the German name in Latin-1, but on disk the name is in UTF-8; the reader has to
// find the file under that name.
TEST_F(MenuFiles, GermanFileWithUmlautIsFoundUnderItsUtf8Name) {
  scratch.writeFile("hilfe/Holzf\xC3\xA4ller.txt", "Holz");
  char text[HELP_TEXT_SIZE];
  readHelpText(helpFile(0, 1), text);
  EXPECT_STREQ(text, "Holz");
}

// readCredits drops lines that start with "//", removes the carriage returns, keeps empty lines as
// "", cuts long lines to 119 characters, and returns the number of lines kept. Every entry after
// those is emptied. In the first file, two comment lines are dropped out of seven, so 5 are kept
// and the stale lines[5] becomes "".
TEST_F(MenuFiles, CreditsSkipCommentsAndKeepAtMost200Lines) {
  // The table of CREDITS_LINES lines is put on the heap rather than the stack, and unique_ptr of
  // an array type frees it with delete[], matching the new[].
  std::unique_ptr<char[][CREDITS_LINE_SIZE]> lines(new char[CREDITS_LINES][CREDITS_LINE_SIZE]);
  const auto fill = [&] {
    for (int i = 0; i < CREDITS_LINES; i++) std::snprintf(lines[i], CREDITS_LINE_SIZE, "stale");
  };

  scratch.writeFile("data/credits.txt", "// Kommentar\nA\n//x\nB\r\n\n" + std::string(150, 'y') + "\n 100% // C");
  fill();
  EXPECT_EQ(readCredits("data\\credits.txt", lines.get()), 5);
  EXPECT_STREQ(lines[0], "A");
  EXPECT_STREQ(lines[1], "B");
  EXPECT_STREQ(lines[2], "");
  EXPECT_EQ(std::string(lines[3]), std::string(119, 'y'));
  // A "//" later in a line does not make it a comment; only a line that starts with it is dropped.
  EXPECT_STREQ(lines[4], " 100% // C");
  EXPECT_STREQ(lines[5], "");

  std::string many;
  // 250 lines kept after comments, but the count stops at CREDITS_LINES, and lines[199] shows that
  // the first 200 are the ones kept.
  for (int i = 0; i < 250; i++) many += "//c\nL" + std::to_string(i) + "\n";
  scratch.writeFile("data/credits.txt", many);
  EXPECT_EQ(readCredits("data\\credits.txt", lines.get()), CREDITS_LINES);
  EXPECT_STREQ(lines[199], "L199");

  std::remove("data/credits.txt");
  fill();
  // With no file the count is 0 and every entry is cleared, the last one too.
  EXPECT_EQ(readCredits("data\\credits.txt", lines.get()), 0);
  EXPECT_STREQ(lines[0], "");
  EXPECT_STREQ(lines[199], "");
}

// checkPictureFile returns an empty string for a file it accepts and a message otherwise.
// loadHelpPicture shows the picture only when it is accepted; otherwise it returns a plain 500 by
// 500 page in (220, 250, 220).
TEST_F(MenuFiles, OnlySoundTgaPicturesReachTheLoaderAndTheHelpShowsAPlainPageElse) {
  BITMAP* small = create_bitmap(40, 30);
  clear_to_color(small, makecol(10, 20, 30));
  // The TGA the library writes itself serves as the valid picture that the damaged cases are cut
  // from.
  save_bitmap("data/help.tga", small, nullptr);
  destroy_bitmap(small);
  const std::string sound = readFile("data/help.tga");
  // Must be longer than the 18-byte header, or "cut short" and "only a header" would be the same
  // file.
  ASSERT_GT(sound.size(), 18u);

  // One 24-bit pixel: three bytes.
  const std::string rgb(3, '\x40');
  const struct {
    const char* what;
    std::string file;
    int w;  // width of the picture shown; 0 when it is refused
  } cases[] = {
      {"saved by the library", sound, 40},
      {"cut short", sound.substr(0, sound.size() - 1), 0},
      {"only a header", sound.substr(0, 18), 0},
      {"huge", tga(2, 0, 0, 0, 0, 60000, 60000, 24, rgb), 0},
      {"zero wide", tga(2, 0, 0, 0, 0, 0, 10, 24, ""), 0},
      {"depth 7", tga(2, 0, 0, 0, 0, 1, 1, 7, rgb), 0},
      {"unknown type", tga(4, 0, 0, 0, 0, 1, 1, 24, rgb), 0},
      {"colour map beyond 256", tga(1, 1, 0, 300, 24, 1, 1, 8, std::string(901, 'p')), 0},
      {"colour map", tga(1, 1, 0, 2, 24, 2, 1, 8, std::string(6, 'p') + std::string("\1\0", 2)), 2},
      {"RLE run within the line", tga(10, 0, 0, 0, 0, 4, 2, 24, "\x83" + rgb + "\x83" + rgb), 4},
      {"RLE run across lines", tga(10, 0, 0, 0, 0, 4, 2, 24, "\x87" + rgb + "\x83" + rgb), 0},
      {"RLE data missing", tga(10, 0, 0, 0, 0, 4, 2, 24, "\x83" + rgb + "\x03" + rgb), 0},
  };
  // In the TGA run-length data, a packet byte with its high bit set repeats one pixel (low seven
  // bits plus one) times, so 0x83 is a run of 4 that fills one line of width 4. 0x87 (8 pixels)
  // crosses into the next line and is refused. 0x03 asks for 4 raw pixels, or 12 bytes, but only 3
  // follow. In "colour map", two 24-bit map entries take 6 bytes, then come the pixels' indexes 1
  // and 0.
  for (const auto& c : cases) {
    scratch.writeFile("data/help.tga", c.file);
    EXPECT_EQ(checkPictureFile("data/help.tga").empty(), c.w != 0) << c.what;
    BITMAP* picture = loadHelpPicture();
    ASSERT_NE(picture, nullptr) << c.what;
    // A refused file gives the plain page, 500 wide.
    EXPECT_EQ(picture->w, c.w ? c.w : 500) << c.what;
    destroy_bitmap(picture);
  }
  std::remove("data/help.tga");
  // A missing file is refused too, and the page below checks the plain colour at its centre.
  EXPECT_FALSE(checkPictureFile("data/help.tga").empty());
  BITMAP* plain = loadHelpPicture();
  EXPECT_EQ(plain->w, 500);
  EXPECT_EQ(plain->h, 500);
  EXPECT_EQ(getpixel(plain, 250, 250), makecol(220, 250, 220));
  destroy_bitmap(plain);
}

// creditsTitleWanted is true only for doit = 1 under [abspann] in data/game.ini. After each call,
// the value in mine.cfg must still be readable, so reading game.ini must not leave a different
// configuration in place.
TEST_F(MenuFiles, TitleSequenceOnlyWhenAskedAndConfigurationKeptAsItWas) {
  const struct {
    const char* ini;
    bool wanted;
  } cases[] = {
      {"[abspann]\ndoit = 1\n", true},
      {"[abspann]\ndoit = 0\n", false},
      {"[andere]\ndoit = 1\n", false},
  };
  scratch.writeFile("mine.cfg", "[mine]\nwert = 5\n");
  // Saves the library's configuration state, so that set_config_file in the loop does not outlive
  // the test.
  push_config_state();
  for (const auto& c : cases) {
    scratch.writeFile("data/game.ini", c.ini);
    set_config_file("mine.cfg");
    EXPECT_EQ(creditsTitleWanted(), c.wanted) << c.ini;
    EXPECT_EQ(get_config_int("mine", "wert", 0), 5);
  }
  pop_config_state();
}

// ---------------------------------------------------------------------------------------------
// Credits drawing

TEST(MenuCredits, ScrollingDrawsTheLinesAtTheOffsetAndMovesThemUp) {
  BITMAP* bmp = create_bitmap(800, 600);
  std::unique_ptr<char[][CREDITS_LINE_SIZE]> lines(new char[CREDITS_LINES][CREDITS_LINE_SIZE]);
  for (int i = 0; i < CREDITS_LINES; i++) lines[i][0] = 0;
  // Written with "%s" so the directives become text; creditsScrollStep must then draw them as text
  // rather than read them as a format.
  std::snprintf(lines[3], CREDITS_LINE_SIZE, "%s", "%s%s%n MMMM");  // printed as it is
  const int white = makecol(255, 255, 255);
  // The first row of the only line drawn.
  const auto firstRow = [&] {
    for (int y = 0; y < 600; y++)
      if (count(bmp, 0, y, 800, y + 1, white) > 0) return y;
    return -1;
  };

  int top = 0, offset = 0;
  creditsScrollStep(bmp, font, lines.get(), &top, &offset);
  const int y0 = firstRow();
  // Between 50 and 50 plus a text height, since the first row a glyph colours need not be the top
  // of its line.
  EXPECT_GE(y0, 50);  // line 3 at offset - 25 + 75
  EXPECT_LE(y0, 50 + text_height(font));
  EXPECT_EQ(count(bmp, 0, 0, 10, 600, white), 0);  // lines start at x 10
  EXPECT_EQ(top, 0);
  // Each step draws and then moves the text up 3 pixels: 0 becomes -3.
  EXPECT_EQ(offset, -3);
  creditsScrollStep(bmp, font, lines.get(), &top, &offset);
  EXPECT_EQ(firstRow(), y0 - 3);
  EXPECT_EQ(top, 1);
  // On the second step top moves on one line and offset gains a line's 25 pixels: -3 becomes 22,
  // and the drawing stays 3 pixels higher.
  EXPECT_EQ(offset, 22);
  destroy_bitmap(bmp);
}

// Each phrase's red rises one level for each count from its start. The first phrase runs from 0
// and the later ones from 256 and 512. Between them (250 to 256 and 505 to 511) nothing is red.
// Example: counter 600 is 88 counts into the phrase that starts at 512, so it is red 88.
TEST(MenuCredits, TitlePhrasesFadeInRedWithGapsAndVersionAlwaysShows) {
  BITMAP* bmp = create_bitmap(800, 600);
  const int white = makecol(255, 255, 255);
  const struct {
    int counter, red;  // red level of the phrase, 0 for none
  } cases[] = {{0, 0},   {1, 1},     {100, 100}, {249, 249}, {250, 0},   {255, 0},
               {257, 1}, {504, 248}, {505, 0},   {511, 0},   {600, 88},  {759, 247}};
  for (const auto& c : cases) {
    drawCreditsTitle(bmp, font, c.counter);
    // Phrases are looked for only in the middle band, rows 200 to 399.
    EXPECT_EQ(maxRed(bmp, 0, 200, 800, 400), c.red) << c.counter;
    if (c.red) {
      // The phrase must show that very red, not just something no redder.
      EXPECT_GT(count(bmp, 0, 200, 800, 400, makecol(c.red, 0, 0)), 0) << c.counter;
    }
    // The white version text in the top left is there for every counter, even in the gaps.
    EXPECT_GT(count(bmp, 10, 10, 120, 10 + text_height(font), white), 0) << c.counter;
  }
  destroy_bitmap(bmp);
}

// ---------------------------------------------------------------------------------------------
// The dialogs on a fake display

namespace {

// A keyboard and mouse the dialog manager reads through the library's hooks. `onPoll` runs each
// time the dialog asks for a key, that is once in every pass of the dialog.
std::deque<int> queuedKeys;
// Set by each test. It is called with the number of polls so far, so a test can act on a chosen
// pass.
std::function<void(int)> onPoll;
// Reset before each dialog run so that `n == 3` means the third pass of that run.
int polls = 0;
int pressLeft = 0;  // calls of the mouse button function that still see the button down

// Hook for the key-waiting check. onPoll runs before the answer, so a key it queues is seen on
// that same pass.
int keyWaiting() {
  polls++;
  if (onPoll) onPoll(polls);
  return !queuedKeys.empty();
}
// Hook for reading a key: it takes the oldest queued key, or gives 0 when there is none.
int keyTaken() {
  if (queuedKeys.empty()) return 0;
  const int k = queuedKeys.front();
  queuedKeys.pop_front();
  return k;
}
// Reports the button as down for `pressLeft` calls and up after that, so a click is a press
// followed by a release, and the dialog sees a finished click.
int pressedButton() {
  if (pressLeft <= 0) return 0;
  pressLeft--;
  return 1;
}
// In the form readkey returns: scancode in the high byte, ASCII in the low byte.
const int ESC = KEY_ESC << 8 | 27;

class MenuDialogs : public ::testing::Test {
 protected:
  // The keyboard globals live at file level and outlive each test, so they are cleared here.
  // selectGameConfig is undone in TearDown by clearing the override file and popping the
  // configuration state, the same pair the opponents test uses after calling it.
  void SetUp() override {
    selectGameConfig();
    texte = new Texte;
    queuedKeys.clear();
    onPoll = nullptr;
    polls = 0;
    pressLeft = 0;
    install_keyboard_hooks(keyWaiting, keyTaken);
    gui_mouse_b = pressedButton;  // the fake display puts its own back
  }
  void TearDown() override {
    // Takes the hooks away, so that later tests read the keyboard the library's own way again.
    install_keyboard_hooks(nullptr, nullptr);
    onPoll = nullptr;
    delete texte;
    override_config_file(nullptr);
    pop_config_state();
  }
  // GetString returns a new[] buffer that the caller owns; it is copied and freed here. The search
  // folder is reset so that later lookups are not made in "menu".
  std::string menuText(const char* num) {
    texte->Set_search_dir("menu");
    char* s = texte->GetString(num);
    texte->Reset_search_dir();
    std::string r = s;
    delete[] s;
    return r;
  }

  FakeDisplay display{FakeDisplay::Timers::Manual};
  ScratchGame scratch;
  // Created in SetUp and deleted in TearDown.
  Texte* texte = nullptr;
};

}  // namespace

namespace {

// Sets a file's time of change to the local time given.
void changedAt(const char* file, int year, int month, int day, int hour, int minute) {
  // tm_isdst = -1 lets mktime decide on daylight saving for that date, so the stamp shows the
  // given local hour.
  std::tm t{};
  t.tm_year = year - 1900, t.tm_mon = month - 1, t.tm_mday = day, t.tm_hour = hour, t.tm_min = minute;
  t.tm_isdst = -1;
  const std::time_t when = std::mktime(&t);
  const struct utimbuf times = {when, when};
  // ASSERT in a void helper only leaves the helper; the test goes on after a failure.
  ASSERT_EQ(utime(file, &times), 0) << file;
}

}  // namespace

TEST_F(MenuDialogs, MainMenuShowsWhatTheSlotsHoldAndEscReturnsMinusOne) {
  // A zero byte ends the name "Anna". The second file has more than ten bytes, so its name is
  // "Q&A1234567".
  scratch.writeFile("data/Spielstand.sav", withZero("Anna\0\0\0\0\0\0rest", 14));
  scratch.writeFile("data/Spielstand2.sav", "Q&A1234567more");
  changedAt("data/Spielstand.sav", 2026, 3, 12, 14, 5);
  changedAt("data/Spielstand2.sav", 2025, 12, 31, 23, 59);
  // A key left over from play must not close the menu.
  queuedKeys.push_back(ESC);
  struct Seen {
    std::vector<std::string> captions;
    int loadFlags[2];
    int continueFlags;
  };
  std::vector<Seen> seen;
  FONT* during = nullptr;
  int backgroundColour = -1;
  // On the third pass it notes the captions, flags, font and background, then queues Escape, so
  // that each round ends with -1.
  onPoll = [&](int n) {
    if (n != 3) return;
    Seen now;
    for (int i = MENU_PLAY; i < MENU_ENTRIES; i++)
      now.captions.push_back(menudlg[i].dp ? static_cast<const char*>(menudlg[i].dp) : "");
    now.loadFlags[0] = menudlg[MENU_LOAD1].flags & (D_DISABLED | D_HIDDEN);
    now.loadFlags[1] = menudlg[MENU_LOAD2].flags & (D_DISABLED | D_HIDDEN);
    now.continueFlags = menudlg[MENU_CONTINUE].flags & (D_DISABLED | D_HIDDEN);
    seen.push_back(now);
    during = font;
    backgroundColour = getpixel(static_cast<BITMAP*>(menudlg[MENU_BACKGROUND].dp), 5, 5);
    queuedKeys.push_back(ESC);
  };
  FONT* const before = font;
  // Both languages; then slot 1 empty and an autosave there.
  struct Round {
    int language;
    bool slot1, autosave;
  };
  // The rounds are German and English with slot 1 there, then English and German with slot 1 gone
  // and an autosave. The file removed in round 3 and the autosave written there both stay for
  // round 4.
  for (const Round& r : {Round{1, true, false}, Round{2, true, false}, Round{2, false, true}, Round{1, false, true}}) {
    texte->SetLanguage(r.language);
    if (!r.slot1) std::remove("data/Spielstand.sav");
    if (r.autosave) {
      scratch.writeFile("data/Autosave.sav", "Autosave");
      changedAt("data/Autosave.sav", 2026, 7, 4, 9, 30);
    }
    // Reset so that the third pass of each round is the one noted.
    polls = 0;
    EXPECT_EQ(mainMenu(texte), -1);
  }
  ASSERT_EQ(seen.size(), 4u);
  // German shows dd.mm.yyyy and English yyyy-mm-dd. The autosave line has no year: dd.mm. in
  // German and mm-dd in English.
  const std::string anna[2] = {"Anna\n12.03.2026 14:05", "Anna\n2026-03-12 14:05"};
  const std::string qa[2] = {"Q&A1234567\n31.12.2025 23:59", "Q&A1234567\n2025-12-31 23:59"};
  const std::string empty[2] = {"(leer)", "(empty)"};
  const std::string resume[2] = {"Fortsetzen\nAutosave 04.07. 09:30", "Continue\nAutosave 07-04 09:30"};
  for (int round = 0; round < 4; round++) {
    // Rounds 0 and 3 were German (language 1) and rounds 1 and 2 English; l picks the column of
    // the tables above.
    const int l = round == 0 || round == 3 ? 0 : 1;
    texte->SetLanguage(l + 1);
    const std::string slot1 = round < 2 ? anna[l] : empty[l];
    // Each slot caption appears twice in the entry list.
    const std::vector<std::string> expected = {
        menuText("10090"), slot1, qa[l], slot1, qa[l], menuText("10100"), menuText("10110"), "Deutsch", "English",
        menuText("10251"), round < 2 ? menuText("10250") : resume[l], menuText("10340")};
    EXPECT_EQ(seen[round].captions, expected) << "round " << round;
    EXPECT_EQ(seen[round].loadFlags[0], round < 2 ? 0 : D_DISABLED) << "an empty slot cannot be loaded";
    EXPECT_EQ(seen[round].loadFlags[1], 0);
    EXPECT_EQ(seen[round].continueFlags, round < 2 ? D_HIDDEN : 0) << "Continue only with an autosave";
  }
  // The menu draws with the text font of language 1 and puts the global font back when it closes.
  EXPECT_EQ(during, texte->GetFont(1));
  EXPECT_EQ(font, before);
  EXPECT_EQ(backgroundColour, makecol(0, 200, 0));
  EXPECT_EQ(menudlg[MENU_PLAY].bg, 0xFFFF00);
  // After the menu closes, the caption pointers are null again.
  EXPECT_EQ(menudlg[MENU_PLAY].dp, nullptr);
  EXPECT_EQ(menudlg[MENU_CONTINUE].dp, nullptr);
}

// On the third pass the pointer moves to the centre of entry i and the button stays down for three
// reads. Escape on pass 300 makes a button that does not close end the run with -1, so the test
// fails instead of hanging.
TEST_F(MenuDialogs, EachButtonClosesTheMenuWithItsIndex) {
  // Every entry, once with the slots and the autosave there and once without: an empty slot's
  // load button and the hidden Continue do not close the menu (Escape at last does).
  for (bool files : {true, false}) {
    for (const char* f : {"data/Spielstand.sav", "data/Spielstand2.sav", "data/Autosave.sav"}) {
      // With `files` off, every file is removed, so both slots are empty and there is no autosave.
      if (files) scratch.writeFile(f, "Name");
      else std::remove(f);
    }
    for (int i = MENU_PLAY; i < MENU_ENTRIES; i++) {
      polls = 0;
      onPoll = [i](int n) {
        if (n == 300) queuedKeys.push_back(ESC);  // a button that does not close: fail, not hang
        if (n != 3) return;
        const DIALOG& d = menudlg[i];
        FakeDisplay::mouse(d.x + d.w / 2, d.y + d.h / 2, 0);
        pressLeft = 3;
      };
      // Without files, the disabled load buttons and the hidden Continue ignore the click, and
      // Escape then gives -1.
      const bool closes = files || (i != MENU_LOAD1 && i != MENU_LOAD2 && i != MENU_CONTINUE);
      EXPECT_EQ(mainMenu(texte), closes ? i : -1) << i << (files ? " with files" : " without files");
      // The button is released and the pointer moved to the corner, so that the next run does not
      // start with a press over an entry.
      pressLeft = 0;
      FakeDisplay::mouse(0, 0, 0);
    }
  }
}

// The sound page: a slider sets its volume as it moves (the music is heard following it), the
// box silences everything, and what changed is written into [ton] when the page closes; Escape
// after no change writes nothing, and a settings file that cannot be written is said in a box.
TEST_F(MenuDialogs, TheSoundPageSetsTheVolumesAsTheyMoveAndKeepsThemInTheSettings) {
  const int ENTER = KEY_ENTER << 8 | 13;
  // Where to click: an entry, at a share of its width.
  struct Click {
    int entry;
    double along;
  };
  const struct {
    const char* what;
    std::vector<Click> clicks;
    Volumes heard;
    // Only the stumm line that was there is rewritten, and effekte, musik and umgebung are added
    // after it, even when unchanged. The cases show Volumes() as effects 70, music 50 and ambience
    // 60, not muted.
    const char* written;  // the settings afterwards: the line there rewritten, the others added
    bool broken = false;  // game.ini is a folder: the box says so
  } cases[] = {
      {"nothing", {}, Volumes(), "[ton]\nstumm = 1\n"},
      {"effects to the left end", {{SOUND_EFFECTS, 0.0}}, Volumes{0, 50, 60, false},
       "[ton]\nstumm = 0\neffekte = 0\nmusik = 50\numgebung = 60\n"},
      {"music to the right end, the box", {{SOUND_MUSIC, 0.99}, {SOUND_MUTE, 0.05}}, Volumes{70, 100, 60, true},
       "[ton]\nstumm = 1\neffekte = 70\nmusik = 100\numgebung = 60\n"},
      {"surroundings, not written", {{SOUND_AMBIENCE, 0.0}}, Volumes{70, 50, 0, false}, "", true},
  };
  for (const auto& c : cases) {
    setSoundVolumes(Volumes());
    scratch.writeFile("data/game.ini", "[ton]\nstumm = 1\n");
    // A folder named game.ini makes writing the settings fail, which brings up the message box.
    if (c.broken) std::remove("data/game.ini"), mkdir("data/game.ini", 0700);
    Volumes during;
    polls = 0;
    // Acts on passes 3, 7, 11 and so on, one every four passes; k counts those acts. Each act
    // first moves the pointer to the corner with the button up, then clicks the next entry. After
    // the last entry it notes the volumes and clicks Back, and after that it answers the message
    // box with Enter.
    onPoll = [&](int n) {
      const size_t k = static_cast<size_t>(n / 4);
      if (n % 4 != 3) return;
      FakeDisplay::mouse(0, 0, 0);
      if (k < c.clicks.size()) {
        const DIALOG& d = sounddlg[c.clicks[k].entry];
        // 0.99 rather than 1.0, since a click at d.x + d.w would land just outside the slider.
        FakeDisplay::mouse(d.x + static_cast<int>(d.w * c.clicks[k].along), d.y + d.h / 2, 0);
        pressLeft = 3;
      } else if (k == c.clicks.size()) {
        // Noted before the page closes, to show that the volumes are set while the sliders move
        // and not only when the page is left.
        during = soundVolumes();
        const DIALOG& back = sounddlg[SOUND_BACK];
        FakeDisplay::mouse(back.x + back.w / 2, back.y + back.h / 2, 0);
        pressLeft = 3;
      } else {
        queuedKeys.push_back(ENTER);  // the box, when there is one
      }
    };
    // The failed write is also reported on standard error, which is captured to check the message.
    testing::internal::CaptureStderr();
    EXPECT_EQ(soundPage(texte), SOUND_BACK) << c.what;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(during, c.heard) << c.what;
    EXPECT_EQ(soundVolumes(), c.heard) << c.what;
    if (c.broken) {
      EXPECT_NE(said.find("the sound settings are not kept: "), std::string::npos) << said;
      // rmdir removes the folder, so the next case can write game.ini as a file again.
      rmdir("data/game.ini");
    } else {
      EXPECT_EQ(said, "") << c.what;
      EXPECT_EQ(readFile("data/game.ini"), c.written) << c.what;
    }
  }
  setSoundVolumes(Volumes());
}

TEST_F(MenuDialogs, HelpFollowsTheSelectionAndTheDisclaimerShowsTheLanguageFirst) {
  // Long enough to scroll.
  const std::string holz = "Holz" + std::string(60, '\n'), haus = "Haus" + std::string(60, '\n');
  scratch.writeFile("hilfe/Holzf\xC3\xA4ller.txt", holz + "#intern");
  scratch.writeFile("hilfe/Haus.txt", haus);
  scratch.writeFile("hilfe/Disclaimer.cvg.dat.rar", "Hinweis\n--\nNote\n#intern");
  // Without the picture file the help page shows the plain 500-wide page.
  std::remove("data/help.tga");
  std::vector<std::string> texts;
  std::vector<int> scroll;
  FONT* during = nullptr;
  int pictureWidth = 0;
  // Every three passes it notes the text and scroll shown, then picks another list entry. Entry 3
  // opens Haus.txt, entry 8 the disclaimer, and entry 5 a topic with no file. The scroll is set to
  // 4 before each change, so the next note shows whether it was put back to the top.
  onPoll = [&](int n) {
    const auto note = [&] {
      texts.push_back(static_cast<const char*>(helpdlg[HELP_TEXT].dp));
      scroll.push_back(helpdlg[HELP_TEXT].d2);
    };
    if (n == 3) {
      note();
      during = font;
      pictureWidth = static_cast<BITMAP*>(helpdlg[HELP_PICTURE].dp)->w;
      helpdlg[HELP_LIST].d1 = 3;
      helpdlg[HELP_TEXT].d2 = 4;  // scrolled down in the first topic
    } else if (n == 6) {
      note();
      helpdlg[HELP_TEXT].d2 = 4;
      helpdlg[HELP_LIST].d1 = 8;  // the entry after the topic 7 is the disclaimer
    } else if (n == 9) {
      note();
      helpdlg[HELP_LIST].d1 = 5;  // no file: an empty text
    } else if (n == 12) {
      note();
      queuedKeys.push_back(ESC);
    }
  };
  FONT* const before = font;
  const int fg = gui_fg_color;
  texte->SetLanguage(1);
  EXPECT_EQ(helpMenu(texte), -1);
  // The "#intern" tails are cut, and the German disclaimer keeps its German part first.
  EXPECT_EQ(texts, (std::vector<std::string>{holz, haus, "Hinweis\n\nNote\n", ""}));
  // A new topic starts at its top.
  EXPECT_EQ(scroll, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(during, texte->GetFont(1));
  EXPECT_EQ(pictureWidth, 500);
  EXPECT_EQ(font, before);
  // The help page changes the font and gui_fg_color while it runs and must put both back.
  EXPECT_EQ(gui_fg_color, fg);
  // The text pointer is cleared when the help page closes.
  EXPECT_EQ(helpdlg[HELP_TEXT].dp, nullptr);

  // In English the disclaimer's English part comes first.
  texts.clear();
  polls = 0;
  onPoll = [&](int n) {
    // Goes straight to the disclaimer and closes once its text is noted.
    if (n == 3) helpdlg[HELP_LIST].d1 = 8;
    if (n == 6) {
      texts.push_back(static_cast<const char*>(helpdlg[HELP_TEXT].dp));
      queuedKeys.push_back(ESC);
    }
  };
  texte->SetLanguage(2);
  EXPECT_EQ(helpMenu(texte), -1);
  EXPECT_EQ(texts, (std::vector<std::string>{"Note\n\nHinweis\n"}));
}

TEST_F(MenuDialogs, CreditsRunToTheEndAndEscCutsTheTitleOnlyLate) {
  // Asks for the title sequence, so the credits begin with the three phrases.
  scratch.writeFile("data/game.ini", "[abspann]\ndoit = 1\n");
  // One logic step at a time, handed out when the last one was taken, by a timer of the display
  // that runs whenever the credits rest: a pass never meets a backlog, as on a machine that keeps
  // up.
  static const auto feed = [] {
    int noSteps = 0;
    // Sets the counter to 1 only when it is 0, so a step is handed out only after the last one was
    // taken. The lambda captures nothing, so it turns into the plain function pointer that
    // install_int needs.
    timerCounter.compare_exchange_strong(noSteps, 1);
  };
  install_int(feed, 1);
  // Without Esc the last frame is the end of the third phrase.
  setTimerSpeed(4);  // the game's speed is not the credits'
  EXPECT_EQ(creditsMenu(texte), 0);
  // Whatever speed the game had, the credits leave it at 1.
  EXPECT_EQ(timerSpeed(), 1);
  // 247 is the third phrase's last red level, the one drawCreditsTitle shows for counter 759.
  EXPECT_EQ(maxRed(screenbuffer, 0, 200, 800, 400), 247);
  // Esc held: no scrolling, and the title goes on until its third phrase has begun.
  key[KEY_ESC] = 1;
  EXPECT_EQ(creditsMenu(texte), 0);
  key[KEY_ESC] = 0;
  // Below 60 means the third phrase had only just begun when Escape ended the title, while the
  // version text still shows.
  EXPECT_LT(maxRed(screenbuffer, 0, 200, 800, 400), 60);
  EXPECT_GT(count(screenbuffer, 10, 10, 120, 30, makecol(255, 255, 255)), 0);
  // The timer must be removed before `feed` stops being used, so it does not keep firing in later
  // tests.
  remove_int(feed);
}

TEST_F(MenuFiles, CreditsEndWhenTheirLastLineHasPassed) {
  // The top line the scroll ends after: the file's last line, or every stored line with ganz = 1.
  const struct {
    int kept;
    bool whole;
    int lastTop;
  } tops[] = {{0, false, -1}, {1, false, 0}, {40, false, 39}, {169, false, 168}, {170, false, 169},
              {200, false, 169}, {0, true, 169}, {40, true, 169}};
  for (const auto& t : tops) EXPECT_EQ(creditsLastTop(t.kept, t.whole), t.lastTop) << t.kept << " " << t.whole;
  const struct {
    const char* ini;
    bool whole;
  } settings[] = {{"[abspann]\nganz = 1\n", true}, {"[abspann]\nganz = 0\n", false}, {"[abspann]\nganz = ja\n", false},
                  {"[abspann]\ndoit = 1\n", false}};
  for (const auto& c : settings) {
    scratch.writeFile("data/game.ini", c.ini);
    EXPECT_EQ(creditsWhole(), c.whole) << c.ini;
  }
  // The bottom line always, the kept game's two lines at the top only when given.
  startHeadlessAllegro();
  BITMAP* bmp = create_bitmap(800, 600);
  const int white = makecol(255, 255, 255);
  for (bool kept : {false, true}) {
    clear_to_color(bmp, white);
    const std::string lines[2] = {kept ? "Kept" : "", kept ? "Continue" : ""};
    // The bottom strip, rows 570 to 599, is always blacked out and has the skip line in grey. The
    // top strip, rows 0 to 39, is blacked and gets the two lines in green only when they are not
    // empty.
    drawCreditsNotes(bmp, font, "Click or Space: skip", lines);
    EXPECT_EQ(count(bmp, 0, 570, 800, 600, white), 0) << "the bottom strip is black";
    EXPECT_GT(count(bmp, 300, 570, 500, 600, makecol(170, 170, 170)), 0) << "the skip line";
    EXPECT_EQ(count(bmp, 0, 0, 800, 40, white) == 0, kept) << "the top strip";
    EXPECT_EQ(count(bmp, 300, 0, 500, 40, makecol(150, 230, 150)) > 0, kept);
  }
  destroy_bitmap(bmp);
}

TEST_F(MenuFiles, TheOpponentsOfferedAndTheIslandsNumber) {
  scratch.writeFile("data/Scripts/mine.ki", "function start\nend\neof\n");
  scratch.writeFile("data/Scripts/Broken.KI", "function start\n");
  scratch.writeFile("data/Scripts/notes.txt", "no script");
  scratch.writeFile("data/Scripts/Hard.ki", "a second hard");
  mkdir("data/Scripts/folder.ki", 0755);
  // The three shipped opponents come first, then the .ki scripts in any case of extension,
  // whatever their contents. notes.txt, the folder named folder.ki and Hard.ki, whose name is the
  // shipped "hard", are not offered.
  const std::vector<std::string> offered = {"gentle", "standard", "hard", "data/Scripts/Broken.KI", "data/Scripts/mine.ki"};
  EXPECT_EQ(opponentChoices(), offered);
  // A folder that cannot be read offers the shipped three.
  ASSERT_EQ(std::rename("data/Scripts", "data/Gone"), 0);
  EXPECT_EQ(opponentChoices(), (std::vector<std::string>{"gentle", "standard", "hard"}));
  ASSERT_EQ(std::rename("data/Gone", "data/Scripts"), 0);

  selectGameConfig();
  Texte texte;
  TextCache words(&texte);
  const struct {
    int language;
    const char* opponent;
    const char* title;
  } titles[] = {{1, "gentle", "sanft"},  {2, "gentle", "gentle"}, {1, "standard", "Standard"},
                {2, "hard", "hard"},     {1, "hard", "schwer"},   {1, "data/Scripts/mine.ki", "mine"},
                {2, "data/Scripts/Broken.KI", "Broken"}, {2, "other/x", "x"}};
  for (const auto& t : titles) {
    texte.SetLanguage(t.language);
    // The cache is emptied so that the new language's words are looked up rather than the last
    // ones.
    words.Forget();
    // Shipped opponents get the word for their name in the current language. A script path gives
    // its file name without folder or extension, "other/x" giving "x".
    EXPECT_EQ(opponentTitle(words, t.opponent), t.title) << t.opponent << " " << t.language;
  }
  override_config_file(nullptr);
  pop_config_state();

  // The island's number: one to nine digits.
  const struct {
    const char* text;
    bool taken;
    unsigned island;
  } numbers[] = {{"", false, 0},          {"0", true, 0},           {"42", true, 42},   {"999999999", true, 999999999},
                 {"1234567890", false, 0}, {"12a", false, 0},         {"-1", false, 0},   {" 7", false, 0}};
  for (const auto& n : numbers) {
    // Starts at 77 to show that a refused text leaves the number as it was.
    unsigned island = 77;
    EXPECT_EQ(islandNumber(n.text, &island), n.taken) << n.text;
    EXPECT_EQ(island, n.taken ? n.island : 77u) << n.text;
  }
  for (int i = 0; i < 20; i++) {
    const unsigned r = randomIslandNumber();
    // Twenty draws, each between 1 and 999999.
    EXPECT_TRUE(r >= 1 && r <= 999999) << r;
  }
}
