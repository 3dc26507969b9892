// Values and expressions of the script language: numbers, names, array elements, arithmetic.
#include "ki/skript.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

const char KEIN_OPERATOR = ' ';

// Keeps the first problem of an evaluation; later ones are consequences or repeats.
void merke(std::string* problem, const std::string& text) {
  if (problem && problem->empty()) *problem = text;
}

// Length of the number at the start of `text` as atof would read it, or 0 when there is none.
// Only decimal forms count: no hexadecimal, "inf" or "nan", so a name never reads as a number.
size_t zahlLaenge(const std::string& text, size_t start) {
  size_t i = start;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) i++;
  size_t ziffern = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) i++, ziffern++;
  if (i < text.size() && text[i] == '.') {
    i++;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) i++, ziffern++;
  }
  if (ziffern == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t e = i + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) e++;
    if (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e]))) {
      while (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e]))) e++;
      i = e;
    }
  }
  return i - start;
}

// Moves operators and operands one place to the left from `ab` on; the freed last place is empty.
void ruecke(double reihe[6], char op[5], int ab) {
  for (int i = ab; i < 4; i++) op[i] = op[i + 1];
  for (int i = ab + 1; i < 5; i++) reihe[i] = reihe[i + 1];
  op[4] = KEIN_OPERATOR;
  reihe[5] = 0;
}

}  // namespace

double leseZahl(const std::string& text) {
  size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) start++;
  const size_t laenge = zahlLaenge(text, start);
  if (laenge == 0) return 0.0;
  return std::strtod(text.substr(start, laenge).c_str(), nullptr);
}

int zuInt(double d) {
  if (!std::isfinite(d) || d <= -2147483649.0 || d >= 2147483648.0) return INT_MIN;
  return static_cast<int>(d);
}

int GetValue(const std::string& text, const Variablen& var) {
  const auto it = var.find(text);
  if (it != var.end()) return *it->second.wert;
  return zuInt(leseZahl(text));
}

int* Arraybereinigung(const Variablen& var, const std::string& arg, std::string* problem) {
  const size_t klammer = arg.find('[');
  const std::string name = arg.substr(0, klammer);
  std::string indexText;
  if (klammer != std::string::npos) {
    for (size_t i = klammer; i < arg.size(); i++)
      if (arg[i] != '[' && arg[i] != ']') indexText += arg[i];
  }
  const auto it = var.find(name);
  if (it == var.end()) {
    merke(problem, "undeclared name '" + name + "'");
    return nullptr;
  }
  const int index = indexText.empty() ? 0 : GetValue(indexText, var);
  if (index < 0 || index >= it->second.anzahl) {
    merke(problem, "index " + std::to_string(index) + " outside '" + name + "' (" +
                       std::to_string(it->second.anzahl) + (it->second.anzahl == 1 ? " element)" : " elements)"));
    return nullptr;
  }
  return it->second.wert + index;
}

double GetDoubleValue(const std::string& text, const Variablen& var, std::string* problem) {
  const std::string name = text.substr(0, text.find('['));
  if (var.count(name)) {
    const int* element = Arraybereinigung(var, text, problem);
    return element ? *element : 0.0;
  }
  return leseZahl(text);
}

double SubAusrechnen(double a, char op, double b) {
  if (op == '*') return a * b;
  return a + b;
}

int Ausrechnen(const Variablen& var, const std::string* worte, std::string* problem) {
  double reihe[6] = {GetDoubleValue(worte[0], var, problem), 0, 0, 0, 0, 0};
  char op[5];
  for (int i = 0; i < 5; i++) {
    const std::string& w = worte[i + 1];
    op[i] = w.empty() ? KEIN_OPERATOR : w[0];
    if (op[i] != '+' && op[i] != '-' && op[i] != '*' && op[i] != '/') {
      op[i] = KEIN_OPERATOR;
      continue;
    }
    reihe[i + 1] = GetDoubleValue(w.substr(1), var, problem);
    if (op[i] == '-') {
      op[i] = '+';
      reihe[i + 1] = -reihe[i + 1];
    } else if (op[i] == '/') {
      op[i] = '*';
      reihe[i + 1] = 1.0 / reihe[i + 1];
    }
  }
  // Left to right, except that a product right of a sum is folded first.
  while (op[0] != KEIN_OPERATOR) {
    if (op[1] == '*' && op[0] != '*') {
      reihe[1] = SubAusrechnen(reihe[1], '*', reihe[2]);
      ruecke(reihe, op, 1);
    } else {
      reihe[0] = SubAusrechnen(reihe[0], op[0], reihe[1]);
      ruecke(reihe, op, 0);
    }
  }
  return zuInt(reihe[0]);
}
