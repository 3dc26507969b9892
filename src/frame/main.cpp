// Program entry: enter the game folder, start the library and the window, run the game, shut down.
#include "frame/datenordner.h"
#include "frame/fenster.h"
#include "frame/game.h"
#include "frame/util.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  std::string fehler;
  // The arguments first: a wrong one must not set up a game folder.
  requestedScale = scaleFromArgs(argc, argv, &fehler);
  if (requestedScale < 0) {
    std::fprintf(stderr, "vantorra: %s\n", fehler.c_str());
    return 1;
  }
  if (!enterGameDirFromArgs(argc, argv, &fehler)) {
    std::fprintf(stderr, "vantorra: %s\n", fehler.c_str());
    return 1;
  }
  init(800, 600, 30);
  while (!game()) {
  }
  done();
  return 0;
}
END_OF_MAIN()
