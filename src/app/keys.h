// The keys added on top of the original controls, in one table, and what each does.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class GameClock;
struct GameObjects;

// What an added key does, once per press.
enum class KeyAction {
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
};

struct KeyBinding {
  int key;  // the library's key code
  KeyAction action;
};

// The added keys, in the order a step looks at them. The original controls (Escape, the arrows,
// F, K, Q) stay where they act; they and these read the keyboard through frame/util.h.
const int ADDED_KEY_COUNT = 11;
extern const KeyBinding ADDED_KEYS[ADDED_KEY_COUNT];

// Acts on every added key pressed since it was last looked at; `logicSteps` (the steps run since
// the start) is only shown.
void addedKeys(GameClock& clock, long logicSteps, const GameObjects& objects);
