// Every key and mouse action of the game, one row each: the key, the modifiers held with it, what
// it does, and its line in the key list (F1). The list is drawn from these rows.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <vector>

// What a key does once per press; app/keys.cpp acts on each.
enum class KeyAction {
  None,        // a line of the list only: the original controls act where the game reads them
               // (Escape and F in the playing loop, the arrows in its scrolling, Q in the
               // residents' work step, K in the opponent's report), and the mouse's lines
               // (the pointer at the edge and the middle button scroll in the playing loop too)
  Pause,       // P: pause and go on
  Speed1,      // 1: normal speed
  Speed2,      // 2: twice as fast
  Speed4,      // 3: four times as fast
  Minimap,     // M: the minimap in place of the compass
  Graphs,      // G: the graph panel over the map view
  Home,        // Home: the view back over the player's corner
  Screenshot,  // F12: the next frame into a numbered PNG file
  WorkSteps,   // W: the residents' work steps, clock, logic steps and samples to the console
  Keys,        // F1: the list of every key and mouse action over the map
  Reload,      // Ctrl+R: the opponent's script file read again and started anew
  Mute,        // N: every sound off, or back on
  FullScreen,  // F11, Alt+Enter: full screen and back into the window
  Count,       // not an action: how many there are (a new one goes before it)
};

// Modifiers a row wants held, as bits; a row looks only at its own (P acts with Ctrl held too).
enum KeyModifier { NO_MODIFIER = 0, MOD_SHIFT = 1, MOD_CTRL = 2, MOD_ALT = 4 };
// The key of a mouse line.
const int NO_KEY = 0;

struct KeyRow {
  int key;             // the library's key code (KEY_P), NO_KEY for the mouse
  int modifiers;       // KeyModifier bits
  KeyAction action;
  const char* keyText;     // its line in the key list: the key as the player reads it,
  const char* actionText;  // and what it does (text numbers); rows in a row with the same line share it
};

extern const KeyRow KEY_ROWS[];
extern const int KEY_ROW_COUNT;

// The key list's lines, in the order of the rows, each once.
struct KeyLine {
  const char* keyText;
  const char* actionText;
  bool operator==(const KeyLine& o) const;
};
std::vector<KeyLine> keyListLines();
