// Texts of the game: fonts, language file lookups with placeholders, the two caches and text output.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "gfx/texte.h"

#include "frame/config.h"
#include "frame/files.h"
#include "frame/inifile.h"
#include "frame/paths.h"
#include "frame/util.h"
#include "gfx/font_file.h"

#include <cstdio>
#include <cstring>

namespace {

// The longest text the file may hold; buffers are one byte longer.
const size_t kMaxText = 29;
// Output calls between two emptyings of the text cache.
const int kClearEvery = 1000;

// The library's default font as it was when the first Texte was made, so that a `font` pointed
// at one of our fonts can be put back before the fonts are released.
FONT* libraryFont = nullptr;

// Copies at most kMaxText characters of `src` into `dst` (kMaxText + 1 bytes) and ends it.
void copyText(char* dst, const char* src) {
  size_t n = src ? std::strlen(src) : 0;
  if (n > kMaxText) n = kMaxText;
  if (n) std::memcpy(dst, src, n);
  dst[n] = '\0';
}

// Formats a key into one of the 10-byte key fields. A text number too long for the field gives an
// empty key and false: such a number cannot be in the file and is treated as missing.
bool makeKey(char (&dst)[10], const char* fmt, const char* prefix, const char* textNum) {
  const int n = std::snprintf(dst, sizeof dst, fmt, prefix, textNum);
  if (n < 0 || static_cast<size_t>(n) >= sizeof dst) {
    dst[0] = '\0';
    return false;
  }
  return true;
}

// Loads a font datafile whose object 0 must be a FONT (and object 1 a PALETTE when asked).
// There is no game without its fonts, so failure ends the program naming the file.
DATAFILE* loadFontFile(const char* name, bool withPalette) {
  char msg[50];
  const std::string path = resolvePath(name);
  // The library's loader crashes on a cut or damaged datafile: it only sees checked ones.
  const std::string error = checkFontFile(path, withPalette);
  DATAFILE* data = error.empty() ? load_datafile(path.c_str()) : nullptr;
  if (!data) {
    fatalError((std::string("Can't load font ") + name + ": " + (error.empty() ? "cannot be read" : error)).c_str());
  }
  bool good = data[0].type == DAT_FONT && data[0].dat != nullptr;
  if (good && withPalette) good = data[1].type == DAT_PALETTE && data[1].dat != nullptr;
  if (!good) {
    unload_datafile(data);
    std::snprintf(msg, sizeof msg, "Bad font file %s", name);
    fatalError(msg);
  }
  return data;
}

}  // namespace

Texte::Texte()
    : comic_small(nullptr),
      comicFont(nullptr),
      aktivesFont(nullptr),
      search_dir{},
      std_color(0),
      textID{},
      textID_color{},
      wait_to_clear(kClearEvery),
      sprache(1),
      smallData(nullptr),
      fontData(nullptr) {
  if (!libraryFont) libraryFont = font;
  smallData = loadFontFile("data//comic_small.dat", false);
  fontData = loadFontFile("data//comic_font.dat", true);
  comic_small = static_cast<FONT*>(smallData[0].dat);
  comicFont = static_cast<FONT*>(fontData[0].dat);
  // The palette matters only on a real screen (and the call needs one).
  if (haveDisplay()) set_palette(static_cast<RGB*>(fontData[1].dat));

  // From now on every configuration lookup of the program sees the language file first. It is
  // read into memory: the library would write a changed file back over itself at exit, and a
  // crash or a full disk then would take every text with it. SetLanguage writes it safely.
  const std::string file = resolvePath(LANGUAGE_INI);
  std::string content;
  if (!readWholeFile(file, &content, &problem)) {
    // Without it the game still runs, showing numbers and no words: say so.
    content.clear();
  } else {
    problem = settingsTextProblem(content);
    if (problem.empty() && keysIn(content, "info") + keysIn(content, "menu") == 0)
      problem = "it holds no texts (no keys in its sections [info] and [menu])";
  }
  if (!problem.empty()) {
    problem += "; the game shows no texts";
    std::fprintf(stderr, "vantorra: %s: %s\n", LANGUAGE_INI, problem.c_str());
  }
  override_config_data(content.data(), static_cast<int>(content.size()));
  sprache = get_config_int("language", "language", 1);
  wait_to_clear = kClearEvery;
  Set_font(1);
  Reset_search_dir();
  Reset_std_color();
}

