// The screens outside the running game: the main menu, the help menu and the closing credits.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <allegro.h>

class Texte;

enum {
  MENU_ENTRIES = 13,          // menudlg without its terminating entry
  HELP_ENTRIES = 5,           // helpdlg without its terminating entry
  HELP_TOPICS = 11,           // entries of the help list
  HELP_TEXT_SIZE = 1024,      // at most 1023 characters of a help file
  CREDITS_LINES = 200,        // lines kept from the credits file
  CREDITS_LINE_SIZE = 120,    // at most 119 characters a line
  CREDITS_VISIBLE = 27,       // lines drawn in one frame of the scrolling part
  CREDITS_LAST_TOP = 169,     // the scrolling ends when its top line passes this one
  CREDITS_TITLE_STEPS = 760,  // logic steps of the title sequence
};

// Indices of the main menu's entries; each button closes the menu with its own index.
enum {
  MENU_BACKGROUND = 0,
  MENU_PLAY = 1,
  MENU_LOAD1 = 2,
  MENU_LOAD2 = 3,
  MENU_SAVE1 = 4,
  MENU_SAVE2 = 5,
  MENU_QUIT = 6,
  MENU_HELP = 7,
  MENU_GERMAN = 8,
  MENU_ENGLISH = 9,
  MENU_FREE_10 = 10,  // kept for the entries of a new game and of the saved game to go on with;
  MENU_FREE_11 = 11,  // hidden here
  MENU_SOUND = 12,    // the sound page
};

static_assert(MENU_SOUND + 1 == MENU_ENTRIES, "an index for every entry of menudlg");

// Indices of the sound page's entries: a label, a slider and its number for each volume.
enum {
  SOUND_BOX = 0,
  SOUND_TITLE = 1,
  SOUND_EFFECTS_LABEL = 2,
  SOUND_EFFECTS = 3,
  SOUND_EFFECTS_VALUE = 4,
  SOUND_MUSIC_LABEL = 5,
  SOUND_MUSIC = 6,
  SOUND_MUSIC_VALUE = 7,
  SOUND_AMBIENCE_LABEL = 8,
  SOUND_AMBIENCE = 9,
  SOUND_AMBIENCE_VALUE = 10,
  SOUND_MUTE = 11,
  SOUND_NOTE = 12,
  SOUND_BACK = 13,
  SOUND_ENTRIES = 14,
};

// Indices of the help dialog's entries.
enum { HELP_PICTURE = 0, HELP_TITLE = 1, HELP_LIST = 2, HELP_TEXT = 3, HELP_CLOSE = 4 };
static_assert(HELP_CLOSE + 1 == HELP_ENTRIES, "an index for every entry of helpdlg");

extern DIALOG menudlg[MENU_ENTRIES + 1];
extern DIALOG helpdlg[HELP_ENTRIES + 1];
extern DIALOG sounddlg[SOUND_ENTRIES + 1];

// Shows the main menu until a button closes it; returns the button's index (1 to 9, or one of
// the entries after MENU_ENGLISH), or -1 when it was left with Esc.
int mainMenu(Texte* texte);
// Shows the help dialog until it is closed; returns the index of the object that closed it
// (HELP_CLOSE), or -1 for Esc.
int helpMenu(Texte* texte);
// The sound page: the volumes of effects, music and the island's surroundings on sliders, heard
// as they move, and the switch that silences everything; kept in the settings when it closes
// with a change (a box over the menu says so when they cannot be written). Returns the index of
// the object that closed it (SOUND_BACK), or -1 for Esc.
int soundPage(Texte* texte);
// List callback of the help topics: for a negative index sets *list_size to 11 and returns
// nullptr, else the topic's name in the help menu's language (nullptr for other languages).
char* listbox_getter(int index, int* list_size);
// The closing credits: the scrolling text, then the title sequence when game.ini asks for it;
// a new click or Space ends both at once.
int creditsMenu(Texte* texte);

// The pieces below are the menus' logic, kept apart so they can be checked without a screen.

// The help file of `topic` in `language` (German for 1, English otherwise); nullptr for the
// blank topics 8 and 9 and for numbers outside the list.
const char* helpFile(int topic, int language);
// The text of a help file before its first '#', at most 1023 characters; empty when the file
// is missing. Carriage returns are dropped.
void readHelpText(const char* file, char text[HELP_TEXT_SIZE]);
// The lines of the credits file, comment lines ("//" at the start) skipped and not counted,
// each cut to 119 characters; lines the file lacks stay empty. Returns the lines kept.
int readCredits(const char* file, char lines[CREDITS_LINES][CREDITS_LINE_SIZE]);
// The language listbox_getter answers in (the help menu sets it when it opens).
void setHelpLanguage(int language);

// The help menu's background: data//help.tga, or a plain 500 x 500 page in the help colours
// when that is missing or broken. The caller destroys it.
BITMAP* loadHelpPicture();

// Whether section "abspann", key "doit" of data//game.ini asks for the title sequence; the
// library's configuration state is left as it was.
bool creditsTitleWanted();
// One logic step of the scrolling credits: clears `bmp`, draws the lines from *top at the
// current *offset, then moves the text up.
void creditsScrollStep(BITMAP* bmp, FONT* f, const char lines[CREDITS_LINES][CREDITS_LINE_SIZE], int* top,
                       int* offset);
// The frame of the title sequence at step `counter`.
void drawCreditsTitle(BITMAP* bmp, FONT* f, int counter);
