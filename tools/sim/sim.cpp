// vantorra-sim: runs the island and the opponent headless through the game's own loading path.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "match.h"

#include "app/clock.h"
#include "app/session.h"
#include "app/step.h"
#include "frame/files.h"
#include "frame/game_folder.h"
#include "frame/paths.h"
#include "frame/util.h"
#include "gfx/png.h"
#include "gfx/texte.h"
#include "gui/graphs.h"
#include "gui/statistics.h"
#include "ki/ki.h"
#include "population/einwohner.h"
#include "saves/saves.h"
#include "world/objects.h"
#include "island/full_island.h"
#include "island/island.h"

#include <allegro.h>
#include <ext/stdio_filebuf.h>

#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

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
    "  --player-script FILE\n"
    "                  run this script for owner 1 too, on the opponent's schedule; the game\n"
    "                  functions act on owner 1's stock, levers and buildings\n"
    "  --match SEEDS   play owner 1's script against the opponent's over SEEDS (N or A-B), each\n"
    "                  for --minutes (default 30), and print a table of the ends and a summary\n"
    "  --tournament FILE FILE...\n"
    "                  play every pair of these scripts both ways (each as owner 1 against each\n"
    "                  other as owner 2) over --seeds, each game for --minutes (default 30), and\n"
    "                  print a league table: games won, lost and even, mean residents and gold\n"
    "  --seeds SEEDS   the seeds of --tournament (N or A-B, default 1)\n"
    "  -j N            games of --match or --tournament played at once (default: one for each\n"
    "                  processor); the table is the same for any N\n"
    "  --format F      the table of --match or --tournament as text (the default) or csv\n"
    "  --csv FILE      write the economy of both owners every minute and at the end\n"
    "  --trace RUNS    write every line the scripts execute in runs RUNS (N or A-B, counted from\n"
    "                  1) with the values it read and wrote and the results of game functions,\n"
    "                  and each skipped stretch of lines, to standard error\n"
    "  --trace-file FILE\n"
    "                  write the trace to FILE instead\n"
    "  --plot FILE.png draw the game's graphs of the run (both owners, every game minute) into\n"
    "                  a PNG picture of 1200 x 800\n"
    "  --check         only load the script and report its mistakes (exit 1 when there are any)\n"
    "                  and warnings (lines that do otherwise than they look; exit 0)\n"
    "  --help          show this text\n"
    "  --version       show the version\n"
    "\n"
    "The script's cout lines go to standard output, its diagnostics to standard error.\n";

