// Writing script diagnostics, each line of a script at most once per game at run time.
#include "ki/meldungen.h"

#include <iostream>

void KiMeldungen::immer(int zeile, const std::string& text) {
  gemeldet_.insert(zeile);
  if (anzahl_++ == 0) {
    firstLine_ = zeile;
    firstText_ = text;
  }
  std::cerr << datei_ << ':' << zeile << ": " << text << '\n';
}

void KiMeldungen::einmal(int zeile, const std::string& text) {
  if (gemeldet_.count(zeile)) return;
  immer(zeile, text);
}
