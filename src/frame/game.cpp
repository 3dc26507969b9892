// The playing loop: fixed 30 logic steps a second, a frame after each pass that stepped.
#include "frame/game.h"

#include "frame/config.h"
#include "frame/util.h"
#include "gui/unpack.h"

#include <allegro.h>

int game() {
  int gameover = 0;
  int menu = 0;
  bool needsRedraw = false;
  int curSkip = 0;

  selectGameConfig();
  UnpackAllFiles();
  DeleteUnpackedFiles();

  while (!gameover) {
    clear_to_color(screenbuffer, 0);
    show();
    timerCounter = 0;
    needsRedraw = true;

    while (!gameover && !menu) {
      curSkip = 0;
      while (timerCounter.load() > 0) {
        if (getKeyState(KEY_ESC) == KEY_PRESSED) menu = -1;
        timerCounter -= 1;
        curSkip += 1;
        if (curSkip > 3) timerCounter = 0;
        needsRedraw = true;
      }
      if (needsRedraw) {
        show();
        needsRedraw = false;
      }
    }
    gameover = 1;
  }

  DeleteRestUnpackedFiles();
  pop_config_state();
  return 1;
}
