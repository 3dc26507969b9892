// Program entry: enter the game folder, start the library and the window, run the game, shut down.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/game_folder.h"
#include "frame/scaled_screen.h"
#include "frame/window.h"
#include "app/game.h"
#include "app/session.h"
#include "frame/util.h"
#include "ki/ki.h"
#include "sound/sound.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

const char* const USAGE =
    "Usage: vantorra [options]\n"
    "Vantorra, an isometric economic strategy game: build on an island against a scripted opponent.\n"
    "\n"
    "  --data DIR   play in DIR, which holds data/ and hilfe/ (set up from the installed data when\n"
    "               it holds no data/game.ini); default: the current folder when it holds\n"
    "               data/game.ini, else $XDG_DATA_HOME/vantorra or ~/.local/share/vantorra\n"
    "  --scale N    a window N times as large, 1 to 4 in steps of 0.25, or auto: the largest that\n"
    "               fits the screen (default: [fenster] scale in game.ini, or 1)\n"
    "  --fullscreen the picture fills the screen (F11 or Alt+Enter switches while playing)\n"
    "  --opponent NAME|FILE\n"
    "               the computer opponent: standard, gentle or hard, or a script file, which\n"
    "               Ctrl+R reads again while playing (default: [ki] skript in game.ini, or standard)\n"
    "  --no-sound   play without sound (the volumes are set in the main menu's sound page)\n"
    "  --help       show this text\n"
    "  --version    show the version\n";

}  // namespace

int main(int argc, char** argv) {
  std::string opponent;
  bool sound = true;
  for (int i = 1; i < argc; i++) {
    const std::string a = argv[i];
    if (a == "--opponent") {
      if (i + 1 >= argc) return std::fputs("vantorra: --opponent needs a name or a file\n", stderr), 1;
      opponent = argv[++i];
    } else if (a == "--no-sound") {
      sound = false;
    } else if (a == "--data" || a == "--scale") i++;  // their values are no options
    else if (a == "--help") return std::fputs(USAGE, stdout) < 0 ? 1 : 0;
    else if (a == "--version") return std::printf("vantorra %s\n", VANTORRA_VERSION) < 0 ? 1 : 0;
  }
  // A file named on the command line is the caller's: found from the caller's folder, and
  // checked before anything starts.
  if (!opponent.empty() && !isShippedOpponent(opponent)) {
    char cwd[4096];
    if (opponent[0] != '/' && getcwd(cwd, sizeof cwd)) opponent = std::string(cwd) + "/" + opponent;
    const std::string problem = scriptFileProblem(opponent);
    if (!problem.empty()) {
      std::fprintf(stderr, "vantorra: cannot read the opponent's script %s: %s\n", opponent.c_str(), problem.c_str());
      return 1;
    }
  }
  std::string error;
  // The arguments first: a wrong one must not set up a game folder.
  if (!windowFromArgs(argc, argv, &requestedWindow, &error)) {
    std::fprintf(stderr, "vantorra: %s\n", error.c_str());
    return 1;
  }
  if (!enterGameDirFromArgs(argc, argv, &error)) {
    std::fprintf(stderr, "vantorra: %s\n", error.c_str());
    return 1;
  }
  init(800, 600, 30);
  startSound(sound);
  while (!game(opponent)) {
  }
  stopSound();
  done();
  return 0;
}
END_OF_MAIN()
