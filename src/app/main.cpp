// Program entry: enter the game folder, start the library and the window, run the game, shut down.
#include "frame/game_folder.h"
#include "frame/window.h"
#include "app/game.h"
#include "frame/util.h"

#include <cstdio>
#include <string>

namespace {

const char* const USAGE =
    "Usage: vantorra [options]\n"
    "Vantorra, an isometric economic strategy game: build on an island against a scripted opponent.\n"
    "\n"
    "  --data DIR   play in DIR, which holds data/ and hilfe/ (set up from the installed data when\n"
    "               it holds no data/game.ini); default: the current folder when it holds\n"
    "               data/game.ini, else $XDG_DATA_HOME/vantorra or ~/.local/share/vantorra\n"
    "  --scale N    a window N times as large, 1 to 3 (default: [fenster] scale in game.ini, or 1)\n"
    "  --help       show this text\n"
    "  --version    show the version\n";

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; i++) {
    const std::string a = argv[i];
    if (a == "--data" || a == "--scale") i++;  // their values are no options
    else if (a == "--help") return std::fputs(USAGE, stdout) < 0 ? 1 : 0;
    else if (a == "--version") return std::printf("vantorra %s\n", VANTORRA_VERSION) < 0 ? 1 : 0;
  }
  std::string error;
  // The arguments first: a wrong one must not set up a game folder.
  requestedScale = scaleFromArgs(argc, argv, &error);
  if (requestedScale < 0) {
    std::fprintf(stderr, "vantorra: %s\n", error.c_str());
    return 1;
  }
  if (!enterGameDirFromArgs(argc, argv, &error)) {
    std::fprintf(stderr, "vantorra: %s\n", error.c_str());
    return 1;
  }
  init(800, 600, 30);
  while (!game()) {
  }
  done();
  return 0;
}
END_OF_MAIN()
