// Texts of the game: the two comic fonts, the language file, lookups by text number and text output.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <allegro.h>

#include <map>
#include <string>

// Every visible text is fetched by a five-digit number ("00130", "10090") from data//language.ini,
// in German (language 1, keys "a...") or English (any other language, keys "e..."). A text may be
// followed by a number and a unit text (key ending in 1) and has an optional colour ("c..."). Each
// "^" in a text is a placeholder for the character whose code the file gives under the text's
// key plus "u0", "u1", ...; that keeps the file itself plain ASCII.
class Texte {
 public:
  // Loads both fonts (the program ends when one is missing), installs the language file as the
  // override configuration and reads the language from it.
  Texte();
  ~Texte();
  Texte(const Texte&) = delete;
  Texte& operator=(const Texte&) = delete;

  // Output at (x, y). The plain forms use the active font and print the text, the number (none,
  // no decimals or one decimal) and the unit; the _font forms use the library's default font.
  void Show_text(const char* textNum, int x, int y);
  void Show_text(const char* textNum, int x, int y, BITMAP* bmp);
  void Show_text(const char* textNum, int x, int y, int value);
  void Show_text_0f(const char* textNum, int x, int y, float value);
  void Show_text_1f(const char* textNum, int x, int y, float value);
  void Show_text_font(const char* textNum, int x, int y);
  void Show_text_font_0f(const char* textNum, int x, int y, float value);
  void Show_text_font_1f(const char* textNum, int x, int y, float value);

  // Text only, centred in `bmp` with the active font (the small one when the large one is too
  // wide): captions of buttons whose pictures are made for any language.
  void Show_text_centred(const char* textNum, BITMAP* bmp);

  // The output behind all forms: s1 picks the form (1 to 6), s2 the target bitmap.
  int Anzeigefunktion(const char* textNum, int pos_x, int pos_y, float zahl, int s1, BITMAP* s2);
  // Replaces the placeholders of `string` (at most 29 characters) whose key is in textID.
  int Umlautkorrektur(char* string);
  // The main text of textNum in a new char[30] that the caller releases with delete[]; "fake"
  // when the file has none.
  char* GetString(const char* textNum);

  // 1 the small font, 2 the large one; other numbers change nothing.
  void Set_font(int num);
  // The small font for 1, the large one for 2, nullptr otherwise.
  FONT* GetFont(int num);
  // The section searched: "info" for game texts, "menu" while menus and dialogs are drawn.
  void Set_search_dir(const char* temp);
  void Reset_search_dir();
  // The colour of texts that have none in the file.
  void Set_std_color(int temp);
  void Reset_std_color();
  // 1 German, 2 English; also handed to the configuration, which keeps it in the language file.
  // False with the reason in `reason` when the file could not keep it (the game shows it anyway).
  bool SetLanguage(int num, std::string* reason = nullptr);
  int GetLanguage();
  // Why the language file gives no texts ("" when it gives them), as said on standard error.
  const std::string& LanguageProblem() const { return problem; }

 private:
  // Reads the text of `key` (built in textID) with `fallback`, cut to 29 characters, placeholders
  // replaced, through the text cache.
  std::string lookupText(const char* fallback);
  int lookupColor();
  const char* prefix() const { return sprache == 1 ? "a" : "e"; }

  FONT* comic_small;
  FONT* comicFont;
  FONT* aktivesFont;
  char search_dir[10];
  int std_color;
  char textID[10];
  char textID_color[10];
  std::map<std::string, std::string> vars;
  std::map<std::string, int> vars_color;
  int wait_to_clear;
  int sprache;
  std::string problem;
  // The loaded datafiles that own the two fonts.
  DATAFILE* smallData;
  DATAFILE* fontData;
};
