// Running the opponent's script: one run per call of Think, line by line, with if/while skipping.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "ki/ki.h"

// Setting loading to false switches diagnostics to one report per line. Whether this run is traced
// is decided anew from the run counter.
int KIntelligenz::Think() {
  AIFindBuildingNumber();
  loading = false;
  tracing = trace && trace->wants(++runs);
  if (tracing) trace->out << diagnostics.file() << ": run " << runs << '\n';
  Run l;
  // After a "stop", the run resumes on the line following it instead of at "function start".
  if (stop_variable > 0) {
    l.akt_zeile = stop_variable + 1;
  } else {
    l.akt_zeile = functionLine("start");
    if (l.akt_zeile < 0) {
      diagnostics.once(lastSourceLine(), "no \"function start\": the opponent does nothing");
      return 0;
    }
  }
  l.basis = stapel.size();
  // A top-level "endfunction" pops this mark into akt_zeile while find_next_end falls to 0, so the
  // loop ends without reading past the last line.
  stapel.push(static_cast<int>(lines.size()));  // this run's end mark

  // find_next_end starts at 1 and each "if" or callfunction raises it. It falls to 0 at the "end"
  // of the start function or at a "stop", which ends the run.
  while (l.find_next_end > 0 && lineValid(l)) {
    const int at = l.akt_zeile;
    if (tracing) traceBefore(at);
    execLine(l);
    if (tracing) traceAfter(at);
    if (l.ended) break;
    // When the line just run left a jump counter non-zero, the following lines are skipped. A skip
    // that runs out of lines or budget ends the run.
    if (l.jump_to_next_endwhile != 0 && !skipLoop(l)) break;
    if (l.jump_to_next_else != 0 && !skipBranch(l)) break;
    l.akt_zeile++;
  }
  // Nothing below a run's end mark is read again; dropping it keeps the stack from growing.
  while (stapel.size() > l.basis) stapel.pop();
  return 0;
}

// Guards every line the run reaches: it must exist, and the run must not exceed its budget.
bool KIntelligenz::lineValid(Run& l) {
  if (l.akt_zeile < 0 || l.akt_zeile >= static_cast<int>(lines.size())) {
    diagnostics.once(lastSourceLine(),
                     "the run went past the last line (a function without \"end\" or \"endfunction\"?)");
    return false;
  }
  // sourceLine is set here, so every diagnostic of the line names its file line.
  sourceLine = sourceLines[l.akt_zeile];
  // Skipped lines count too, because advance calls this function for each of them.
  if (++l.visited > MAX_LINES_PER_RUN) {
    diagnostics.once(sourceLine, "the run was cut after " + std::to_string(MAX_LINES_PER_RUN) +
                                    " lines (an endless while?)");
    return false;
  }
  return true;
}

bool KIntelligenz::advance(Run& l) {
  l.akt_zeile++;
  return lineValid(l);
}

int KIntelligenz::functionLine(const std::string& name) const {
  const auto it = functions.find(name);
  return it == functions.end() ? -1 : it->second;
}

void KIntelligenz::execLine(Run& l) {
  const Words& w = words[l.akt_zeile];
  switch (lineKinds[l.akt_zeile]) {
    case LineKind::VAR: execVar(w); break;
    case LineKind::VARARRAY: execVararray(w); break;
    case LineKind::COUT: execCout(w); break;
    case LineKind::SETARRAY: execSetarray(w); break;
    case LineKind::SET: execSet(w); break;
    case LineKind::IF: execIf(l, w); break;
    // An "end else if" tests its condition only while none of its block's branches has run
    // (if_count > is_in_if). After a branch has run, it behaves like "end else" and skips the
    // rest.
    case LineKind::END_ELSE_IF: execEndElse(l, w, l.if_count > l.is_in_if); break;
    case LineKind::END_ELSE: execEndElse(l, w, false); break;
    case LineKind::CALL_SET: execCall(w, true); break;
    case LineKind::CALL: execCall(w, false); break;
    case LineKind::CALLFUNCTION: execCallfunction(l, w); break;
    case LineKind::ENDFUNCTION: execEndfunction(l); break;
    case LineKind::END: execEnd(l); break;
    case LineKind::WHILE:
      // The counter is raised and then lowered again when the condition holds. A non-zero value
      // afterwards makes skipLoop jump to the matching endwhile.
      l.jump_to_next_endwhile++;
      if (holds(w[1], w[2], w[3])) l.jump_to_next_endwhile--;
      break;
    case LineKind::ENDWHILE: execEndwhile(l, w); break;
    case LineKind::STOP:
      // The stop line is remembered so the next run resumes after it, and find_next_end = 0 ends
      // this run.
      stop_variable = l.akt_zeile;
      l.find_next_end = 0;
      break;
    case LineKind::RESTART: stop_variable = 0; break;
    case LineKind::NOTHING: break;
  }
}

// A false condition leaves jump_to_next_else at 1, so skipBranch moves to the next "end else" or
// "end". A true one counts the branch as running in is_in_if.
void KIntelligenz::execIf(Run& l, const Words& w) {
  l.jump_to_next_else++;
  l.find_next_end++;
  l.if_count++;
  if (holds(w[1], w[2], w[3])) {
    l.jump_to_next_else--;
    l.is_in_if++;
  }
}

