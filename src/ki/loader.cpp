// Loading the opponent's script: normalising lines, numbering loops, the globals block, the names.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "ki/ki.h"

#include "frame/files.h"
#include "frame/paths.h"
#include "frame/util.h"
#include "island/island.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <sstream>

namespace {

const size_t MAX_LINE_LENGTH = 99;

// Each built-in name and the opponent's value behind it, in the order they are registered.
struct BuiltIn {
  const char* name;
  int KIntelligenz::*member;
};

bool isOperator(const std::string& w) { return w == "/" || w == "*" || w == "-" || w == "+"; }

// A word meant as a number, not a name (an empty word reads as 0 too).
bool isNumber(const std::string& w) {
  return w.empty() || std::isdigit(static_cast<unsigned char>(w[0])) || w[0] == '-' || w[0] == '+' || w[0] == '.';
}

bool isComparison(const std::string& op) {
  return op == "==" || op == ">" || op == "<" || op == ">=" || op == "<=";
}

// Words of a line as explode would find them if it kept them all.
int wordCount(const std::string& line) {
  if (line.empty()) return 0;
  int n = 1;
  for (char c : line) n += c == ' ';
  return n;
}

bool isSign(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

}  // namespace

bool KIntelligenz::warnOfTraps = false;

KIntelligenz::KIntelligenz(Insel* insel)
    : KIntelligenz(insel, resolvePath("data//Scripts//skript.bmp"), "data/Scripts/Skript.ani") {}

KIntelligenz::KIntelligenz(Insel* insel, const std::string& file, const std::string& name, int owner)
    : insel(insel), owner(owner), scriptFile(file), diagnostics(name) {
  lager = owner == 1 ? insel->give_lager() : insel->give_ki_lager();
  einwohner = owner == 1 ? insel->Give_einwohner() : insel->Give_ki_einwohner();
  std::string text;
  if (!readScriptFile(file, &text).empty()) fatalError("Cannot open script");
  std::istringstream in(text);
  load(in);
}

std::string readScriptFile(const std::string& path, std::string* text) {
  std::string why;
  if (!readWholeFile(path, text, &why, MAX_SCRIPT_BYTES)) {
    text->clear();
    if (why.rfind("it is longer", 0) == 0) why += ", the most a script may be";
    return why;
  }
  long lines = 0;
  for (char c : *text) lines += c == '\n';
  if (lines > MAX_SCRIPT_LINES) {
    text->clear();
    return "it has " + std::to_string(lines) + " lines; a script has at most " + std::to_string(MAX_SCRIPT_LINES);
  }
  return "";
}

std::string scriptFileProblem(const std::string& path) {
  std::string text;
  return readScriptFile(path, &text);
}

void KIntelligenz::load(std::istream& in) {
  setInitialValues();
  readScript(in);
  for (int i = 0; i < FUNCTION_SLOTS; i++) fktIntInt[i] = nullptr;
  for (int i = 0; i < GAME_FUNCTION_COUNT; i++) fktIntInt[i] = gameFunctions[i].function;
  registerNames();
  checkStoredLines();
  loading = false;
}

bool KIntelligenz::Reload() {
  // Read before anything is cleared: a file that cannot be read leaves the old script running.
  std::string text;
  if (!readScriptFile(scriptFile, &text).empty()) return false;
  std::istringstream in(text);
  var.clear();
  lines.clear();
  while (!stapel.empty()) stapel.pop();
  words.clear();
  lineKinds.clear();
  sourceLines.clear();
  functions.clear();
  firstFunctionLines.clear();
  storage.clear();
  storageInts = 0;
  diagnostics = ScriptDiagnostics(diagnostics.file());  // the new text reports its mistakes anew
  loading = true;
  sourceLine = 0;
  fileLines = 0;
  load(in);
  KIload_from_save();
  return true;
}

void KIntelligenz::setInitialValues() {
  stop_variable = 0;
  importance_lumberjackshut = importance_erzmine = importance_farm = 0;
  importance_haus = importance_markthaus = importance_goldmine = 0;
  lumberjackshut_anz = erzmine_anz = farm_anz = haus_anz = markthaus_anz = goldmine_anz = 0;
  // The owner's home corner: the opponent's far corner, or the player's at the origin.
  build_place_x = build_place_y = owner == 1 ? 0 : ISLAND_SIDE - 1;
  for (int i = 0; i < ROWS; i++) {
    meile[i] = 4;
    abstand[i] = 100 * (i + 1) * (i + 1) + 16;
  }
}

void KIntelligenz::readScript(std::istream& in) {

  int pos_zeile = 0;
  bool is_in_globals = false;
  int globalsLine = 0;
  bool eofRead = false;
  std::vector<int> openWhiles;  // file lines of the open whiles, beside their numbers on `stapel`
  std::string line;
  while (std::getline(in, line)) {
    sourceLine = ++fileLines;
    if (!line.empty() && line.back() == '\r') line.pop_back();  // written on Windows
    if (line.size() > MAX_LINE_LENGTH) {
      if (warnOfTraps) diagnostics.warning(sourceLine, "line longer than 99 characters; only the first 99 count");
      else diagnostics.always(sourceLine, "line longer than 99 characters; the rest is ignored");
      line.resize(MAX_LINE_LENGTH);
    }
    replace_front(line);
    replace_all(line, "    ", " ");
    replace_all(line, "   ", " ");
    replace_all(line, "  ", " ");
    Words w = explode(line);

    if (w[0] == "while") {
      stapel.push(pos_zeile);
      openWhiles.push_back(sourceLine);
    } else if (w[0] == "endwhile") {
      if (stapel.empty()) {
        diagnostics.always(sourceLine, "endwhile without an open while");
        w[1].clear();
      } else {
        w[1] = std::to_string(stapel.top());
        stapel.pop();
        openWhiles.pop_back();
      }
    } else if (w[0] == "setglobals") {
      is_in_globals = true;
      globalsLine = sourceLine;
    } else if (w[0] == "endglobals") {
      is_in_globals = false;
    } else if (w[0] == "set") {
      joinOperators(w);
    }
    if (warnOfTraps) warnOfTrapsIn(line, w, !openWhiles.empty());

    if (is_in_globals) {
      if (w[0] == "var") execVar(w);
      else if (w[0] == "vararray") execVararray(w);
      else if (w[0] == "setarray") execSetarray(w);
      else if (w[0] == "set") execSet(w);
    } else {
      lines.push_back(implode(w));
      lineKinds.push_back(lineKindOf(w));
      sourceLines.push_back(sourceLine);
      words.push_back(w);
      pos_zeile++;
    }
    if (w[0] == "eof") {
      eofRead = true;
      break;
    }
  }

  // A file without its last line was most likely cut short (a damaged packed file unpacks without
  // complaint); said first, since it explains whatever is left open.
  if (!eofRead)
    diagnostics.always(lastSourceLine(), "the script is cut short here: its eof line is missing");
  if (is_in_globals) diagnostics.always(globalsLine, "setglobals without endglobals");
  for (int source : openWhiles) diagnostics.always(source, "while without endwhile");
  while (!stapel.empty()) stapel.pop();
}

// "set x y + 3" becomes "set x y +3": a lone sign is joined to the word after it.
void KIntelligenz::joinOperators(Words& w) {
  for (int i = 2; i < WORDS_PER_LINE; i++) {
    if (!isOperator(w[i])) continue;
    const std::string next = i + 1 < WORDS_PER_LINE ? w[i + 1] : std::string();
    if (next.empty()) diagnostics.always(sourceLine, "operator sign '" + w[i] + "' has no operand after it");
    w[i] += next;
    for (int k = i + 1; k + 1 < WORDS_PER_LINE; k++) w[k] = w[k + 1];
    w[WORDS_PER_LINE - 1].clear();
  }
  w = explode(implode(w));
}

// The silent traps of a line, for the checker: each is a warning naming what the line really does.
void KIntelligenz::warnOfTrapsIn(const std::string& line, const Words& w, bool inWhile) {
  if (wordCount(line) > WORDS_PER_LINE)
    diagnostics.warning(sourceLine, "more than 20 words; only the first 20 count");
  if (w[0] == "set" && !w[8].empty())
    diagnostics.warning(sourceLine, "an expression of more than six operands; only the first six count");
  if (w[0] == "set" && w[2].size() > 1 && isSign(w[2][0])) {
    const char sign = w[2][0];
    // "set x -1" reads like giving x the value -1.
    if (sign == '-' && isNumber(w[2].substr(1)))
      diagnostics.warning(sourceLine, "'set " + w[1] + " " + w[2] + "' lowers " + w[1] + " by " + w[2].substr(1) +
                                          " (for the value " + w[2] + " write 'set " + w[1] + " 0 " + w[2] + "')");
    // After a leading sign the rest is one operand: only a sum in it reads otherwise than it looks.
    bool sum = false;
    for (int i = 3; i < 8; i++) sum = sum || (!w[i].empty() && (w[i][0] == '+' || w[i][0] == '-'));
    if (sign != '+' && sum) {
      std::string rest = w[2].substr(1);
      for (int i = 3; i < 8 && !w[i].empty(); i++) rest += " " + w[i];
      diagnostics.warning(sourceLine, "after a leading sign the rest is one operand: " + w[1] + " becomes " + w[1] +
                                          " " + sign + " (" + rest + ")");
    }
  }
  if (w[0] == "function") {
    const auto first = firstFunctionLines.find(w[1]);
    if (first != firstFunctionLines.end())
      diagnostics.warning(sourceLine, "a second \"function " + w[1] + "\"; calls go to the first, line " +
                                          std::to_string(first->second));
    else
      firstFunctionLines[w[1]] = sourceLine;
    if (inWhile) diagnostics.warning(sourceLine, "\"function " + w[1] + "\" inside an open while");
  }
}

KIntelligenz::LineKind KIntelligenz::lineKindOf(const Words& w) {
  const std::string& w1 = w[0];
  if (w1 == "var") return LineKind::VAR;
  if (w1 == "vararray") return LineKind::VARARRAY;
  if (w1 == "cout") return LineKind::COUT;
  if (w1 == "setarray") return LineKind::SETARRAY;
  if (w1 == "set") return LineKind::SET;
  if (w1 == "if") return LineKind::IF;
  if (w1 == "end" && w[1] == "else" && w[2] == "if") return LineKind::END_ELSE_IF;
  if (w1 == "end" && w[1] == "else") return LineKind::END_ELSE;
  if (w1 == "call" && w[1] == "set") return LineKind::CALL_SET;
  if (w1 == "call") return LineKind::CALL;
  if (w1 == "callfunction") return LineKind::CALLFUNCTION;
  if (w1 == "endfunction") return LineKind::ENDFUNCTION;
  if (w1 == "end" && w[1].empty()) return LineKind::END;
  if (w1 == "while") return LineKind::WHILE;
  if (w1 == "endwhile") return LineKind::ENDWHILE;
  if (w1 == "stop") return LineKind::STOP;
  if (w1 == "restart") return LineKind::RESTART;
  return LineKind::NOTHING;
}

// Registered after the file was read, so they replace script variables of the same name.
void KIntelligenz::registerNames() {
  static const BuiltIn builtIns[] = {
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
  auto bindBuiltIn = [this](const std::string& name, int* value, int count) {
    release(name);
    var[name] = Variable{value, count};
  };
  for (const BuiltIn& e : builtIns) bindBuiltIn(e.name, &(this->*e.member), 1);
  bindBuiltIn("abstand", abstand, ROWS);
  bindBuiltIn("meile", meile, ROWS);
  bindBuiltIn("build_place_x", &build_place_x, 1);
  bindBuiltIn("build_place_y", &build_place_y, 1);
  for (int slot = 0; slot < GAME_FUNCTION_COUNT; slot++) {
    functionSlots[slot] = slot;
    bindBuiltIn(gameFunctions[slot].name, &functionSlots[slot], 1);
  }
}

// Mistakes that can be seen without running: wrong comparison signs, array sizes, no "start".
void KIntelligenz::checkStoredLines() {
  for (size_t i = 0; i < lines.size(); i++) {
    const Words& w = words[i];
    sourceLine = sourceLines[i];
    if (lineKinds[i] == LineKind::NOTHING && w[0] == "function" && !functions.count(w[1]))
      functions[w[1]] = static_cast<int>(i);
    const std::string* op = nullptr;
    if (lineKinds[i] == LineKind::IF || lineKinds[i] == LineKind::WHILE) op = &w[2];
    else if (lineKinds[i] == LineKind::END_ELSE_IF) op = &w[4];
    if (op && !isComparison(*op))
      diagnostics.always(sourceLine, "comparison sign '" + *op + "' is none of == > < >= <=; the comparison never holds");
    if (lineKinds[i] == LineKind::VARARRAY && isNumber(w[2]) && readNumber(w[2]) < 1)
      diagnostics.always(sourceLine, "vararray '" + w[1] + "' with a size below 1");
  }
  if (!functions.count("start")) diagnostics.always(lastSourceLine(), "no \"function start\": the opponent does nothing");
}

int KIntelligenz::lastSourceLine() const { return fileLines > 0 ? fileLines : 1; }
