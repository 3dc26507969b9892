// The start, the load and the end of a game, as the game and vantorra-sim both run them.
#include "app/session.h"

#include "app/clock.h"

#include "frame/config.h"
#include "gfx/camera.h"
#include "gfx/texte.h"
#include "gui/gui.h"
#include "gui/unpack.h"
#include "ki/ki.h"
#include "saves/saves.h"
#include "world/world.h"

#include <allegro.h>

void makeGameObjects(GameObjects& objects, const GameStart& how) {
  if (how.window) objects.texte = new Texte;
  objects.insel = new Insel(objects.texte);
  if (how.window) {
    objects.camera = new Camera(objects.insel);
    objects.gui = new Gui(objects.texte, objects.insel, objects.camera);
  }
  objects.ki = how.script.empty() ? new KIntelligenz(objects.insel)
                                  : new KIntelligenz(objects.insel, how.script, how.scriptName);
}

void startGame(GameObjects& objects, const GameStart& how) {
  selectGameConfig();
  UnpackAllFiles();
  makeGameObjects(objects, how);
  DeleteUnpackedFiles();
}

void endGame(GameObjects& objects) {
  DeleteRestUnpackedFiles();
  pop_config_state();
  delete objects.insel;
  delete objects.gui;
  delete objects.camera;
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
