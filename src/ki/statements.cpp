// The statements that both the globals block and the running script execute: var, vararray,
// setarray, set, and the value reads, comparisons and cout around them.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "ki/ki.h"

#include <cstdint>
#include <iostream>

namespace {

// Script ints wrap around like the machine's instead of overflowing into undefined behaviour: the
// sum, difference, product or quotient of two script ints, taken in 64 bits, back to 32.
int wrapped(int64_t v) { return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

}  // namespace

// Reported with diagnostics.always while loading and with diagnostics.once while running, both at
// the current sourceLine.
void KIntelligenz::complain(const std::string& text) {
  if (loading) diagnostics.always(sourceLine, text);
  else diagnostics.once(sourceLine, text);
}

double KIntelligenz::valueOf(const std::string& text) {
  std::string problem;
  const double d = GetDoubleValue(text, var, &problem);
  // GetDoubleValue gives 0 for an index outside the array, so the report names the value the
  // script goes on with.
  if (!problem.empty()) complain(problem + "; reads 0");
  return d;
}

void KIntelligenz::release(const std::string& name) {
  const auto old = var.find(name);
  // storage owns each array under its own pointer and erase returns how many entries it removed,
  // so storageInts shrinks only when storage held the old binding's pointer.
  if (old != var.end() && storage.erase(old->second.value)) storageInts -= old->second.count;
}

// Binds `name` to fresh zeroed storage; storage the name had from var or vararray is released.
int* KIntelligenz::bind(const std::string& name, int count) {
  // The trailing () zero-initialises every element.
  std::unique_ptr<int[]> fresh(new int[count]());
  int* p = fresh.get();
  release(name);
  storage[p] = std::move(fresh);
  storageInts += count;
  var[name] = Variable{p, count};
  return p;
}

void KIntelligenz::execVar(const Words& w) {
  // An empty third word gives 0; GetValue truncates, so "var x 2.7" holds 2. Unlike vararray, an
  // existing name is always rebound.
  const int start = w[2].empty() ? 0 : GetValue(w[2], var);
  *bind(w[1], 1) = start;
}

void KIntelligenz::execVararray(const Words& w) {
  if (var.count(w[1])) return;  // an existing name keeps its storage
  const int size = GetValue(w[2], var);
  if (size < 1) {
    complain("vararray '" + w[1] + "' with a size below 1 (" + std::to_string(size) + "); it is not declared");
    return;
  }
  if (size > MAX_ARRAY_SIZE) {
    complain("vararray '" + w[1] + "' too large (" + std::to_string(size) + ", at most " +
           std::to_string(MAX_ARRAY_SIZE) + "); it is not declared");
    return;
  }
  // storageInts totals the ints of every binding, so this caps all arrays together, not this one
  // alone.
  if (storageInts + size > MAX_STORAGE_INTS) {
    complain("vararray '" + w[1] + "' (" + std::to_string(size) + " elements) would take the script's variables past " +
           std::to_string(MAX_STORAGE_INTS * static_cast<long>(sizeof(int)) >> 20) + " MB; it is not declared");
    return;
  }
  bind(w[1], size);
}

void KIntelligenz::execSetarray(const Words& w) {
  const int start = GetValue(w[1], var);
  const auto target = var.find(w[2]);
  if (target == var.end()) {
    complain("setarray on undeclared name '" + w[2] + "'; nothing is written");
    return;
  }
  // The first value is written even when w[3] is empty, and the loop stops after a value whose
  // next word is empty: "setarray 2 a 7 8" writes a[2]=7 and a[3]=8. Indexes outside the array are
  // reported and skipped.
  for (int i = 0; i < 15; i++) {
    const int v = scriptInt(valueOf(w[3 + i]));
    const int64_t index = static_cast<int64_t>(start) + i;
    if (index < 0 || index >= target->second.count) {
      complain("setarray index " + std::to_string(index) + " outside '" + w[2] + "' (" +
             std::to_string(target->second.count) + " elements); not written");
    } else {
      target->second.value[index] = v;
    }
    if (w[4 + i].empty()) break;
  }
}

void KIntelligenz::execSet(const Words& w) {
  std::string problem;
  int* target = Arraybereinigung(var, w[1], &problem);
  if (!target) {
    complain("set target: " + problem + "; nothing is written");
    return;
  }
  std::string expression[6] = {w[2], w[3], w[4], w[5], w[6], w[7]};
  // A sign on the first word makes set a compound assignment: "set x +3 *2" adds 6 to x, and "set
  // x -5" subtracts 5 rather than storing -5.
  const char form = expression[0].empty() ? ' ' : expression[0][0];
  const bool withForm = form == '+' || form == '-' || form == '*' || form == '/';
  if (withForm) expression[0].erase(0, 1);
  const int v = Ausrechnen(var, expression, &problem);
  if (!problem.empty()) complain(problem + "; reads 0");
  switch (withForm ? form : ' ') {
    case '+': *target = wrapped(static_cast<int64_t>(*target) + v); break;
    case '-': *target = wrapped(static_cast<int64_t>(*target) - v); break;
    case '*': *target = wrapped(static_cast<int64_t>(v) * *target); break;
    // Division by zero leaves the target unchanged; in 64 bits -2147483648 / -1 is 2147483648,
    // which wrapped turns back into -2147483648.
    case '/':
      if (v == 0) complain("division by zero; '" + w[1] + "' keeps its value");
      else *target = wrapped(static_cast<int64_t>(*target) / v);
      break;
    default: *target = v;
  }
}

// valueOf yields a double, so fractions print as such and an element outside its array prints 0.
void KIntelligenz::execCout(const Words& w) { std::cout << valueOf(w[1]) << '\n'; }

bool KIntelligenz::holds(const std::string& a, const std::string& op, const std::string& b) {
  const double x = valueOf(a);
  const double y = valueOf(b);
  if (op == "==") return x == y;
  if (op == ">") return x > y;
  if (op == "<") return x < y;
  if (op == ">=") return x >= y;
  if (op == "<=") return x <= y;
  // Any other operator, such as "!=", never holds.
  return false;
}
