// Fuzz target: the expression evaluator and the text functions of the script language on
// arbitrary words, against a few variables and arrays.
#include "ki/skript.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  int skalar = 7;
  int feld[5] = {1, -2, 3, 2147483647, -2147483647 - 1};
  int leer[1] = {0};
  Variablen var;
  var["a"] = Variable{&skalar, 1};
  var["feld"] = Variable{feld, 5};
  var["b"] = Variable{leer, 1};

  size_t anfang = 0;
  while (anfang <= text.size()) {
    size_t ende = text.find('\n', anfang);
    if (ende == std::string::npos) ende = text.size();
    std::string zeile = text.substr(anfang, ende - anfang);
    anfang = ende + 1;

    replace_front(zeile);
    replace_all(zeile, "  ", " ");
    const Worte w = explode(zeile);
    if (explode(implode(w)) != w) std::abort();  // splitting what was joined gives the same words
    std::string problem;
    for (int i = 0; i < WORTE_PRO_ZEILE; i++) {
      GetValue(w[i], var);
      GetDoubleValue(w[i], var, &problem);
      if (int* ziel = Arraybereinigung(var, w[i], &problem)) *ziel ^= 1;
      zuInt(leseZahl(w[i]));
    }
    for (int i = 0; i + 6 <= WORTE_PRO_ZEILE; i += 6) Ausrechnen(var, &w[i], &problem);
    std::string kopie = zeile;
    replace_all(kopie, w[0], w[1]);
    FindFunction(w[1], {zeile, "function " + w[1]});
  }
  return 0;
}
