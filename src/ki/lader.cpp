// Loading the opponent's script: normalising lines, numbering loops, the globals block, the names.
#include "ki/ki.h"

#include "frame/paths.h"
#include "frame/util.h"
#include "world/world.h"

#include <cctype>
#include <fstream>

namespace {

// Longest line kept; leseSkript cuts longer lines to this many characters after reporting them.
const size_t MAX_ZEILENLAENGE = 99;

// Each built-in name and the opponent's value behind it, in the order they are registered.
struct Eingebaut {
  const char* name;
  int KIntelligenz::*feld;
};

// Only a sign standing alone as a word counts, so "+3" is not an operator here.
bool istOperator(const std::string& w) { return w == "/" || w == "*" || w == "-" || w == "+"; }

// A word meant as a number, not a name (an empty word reads as 0 too).
bool istZahl(const std::string& w) {
  return w.empty() || std::isdigit(static_cast<unsigned char>(w[0])) || w[0] == '-' || w[0] == '+' || w[0] == '.';
}

bool istVergleich(const std::string& op) {
  return op == "==" || op == ">" || op == "<" || op == ">=" || op == "<=";
}

}  // namespace

// Uses the default script file, and the diagnostic name differs from the file path.
KIntelligenz::KIntelligenz(Insel* insel)
    : KIntelligenz(insel, resolvePath("data//Scripts//skript.bmp"), "data/Scripts/Skript.ani") {}

KIntelligenz::KIntelligenz(Insel* insel, const std::string& datei, const std::string& name)
    : insel(insel), meldungen(name) {
  lager = insel->give_ki_lager();
  einwohner = insel->Give_ki_einwohner();
  // Fields get their start values before reading, because globals lines are executed during the
  // read, and registriereNamen later binds names to these same fields.
  setzeAnfangswerte();
  leseSkript(datei);
  // All 20 function slots are cleared first, then the first ANZAHL_SPIELFUNKTIONEN are filled from
  // the game function table.
  for (int i = 0; i < 20; i++) fktIntInt[i] = nullptr;
  for (int i = 0; i < ANZAHL_SPIELFUNKTIONEN; i++) fktIntInt[i] = spielfunktionen[i].fkt;
  registriereNamen();
  // Runs after registriereNamen, so the checks see every stored line and function.
  pruefeGespeicherteZeilen();
  laedt = false;
}

void KIntelligenz::setzeAnfangswerte() {
  stop_variable = 0;
  importance_lumberjackshut = importance_erzmine = importance_farm = 0;
  importance_haus = importance_markthaus = importance_goldmine = 0;
  lumberjackshut_anz = erzmine_anz = farm_anz = haus_anz = markthaus_anz = goldmine_anz = 0;
  build_place_x = 127;
  build_place_y = 127;
  for (int i = 0; i < REIHEN; i++) {
    meile[i] = 4;
    // Start distance of each row, e.g. row 0 gives 100*1*1+16 = 116 and row 1 gives 100*4+16 =
    // 416.
    abstand[i] = 100 * (i + 1) * (i + 1) + 16;
  }
}

