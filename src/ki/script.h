// The opponent's script language: splitting lines into words, reading values and evaluating expressions.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

// A line is always handled as exactly 20 words; missing words are empty.
const int WORDS_PER_LINE = 20;
using Words = std::array<std::string, WORDS_PER_LINE>;

// Storage a script name is bound to: one int for a scalar, `count` ints for an array.
struct Variable {
  int* value = nullptr;
  int count = 0;
};
// Every name a script can use: its variables, the opponent's built-in values, the game functions.
using Variables = std::map<std::string, Variable>;

// Replaces every `fnd` by `rep`, searching on after each inserted `rep`.
void replace_all(std::string& text, const std::string& fnd, const std::string& rep);
// Drops leading blanks, then leading tabs.
void replace_front(std::string& text);
// Splits at single blanks into 20 words; adjacent blanks give empty words, extra words are dropped.
Words explode(const std::string& text);
// Joins the 20 words with single blanks (always 19 of them).
std::string implode(const Words& words);

// Reads a number the way atof does (blanks, sign, digits, point, exponent), 0 when there is none.
double readNumber(const std::string& text);
// Double to int as the script language converts: truncated toward zero, and anything not finite
// or outside int becomes -2147483648. (The rest of the game saturates: saturated, world/objects.h.)
int scriptInt(double d);

// A plain name's value (element 0 of an array), otherwise the number the text spells, truncated.
int GetValue(const std::string& text, const Variables& var);
// Like GetValue, but understands NAME[INDEX] and keeps the number as a double. An index outside
// the array reads 0 and, when `problem` is given, says so there.
double GetDoubleValue(const std::string& text, const Variables& var, std::string* problem = nullptr);
// The int that NAME or NAME[INDEX] names, or nullptr when NAME is undeclared or INDEX lies
// outside its storage (then `problem`, when given, tells which).
int* Arraybereinigung(const Variables& var, const std::string& arg, std::string* problem = nullptr);

// a + b for '+', a * b for '*'.
double SubAusrechnen(double a, char op, double b);
// Evaluates up to six words: the first a value, each further one a sign and a value ("2", "+3",
// "*4"). '*' and '/' bind tighter than '+' and '-'; evaluation stops at the first word without a
// sign. Division multiplies by the reciprocal. `words` must point to six readable words.
int Ausrechnen(const Variables& var, const std::string* words, std::string* problem = nullptr);

// Number of the stored line "function NAME", or -1 when there is none.
int FindFunction(const std::string& name, const std::vector<std::string>& lines);