Texte::~Texte() {
  vars.clear();
  vars_color.clear();
  if (font == comic_small || font == comicFont) font = libraryFont;
  if (smallData) unload_datafile(smallData);
  if (fontData) unload_datafile(fontData);
}

void Texte::Show_text(const char* textNum, int x, int y) { Anzeigefunktion(textNum, x, y, 0.0f, 1, screenbuffer); }

void Texte::Show_text(const char* textNum, int x, int y, BITMAP* bmp) { Anzeigefunktion(textNum, x, y, 0.0f, 1, bmp); }

void Texte::Show_text(const char* textNum, int x, int y, int value) {
  Anzeigefunktion(textNum, x, y, static_cast<float>(value), 2, screenbuffer);
}

void Texte::Show_text_0f(const char* textNum, int x, int y, float value) {
  Anzeigefunktion(textNum, x, y, value, 2, screenbuffer);
}

void Texte::Show_text_1f(const char* textNum, int x, int y, float value) {
  Anzeigefunktion(textNum, x, y, value, 3, screenbuffer);
}

void Texte::Show_text_font(const char* textNum, int x, int y) {
  Anzeigefunktion(textNum, x, y, 0.0f, 4, screenbuffer);
}

void Texte::Show_text_font_0f(const char* textNum, int x, int y, float value) {
  Anzeigefunktion(textNum, x, y, value, 5, screenbuffer);
}

void Texte::Show_text_font_1f(const char* textNum, int x, int y, float value) {
  Anzeigefunktion(textNum, x, y, value, 6, screenbuffer);
}

void Texte::Show_text_centred(const char* textNum, BITMAP* bmp) {
  if (!bmp) return;
  FONT* const active = aktivesFont;
  char* caption = GetString(textNum);
  if (aktivesFont == comicFont && text_length(aktivesFont, caption) > bmp->w) aktivesFont = comic_small;
  int x = (bmp->w - text_length(aktivesFont, caption)) / 2;
  int y = (bmp->h - text_height(aktivesFont)) / 2;
  delete[] caption;
  Show_text(textNum, x < 0 ? 0 : x, y < 0 ? 0 : y, bmp);
  aktivesFont = active;
}

std::string Texte::lookupText(const char* fallback) {
  if (textID[0] == '\0') return fallback;
  const auto hit = vars.find(textID);
  if (hit != vars.end()) return hit->second;
  char buffer[kMaxText + 1];
  copyText(buffer, get_config_string(search_dir, textID, fallback));
  Umlautkorrektur(buffer);
  vars[textID] = buffer;
  return buffer;
}

int Texte::lookupColor() {
  if (textID_color[0] == '\0') return std_color;
  const auto hit = vars_color.find(textID_color);
  if (hit != vars_color.end()) return hit->second;
  const int color = get_config_int(search_dir, textID_color, std_color);
  vars_color[textID_color] = color;
  return color;
}

