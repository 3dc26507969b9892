// vantorra-sim: runs the island and the opponent headless through the game's own loading path.
#include "app/clock.h"
#include "app/session.h"
#include "app/step.h"
#include "frame/game_folder.h"
#include "frame/paths.h"
#include "frame/util.h"
#include "ki/ki.h"
#include "population/einwohner.h"
#include "saves/saves.h"
#include "world/objects.h"
#include "population/full_island.h"
#include "world/world.h"

#include <allegro.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

const long STEPS_PER_MINUTE = 1800;

const char* const USAGE =
    "Usage: vantorra-sim [options]\n"
    "Runs the game's island and computer opponent without a window.\n"
    "\n"
    "  --data DIR      the folder that holds data/ (default: the current one when it holds\n"
    "                  data/game.ini, else the player's game folder, $XDG_DATA_HOME/vantorra\n"
    "                  or ~/.local/share/vantorra, else the installed data); it is only read\n"
    "  --seed N        seed of the random numbers (default 1)\n"
    "  --steps N       logic steps to run, 30 a second of game time (default 1800)\n"
    "  --minutes M     minutes of game time to run (1800 steps each)\n"
    "  --load FILE     load a saved game before the run (the clock starts at 0)\n"
    "  --save FILE     save the game after the run (with --steps 0: load and save again)\n"
    "  --scenario full build the full island before the run: both owners' halves built on every\n"
    "                  field, residents up to --residents per owner, stocks of 1e9\n"
    "  --residents N   residents per owner of --scenario full (default 10000)\n"
    "  --script FILE   run this opponent script instead of the packed one\n"
    "  --csv FILE      write the economy of both owners every minute and at the end\n"
    "  --check         only load the script and report its mistakes (exit 1 when there are any)\n"
    "  --help          show this text\n"
    "  --version       show the version\n"
    "\n"
    "The script's cout lines go to standard output, its diagnostics to standard error.\n";

struct Options {
  std::string data;
  unsigned seed = 1;
  long steps = STEPS_PER_MINUTE;
  std::string script;
  std::string csv;
  std::string load;
  std::string save;
  bool check = false;
  bool full = false;
  int residents = 10000;
};

[[noreturn]] void usageError(const std::string& text) {
  std::cerr << "vantorra-sim: " << text << "\nTry 'vantorra-sim --help'.\n";
  std::exit(2);
}

long wholeNumber(const std::string& option, const char* text, long least) {
  char* end = nullptr;
  errno = 0;
  const long n = std::strtol(text, &end, 10);
  if (errno || end == text || *end || n < least)
    usageError(option + " needs a whole number of at least " + std::to_string(least) + ", not '" + text + "'");
  return n;
}

// A relative path given on the command line means the caller's folder, not the data folder.
std::string fromCaller(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}

Options readOptions(int argc, char** argv) {
  Options o;
  bool withResidents = false;
  for (int i = 1; i < argc; i++) {
    const std::string a = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) usageError(a + " needs a value");
      return argv[++i];
    };
    if (a == "--help") {
      std::cout << USAGE;
      std::exit(0);
    } else if (a == "--version") {
      std::cout << "vantorra-sim " << VANTORRA_VERSION << '\n';
      std::exit(0);
    } else if (a == "--data") {
      o.data = value();
    } else if (a == "--seed") {
      o.seed = static_cast<unsigned>(wholeNumber(a, value(), 0));
    } else if (a == "--steps") {
      o.steps = wholeNumber(a, value(), 0);
    } else if (a == "--minutes") {
      const long n = wholeNumber(a, value(), 0);
      if (n > LONG_MAX / STEPS_PER_MINUTE) usageError("--minutes is too large");
      o.steps = n * STEPS_PER_MINUTE;
    } else if (a == "--load") {
      o.load = value();
    } else if (a == "--save") {
      o.save = value();
    } else if (a == "--scenario") {
      const std::string name = value();
      if (name != "full") usageError("unknown scenario '" + name + "' (known: full)");
      o.full = true;
    } else if (a == "--residents") {
      const long n = wholeNumber(a, value(), 0);
      if (n > Einwohner::MAX_EINWOHNER) usageError("--residents is at most 10000");
      o.residents = static_cast<int>(n);
      withResidents = true;
    } else if (a == "--script") {
      o.script = value();
    } else if (a == "--csv") {
      o.csv = value();
    } else if (a == "--check") {
      o.check = true;
    } else {
      usageError("unknown option '" + a + "'");
    }
  }
  if (withResidents && !o.full) usageError("--residents belongs to --scenario full");
  if (o.full && !o.load.empty()) usageError("--scenario full builds its own island and cannot start from --load");
  return o;
}

