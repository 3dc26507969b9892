// The start, the load and the end of a game, as the game and vantorra-sim both run them.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/session.h"

#include "app/clock.h"

#include "frame/config.h"
#include "island/camera.h"
#include "gfx/texte.h"
#include "gui/gui.h"
#include "gui/unpack.h"
#include "ki/ki.h"
#include "saves/saves.h"
#include "island/island.h"

#include "frame/paths.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

void makeGameObjects(GameObjects& objects, const GameStart& how) {
  if (how.window && !objects.texte) objects.texte = new Texte;
  objects.insel = new Insel(objects.texte);
  if (how.window) {
    objects.camera = new Camera(objects.insel);
    objects.gui = new Gui(objects.texte, objects.insel, objects.camera);
  }
  objects.ki = how.script.empty() ? new KIntelligenz(objects.insel)
                                  : new KIntelligenz(objects.insel, how.script, how.scriptName);
  objects.opponentFromFile = !how.script.empty();
  objects.opponent = how.script.empty() ? "standard" : !how.opponent.empty() ? how.opponent : how.scriptName;
  if (objects.gui) objects.gui->Set_opponent(objects.opponent);
}

bool isShippedOpponent(const std::string& name) {
  return name == "standard" || name == "gentle" || name == "hard";
}

bool chooseOpponent(GameStart& how, const std::string& choice) {
  if (choice.empty() || choice == "standard") return true;
  const bool shipped = isShippedOpponent(choice);
  const std::string file = resolvePath(shipped ? "data//Scripts//" + choice + ".ki" : choice);
  if (!scriptFileProblem(file).empty()) return false;
  how.script = file;
  how.scriptName = shipped ? "data/Scripts/" + choice + ".ki" : choice;
  how.opponent = choice;
  return true;
}

void startGame(GameObjects& objects, const GameStart& how) {
  selectGameConfig();
  // Without a window the interface's pictures are never read: vantorra-sim spent a fifth of a
  // short run unpacking them.
  if (how.window) UnpackAllFiles();
  else UnpackIslandFiles();
  GameStart chosen = how;
  if (how.opponentFromSettings) {
    const std::string choice = how.opponent.empty() ? get_config_string("ki", "skript", "") : how.opponent;
    // A choice that cannot be read leaves the packed script: the game still has an opponent.
    if (!chooseOpponent(chosen, choice))
      std::fprintf(stderr, "vantorra: the opponent's script %s cannot be read; the standard opponent plays\n",
                   choice.c_str());
  }
  makeGameObjects(objects, chosen);
  DeleteUnpackedFiles();
}

void newGame(GameObjects& objects, const GameStart& how, unsigned island) {
  endGame(objects);
  // The island's number decides every draw of the new game, as vantorra-sim's --seed does.
  std::srand(island);
  startGame(objects, how);
}

void endGame(GameObjects& objects) {
  DeleteRestUnpackedFiles();
  pop_config_state();
  // The interface first, then the camera: both borrow the island.
  delete objects.gui;
  delete objects.camera;
  delete objects.insel;
  delete objects.ki;
  objects.insel = nullptr;
  objects.gui = nullptr;
  objects.camera = nullptr;
  objects.ki = nullptr;
}

int loadGame(const GameObjects& objects, const char* file, GameClock& clock, std::string* reason) {
  clock.Restart_for_load();
  if (!open(objects.insel, file, reason)) {
    clock.Undo_load();
    return 0;
  }
  objects.ki->KIload_from_save();
  if (objects.camera) objects.camera->Clock_restarted();
  if (objects.gui) objects.gui->Game_loaded();
  return 1;
}