void KIntelligenz::leseSkript(const std::string& datei) {
  std::ifstream in(datei, std::ios::binary);
  if (!in) fatalError("Cannot open script");

  int pos_zeile = 0;
  bool is_in_globals = false;
  int globalsZeile = 0;
  bool eofGelesen = false;
  std::vector<int> offeneWhiles;  // file lines of the open whiles, beside their numbers on `stapel`
  std::string zeile;
  while (std::getline(in, zeile)) {
    // Line numbers are 1-based and count every physical line. Helpers such as verbindeOperatoren
    // report against aktQuelle.
    aktQuelle = ++dateiZeilen;
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();  // written on Windows
    if (zeile.size() > MAX_ZEILENLAENGE) {
      meldungen.immer(aktQuelle, "line longer than 99 characters; the rest is ignored");
      zeile.resize(MAX_ZEILENLAENGE);
    }
    replace_front(zeile);
    // Runs of spaces are shortened in passes from longest to shortest, so that explode sees single
    // separators.
    replace_all(zeile, "    ", " ");
    replace_all(zeile, "   ", " ");
    replace_all(zeile, "  ", " ");
    Worte w = explode(zeile);

    if (w[0] == "while") {
      // pos_zeile is the stored index this while line is about to get, because globals lines are
      // not stored or counted.
      stapel.push(pos_zeile);
      offeneWhiles.push_back(aktQuelle);
    } else if (w[0] == "endwhile") {
      if (stapel.empty()) {
        meldungen.immer(aktQuelle, "endwhile without an open while");
        // An unmatched endwhile keeps no index at all.
        w[1].clear();
      } else {
        // The endwhile carries its while's stored index as its second word, e.g. a while stored at
        // index 5 gives "endwhile 5". Nested loops pair innermost first.
        w[1] = std::to_string(stapel.top());
        stapel.pop();
        offeneWhiles.pop_back();
      }
    } else if (w[0] == "setglobals") {
      is_in_globals = true;
      globalsZeile = aktQuelle;
    } else if (w[0] == "endglobals") {
      is_in_globals = false;
    } else if (w[0] == "set") {
      verbindeOperatoren(w);
    }

    // The flag is set before this check and cleared before it too. As a result the setglobals line
    // is executed-only and never stored, while the endglobals line is stored as an ordinary line.
    if (is_in_globals) {
      if (w[0] == "var") fuehreVarAus(w);
      else if (w[0] == "vararray") fuehreVararrayAus(w);
      else if (w[0] == "setarray") fuehreSetarrayAus(w);
      else if (w[0] == "set") fuehreSetAus(w);
    } else {
      lines.push_back(implode(w));
      arten.push_back(artVon(w));
      quellzeilen.push_back(aktQuelle);
      worte.push_back(w);
      pos_zeile++;
    }
    // The eof line itself is still stored, unless it sits inside globals, and everything after it
    // is never read.
    if (w[0] == "eof") {
      eofGelesen = true;
      break;
    }
  }

  // A file without its last line was most likely cut short (a damaged packed file unpacks without
  // complaint); said first, since it explains whatever is left open.
  if (!eofGelesen)
    meldungen.immer(letzteQuellzeile(), "the script is cut short here: its eof line is missing");
  if (is_in_globals) meldungen.immer(globalsZeile, "setglobals without endglobals");
  for (int quelle : offeneWhiles) meldungen.immer(quelle, "while without endwhile");
  while (!stapel.empty()) stapel.pop();
}

// "set x y + 3" becomes "set x y +3": a lone sign is joined to the word after it.
void KIntelligenz::verbindeOperatoren(Worte& w) {
  // Scanning starts at the third word, past the command and its target name. After a join the
  // later words shift left, so the word now at i+1 is checked next.
  for (int i = 2; i < WORTE_PRO_ZEILE; i++) {
    if (!istOperator(w[i])) continue;
    // A sign in the last slot has no word after it, so it is joined with nothing and reported.
    const std::string naechstes = i + 1 < WORTE_PRO_ZEILE ? w[i + 1] : std::string();
    if (naechstes.empty()) meldungen.immer(aktQuelle, "operator sign '" + w[i] + "' has no operand after it");
    w[i] += naechstes;
    for (int k = i + 1; k + 1 < WORTE_PRO_ZEILE; k++) w[k] = w[k + 1];
    w[WORTE_PRO_ZEILE - 1].clear();
  }
  // Re-splitting the joined text gives the same word layout that explode gives.
  w = explode(implode(w));
}

KIntelligenz::Art KIntelligenz::artVon(const Worte& w) {
  const std::string& w1 = w[0];
  if (w1 == "var") return Art::VAR;
  if (w1 == "vararray") return Art::VARARRAY;
  if (w1 == "cout") return Art::COUT;
  if (w1 == "setarray") return Art::SETARRAY;
  if (w1 == "set") return Art::SET;
  if (w1 == "if") return Art::IF;
  // "end else if" must be tested before "end else". A plain END needs an empty second word, so
  // "end foo" falls through to NICHTS.
  if (w1 == "end" && w[1] == "else" && w[2] == "if") return Art::END_ELSE_IF;
  if (w1 == "end" && w[1] == "else") return Art::END_ELSE;
  if (w1 == "call" && w[1] == "set") return Art::CALL_SET;
  if (w1 == "call") return Art::CALL;
  if (w1 == "callfunction") return Art::CALLFUNCTION;
  if (w1 == "endfunction") return Art::ENDFUNCTION;
  if (w1 == "end" && w[1].empty()) return Art::END;
  if (w1 == "while") return Art::WHILE;
  if (w1 == "endwhile") return Art::ENDWHILE;
  if (w1 == "stop") return Art::STOP;
  if (w1 == "restart") return Art::RESTART;
  return Art::NICHTS;
}

