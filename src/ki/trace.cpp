// The line trace: "FILE:LINE: text" for each executed line, the values it read and wrote, the
// game functions it called; a skipped stretch is one line.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "ki/ki.h"

namespace {

// A word as a value: without the sign an expression puts before it.
std::string operand(const std::string& word) {
  return !word.empty() && (word[0] == '+' || word[0] == '-' || word[0] == '*' || word[0] == '/') ? word.substr(1)
                                                                                                  : word;
}

std::string trimmed(const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

// The index text of NAME[INDEX].
std::string indexOf(const std::string& word) {
  const size_t bracket = word.find('[');
  if (bracket == std::string::npos) return "";
  std::string index = word.substr(bracket + 1);
  if (!index.empty() && index.back() == ']') index.pop_back();
  return index;
}

}  // namespace

// " NAME=VALUE" for a word that names a variable or an element, the element's index first when
// that is a name (unless `withIndex` is false: the index of a target is noted as read); numbers
// and unknown names add nothing.
void KIntelligenz::noteValue(std::string& into, const std::string& word, bool withIndex) {
  const std::string w = operand(word);
  const size_t bracket = w.find('[');
  const auto named = var.find(w.substr(0, bracket));
  if (w.empty() || named == var.end()) return;
  if (bracket != std::string::npos && withIndex) noteValue(into, indexOf(w), true);
  const int* element = Arraybereinigung(var, w);
  if (!element) return;
  into += " " + w.substr(0, bracket);
  if (bracket != std::string::npos) into += "[" + std::to_string(element - named->second.value) + "]";
  into += "=" + std::to_string(*element);
}

void KIntelligenz::traceBefore(int at) {
  const Words& w = words[at];
  traced.clear();
  std::string read;
  auto reads = [&](int first, int last) {
    for (int i = first; i <= last; i++) noteValue(read, w[i]);
  };
  // The index of a target element is read too.
  if (lineKinds[at] == LineKind::SET) noteValue(read, indexOf(w[1]));

  switch (lineKinds[at]) {
    case LineKind::VAR:
    case LineKind::VARARRAY: reads(2, 2); break;
    case LineKind::COUT: reads(1, 1); break;
    case LineKind::SETARRAY: reads(1, 1), reads(3, 17); break;
    case LineKind::SET: {
      const char form = w[2].empty() ? ' ' : w[2][0];
      if (form == '+' || form == '-' || form == '*' || form == '/') noteValue(read, w[1], false);
      reads(2, 7);
      break;
    }
    case LineKind::IF:
    case LineKind::WHILE: reads(1, 1), reads(3, 3); break;
    case LineKind::END_ELSE_IF: reads(3, 3), reads(5, 5); break;
    case LineKind::CALL_SET: reads(4, 5); break;
    case LineKind::CALL: reads(2, 3); break;
    default: break;
  }
  if (!read.empty()) traced = "  read" + read;
}

void KIntelligenz::traceCall(const std::string& name, int a, int b, int result) {
  traced += "  " + name + "(" + std::to_string(a) + ", " + std::to_string(b) + ") = " + std::to_string(result);
}

void KIntelligenz::traceAfter(int at) {
  const Words& w = words[at];
  std::string wrote;
  switch (lineKinds[at]) {
    case LineKind::VAR:
    case LineKind::SET: noteValue(wrote, w[1], false); break;
    case LineKind::CALL_SET:
      if (w[2].find('[') == std::string::npos) noteValue(wrote, w[2], false);  // an element is never written
      break;
    case LineKind::SETARRAY: {
      const int start = GetValue(w[1], var);
      for (int i = 0; i < 15 && !w[3 + i].empty(); i++)
        noteValue(wrote, w[2] + "[" + std::to_string(start + i) + "]", false);
      break;
    }
    default: break;
  }
  if (!wrote.empty()) traced += "  wrote" + wrote;
  // An endwhile shows as written, without the number of its while that loading added.
  const std::string text = lineKinds[at] == LineKind::ENDWHILE ? "endwhile" : trimmed(lines[at]);
  trace->out << diagnostics.file() << ':' << sourceLines[at] << ": " << text << traced << '\n';
}

void KIntelligenz::traceSkipped(int from, int to) {
  if (from > to) return;
  trace->out << diagnostics.file() << ':' << sourceLines[from];
  if (sourceLines[to] != sourceLines[from]) trace->out << '-' << sourceLines[to];
  trace->out << ": skipped\n";
}
