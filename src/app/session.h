// One game's objects and the sequence that makes, loads and ends them; the game and
// vantorra-sim both go through it.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

class Texte;
class Insel;
class Camera;
class Gui;
class KIntelligenz;
class GameClock;

// The objects of one game, owned by whoever started it. A game without a window (vantorra-sim)
// has no texts, camera or interface.
struct GameObjects {
  Texte* texte = nullptr;
  Insel* insel = nullptr;
  Camera* camera = nullptr;
  Gui* gui = nullptr;
  KIntelligenz* ki = nullptr;
  bool opponentFromFile = false;  // the opponent's script is a file that can be read again (Ctrl+R)
  // The opponent as chosen: "standard" (the packed script), "gentle", "hard", or its file.
  std::string opponent = "standard";
};

// How a game starts: with the window's objects (texts, camera, interface) or without; the
// opponent reads the packed script, or the file `script` (named `scriptName` in its messages).
// The game itself may choose the opponent by `opponent` (a name of the shipped ones or a file)
// or, when that is empty, by [ki] skript in the settings (`opponentFromSettings`).
struct GameStart {
  bool window = true;
  std::string script;
  std::string scriptName;
  std::string opponent;
  bool opponentFromSettings = false;
};

// The shipped opponents by name: "standard" is the packed script, the others files in data/Scripts.
bool isShippedOpponent(const std::string& name);
// Sets how.script and how.scriptName for the opponent `choice` names: nothing for "" and
// "standard", the shipped file of a name, else the file `choice` (relative to the game folder).
// False, with `how` unchanged, when that file cannot be read.
bool chooseOpponent(GameStart& how, const std::string& choice);

// Makes the game's objects in the order they depend on each other (texts, island, camera,
// interface, opponent); the unpacked files they read must be in place. Texts that are there
// already (a new game in the running program) are kept.
void makeGameObjects(GameObjects& objects, const GameStart& how = GameStart());

// The start: data//game.ini becomes the configuration, the packed assets are unpacked, the
// objects are made, and the unpacked files only needed while making them are removed.
void startGame(GameObjects& objects, const GameStart& how = GameStart());

// A new game in the running program: the old game's island, camera, interface and opponent go
// as at the end, and new ones come as at the start, with the opponent `how` names (and the
// random numbers seeded by `island`); the texts stay. Nothing of the old game is left.
void newGame(GameObjects& objects, const GameStart& how, unsigned island);

// The end: the remaining unpacked files are removed, the configuration is put back, and the
// island, interface, camera and opponent are deleted in this order. The texts stay for the
// credits; the caller deletes them.
void endGame(GameObjects& objects);

// Loads the saved game `file` into the island, the clock and the opponent's due time restarting
// at 0 (the due times in the file are kept modulo 100, so everything falls due within the first
// 10 seconds): the opponent then takes stock of the loaded island, and the camera and interface
// follow the clock. 1 when loaded; 0 when the file was refused, and then nothing has changed,
// the clock included, and `reason` says why.
int loadGame(const GameObjects& objects, const char* file, GameClock& clock, std::string* reason);