// "end else if A OP B" while no branch of its block has run yet, otherwise "end else".
void KIntelligenz::execEndElse(Run& l, const Words& w, bool withIf) {
  if (withIf) {
    l.jump_to_next_else++;
    if (holds(w[3], w[4], w[5])) {
      l.jump_to_next_else--;
      l.is_in_if++;
    }
  } else if (l.is_in_if == l.if_count) {
    l.jump_to_next_else++;
  } else {
    l.is_in_if++;
  }
}

void KIntelligenz::execEnd(Run& l) {
  l.find_next_end--;
  if (l.is_in_if == l.if_count) l.is_in_if--;
  if (l.if_count > 0) l.if_count--;
}

void KIntelligenz::execCall(const Words& w, bool withResult) {
  // "call set RESULT FUNCTION A B" or "call FUNCTION A B"
  const int first = withResult ? 3 : 1;
  const int b = scriptInt(valueOf(w[first + 2]));
  const int a = scriptInt(valueOf(w[first + 1]));
  const std::string& name = w[first];
  const auto entry = var.find(name);
  // The function is chosen by the integer value of the name, used as a slot. Example: a name
  // holding 3 calls fktIntInt[3], which is LagerGetGold in the table order.
  const int slot = entry == var.end() ? -1 : *entry->second.value;
  if (slot < 0 || slot >= FUNCTION_SLOTS || !fktIntInt[slot]) {
    complain("'" + name + "' is not a game function; nothing is called");
    return;
  }
  // The game function has already been called when the target of "call set" is looked up. A
  // missing target drops the result, but not the call's effect. Only the first element of the
  // target is written.
  const int result = (this->*fktIntInt[slot])(a, b);
  if (tracing) traceCall(name, a, b, result);
  if (!withResult) return;
  const auto target = var.find(w[2]);
  if (target == var.end()) {
    complain("call set on undeclared name '" + w[2] + "'; the result is dropped");
    return;
  }
  *target->second.value = result;
}

void KIntelligenz::execCallfunction(Run& l, const Words& w) {
  const int target = functionLine(w[1]);
  if (target < 0) {
    complain("no \"function " + w[1] + "\" to call; the line is skipped");
    return;
  }
  // The line of the call is pushed, and akt_zeile becomes the "function" line. The loop's
  // increment then starts the function on the line after it. find_next_end is raised to balance
  // the decrement in endfunction.
  stapel.push(l.akt_zeile);
  l.akt_zeile = target;
  l.find_next_end++;
}

void KIntelligenz::execEndfunction(Run& l) {
  // Nothing was pushed since this run began, not even its end mark, so there is no line to return
  // to.
  if (stapel.size() <= l.basis) {
    complain("endfunction with nothing to return to; the run ends");
    l.ended = true;
    return;
  }
  // Popping the run's own end mark means the run's first function is being left.
  const bool endMark = stapel.size() == l.basis + 1;
  l.akt_zeile = stapel.top();
  stapel.pop();
  l.find_next_end--;
  if (endMark && l.find_next_end > 0) {
    // The function the run began in is left while one of its ifs is still open.
    complain("endfunction with nothing to return to (an if is still open); the run ends");
    l.ended = true;
  }
}

void KIntelligenz::execEndwhile(Run& l, const Words& w) {
  // The loader wrote the number of the matching while; a lone endwhile has none and does nothing.
  if (w[1].empty()) return;
  const int target = scriptInt(readNumber(w[1]));
  if (target < 0 || target >= static_cast<int>(lines.size()) || lineKinds[target] != LineKind::WHILE) return;
  // The line before the while is chosen because the loop increments akt_zeile next, so the while's
  // condition is tested again.
  l.akt_zeile = target - 1;
}

// Nested whiles raise the counter so that only the matching endwhile brings it to 0. The run stops
// on that endwhile and then moves past it.
bool KIntelligenz::skipLoop(Run& l) {
  const int from = l.akt_zeile + 1;
  while (l.jump_to_next_endwhile != 0) {
    if (!advance(l)) return false;
    const LineKind kind = lineKinds[l.akt_zeile];
    if (kind == LineKind::WHILE) l.jump_to_next_endwhile++;
    else if (kind == LineKind::ENDWHILE) l.jump_to_next_endwhile--;
  }
  if (tracing) traceSkipped(from, l.akt_zeile);
  return true;
}

bool KIntelligenz::skipBranch(Run& l) {
  const int from = l.akt_zeile + 1;
  while (l.jump_to_next_else != 0) {
    if (!advance(l)) return false;
    const LineKind kind = lineKinds[l.akt_zeile];
    const bool endElse = kind == LineKind::END_ELSE || kind == LineKind::END_ELSE_IF;
    // A nested if inside the skipped part raises the counters so that its own "end" lowers them
    // again without closing the skipped branch.
    if (kind == LineKind::IF) {
      l.find_next_end++;
      l.jump_to_next_else++;
      l.if_count++;
    } else if (endElse && l.jump_to_next_else == 1) {
      // Stepping back one line lets the loop's increment land on the "end else" line, which then
      // decides whether its part runs.
      l.akt_zeile--;  // the "end else" line runs next
      l.jump_to_next_else--;
    } else if (kind == LineKind::END && l.jump_to_next_else == 1) {
      // The "end" of the skipped if itself closes that if, as execEnd would.
      if (l.is_in_if == l.if_count) l.is_in_if--;
      l.if_count--;
      l.find_next_end--;
      l.jump_to_next_else--;
    } else if (kind == LineKind::END) {
      l.if_count--;
      l.find_next_end--;
      l.jump_to_next_else--;
    }
  }
  if (tracing) traceSkipped(from, l.akt_zeile);
  return true;
}
