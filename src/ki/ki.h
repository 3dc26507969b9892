// A scripted player: the computer opponent (owner 2), or owner 1 in vantorra-sim; loads its script, runs it once a second, reports its economy.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "ki/diagnostics.h"
#include "ki/script.h"
#include "ki/trace.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <stack>
#include <string>
#include <vector>

class Insel;
class Lager;
class Einwohner;

// The text of the script at `path`, read once from the opened file, and "" (else why it cannot
// be a script): it must be a plain file (a pipe or a device could block or never end) of at most
// MAX_SCRIPT_BYTES and MAX_SCRIPT_LINES. The limits keep a load well under a second and the
// loader's memory within a few tens of MB (each line it keeps costs about 1 KB).
std::string readScriptFile(const std::string& path, std::string* text);
// The same, for a check before the game starts.
std::string scriptFileProblem(const std::string& path);
const long MAX_SCRIPT_BYTES = 1L << 20;
const long MAX_SCRIPT_LINES = 32768;

class KIntelligenz {
 public:
  // Reads the packed script the game unpacked to "data//Scripts//skript.bmp"; its messages name
  // the file that is shipped and can be mended, data/Scripts/Skript.ani.
  explicit KIntelligenz(Insel* insel);
  // Reads the script at `file`; diagnostics name it `name`, the way its author knows it. The
  // script plays `owner`: 2, the opponent, or 1, the player's side in vantorra-sim; the game
  // functions and the building counts are that owner's, and its home corner is its own.
  KIntelligenz(Insel* insel, const std::string& file, const std::string& name, int owner = 2);
  ~KIntelligenz();
  KIntelligenz(const KIntelligenz&) = delete;
  KIntelligenz& operator=(const KIntelligenz&) = delete;

  // One run of the script, from "start" or from the line after the last "stop".
  int Think();
  // The status dump on standard output while K is held.
  int Draw();
  // Brings the building counts and the building rows up to date after a game was loaded.
  void KIload_from_save();
  // Refreshes the six building counts from the island.
  int AIFindBuildingNumber();
  // Reads the script's file again and starts it anew from its first line, as after a load; the
  // island is left as it is. False, with the old script kept, when the file cannot be read.
  bool Reload();
  int Get_owner() const { return owner; }
  // Traces the runs `trace` wants from now on (nullptr: none, the default); not owned.
  void Set_trace(ScriptTrace* t) { trace = t; }

  // The game functions a script reaches through `call`; a and b are the call's two values.
  int LagerGetHolz(int a, int b);
  int LagerGetErz(int a, int b);
  int LagerGetNahrung(int a, int b);
  int LagerGetGold(int a, int b);
  int GetAnzEinwohner(int a, int b);
  int SetKiGrundsteuer(int a, int b);
  int GetKiEinkommen(int a, int b);
  int SetKiEinkommen(int a, int b);
  int GetKiMiete(int a, int b);
  int GetPreisNahrung(int a, int b);
  int InselControlFeldEmpty(int a, int b);
  int InselBuildFeldweg(int a, int b);
  int InselBuildLumberjackshut(int a, int b);
  int InselBuildErzmine(int a, int b);
  int InselBuildFarm(int a, int b);
  int InselBuildHaus(int a, int b);
  int InselBuildMarkthaus(int a, int b);
  int InselBuildGoldmine(int a, int b);

  // Set by vantorra-sim --check before a script is made: loading then also warns of lines the
  // language reads otherwise than they look (dropped words and operands, "set x -1", a second
  // function of a name), and a line longer than 99 characters is one of these warnings.
  static bool warnOfTraps;

  // Lines a single run may visit before it is cut: an endless `while` must not freeze the game.
  static const int MAX_LINES_PER_RUN = 100000;
  // Largest `vararray`: a mistyped size must not eat the machine's memory.
  static const int MAX_ARRAY_SIZE = 1 << 20;
  // All the script's variables together: many large arrays must not take the machine's memory
  // either. 16 Mi ints, 64 MB.
  static const long MAX_STORAGE_INTS = 16L << 20;
  // The game functions, and the slots of fktIntInt that hold them (the last two stay empty). A
  // slot a script names is checked against FUNCTION_SLOTS before it is called.
  static const int GAME_FUNCTION_COUNT = 18;
  static const int FUNCTION_SLOTS = 20;
  static_assert(GAME_FUNCTION_COUNT <= FUNCTION_SLOTS, "every game function has its slot");
  static const int ROWS = 12;

  // The game functions by slot: the name a script calls and the member function behind it.
  using GameFunction = int (KIntelligenz::*)(int, int);
  struct GameFunctionEntry {
    const char* name;
    GameFunction function;
  };
  static const GameFunctionEntry gameFunctions[];  // GAME_FUNCTION_COUNT of them (game_functions.cpp)

