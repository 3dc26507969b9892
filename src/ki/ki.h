// The computer opponent (owner 2): loads its script, runs it once a second, reports its economy.
#pragma once

#include "ki/meldungen.h"
#include "ki/skript.h"

#include <cstdint>
#include <map>
#include <memory>
#include <stack>
#include <string>
#include <vector>

class Insel;
class Lager;
class Einwohner;

class KIntelligenz {
 public:
  // Reads the packed script the game unpacked to "data//Scripts//skript.bmp"; its messages name
  // the file that is shipped and can be mended, data/Scripts/Skript.ani.
  explicit KIntelligenz(Insel* insel);
  // Reads the script at `datei`; diagnostics name it `name`, the way its author knows it.
  KIntelligenz(Insel* insel, const std::string& datei, const std::string& name);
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

  // Lines a single run may visit before it is cut: an endless `while` must not freeze the game.
  static const int MAX_ZEILEN_PRO_LAUF = 100000;
  // Largest `vararray`: a mistyped size must not eat the machine's memory.
  static const int MAX_ARRAY_GROESSE = 1 << 20;
  // All the script's variables together: many large arrays must not take the machine's memory
  // either. 16 Mi ints, 64 MB.
  static const long MAX_SPEICHER_INTS = 16L << 20;
  static const int ANZAHL_SPIELFUNKTIONEN = 18;
  static const int REIHEN = 12;

  // Read access for the simulator, the status dump and the tests.
  const KiMeldungen& Get_meldungen() const { return meldungen; }
  const std::vector<std::string>& Get_lines() const { return lines; }
  const Variablen& Get_var() const { return var; }
  int Get_stop_variable() const { return stop_variable; }
  int Get_meile(int i) const { return meile[i]; }
  int Get_abstand(int i) const { return abstand[i]; }

 private:
  // What a stored line does, decided once when it is loaded (the lines never change).
  enum class Art : uint8_t {
    NICHTS, VAR, VARARRAY, COUT, SETARRAY, SET, IF, END_ELSE_IF, END_ELSE, CALL_SET, CALL,
    CALLFUNCTION, ENDFUNCTION, END, WHILE, ENDWHILE, STOP, RESTART
  };
  // The counters of one run.
  struct Lauf {
    int akt_zeile = 0;
    int find_next_end = 1;
    int if_count = 0;
    int is_in_if = 0;
    int jump_to_next_else = 0;
    int jump_to_next_endwhile = 0;
    size_t basis = 0;     // depth of `stapel` below this run's end mark
    long besucht = 0;     // lines executed or skipped so far
    bool beendet = false; // ended early by a guard
  };
  using Spielfunktion = int (KIntelligenz::*)(int, int);
  struct SpielfunktionEintrag {
    const char* name;
    Spielfunktion fkt;
  };
  static const SpielfunktionEintrag spielfunktionen[ANZAHL_SPIELFUNKTIONEN];

  // Loading (lader.cpp).
  void setzeAnfangswerte();
  void leseSkript(const std::string& datei);
  void verbindeOperatoren(Worte& w);
  void registriereNamen();
  void pruefeGespeicherteZeilen();
  static Art artVon(const Worte& w);
  int letzteQuellzeile() const;

  // Statements shared by the globals block and the running script (anweisungen.cpp).
  void fuehreVarAus(const Worte& w);
  void fuehreVararrayAus(const Worte& w);
  void fuehreSetarrayAus(const Worte& w);
  void fuehreSetAus(const Worte& w);
  void fuehreCoutAus(const Worte& w);
  bool haelt(const std::string& a, const std::string& op, const std::string& b);
  double wert(const std::string& text);
  int* binde(const std::string& name, int anzahl);
  // Releases the storage `name` holds from var or vararray (none for a game value) and counts it off.
  void gibFrei(const std::string& name);
  void fehler(const std::string& text);

  // Running (interpreter.cpp).
  void fuehreZeileAus(Lauf& l);
  void fuehreIfAus(Lauf& l, const Worte& w);
  void fuehreEndElseAus(Lauf& l, const Worte& w, bool mitIf);
  void fuehreEndAus(Lauf& l);
  void fuehreCallAus(const Worte& w, bool mitErgebnis);
  void fuehreCallfunctionAus(Lauf& l, const Worte& w);
  void fuehreEndfunctionAus(Lauf& l);
  void fuehreEndwhileAus(Lauf& l, const Worte& w);
  bool ueberspringeSchleife(Lauf& l);
  bool ueberspringeZweig(Lauf& l);
  bool rueckeVor(Lauf& l);
  bool zeileGueltig(Lauf& l);
  int findeFunktion(const std::string& name) const;

  // The opponent's links to the island, not owned.
  Insel* insel;
  Lager* lager;
  Einwohner* einwohner;

  Variablen var;
  std::vector<std::string> lines;
  std::stack<int> stapel;
  Spielfunktion fktIntInt[20];
  int stop_variable;

  int importance_lumberjackshut, importance_erzmine, importance_farm, importance_haus,
      importance_markthaus, importance_goldmine;
  int lumberjackshut_anz, erzmine_anz, farm_anz, haus_anz, markthaus_anz, goldmine_anz;
  int build_place_x, build_place_y;
  int meile[REIHEN];
  int abstand[REIHEN];

  // Bookkeeping around the script, not seen by it.
  std::vector<Worte> worte;          // each stored line split once
  std::vector<Art> arten;            // what each stored line does
  std::vector<int> quellzeilen;      // each stored line's line in the file, from 1
  std::map<std::string, int> funktionen;  // first "function NAME" line of each name
  std::map<const int*, std::unique_ptr<int[]>> speicher;  // storage made by var and vararray
  long speicherInts = 0;                                    // ints held in `speicher`
  int fktSlot[ANZAHL_SPIELFUNKTIONEN];  // the ints the game function names are bound to
  KiMeldungen meldungen;
  bool laedt = true;     // loading reports every problem, running only the first per line
  int aktQuelle = 0;     // file line of the statement being executed
  int dateiZeilen = 0;   // lines read from the file
};
