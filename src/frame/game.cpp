// The running game: its objects, and the playing loop of fixed 30 logic steps a second with a
// frame after each pass that stepped.
#include "frame/game.h"

#include "frame/config.h"
#include "frame/util.h"
#include "gfx/camera.h"
#include "gfx/texte.h"
#include "gui/gui.h"
#include "gui/unpack.h"
#include "ki/ki.h"
#include "ki/schritt.h"
#include "world/world.h"

#include <allegro.h>

namespace {

// Everything one pass of the playing loop reads and writes besides the game's objects.
struct LoopState {
  int menu = 0;  // 0 playing; 1 main-menu button; -1 Escape
  int aiNeedsRefresh = 0;
  int aiNeedsRefresh_VARIABLE = 0;
  int clockCounterUpdater_VARIABLE = 0;
  bool needsRedraw = false;
  int curSkip = 0;
  short frames = 0;       // frames drawn in the last complete span of 30 clock counts
  short framesCount = 0;  // frames drawn in the current span
  int framesCounterUpdater = 0;
};

// Arrow keys: Up wins over Down and Right over Left; the two axes are independent.
void scroll(Camera* camera) {
  if (key[KEY_UP]) camera->Set_y(2, -1);
  else if (key[KEY_DOWN]) camera->Set_y(2, 1);
  if (key[KEY_RIGHT]) camera->Set_x(4, 1);
  else if (key[KEY_LEFT]) camera->Set_x(4, -1);
}

void playingPass(LoopState& s, Texte* texte, Insel* insel, Camera* camera, Gui* gui, KIntelligenz* ki) {
  s.curSkip = 0;
  bool stepped = false;
  while (timerCounter.load() > 0) {
    logicStep(insel, ki, s.aiNeedsRefresh);
    gui->DoGameDLG(&s.menu);
    if (getKeyState(KEY_ESC) == KEY_PRESSED) s.menu = -1;
    scroll(camera);
    timerCounter -= 1;
    s.curSkip += 1;
    // A backlog beyond 4 steps is dropped: a slow machine runs slower, it does not stall.
    if (s.curSkip > 3) timerCounter = 0;
    stepped = true;
  }
  if (stepped) s.needsRedraw = true;

  if (s.needsRedraw) {
    gui->DoGraphicStuff();
    s.framesCount += 1;
    if (s.framesCounterUpdater <= clockCounter.load()) {
      s.framesCounterUpdater += 30;
      s.frames = s.framesCount;
      s.framesCount = 0;
    }
    if (key[KEY_F]) texte->Show_text_0f("", 750, 550, s.frames);
    show_mouse(screenbuffer);
    show();
    show_mouse(nullptr);
    s.needsRedraw = false;
  } else if (!stepped) {
    rest(1);  // nothing due: give the processor back instead of spinning until the next step
  }
  s.clockCounterUpdater_VARIABLE = clockCounter.load();
  s.aiNeedsRefresh_VARIABLE = s.aiNeedsRefresh;
}

}  // namespace

int game() {
  LoopState s;
  int gameover = 0;

  selectGameConfig();
  UnpackAllFiles();
  Texte* texte = new Texte;
  Insel* insel = new Insel(texte);
  Camera* camera = new Camera(insel);
  Gui* gui = new Gui(texte, insel, camera);
  KIntelligenz* ki = new KIntelligenz(insel);
  DeleteUnpackedFiles();

  while (!gameover) {
    clear_to_color(screenbuffer, 0);
    show();
    // Until there is a main menu, leaving the island ends the game as its quit choice would.
    if (s.menu != 0) {
      gameover = 1;
      break;
    }
    gui->RestartGameDLG();
    timerCounter = 0;  // no backlog of logic steps from the time away
    s.needsRedraw = true;
    s.framesCounterUpdater = clockCounter.load();
    while (!gameover && s.menu == 0) playingPass(s, texte, insel, camera, gui, ki);
  }

  DeleteRestUnpackedFiles();
  pop_config_state();
  delete insel;
  delete gui;
  delete camera;
  delete ki;
  delete texte;
  return 1;
}
