// Fuzz target: the expression evaluator and the text functions of the script language on
// arbitrary words, against a few variables and arrays.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "ki/script.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  int scalar = 7;
  int feld[5] = {1, -2, 3, 2147483647, -2147483647 - 1};
  int noVariables[1] = {0};
  Variables var;
  var["a"] = Variable{&scalar, 1};
  var["feld"] = Variable{feld, 5};
  var["b"] = Variable{noVariables, 1};

  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;

    replace_front(line);
    replace_all(line, "  ", " ");
    const Words w = explode(line);
    if (explode(implode(w)) != w) std::abort();  // splitting what was joined gives the same words
    std::string problem;
    for (int i = 0; i < WORDS_PER_LINE; i++) {
      GetValue(w[i], var);
      GetDoubleValue(w[i], var, &problem);
      if (int* target = Arraybereinigung(var, w[i], &problem)) *target ^= 1;
      scriptInt(readNumber(w[i]));
    }
    for (int i = 0; i + 6 <= WORDS_PER_LINE; i += 6) Ausrechnen(var, &w[i], &problem);
    std::string copy = line;
    replace_all(copy, w[0], w[1]);
    FindFunction(w[1], {line, "function " + w[1]});
  }
  return 0;
}
