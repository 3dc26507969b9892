// The screens outside the running game: the main menu, the help menu and the closing credits.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <allegro.h>

#include <string>

class Texte;
struct SlotInfo;

enum {
  MENU_ENTRIES = 13,          // menudlg without its terminating entry
  HELP_ENTRIES = 5,           // helpdlg without its terminating entry
  HELP_TOPICS = 11,           // topics of the help, the two blank ones among them
  HELP_LIST_ENTRIES = 9,      // entries of the help list: the topics without the blank ones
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
  MENU_NEW = 10,       // a new game, its opponent and island chosen in a dialog
  MENU_CONTINUE = 11,  // the autosave loaded; shown only while there is one
  MENU_SOUND = 12,     // the sound page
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

// Shows the main menu until a button closes it; returns the button's index (1 to 12), or -1
// when it was left with Esc. The slot buttons show what their slot holds, an empty slot cannot
// be loaded, and Continue is shown only while there is an autosave.
int mainMenu(Texte* texte);
// What a slot's button says: the save name and, on a second line, when it was saved (in the
// language's way of writing dates: 1 German, else English); "(leer)" or "(empty)" for none.
std::string slotCaption(const SlotInfo& slot, int language);
// The topic of the help list's entry `entry` (the blank topics are not in the list); -1 when
// there is none.
int helpTopicOf(int entry);
// A help text in both languages, German above a line "--" and English below: the part of
// `language` (1 German, else English) comes first. Texts without that line stay as they are.
std::string languageFirst(const std::string& text, int language);
// Shows the help dialog until it is closed; returns the index of the object that closed it
// (HELP_CLOSE), or -1 for Esc.
int helpMenu(Texte* texte);
// The sound page: the volumes of effects, music and the island's surroundings on sliders, heard
// as they move, and the switch that silences everything; kept in the settings when it closes
// with a change (a box over the menu says so when they cannot be written). Returns the index of
// the object that closed it (SOUND_BACK), or -1 for Esc.
int soundPage(Texte* texte);
// List callback of the help topics: for a negative index sets *list_size to the entries of the
// list and returns nullptr, else the name of the entry's topic in the help menu's language
// (nullptr for other languages).
char* listbox_getter(int index, int* list_size);
// The closing credits: the scrolling text until its last line has passed (the whole blank
// stretch after it with [abspann] ganz = 1), then the title sequence when game.ini asks for it; a
// new click or Space ends both at once, and the bottom line says so. `kept` adds two lines at the
// top: the game was kept as the autosave.
int creditsMenu(Texte* texte, bool kept = false);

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
// Whether section "abspann", key "ganz" asks for the whole scroll, the blank lines after the
// file's last line included.
bool creditsWhole();
// The top line the scroll ends after: the last stored line for the whole scroll, else the last
// of the file's `kept` lines, so the scroll stops once it has passed the top.
int creditsLastTop(int kept, bool whole);
// One logic step of the scrolling credits: clears `bmp`, draws the lines from *top at the
// current *offset, then moves the text up.
void creditsScrollStep(BITMAP* bmp, FONT* f, const char lines[CREDITS_LINES][CREDITS_LINE_SIZE], int* top,
                       int* offset);
// Over each frame of the credits: the line on how to skip them at the bottom and, when given,
// the two lines on the kept game at the top, each on a black strip.
void drawCreditsNotes(BITMAP* bmp, FONT* f, const std::string& skip, const std::string kept[2]);
const int CREDITS_NOTE_LINE = 20;  // pixels from one note line to the next
// The frame of the title sequence at step `counter`.
void drawCreditsTitle(BITMAP* bmp, FONT* f, int counter);
