// The statements that both the globals block and the running script execute: var, vararray,
// setarray, set, and the value reads, comparisons and cout around them.
#include "ki/ki.h"

#include <cstdint>
#include <iostream>

namespace {

// Script ints wrap around like the machine's instead of overflowing into undefined behaviour.
int alsInt(int64_t v) { return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

}  // namespace

// While loading, every problem goes through meldungen.immer; while running it goes through
// meldungen.einmal. Both are tagged with aktQuelle.
void KIntelligenz::fehler(const std::string& text) {
  if (laedt) meldungen.immer(aktQuelle, text);
  else meldungen.einmal(aktQuelle, text);
}

// GetDoubleValue reads a number, a name or a name[index]. When it reports a problem, such as an
// element outside its array, the returned value is 0 and the problem is reported with "; reads 0".
double KIntelligenz::wert(const std::string& text) {
  std::string problem;
  const double d = GetDoubleValue(text, var, &problem);
  if (!problem.empty()) fehler(problem + "; reads 0");
  return d;
}

// Only storage that speicher owns is erased, and speicherInts drops only when erase actually
// removed something. The var entry itself stays; binde overwrites it.
void KIntelligenz::gibFrei(const std::string& name) {
  const auto alt = var.find(name);
  if (alt != var.end() && speicher.erase(alt->second.wert)) speicherInts -= alt->second.anzahl;
}

// Binds `name` to fresh zeroed storage; storage the name had from var or vararray is released.
int* KIntelligenz::binde(const std::string& name, int anzahl) {
  // The trailing () zero-initialises every element. The new block is made before the old one is
  // released, so the name is never left bound to freed storage.
  std::unique_ptr<int[]> neu(new int[anzahl]());
  int* p = neu.get();
  gibFrei(name);
  speicher[p] = std::move(neu);
  speicherInts += anzahl;
  var[name] = Variable{p, anzahl};
  return p;
}

void KIntelligenz::fuehreVarAus(const Worte& w) {
  // A missing initial value gives 0. Unlike vararray, a repeated var always rebinds the name to
  // fresh storage of one element.
  const int anfang = w[2].empty() ? 0 : GetValue(w[2], var);
  *binde(w[1], 1) = anfang;
}

void KIntelligenz::fuehreVararrayAus(const Worte& w) {
  if (var.count(w[1])) return;  // an existing name keeps its storage
  const int groesse = GetValue(w[2], var);
  if (groesse < 1) {
    fehler("vararray '" + w[1] + "' with a size below 1 (" + std::to_string(groesse) + "); it is not declared");
    return;
  }
  if (groesse > MAX_ARRAY_GROESSE) {
    fehler("vararray '" + w[1] + "' too large (" + std::to_string(groesse) + ", at most " +
           std::to_string(MAX_ARRAY_GROESSE) + "); it is not declared");
    return;
  }
  // The limit is checked on the sum, so many arrays that are each allowed can still be refused
  // together.
  if (speicherInts + groesse > MAX_SPEICHER_INTS) {
    fehler("vararray '" + w[1] + "' (" + std::to_string(groesse) + " elements) would take the script's variables past " +
           std::to_string(MAX_SPEICHER_INTS * static_cast<long>(sizeof(int)) >> 20) + " MB; it is not declared");
    return;
  }
  binde(w[1], groesse);
}

void KIntelligenz::fuehreSetarrayAus(const Worte& w) {
  const int start = GetValue(w[1], var);
  const auto ziel = var.find(w[2]);
  if (ziel == var.end()) {
    fehler("setarray on undeclared name '" + w[2] + "'; nothing is written");
    return;
  }
  // Up to 15 values, w[3] to w[17], are written to consecutive indices. After each value the loop
  // stops if the next word is empty. Example: "setarray 2 a 7 8" with a of 3 elements writes 7 to
  // a[2], reports index 3 and stops.
  for (int i = 0; i < 15; i++) {
    const int v = zuInt(wert(w[3 + i]));
    // The index is widened to 64 bits so that a start near INT_MAX plus i cannot overflow.
    const int64_t index = static_cast<int64_t>(start) + i;
    if (index < 0 || index >= ziel->second.anzahl) {
      fehler("setarray index " + std::to_string(index) + " outside '" + w[2] + "' (" +
             std::to_string(ziel->second.anzahl) + " elements); not written");
    } else {
      ziel->second.wert[index] = v;
    }
    if (w[4 + i].empty()) break;
  }
}

void KIntelligenz::fuehreSetAus(const Worte& w) {
  std::string problem;
  int* ziel = Arraybereinigung(var, w[1], &problem);
  if (!ziel) {
    fehler("set target: " + problem + "; nothing is written");
    return;
  }
  std::string ausdruck[6] = {w[2], w[3], w[4], w[5], w[6], w[7]};
  // A leading + - * / on the first expression word makes the line a compound assignment. Example:
  // with x = 7, "set x -2" strips the '-', evaluates 2 and leaves x = 5.
  const char form = ausdruck[0].empty() ? ' ' : ausdruck[0][0];
  const bool mitForm = form == '+' || form == '-' || form == '*' || form == '/';
  if (mitForm) ausdruck[0].erase(0, 1);
  const int v = Ausrechnen(var, ausdruck, &problem);
  if (!problem.empty()) fehler(problem + "; reads 0");
  switch (mitForm ? form : ' ') {
    // The arithmetic is done in 64 bits, then wrapped to int; for example INT_MAX + 1 becomes
    // INT_MIN.
    case '+': *ziel = alsInt(static_cast<int64_t>(*ziel) + v); break;
    case '-': *ziel = alsInt(static_cast<int64_t>(*ziel) - v); break;
    case '*': *ziel = alsInt(static_cast<int64_t>(v) * *ziel); break;
    case '/':
      if (v == 0) fehler("division by zero; '" + w[1] + "' keeps its value");
      else *ziel = alsInt(static_cast<int64_t>(*ziel) / v);
      break;
    default: *ziel = v;
  }
}

void KIntelligenz::fuehreCoutAus(const Worte& w) { std::cout << wert(w[1]) << '\n'; }

// Both sides are compared as doubles, so "1.5 > 1" holds. An operator outside the five listed,
// such as "!=", always yields false.
bool KIntelligenz::haelt(const std::string& a, const std::string& op, const std::string& b) {
  const double x = wert(a);
  const double y = wert(b);
  if (op == "==") return x == y;
  if (op == ">") return x > y;
  if (op == "<") return x < y;
  if (op == ">=") return x >= y;
  if (op == "<=") return x <= y;
  return false;
}
