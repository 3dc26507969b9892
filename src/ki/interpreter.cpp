// Running the opponent's script: one run per call of Think, line by line, with if/while skipping.
#include "ki/ki.h"

int KIntelligenz::Think() {
  AIFindBuildingNumber();
  laedt = false;
  Lauf l;
  if (stop_variable > 0) {
    l.akt_zeile = stop_variable + 1;
  } else {
    l.akt_zeile = findeFunktion("start");
    if (l.akt_zeile < 0) {
      meldungen.einmal(letzteQuellzeile(), "no \"function start\": the opponent does nothing");
      return 0;
    }
  }
  l.basis = stapel.size();
  stapel.push(static_cast<int>(lines.size()));  // this run's end mark

  while (l.find_next_end > 0 && zeileGueltig(l)) {
    fuehreZeileAus(l);
    if (l.beendet) break;
    if (l.jump_to_next_endwhile != 0 && !ueberspringeSchleife(l)) break;
    if (l.jump_to_next_else != 0 && !ueberspringeZweig(l)) break;
    l.akt_zeile++;
  }
  // Nothing below a run's end mark is read again; dropping it keeps the stack from growing.
  while (stapel.size() > l.basis) stapel.pop();
  return 0;
}

// Guards every line the run reaches: it must exist, and the run must not exceed its budget.
bool KIntelligenz::zeileGueltig(Lauf& l) {
  if (l.akt_zeile < 0 || l.akt_zeile >= static_cast<int>(lines.size())) {
    meldungen.einmal(letzteQuellzeile(),
                     "the run went past the last line (a function without \"end\" or \"endfunction\"?)");
    return false;
  }
  aktQuelle = quellzeilen[l.akt_zeile];
  if (++l.besucht > MAX_ZEILEN_PRO_LAUF) {
    meldungen.einmal(aktQuelle, "the run was cut after " + std::to_string(MAX_ZEILEN_PRO_LAUF) +
                                    " lines (an endless while?)");
    return false;
  }
  return true;
}

bool KIntelligenz::rueckeVor(Lauf& l) {
  l.akt_zeile++;
  return zeileGueltig(l);
}

int KIntelligenz::findeFunktion(const std::string& name) const {
  const auto it = funktionen.find(name);
  return it == funktionen.end() ? -1 : it->second;
}

void KIntelligenz::fuehreZeileAus(Lauf& l) {
  const Worte& w = worte[l.akt_zeile];
  switch (arten[l.akt_zeile]) {
    case Art::VAR: fuehreVarAus(w); break;
    case Art::VARARRAY: fuehreVararrayAus(w); break;
    case Art::COUT: fuehreCoutAus(w); break;
    case Art::SETARRAY: fuehreSetarrayAus(w); break;
    case Art::SET: fuehreSetAus(w); break;
    case Art::IF: fuehreIfAus(l, w); break;
    case Art::END_ELSE_IF: fuehreEndElseAus(l, w, l.if_count > l.is_in_if); break;
    case Art::END_ELSE: fuehreEndElseAus(l, w, false); break;
    case Art::CALL_SET: fuehreCallAus(w, true); break;
    case Art::CALL: fuehreCallAus(w, false); break;
    case Art::CALLFUNCTION: fuehreCallfunctionAus(l, w); break;
    case Art::ENDFUNCTION: fuehreEndfunctionAus(l); break;
    case Art::END: fuehreEndAus(l); break;
    case Art::WHILE:
      l.jump_to_next_endwhile++;
      if (haelt(w[1], w[2], w[3])) l.jump_to_next_endwhile--;
      break;
    case Art::ENDWHILE: fuehreEndwhileAus(l, w); break;
    case Art::STOP:
      stop_variable = l.akt_zeile;
      l.find_next_end = 0;
      break;
    case Art::RESTART: stop_variable = 0; break;
    case Art::NICHTS: break;
  }
}

void KIntelligenz::fuehreIfAus(Lauf& l, const Worte& w) {
  l.jump_to_next_else++;
  l.find_next_end++;
  l.if_count++;
  if (haelt(w[1], w[2], w[3])) {
    l.jump_to_next_else--;
    l.is_in_if++;
  }
}

