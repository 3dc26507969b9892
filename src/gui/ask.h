// The game's own panels over the menu: the question before a game that is not saved is left,
// and messages (a load or save that failed) drawn in the game's style.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <allegro.h>

#include <string>

class Texte;

// The answers to "save first?".
enum class SaveFirst { Slot1, Slot2, Discard, Cancel };

// Indices of the question's entries; its buttons close it with their own index.
enum {
  ASK_PANEL = 0,
  ASK_TITLE = 1,
  ASK_LINE = 2,
  ASK_SLOT1 = 3,
  ASK_SLOT2 = 4,
  ASK_DISCARD = 5,
  ASK_CANCEL = 6,
  ASK_ENTRIES = 7,
};
extern DIALOG askDlg[ASK_ENTRIES + 1];

// Indices of the message panel's entries.
enum { NOTICE_PANEL = 0, NOTICE_LINE1 = 1, NOTICE_LINE2 = 2, NOTICE_LINE3 = 3, NOTICE_OK = 4, NOTICE_ENTRIES = 5 };
extern DIALOG noticeDlg[NOTICE_ENTRIES + 1];

// "The game is not saved": asks before the game is left by what the text `action` names (Quit,
// Load, New game, closing the window). The slot buttons (the first has the focus, so Enter takes
// it) save through the name dialog; "without saving"; Cancel, also Escape and the close button.
SaveFirst askSaveFirst(Texte* texte, const char* action);
// The answer a closing index of the question stands for (-1: Escape).
SaveFirst saveFirstAnswer(int closedBy);

// Three lines and OK in the game's panel, over whatever the screen shows; Enter, Escape or a
// click closes it. Without a window the lines go to standard error.
void notice(Texte* texte, const std::string& line1, const std::string& line2, const std::string& line3);

// The game's paper panel: a framed box in the colours of the key list and the start hint.
void drawPanel(BITMAP* dest, int x0, int y0, int x1, int y1);
// A button of the game's panels: a dialog procedure like d_button_proc, drawn on the game's paper
// with its caption (dp) in the game's small font, two lines when the caption holds a '\n'.
int panelButtonProc(int msg, DIALOG* d, int c);
// A text of the game's panels: dp centred in the object's width, in the font dp2 (the library's
// when none), in the object's fg colour.
int panelTextProc(int msg, DIALOG* d, int c);
// The whole panel's background: drawPanel over the object.
int panelProc(int msg, DIALOG* d, int c);