struct Options {
  std::string data;
  unsigned seed = 1;
  long steps = STEPS_PER_MINUTE;
  std::string script;
  std::string player;  // the script for owner 1
  std::string csv;
  std::string plot;
  long traceFirst = 0, traceLast = -1;  // runs of --trace; none by default
  std::string traceFile;
  std::string load;
  std::string save;
  bool check = false;
  bool match = false;
  long firstSeed = 1, lastSeed = 1;  // of --match or --tournament
  std::vector<std::string> tournament;  // the scripts of --tournament
  int jobs = 0;                         // games at once; 0: one for each processor
  bool csvTable = false;                // --format csv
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

// SEEDS of --match or --seeds: N or A-B.
void readSeeds(const std::string& option, const std::string& seeds, Options& o) {
  const size_t dash = seeds.find('-', 1);
  o.firstSeed = wholeNumber(option, seeds.substr(0, dash).c_str(), 0);
  o.lastSeed = dash == std::string::npos ? o.firstSeed : wholeNumber(option, seeds.substr(dash + 1).c_str(), 0);
  if (o.lastSeed < o.firstSeed || o.lastSeed > UINT_MAX) usageError(option + " needs seeds N or A-B with A <= B");
}

Options readOptions(int argc, char** argv) {
  Options o;
  bool withResidents = false;
  bool stepsGiven = false;
  bool seedsGiven = false, jobsGiven = false, formatGiven = false;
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
      stepsGiven = true;
    } else if (a == "--minutes") {
      const long n = wholeNumber(a, value(), 0);
      if (n > LONG_MAX / STEPS_PER_MINUTE) usageError("--minutes is too large");
      o.steps = n * STEPS_PER_MINUTE;
      stepsGiven = true;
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
    } else if (a == "--player-script") {
      o.player = value();
    } else if (a == "--match") {
      readSeeds(a, value(), o);
      o.match = true;
    } else if (a == "--tournament") {
      // The scripts are the words up to the next option.
      while (i + 1 < argc && argv[i + 1][0] != '-') o.tournament.push_back(argv[++i]);
      if (o.tournament.size() < 2) usageError("--tournament needs at least two scripts");
    } else if (a == "--seeds") {
      readSeeds(a, value(), o);
      seedsGiven = true;
    } else if (a == "-j") {
      const long n = wholeNumber(a, value(), 1);
      if (n > 1024) usageError("-j is at most 1024");
      o.jobs = static_cast<int>(n);
      jobsGiven = true;
    } else if (a == "--format") {
      const std::string format = value();
      if (format != "text" && format != "csv") usageError("unknown format '" + format + "' (known: text, csv)");
      o.csvTable = format == "csv";
      formatGiven = true;
    } else if (a == "--trace") {
      const std::string runs = value();
      const size_t dash = runs.find('-', 1);
      o.traceFirst = wholeNumber(a, runs.substr(0, dash).c_str(), 1);
      o.traceLast = dash == std::string::npos ? o.traceFirst : wholeNumber(a, runs.substr(dash + 1).c_str(), 1);
      if (o.traceLast < o.traceFirst) usageError("--trace needs runs N or A-B with A <= B");
    } else if (a == "--trace-file") {
      o.traceFile = value();
    } else if (a == "--plot") {
      o.plot = value();
    } else if (a == "--csv") {
      o.csv = value();
    } else if (a == "--check") {
      o.check = true;
    } else {
      usageError("unknown option '" + a + "'");
    }
  }
  if (withResidents && !o.full) usageError("--residents belongs to --scenario full");
  const bool tournament = !o.tournament.empty();
  if (o.match && o.player.empty()) usageError("--match needs --player-script");
  if (o.match && tournament) usageError("--match and --tournament are two ways to play; choose one");
  if (tournament && (!o.player.empty() || !o.script.empty()))
    usageError("--tournament names all its scripts; it takes no --script or --player-script");
  if (seedsGiven && !tournament) usageError("--seeds belongs to --tournament (--match names its seeds itself)");
  if ((jobsGiven || formatGiven) && !o.match && !tournament) usageError("-j and --format belong to --match or --tournament");
  if ((o.match || tournament) &&
      (o.check || !o.csv.empty() || !o.save.empty() || !o.plot.empty() || o.traceLast >= o.traceFirst))
    usageError(std::string(o.match ? "--match" : "--tournament") +
               " writes no --csv, --plot, --save or --trace and does no --check");
  if (!o.traceFile.empty() && o.traceLast < o.traceFirst) usageError("--trace-file belongs to --trace");
  if ((o.match || tournament) && !stepsGiven) o.steps = 30 * STEPS_PER_MINUTE;
  if (o.full && !o.load.empty()) usageError("--scenario full builds its own island and cannot start from --load");
  return o;
}