// "end else if A OP B" while no branch of its block has run yet, otherwise "end else".
void KIntelligenz::fuehreEndElseAus(Lauf& l, const Worte& w, bool mitIf) {
  if (mitIf) {
    l.jump_to_next_else++;
    if (haelt(w[3], w[4], w[5])) {
      l.jump_to_next_else--;
      l.is_in_if++;
    }
  } else if (l.is_in_if == l.if_count) {
    l.jump_to_next_else++;
  } else {
    l.is_in_if++;
  }
}

void KIntelligenz::fuehreEndAus(Lauf& l) {
  l.find_next_end--;
  if (l.is_in_if == l.if_count) l.is_in_if--;
  if (l.if_count > 0) l.if_count--;
}

void KIntelligenz::fuehreCallAus(const Worte& w, bool mitErgebnis) {
  // "call set RESULT FUNCTION A B" or "call FUNCTION A B"
  const int erstes = mitErgebnis ? 3 : 1;
  const int b = zuInt(wert(w[erstes + 2]));
  const int a = zuInt(wert(w[erstes + 1]));
  const std::string& name = w[erstes];
  const auto eintrag = var.find(name);
  const int slot = eintrag == var.end() ? -1 : *eintrag->second.wert;
  if (slot < 0 || slot >= 20 || !fktIntInt[slot]) {
    fehler("'" + name + "' is not a game function; nothing is called");
    return;
  }
  const int ergebnis = (this->*fktIntInt[slot])(a, b);
  if (!mitErgebnis) return;
  const auto ziel = var.find(w[2]);
  if (ziel == var.end()) {
    fehler("call set on undeclared name '" + w[2] + "'; the result is dropped");
    return;
  }
  *ziel->second.wert = ergebnis;
}

void KIntelligenz::fuehreCallfunctionAus(Lauf& l, const Worte& w) {
  const int ziel = findeFunktion(w[1]);
  if (ziel < 0) {
    fehler("no \"function " + w[1] + "\" to call; the line is skipped");
    return;
  }
  stapel.push(l.akt_zeile);
  l.akt_zeile = ziel;
  l.find_next_end++;
}

void KIntelligenz::fuehreEndfunctionAus(Lauf& l) {
  if (stapel.size() <= l.basis) {
    fehler("endfunction with nothing to return to; the run ends");
    l.beendet = true;
    return;
  }
  const bool endmarke = stapel.size() == l.basis + 1;
  l.akt_zeile = stapel.top();
  stapel.pop();
  l.find_next_end--;
  if (endmarke && l.find_next_end > 0) {
    // The function the run began in is left while one of its ifs is still open.
    fehler("endfunction with nothing to return to (an if is still open); the run ends");
    l.beendet = true;
  }
}

void KIntelligenz::fuehreEndwhileAus(Lauf& l, const Worte& w) {
  // The loader wrote the number of the matching while; a lone endwhile has none and does nothing.
  if (w[1].empty()) return;
  const int ziel = zuInt(leseZahl(w[1]));
  if (ziel < 0 || ziel >= static_cast<int>(lines.size()) || arten[ziel] != Art::WHILE) return;
  l.akt_zeile = ziel - 1;
}

bool KIntelligenz::ueberspringeSchleife(Lauf& l) {
  while (l.jump_to_next_endwhile != 0) {
    if (!rueckeVor(l)) return false;
    const Art art = arten[l.akt_zeile];
    if (art == Art::WHILE) l.jump_to_next_endwhile++;
    else if (art == Art::ENDWHILE) l.jump_to_next_endwhile--;
  }
  return true;
}

bool KIntelligenz::ueberspringeZweig(Lauf& l) {
  while (l.jump_to_next_else != 0) {
    if (!rueckeVor(l)) return false;
    const Art art = arten[l.akt_zeile];
    const bool endElse = art == Art::END_ELSE || art == Art::END_ELSE_IF;
    if (art == Art::IF) {
      l.find_next_end++;
      l.jump_to_next_else++;
      l.if_count++;
    } else if (endElse && l.jump_to_next_else == 1) {
      l.akt_zeile--;  // the "end else" line runs next
      l.jump_to_next_else--;
    } else if (art == Art::END && l.jump_to_next_else == 1) {
      if (l.is_in_if == l.if_count) l.is_in_if--;
      l.if_count--;
      l.find_next_end--;
      l.jump_to_next_else--;
    } else if (art == Art::END) {
      l.if_count--;
      l.find_next_end--;
      l.jump_to_next_else--;
    }
  }
  return true;
}