  // Read access for the simulator, the status dump and the tests.
  const ScriptDiagnostics& Get_diagnostics() const { return diagnostics; }
  ScriptDiagnostics& Diagnostics() { return diagnostics; }
  const std::vector<std::string>& Get_lines() const { return lines; }
  const Variables& Get_var() const { return var; }
  int Get_stop_variable() const { return stop_variable; }
  int Get_meile(int i) const { return meile[i]; }
  int Get_abstand(int i) const { return abstand[i]; }

 private:
  // What a stored line does, decided once when it is loaded (the lines never change).
  enum class LineKind : uint8_t {
    NOTHING, VAR, VARARRAY, COUT, SETARRAY, SET, IF, END_ELSE_IF, END_ELSE, CALL_SET, CALL,
    CALLFUNCTION, ENDFUNCTION, END, WHILE, ENDWHILE, STOP, RESTART
  };
  // The counters of one run.
  struct Run {
    int akt_zeile = 0;
    int find_next_end = 1;
    int if_count = 0;
    int is_in_if = 0;
    int jump_to_next_else = 0;
    int jump_to_next_endwhile = 0;
    size_t basis = 0;     // depth of `stapel` below this run's end mark
    long visited = 0;     // lines executed or skipped so far
    bool ended = false; // ended early by a guard
  };
  // Loading (loader.cpp).
  void load(std::istream& in);
  void setInitialValues();
  void readScript(std::istream& in);
  void joinOperators(Words& w);
  void warnOfTrapsIn(const std::string& line, const Words& w, bool inWhile);
  void registerNames();
  void checkStoredLines();
  static LineKind lineKindOf(const Words& w);
  int lastSourceLine() const;

  // Statements shared by the globals block and the running script (statements.cpp).
  void execVar(const Words& w);
  void execVararray(const Words& w);
  void execSetarray(const Words& w);
  void execSet(const Words& w);
  void execCout(const Words& w);
  bool holds(const std::string& a, const std::string& op, const std::string& b);
  double valueOf(const std::string& text);
  int* bind(const std::string& name, int count);
  // Releases the storage `name` holds from var or vararray (none for a game value) and counts it off.
  void release(const std::string& name);
  void complain(const std::string& text);

  // Running (interpreter.cpp).
  void execLine(Run& l);
  void execIf(Run& l, const Words& w);
  void execEndElse(Run& l, const Words& w, bool withIf);
  void execEnd(Run& l);
  void execCall(const Words& w, bool withResult);
  void execCallfunction(Run& l, const Words& w);
  void execEndfunction(Run& l);
  void execEndwhile(Run& l, const Words& w);
  bool skipLoop(Run& l);
  bool skipBranch(Run& l);
  bool advance(Run& l);
  bool lineValid(Run& l);
  int functionLine(const std::string& name) const;

  // The trace (trace.cpp); called only while `tracing`.
  void traceBefore(int at);
  void traceAfter(int at);
  void traceSkipped(int from, int to);
  void traceCall(const std::string& name, int a, int b, int result);
  void noteValue(std::string& into, const std::string& word, bool withIndex = true);

  // The links to the island, not owned, and the owner whose stock, levers and residents they are.
  Insel* insel;
  int owner;
  std::string scriptFile;
  Lager* lager;
  Einwohner* einwohner;

  Variables var;
  std::vector<std::string> lines;
  std::stack<int> stapel;
  GameFunction fktIntInt[FUNCTION_SLOTS];
  int stop_variable;

  int importance_lumberjackshut, importance_erzmine, importance_farm, importance_haus,
      importance_markthaus, importance_goldmine;
  int lumberjackshut_anz, erzmine_anz, farm_anz, haus_anz, markthaus_anz, goldmine_anz;
  int build_place_x, build_place_y;
  int meile[ROWS];
  int abstand[ROWS];

  // Bookkeeping around the script, not seen by it.
  std::vector<Words> words;          // each stored line split once
  std::vector<LineKind> lineKinds;            // what each stored line does
  std::vector<int> sourceLines;      // each stored line's line in the file, from 1
  std::map<std::string, int> functions;  // first "function NAME" line of each name
  std::map<std::string, int> firstFunctionLines;  // the same in file lines, for the checker
  std::map<const int*, std::unique_ptr<int[]>> storage;  // storage made by var and vararray
  long storageInts = 0;                                    // ints held in `storage`
  int functionSlots[GAME_FUNCTION_COUNT];  // the ints the game function names are bound to
  ScriptDiagnostics diagnostics;
  bool loading = true;     // loading reports every problem, running only the first per line
  ScriptTrace* trace = nullptr;
  bool tracing = false;  // this run is traced
  long runs = 0;         // runs so far, counted for the trace
  std::string traced;    // what the traced line read, then the calls it made
  int sourceLine = 0;     // file line of the statement being executed
  int fileLines = 0;   // lines read from the file
};