// One owner's figures for the table: stock, population, levers and what it has built.
void writeOwner(FILE* out, Insel* insel, int owner) {
  Lager* lager = owner == 1 ? insel->give_lager() : insel->give_ki_lager();
  Einwohner* people = owner == 1 ? insel->Give_einwohner() : insel->Give_ki_einwohner();
  std::fprintf(out, ",%.10g,%.10g,%.10g,%.10g,%d,%d,%d,%.6g,%d,%d,%d", lager->getholz(), lager->geterz(),
               lager->getnahrung(), lager->getgold(), people->Get_anzahl_einwohner(),
               people->Get_anzahl_arbeitslose(), people->Get_average_geldbeutel(),
               static_cast<double>(people->Get_preis_nahrung()),
               owner == 1 ? insel->Get_einkommen() : insel->Get_ki_einkommen(),
               owner == 1 ? insel->Get_miete() : insel->Get_ki_miete(),
               owner == 1 ? insel->Get_grundsteuer() : insel->Get_ki_grundsteuer());
  for (const KindRow& r : KINDS)
    if (isBuildable(r.kind)) std::fprintf(out, ",%d", insel->Get_number_of_fields(r.kind, owner));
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

// Roads not counted: what an owner has built.
int buildingsOf(Insel* insel, int owner) {
  int buildings = 0;
  for (const KindRow& r : KINDS) buildings += insel->Get_number_of_buildings(r.kind, owner);
  return buildings;
}

// The end of a run without a table, so that a run shows what it did: one line per owner.
void printSummary(Insel* insel) {
  for (int owner = 1; owner <= 2; owner++) {
    Lager* stock = owner == 1 ? insel->give_lager() : insel->give_ki_lager();
    Einwohner* people = owner == 1 ? insel->Give_einwohner() : insel->Give_ki_einwohner();
    std::printf("%s residents %d, unemployed %d, gold %.10g, wood %.10g, ore %.10g, food %.10g, buildings %d\n",
                owner == 1 ? "player:  " : "opponent:", people->Get_anzahl_einwohner(),
                people->Get_anzahl_arbeitslose(), stock->getgold(), stock->getholz(), stock->geterz(),
                stock->getnahrung(), buildingsOf(insel, owner));
  }
}

// The paths of the command line, taken from the caller's folder.
struct Files {
  std::string script, player, csv, load, save, plot, trace;
};

// Every file the run is to write can be made where it is named: a typo ends the run before it
// starts, not after an hour of it. Each is tried as it will be written, and nothing stays.
void checkOutputs(const Options& o, const Files& f) {
  const struct {
    const std::string &given, &path;
    Written kind;
  } outputs[] = {{o.csv, f.csv, Written::Output}, {o.traceFile, f.trace, Written::Output},
                 {o.plot, f.plot, Written::Output}, {o.save, f.save, Written::Slot}};
  for (const auto& out : outputs) {
    if (out.given.empty()) continue;
    NewFile trial(out.path, out.kind);
    if (!trial.ok()) usageError("cannot write " + out.given + ": " + trial.error());
  }
}

// A signal that asks the sim to stop (Ctrl+C, a terminal closed, kill): it stops at the next
// step, removes its private folder and then ends by that signal, as it would have without it.
volatile std::sig_atomic_t stopSignal = 0;

void noteStop(int sig) { stopSignal = sig; }

void catchStops() {
  struct sigaction a = {};
  a.sa_handler = noteStop;
  sigemptyset(&a.sa_mask);
  a.sa_flags = 0;  // no restart: a wait for a game of a match returns at once
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &a, nullptr);
}

// A game of a match is its parent's to stop: it ends at once, leaving the folder to the parent.
void stopAsUsual() {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, SIG_DFL);
}

