// Program entry: start the library and the window, run the game, shut down.
#include "frame/game.h"
#include "frame/util.h"

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  init(800, 600, 30);
  while (!game()) {
  }
  done();
  return 0;
}
END_OF_MAIN()
