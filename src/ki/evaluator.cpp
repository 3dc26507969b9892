// Values and expressions of the script language: numbers, names, array elements, arithmetic.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "ki/script.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

const char NO_OPERATOR = ' ';

// Keeps the first problem of an evaluation; later ones are consequences or repeats.
void keepFirst(std::string* problem, const std::string& text) {
  if (problem && problem->empty()) *problem = text;
}

// Length of the number at the start of `text` as atof would read it, or 0 when there is none.
// Only decimal forms count: no hexadecimal, "inf" or "nan", so a name never reads as a number.
size_t numberLength(const std::string& text, size_t start) {
  size_t i = start;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) i++;
  size_t digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) i++, digits++;
  if (i < text.size() && text[i] == '.') {
    i++;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) i++, digits++;
  }
  if (digits == 0) return 0;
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

// Moves operators and operands one place to the left from `from` on; the freed last place is empty.
void shiftLeft(double reihe[6], char op[5], int from) {
  for (int i = from; i < 4; i++) op[i] = op[i + 1];
  for (int i = from + 1; i < 5; i++) reihe[i] = reihe[i + 1];
  op[4] = NO_OPERATOR;
  reihe[5] = 0;
}

}  // namespace

double readNumber(const std::string& text) {
  size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) start++;
  const size_t length = numberLength(text, start);
  if (length == 0) return 0.0;
  return std::strtod(text.substr(start, length).c_str(), nullptr);
}

int scriptInt(double d) {
  if (!std::isfinite(d) || d <= -2147483649.0 || d >= 2147483648.0) return INT_MIN;
  return static_cast<int>(d);
}

int GetValue(const std::string& text, const Variables& var) {
  const auto it = var.find(text);
  if (it != var.end()) return *it->second.value;
  return scriptInt(readNumber(text));
}

int* Arraybereinigung(const Variables& var, const std::string& arg, std::string* problem) {
  const size_t bracket = arg.find('[');
  const std::string name = arg.substr(0, bracket);
  std::string indexText;
  if (bracket != std::string::npos) {
    for (size_t i = bracket; i < arg.size(); i++)
      if (arg[i] != '[' && arg[i] != ']') indexText += arg[i];
  }
  const auto it = var.find(name);
  if (it == var.end()) {
    keepFirst(problem, "undeclared name '" + name + "'");
    return nullptr;
  }
  const int index = indexText.empty() ? 0 : GetValue(indexText, var);
  if (index < 0 || index >= it->second.count) {
    keepFirst(problem, "index " + std::to_string(index) + " outside '" + name + "' (" +
                       std::to_string(it->second.count) + (it->second.count == 1 ? " element)" : " elements)"));
    return nullptr;
  }
  return it->second.value + index;
}

double GetDoubleValue(const std::string& text, const Variables& var, std::string* problem) {
  const std::string name = text.substr(0, text.find('['));
  if (var.count(name)) {
    const int* element = Arraybereinigung(var, text, problem);
    return element ? *element : 0.0;
  }
  return readNumber(text);
}

double SubAusrechnen(double a, char op, double b) {
  if (op == '*') return a * b;
  return a + b;
}

int Ausrechnen(const Variables& var, const std::string* words, std::string* problem) {
  double reihe[6] = {GetDoubleValue(words[0], var, problem), 0, 0, 0, 0, 0};
  char op[5];
  for (int i = 0; i < 5; i++) {
    const std::string& w = words[i + 1];
    op[i] = w.empty() ? NO_OPERATOR : w[0];
    if (op[i] != '+' && op[i] != '-' && op[i] != '*' && op[i] != '/') {
      op[i] = NO_OPERATOR;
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
  while (op[0] != NO_OPERATOR) {
    if (op[1] == '*' && op[0] != '*') {
      reihe[1] = SubAusrechnen(reihe[1], '*', reihe[2]);
      shiftLeft(reihe, op, 1);
    } else {
      reihe[0] = SubAusrechnen(reihe[0], op[0], reihe[1]);
      shiftLeft(reihe, op, 0);
    }
  }
  return scriptInt(reihe[0]);
}