void stopIfAsked() {
  if (!stopSignal) return;
  const int sig = stopSignal;
  removePrivateGameDir();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// The file of --trace-file as a stream for the trace, made the way every written file is.
struct TraceOutput {
  explicit TraceOutput(const std::string& path) : file(path, Written::Output), buffer(file.stream(), std::ios::out), stream(&buffer) {}
  NewFile file;
  __gnu_cxx::stdio_filebuf<char> buffer;
  std::ostream stream;
};

// The size of a --plot picture: a screen's worth, twice the game's panel each way.
const PanelArea PLOT_AREA{0, 0, 1200, 800, false};

// The game's graph panel for the samples of a run, drawn into a picture of its own.
bool writePlot(const std::string& file, const Statistics& statistics) {
  // Made only now, so the run itself reads the settings exactly as without --plot.
  Texte texte;
  TextCache words(&texte);
  BITMAP* picture = create_bitmap_ex(32, PLOT_AREA.width, PLOT_AREA.height);
  if (!picture) return false;
  Draw_graphs(picture, &texte, words, statistics, PLOT_AREA);
  const bool written = save_png(file.c_str(), picture);
  destroy_bitmap(picture);
  return written;
}

// One game with `seed`, as the options say; `outcome`, when given, receives its end. The exit status.
int runGame(const Options& o, const Files& f, unsigned seed, Outcome* outcome) {
  std::srand(seed);
  GameClock clock;
  clock.Start();

  // The game's own start, without a window: configuration, unpacked assets, island, opponent.
  GameObjects objects;
  GameStart how;
  how.window = false;
  if (!o.script.empty()) {
    how.script = f.script;
    how.scriptName = o.script;
  }
  KIntelligenz::warnOfTraps = o.check;
  startGame(objects, how);
  Insel* insel = objects.insel;
  KIntelligenz* ki = objects.ki;
  // A script for owner 1 reads its own file, as the opponent's does.
  KIntelligenz* player = o.player.empty() ? nullptr : new KIntelligenz(insel, f.player, o.player, 1);
  std::unique_ptr<TraceOutput> traceFile;
  if (!o.traceFile.empty()) {
    traceFile = std::make_unique<TraceOutput>(f.trace);
    if (!traceFile->file.ok()) usageError("cannot write " + o.traceFile + ": " + traceFile->file.error());
  }
  ScriptTrace trace{traceFile ? traceFile->stream : std::cerr, o.traceFirst, o.traceLast};
  if (o.traceLast >= o.traceFirst) {
    ki->Set_trace(&trace);
    if (player) player->Set_trace(&trace);
  }

  // A saved game is loaded as the game's menu loads it.
  char name[SAVE_NAME_SIZE] = "sim";
  int status = 0;
  if (!o.load.empty()) {
    std::string reason;
    if (loadGame(objects, f.load.c_str(), clock, &reason)) {
      readSaveName(f.load.c_str(), name);
      if (player) player->KIload_from_save();
    } else {
      std::cerr << o.load << ": " << reason << '\n';
      status = 1;
    }
  }
  if (o.full && status == 0) {
    // Built at clock 0, before the opponent's first run, like a fresh game.
    buildFullIsland(*insel, o.residents);
  }
  std::unique_ptr<NewFile> csvFile;
  FILE* csv = nullptr;
  if (!o.csv.empty() && status == 0) {
    csvFile = std::make_unique<NewFile>(f.csv, Written::Output);
    csv = csvFile->stream();
    if (!csv) usageError("cannot write " + o.csv + ": " + csvFile->error());
  }

  if (status != 0) {
    // A refused file ends the run before anything is written.
  } else if (o.check) {
    status = 0;
    for (const KIntelligenz* k : {ki, player}) {
      if (!k) continue;
      const ScriptDiagnostics& d = k->Get_diagnostics();
      const int n = d.count();
      std::cout << d.file() << ": ";
      if (n == 0) std::cout << "no mistakes found";
      else std::cout << n << (n == 1 ? " mistake" : " mistakes");
      if (d.warnings() > 0) std::cout << ", " << d.warnings() << (d.warnings() == 1 ? " warning" : " warnings");
      std::cout << '\n';
      if (n != 0) status = 1;
    }
  } else {
    if (csv) writeHeader(csv);
    Statistics statistics;
    statistics.Start_over(clock.Now());
    if (!o.plot.empty()) insel->Keep_ledger();  // the gold account below the charts
    for (long k = 0; k < o.steps; k++) {
      stopIfAsked();
      clock.Simulate(k);
      logicStep(insel, ki, clock, player);
      if (!o.plot.empty()) statistics.Observe(insel, clock.Now());
      if (csv && ((k + 1) % STEPS_PER_MINUTE == 0 || k + 1 == o.steps)) writeRow(csv, insel, k + 1);
    }
    if (!o.plot.empty() && !writePlot(f.plot, statistics)) {
      std::cerr << "vantorra-sim: cannot write " << o.plot << '\n';
      status = 1;
    }
  }
  std::cout.flush();
  // What the run wrote takes the place of the files named only now, whole.
  if (traceFile) traceFile->stream.flush();
  for (const auto& [given, out] : {std::make_pair(&o.csv, csvFile.get()), std::make_pair(&o.traceFile, traceFile ? &traceFile->file : nullptr)}) {
    if (!out || status != 0) continue;
    std::string why;
    if (!out->commit(&why)) {
      std::cerr << "vantorra-sim: cannot write " << *given << ": " << why << '\n';
      status = 1;
    }
  }
  if (!o.save.empty() && status == 0) {
    std::string reason;
    if (!writeSaveFile(insel, f.save.c_str(), name, &reason)) {
      std::cerr << o.save << ": " << reason << '\n';
      status = 1;
    }
  }
  if (o.csv.empty() && !o.check && status == 0 && !outcome) printSummary(insel);
  if (outcome) {
    for (int owner = 1; owner <= 2; owner++) {
      outcome->residents[owner - 1] = (owner == 1 ? insel->Give_einwohner() : insel->Give_ki_einwohner())->Get_anzahl_einwohner();
      outcome->gold[owner - 1] = (owner == 1 ? insel->give_lager() : insel->give_ki_lager())->getgold();
      outcome->buildings[owner - 1] = buildingsOf(insel, owner);
    }
  }

  delete player;
  endGame(objects);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  Options o = readOptions(argc, argv);

  Files f{fromCaller(o.script), fromCaller(o.player), fromCaller(o.csv),
          fromCaller(o.load), fromCaller(o.save),   fromCaller(o.plot), fromCaller(o.traceFile)};
  std::vector<Entrant> entrants;
  for (const std::string& name : o.tournament) entrants.push_back(Entrant{name, fromCaller(name)});
  std::vector<Entrant> scripts = entrants;
  scripts.push_back(Entrant{o.script, f.script});
  scripts.push_back(Entrant{o.player, f.player});
  for (const Entrant& e : scripts) {
    if (e.name.empty()) continue;
    const std::string problem = scriptFileProblem(e.file);
    if (!problem.empty()) usageError("cannot open script " + e.name + ": " + problem);
  }
  checkOutputs(o, f);
  std::string error;
  const std::string folder = gameDirToRead(o.data, &error);
  if (folder.empty()) {
    std::cerr << "vantorra-sim: " << error << '\n';
    return 1;
  }
  if (access(folder.c_str(), X_OK) != 0) usageError("cannot enter " + folder);
  if (access(resolvePath(folder + "/" + GAME_INI).c_str(), R_OK) != 0) usageError("no data/game.ini in " + folder);
  // The game folder is only read: a game may be playing in it. What the sim unpacks goes into a
  // private folder that mirrors it and is removed at exit, or at a signal that ends the sim.
  catchStops();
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
  if (!o.match && entrants.empty()) return runGame(o, f, o.seed, nullptr);
  // One game of a match or tournament, in the process that plays it.
  const GameRunner runOne = [&o, &f](unsigned seed, const Entrant& player, const Entrant& opponent, Outcome& out) {
    Options one = o;
    Files files = f;
    one.player = player.name;
    files.player = player.file;
    one.script = opponent.name;
    files.script = opponent.file;
    return runGame(one, files, seed, &out);
  };
  MatchPlan plan;
  plan.firstSeed = o.firstSeed;
  plan.lastSeed = o.lastSeed;
  plan.steps = o.steps;
  plan.stepsPerMinute = STEPS_PER_MINUTE;
  plan.jobs = o.jobs;
  plan.csv = o.csvTable;
  // A stopping signal ends the games at once; the simulator then removes its folder and ends by it.
  plan.inGame = stopAsUsual;
  plan.stopped = [] { return stopSignal != 0; };
  const int status = o.match ? playMatch(plan, Entrant{o.player, f.player}, Entrant{o.script, f.script}, runOne)
                             : playTournament(plan, entrants, runOne);
  stopIfAsked();
  return status;
}