// Registered after the file was read, so they replace script variables of the same name.
void KIntelligenz::registriereNamen() {
  static const Eingebaut eingebaut[] = {
      {"importance_holzf\xE4" "llerh\xFC" "tte", &KIntelligenz::importance_lumberjackshut},
      {"holzf\xE4" "llerh\xFC" "tte_anz", &KIntelligenz::lumberjackshut_anz},
      {"importance_erzmine", &KIntelligenz::importance_erzmine},
      {"erzmine_anz", &KIntelligenz::erzmine_anz},
      {"importance_farm", &KIntelligenz::importance_farm},
      {"farm_anz", &KIntelligenz::farm_anz},
      {"importance_haus", &KIntelligenz::importance_haus},
      {"haus_anz", &KIntelligenz::haus_anz},
      {"importance_markthaus", &KIntelligenz::importance_markthaus},
      {"markthaus_anz", &KIntelligenz::markthaus_anz},
      {"importance_goldmine", &KIntelligenz::importance_goldmine},
      {"goldmine_anz", &KIntelligenz::goldmine_anz},
  };
  // gibFrei runs on the name before var maps it to the field and its element count.
  auto bindeEingebaut = [this](const std::string& name, int* wert, int anzahl) {
    gibFrei(name);
    var[name] = Variable{wert, anzahl};
  };
  for (const Eingebaut& e : eingebaut) bindeEingebaut(e.name, &(this->*e.feld), 1);
  bindeEingebaut("abstand", abstand, REIHEN);
  bindeEingebaut("meile", meile, REIHEN);
  bindeEingebaut("build_place_x", &build_place_x, 1);
  bindeEingebaut("build_place_y", &build_place_y, 1);
  // Each game function is bound as a name whose value is its own slot number, e.g. the name in
  // slot 3 reads as 3.
  for (int slot = 0; slot < ANZAHL_SPIELFUNKTIONEN; slot++) {
    fktSlot[slot] = slot;
    bindeEingebaut(spielfunktionen[slot].name, &fktSlot[slot], 1);
  }
}

// Mistakes that can be seen without running: wrong comparison signs, array sizes, no "start".
void KIntelligenz::pruefeGespeicherteZeilen() {
  for (size_t i = 0; i < lines.size(); i++) {
    const Worte& w = worte[i];
    aktQuelle = quellzeilen[i];
    // Only the first "function NAME" is recorded, with its stored index. Later duplicates are
    // ignored.
    if (arten[i] == Art::NICHTS && w[0] == "function" && !funktionen.count(w[1]))
      funktionen[w[1]] = static_cast<int>(i);
    const std::string* op = nullptr;
    // The comparison sign is the third word in "if a OP b" and "while a OP b", and the fifth in
    // "end else if a OP b".
    if (arten[i] == Art::IF || arten[i] == Art::WHILE) op = &w[2];
    else if (arten[i] == Art::END_ELSE_IF) op = &w[4];
    if (op && !istVergleich(*op))
      meldungen.immer(aktQuelle, "comparison sign '" + *op + "' is none of == > < >= <=; the comparison never holds");
    // Only a literal size is checked, since a size given by a name is not known here. An empty
    // word reads as 0 and is flagged.
    if (arten[i] == Art::VARARRAY && istZahl(w[2]) && leseZahl(w[2]) < 1)
      meldungen.immer(aktQuelle, "vararray '" + w[1] + "' with a size below 1");
  }
  if (!funktionen.count("start")) meldungen.immer(letzteQuellzeile(), "no \"function start\": the opponent does nothing");
}

// At least 1, so an empty file still reports against a real line.
int KIntelligenz::letzteQuellzeile() const { return dateiZeilen > 0 ? dateiZeilen : 1; }
