// The new-game dialog: the opponent from the shipped ones and the scripts of data/Scripts, the
// island's number, Start and Cancel; and the opponent's name as the player reads it.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <allegro.h>

#include <string>
#include <vector>

class Texte;
class TextCache;

// Indices of the dialog's entries.
enum {
  NEW_PANEL = 0,
  NEW_TITLE = 1,
  NEW_OPPONENT_LABEL = 2,
  NEW_OPPONENTS = 3,
  NEW_ISLAND_LABEL = 4,
  NEW_ISLAND = 5,
  NEW_START = 6,
  NEW_CANCEL = 7,
  NEW_ENTRIES = 8,
};
extern DIALOG newGameDlg[NEW_ENTRIES + 1];

// The island's number: the seed of the game's random numbers (vantorra-sim's --seed), at most
// nine digits.
const int ISLAND_NUMBER_DIGITS = 9;

// What the dialog chose.
struct NewGame {
  std::string opponent;  // a shipped name ("gentle", "standard", "hard") or data/Scripts/NAME.ki
  unsigned island = 0;
};

// The opponents offered: gentle, standard and hard, then every other "*.ki" file of data/Scripts
// by its name, in alphabetical order. A folder that cannot be read offers the shipped three.
std::vector<std::string> opponentChoices();
// The name a player reads for an opponent: the shipped ones in the current language (the texts
// of `words`), a script file by its name without folder and ".ki".
std::string opponentTitle(TextCache& words, const std::string& opponent);
// The number typed for the island: digits only, one to nine of them; false otherwise.
bool islandNumber(const char* text, unsigned* island);
// A new random island number, from 1 to 999999, drawn without touching the game's own random
// numbers.
unsigned randomIslandNumber();

// Shows the dialog, with `current` (the opponent playing now) chosen in the list and a new random
// island number. True with the choice when Start (or Enter) was pressed with a number in the
// field; false for Cancel, Escape and the window's close button.
bool newGameDialog(Texte* texte, const std::string& current, NewGame* chosen);
