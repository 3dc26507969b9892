// Saved games: the two slots, the name dialog, writing a game safely and loading only sound files.
#pragma once

#include <string>

class Insel;
class Texte;

// The files of the two slots.
#define SPIELSTAND_1 "data//Spielstand.sav"
#define SPIELSTAND_2 "data//Spielstand2.sav"

// Asks for a name in the name dialog and, when the player confirms, saves the game into the file
// `nummer`. A write that fails leaves the old file as it was and tells the player so. 1 when the
// game was saved, 0 when the player cancelled or the write failed.
int speichern(Insel* insel, const char* nummer, Texte* texte);

// Loads the game saved in the file `nummer`. 1 when loaded. 0 when the file cannot be read or
// is not a sound saved game: `grund` then says why, and the island, its stocks, levers and
// populations are exactly as they were.
int open(Insel* insel, const char* nummer, std::string* grund = nullptr);

// Writes the game under `name` (its first 10 characters) to the file `nummer`: into a new file
// beside it, which then replaces the old one, so that a failed write never destroys the old
// save. 1 when written; 0 when not, and `grund` says why.
int schreibeSpielstand(Insel* insel, const char* nummer, const char* name, std::string* grund = nullptr);