int Texte::Anzeigefunktion(const char* textNum, int pos_x, int pos_y, float zahl, int s1, BITMAP* s2) {
  if (!textNum) textNum = "";
  // Texts are looked up many times a frame; the cache is emptied now and then so that it never
  // holds stale entries for long. Colours stay.
  if (--wait_to_clear <= 0) {
    vars.clear();
    wait_to_clear = kClearEvery;
  }

  makeKey(textID, "%s%s", prefix(), textNum);
  const std::string text = lookupText("fake");
  makeKey(textID_color, "%s%s", "c", textNum);
  const int color = lookupColor();
  makeKey(textID, "%s%s1", prefix(), textNum);
  const std::string unit = lookupText("");

  if (s1 < 1 || s1 > 6) fatalError("Fehler Nummer 404. Bitte starten sie das Programm neu!");
  if (!s2) return 0;

  const bool fake = text == "fake";
  const double value = zahl;
  switch (s1) {
    case 1:
      if (fake) textprintf_ex(s2, aktivesFont, pos_x, pos_y, color, -1, "%s", unit.c_str());
      else textprintf_ex(s2, aktivesFont, pos_x, pos_y, color, -1, "%s %s", text.c_str(), unit.c_str());
      break;
    case 2:
      if (fake) textprintf_ex(s2, aktivesFont, pos_x, pos_y, color, -1, "%.0f %s", value, unit.c_str());
      else textprintf_ex(s2, aktivesFont, pos_x, pos_y, color, -1, "%s %.0f %s", text.c_str(), value, unit.c_str());
      break;
    case 3:
      if (fake) textprintf_ex(s2, aktivesFont, pos_x, pos_y, color, -1, "%.1f %s", value, unit.c_str());
      else textprintf_ex(s2, aktivesFont, pos_x, pos_y, color, -1, "%s %.1f %s", text.c_str(), value, unit.c_str());
      break;
    case 4:
      textprintf_ex(s2, font, pos_x, pos_y, color, -1, "%s", text.c_str());
      break;
    case 5:
      if (fake) textprintf_ex(s2, font, pos_x, pos_y, color, -1, "%.0f %s", value, unit.c_str());
      else textprintf_ex(s2, font, pos_x, pos_y, color, -1, "%s %.0f %s", text.c_str(), value, unit.c_str());
      break;
    default:
      if (fake) textprintf_ex(s2, font, pos_x, pos_y, color, -1, "%.1f %s", value, unit.c_str());
      else textprintf_ex(s2, font, pos_x, pos_y, color, -1, "%s %.1f %s", text.c_str(), value, unit.c_str());
      break;
  }
  return 0;
}

int Texte::Umlautkorrektur(char* string) {
  if (!string) return 0;
  int placeholder = 0;
  // The length is taken anew at every step: a missing code (0) ends the text right there.
  for (size_t i = 0; i < std::strlen(string); i++) {
    if (string[i] != '^') continue;
    char key[32];
    std::snprintf(key, sizeof key, "%su%d", textID, placeholder++);
    string[i] = static_cast<char>(get_config_int(search_dir, key, 0) & 0xFF);
  }
  return placeholder;
}

char* Texte::GetString(const char* textNum) {
  char* buffer = new char[kMaxText + 1];
  if (makeKey(textID, "%s%s", prefix(), textNum ? textNum : "")) {
    copyText(buffer, get_config_string(search_dir, textID, "fake"));
    Umlautkorrektur(buffer);
  } else {
    copyText(buffer, "fake");
  }
  return buffer;
}

void Texte::Set_font(int num) {
  if (num == 1) aktivesFont = comic_small;
  else if (num == 2) aktivesFont = comicFont;
}

FONT* Texte::GetFont(int num) {
  if (num == 1) return comic_small;
  if (num == 2) return comicFont;
  return nullptr;
}

void Texte::Set_search_dir(const char* temp) {
  if (!temp) return;
  std::snprintf(search_dir, sizeof search_dir, "%.9s", temp);
}

void Texte::Reset_search_dir() { Set_search_dir("info"); }

void Texte::Set_std_color(int temp) { std_color = temp; }

void Texte::Reset_std_color() { std_color = makecol(0, 0, 0); }

bool Texte::SetLanguage(int num, std::string* reason) {
  sprache = num;
  set_config_int("language", "language", num);
  // The choice is kept in the file, which is replaced whole: never a half-written language file.
  const std::string file = resolvePath(LANGUAGE_INI);
  std::string content, why;
  if (readWholeFile(file, &content, &why) &&
      replaceFile(file, withKey(content, "language", "language", std::to_string(num)), &why, Written::Language))
    return true;
  std::fprintf(stderr, "vantorra: %s: the language chosen is not kept: %s\n", LANGUAGE_INI, why.c_str());
  if (reason) *reason = why;
  return false;
}

int Texte::GetLanguage() { return sprache; }
