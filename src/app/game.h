// One running game: the main menu and its choices, and the playing loop.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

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
  SoundCues cues;        // the island's events the player hears
  int64_t viewHeard = 0;  // interfaceMillis() when the view was last taken for its sounds
};

// Acts on what the player chose in the main menu: continue (the clock back to where the game
// was left), load (the clock restarts at 0), save, quit, help, a language or the sound page.
void menuChoice(int result, LoopState& s, const GameObjects& objects);

// One pass of the playing loop: the logic steps that are due (at most 4), then a frame when one
// ran.
void playingPass(LoopState& s, const GameObjects& objects);

// Runs the game from start to credits against the opponent `opponent` names (a shipped name or
// a file; empty: [ki] skript of the settings, or the packed script); always returns 1.
int game(const std::string& opponent = "");