// One owner's figures for the table: stock, population, levers and what it has built.
void writeOwner(FILE* out, Insel* insel, int owner) {
  Lager* lager = owner == 1 ? insel->give_lager() : insel->give_ki_lager();
  Einwohner* people = owner == 1 ? insel->Give_einwohner() : insel->Give_ki_einwohner();
  int count[KIND_COUNT] = {0};
  for (int x = 0; x < INSEL_SIZE; x++)
    for (int y = 0; y < INSEL_SIZE; y++) {
      const int kind = insel->Get_kind(x, y);
      if (isBuildable(kind) && insel->Get_feld(x, y)->Get_owner() == owner) count[kind]++;
    }
  std::fprintf(out, ",%.10g,%.10g,%.10g,%.10g,%d,%d,%d,%.6g,%d,%d,%d", lager->getholz(), lager->geterz(),
               lager->getnahrung(), lager->getgold(), people->Get_anzahl_einwohner(),
               people->Get_anzahl_arbeitslose(), people->Get_average_geldbeutel(),
               static_cast<double>(people->Get_preis_nahrung()),
               owner == 1 ? insel->Get_einkommen() : insel->Get_ki_einkommen(),
               owner == 1 ? insel->Get_miete() : insel->Get_ki_miete(),
               owner == 1 ? insel->Get_grundsteuer() : insel->Get_ki_grundsteuer());
  for (const KindRow& r : KINDS)
    if (isBuildable(r.kind)) std::fprintf(out, ",%d", count[r.kind]);
}

void writeHeader(FILE* out) {
  // Then one column per buildable kind, named as in the settings.
  static const char* const columns[] = {"holz", "erz", "nahrung", "gold", "einwohner", "arbeitslose",
                                        "geldbeutel", "preis_nahrung", "einkommen", "miete", "grundsteuer"};
  std::fprintf(out, "step,clock");
  for (int owner = 1; owner <= 2; owner++) {
    for (const char* s : columns) std::fprintf(out, ",%s%d", s, owner);
    for (const KindRow& r : KINDS)
      if (isBuildable(r.kind)) std::fprintf(out, ",%s%d", r.name, owner);
  }
  std::fprintf(out, "\n");
}

void writeRow(FILE* out, Insel* insel, long step) {
  std::fprintf(out, "%ld,%d", step, clockCounter.load());
  writeOwner(out, insel, 1);
  writeOwner(out, insel, 2);
  std::fprintf(out, "\n");
}

