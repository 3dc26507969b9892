// One running game: the main menu and its choices, and the playing loop.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "app/autosave.h"
#include "app/clock.h"
#include "app/cues.h"
#include "app/session.h"

#include <cstdint>

#include <string>

// When the opponent's script had mistakes while loading: one message box naming its file, their
// number and the first of them. The game goes on after OK.
void reportScriptMistakes(const GameObjects& objects);
// Shows what setting up the game folder and reading the language file had to tell the player.
void reportStartNotes(const GameObjects& objects);

// Everything the playing loop and the menu choices read and write besides the game's objects.
struct LoopState {
  int gameover = 0;  // 1 once the player chose to quit
  int menu = 0;      // 0 playing; 1 main-menu button or back to the menu; -1 Escape
  GameClock clock;  // the game time, its holds and the opponent's due time
  bool needsRedraw = false;
  int curSkip = 0;
  short frames = 0;       // frames drawn in the last complete span of 30 clock counts
  short framesCount = 0;  // frames drawn in the current span
  int framesCounterUpdater = 0;
  long logicSteps = 0;  // logic steps run since the start
  int uiSteps = 0;       // interface steps; scrolling takes every speed-th, so it keeps its pace
  SaveWatch watch;         // what is not saved, and when the autosave is due
  AutosaveWriter autosave;
  bool kept = false;     // the game ended kept as the autosave: the credits say so
  bool closing = false;  // the window's close button was pressed: the menu asks as Quit does
  SoundCues cues;        // the island's events the player hears
  int64_t viewHeard = 0;  // interfaceMillis() when the view was last taken for its sounds
};

// What the watch over unsaved changes counts: the logic steps run and the player's acts.
long gameProgress(const LoopState& s, const GameObjects& objects);

// Acts on what the player chose in the main menu: continue (the clock back to where the game
// was left), load a slot or the autosave (the clock restarts at 0), save, quit, help, a language,
// the sound page or a new game. Quit, a load and a new game leave nothing unsaved behind: with
// the autosave on, Quit writes it (and the credits say so); otherwise, and for a load or a new
// game, the player is asked first whether to save into a slot.
void menuChoice(int result, LoopState& s, GameObjects& objects);
// One visit of the main menu between two stretches of play: the menu (or, after the window's
// close button, Quit at once) and the choice acted on, the clock and the interface made ready.
void menuVisit(LoopState& s, GameObjects& objects);
// When the autosave is due in play: writes it (when the game changed since the last one) and
// sets the next due time; a write that fails says so in the description panel.
void autosaveInPlay(LoopState& s, const GameObjects& objects);

// One pass of the playing loop: the logic steps that are due (at most 4), then a frame when one
// ran.
void playingPass(LoopState& s, const GameObjects& objects);

// A new game from the dialog's choice, in the running program: the opponent (a shipped name or
// a script file) and the island's number; the clock, pause and speed start anew.
void startNewGame(const std::string& opponent, unsigned island, LoopState& s, GameObjects& objects);

// Runs the game from start to credits against the opponent `opponent` names (a shipped name or
// a file; empty: [ki] skript of the settings, or the packed script); always returns 1.
int game(const std::string& opponent = "");
