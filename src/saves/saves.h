// Saved games: the two slots, the name dialog, writing a game safely and loading only sound files.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <ctime>
#include <string>

class Insel;
class Texte;

// The files of the two slots.
#define SAVE_SLOT_1 "data//Spielstand.sav"
#define SAVE_SLOT_2 "data//Spielstand2.sav"
// The autosave, written by the game itself in the same format: every few game minutes and at the
// end of a game that is not saved (app/autosave.h).
#define AUTOSAVE_FILE "data//Autosave.sav"

// A save name: ten characters and the zero.
const int SAVE_NAME_SIZE = 11;

// The save name in the first 10 bytes of `file`: ten blanks when the file cannot be opened;
// a zero byte in the file ends the name early.
void readSaveName(const char* file, char name[SAVE_NAME_SIZE]);

// What a slot's button shows: the name saved in it and when the file was last written. A slot
// without a plain file at its place is empty and cannot be loaded.
struct SlotInfo {
  bool empty = true;
  char name[SAVE_NAME_SIZE] = "          ";
  std::time_t saved = 0;
};
SlotInfo slotInfo(const char* file);

// Asks for a name in the name dialog and, when the player confirms, saves the game into the file
// `nummer`. A write that fails leaves the old file as it was: `reason` then says why (without
// `reason` a message box tells the player). 1 when the game was saved, 0 when the player
// cancelled or the write failed.
int speichern(Insel* insel, const char* nummer, Texte* texte, std::string* reason = nullptr);

// Loads the game saved in the file `nummer`. 1 when loaded. 0 when the file cannot be read or
// is not a sound saved game: `reason` then says why, and the island, its stocks, levers and
// populations are exactly as they were.
int open(Insel* insel, const char* nummer, std::string* reason = nullptr);

// Writes the game under `name` (its first 10 characters) to the file `nummer`. The file is made
// in memory and must pass the loader's check; it is written to a new file of this process's own
// beside the old one, "<file name>.tmp<process id>", which then replaces it, and the folder is
// flushed. A slot that is a symbolic link is written where the link points; a read-only slot is
// refused. Whatever fails leaves the old file as it was. 1 when written; 0 when not, and `reason`
// says why.
int writeSaveFile(Insel* insel, const char* nummer, const char* name, std::string* reason = nullptr);
// The two halves of writeSaveFile, for a writer that brings the file to the disk on a thread of its
// own: the file made in memory and checked (false, why in `reason`, when it would not load), and
// those bytes written safely to `nummer` (1 when written).
bool makeSaveBytes(Insel* insel, const char* name, std::string* bytes, std::string* reason = nullptr);
int writeSaveBytes(const char* nummer, const std::string& bytes, std::string* reason = nullptr);