// The end of a run without a table, so that a run shows what it did: one line per owner.
void printSummary(Insel* insel) {
  for (int owner = 1; owner <= 2; owner++) {
    Lager* stock = owner == 1 ? insel->give_lager() : insel->give_ki_lager();
    Einwohner* people = owner == 1 ? insel->Give_einwohner() : insel->Give_ki_einwohner();
    int buildings = 0;
    for (int x = 0; x < INSEL_SIZE; x++)
      for (int y = 0; y < INSEL_SIZE; y++) {
        const int kind = insel->Get_kind(x, y);
        if (isBuilding(kind) && insel->Get_feld(x, y)->Get_owner() == owner) buildings++;
      }
    std::printf("%s residents %d, unemployed %d, gold %.10g, wood %.10g, ore %.10g, food %.10g, buildings %d\n",
                owner == 1 ? "player:  " : "opponent:", people->Get_anzahl_einwohner(),
                people->Get_anzahl_arbeitslose(), stock->getgold(), stock->getholz(), stock->geterz(),
                stock->getnahrung(), buildings);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  Options o = readOptions(argc, argv);

  const std::string scriptPath = fromCaller(o.script);
  const std::string csvPath = fromCaller(o.csv);
  const std::string loadPath = fromCaller(o.load);
  const std::string savePath = fromCaller(o.save);
  if (!o.script.empty()) {
    FILE* probe = std::fopen(scriptPath.c_str(), "rb");
    if (!probe) usageError("cannot open script " + o.script);
    std::fclose(probe);
  }
  std::string error;
  const std::string folder = gameDirToRead(o.data, &error);
  if (folder.empty()) {
    std::cerr << "vantorra-sim: " << error << '\n';
    return 1;
  }
  if (access(folder.c_str(), X_OK) != 0) usageError("cannot enter " + folder);
  if (access(resolvePath(folder + "/" + GAME_INI).c_str(), R_OK) != 0) usageError("no data/game.ini in " + folder);
  // The game folder is only read: a game may be playing in it. What the sim unpacks goes into a
  // private folder that mirrors it and is removed at exit.
  const std::string privateDir = privateGameDir(folder, &error);
  if (privateDir.empty() || chdir(privateDir.c_str()) != 0) {
    std::cerr << "vantorra-sim: " << (privateDir.empty() ? error : "cannot enter " + privateDir) << '\n';
    return 1;
  }

  set_uformat(U_ASCII);
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
    std::cerr << "vantorra-sim: cannot start the library\n";
    return 2;
  }
  set_color_depth(32);
  std::srand(o.seed);
  GameClock clock;
  clock.Start();

  // The game's own start, without a window: configuration, unpacked assets, island, opponent.
  GameObjects objects;
  GameStart how;
  how.window = false;
  if (!o.script.empty()) {
    how.script = scriptPath;
    how.scriptName = o.script;
  }
  startGame(objects, how);
  Insel* insel = objects.insel;
  KIntelligenz* ki = objects.ki;

  // A saved game is loaded as the game's menu loads it.
  char name[SAVE_NAME_SIZE] = "sim";
  int status = 0;
  if (!o.load.empty()) {
    std::string reason;
    if (loadGame(objects, loadPath.c_str(), clock, &reason)) {
      readSaveName(loadPath.c_str(), name);
    } else {
      std::cerr << o.load << ": " << reason << '\n';
      status = 1;
    }
  }
  if (o.full && status == 0) {
    // Built at clock 0, before the opponent's first run, like a fresh game.
    buildFullIsland(*insel, o.residents);
  }
  FILE* csv = nullptr;
  if (!o.csv.empty() && status == 0) {
    csv = std::fopen(csvPath.c_str(), "w");
    if (!csv) usageError("cannot write " + o.csv);
  }

  if (status != 0) {
    // A refused file ends the run before anything is written.
  } else if (o.check) {
    const int n = ki->Get_diagnostics().count();
    if (n == 0) std::cout << ki->Get_diagnostics().file() << ": no mistakes found\n";
    else std::cout << ki->Get_diagnostics().file() << ": " << n << (n == 1 ? " mistake\n" : " mistakes\n");
    status = n == 0 ? 0 : 1;
  } else {
    if (csv) writeHeader(csv);
    for (long k = 0; k < o.steps; k++) {
      clock.Simulate(k);
      logicStep(insel, ki, clock);
      if (csv && ((k + 1) % STEPS_PER_MINUTE == 0 || k + 1 == o.steps)) writeRow(csv, insel, k + 1);
    }
  }
  std::cout.flush();
  if (csv) std::fclose(csv);
  if (!o.save.empty() && status == 0) {
    std::string reason;
    if (!writeSaveFile(insel, savePath.c_str(), name, &reason)) {
      std::cerr << o.save << ": " << reason << '\n';
      status = 1;
    }
  }
  if (o.csv.empty() && !o.check && status == 0) printSummary(insel);

  endGame(objects);
  return status;
}
