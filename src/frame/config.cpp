// Selecting the settings file and reading picture names from it.
#include "frame/config.h"

#include "frame/paths.h"
#include "frame/util.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

void selectGameConfig() {
  push_config_state();
  const std::string path = resolvePath(GAME_INI);
  set_config_file(path.c_str());
  // Settings are written by people: say which of them the game cannot read as they are meant.
  for (const std::string& w : pruefeEinstellungen()) std::fprintf(stderr, "vantorra: %s: %s\n", GAME_INI, w.c_str());
}

std::string pruefeWert(const char* wert) {
  const char* p = wert;
  while (*p == ' ' || *p == '\t') p++;
  errno = 0;
  char* ende = nullptr;
  const long gelesen = std::strtol(p, &ende, 0);  // as the library reads a number
  const bool ueberlauf = errno == ERANGE || gelesen > INT_MAX || gelesen < INT_MIN;
  // The library hands the long on as an int: beyond the int range it wraps.
  const std::string liest = std::to_string(static_cast<int>(static_cast<unsigned long>(gelesen) & 0xFFFFFFFFUL));
  while (ende && (*ende == ' ' || *ende == '\t' || *ende == '\r')) ende++;
  if (ende == p || (ende && *ende)) return "is not a whole number; it reads as " + liest;
  if (ueberlauf) return "is beyond the range of whole numbers; it reads as " + liest;
  const char* ziffern = (*p == '-' || *p == '+') ? p + 1 : p;
  if (ziffern[0] == '0' && ziffern[1] >= '0' && ziffern[1] <= '9')
    return "starts with 0, which makes it an octal number; it reads as " + liest;
  return "";
}

std::vector<std::string> pruefeEinstellungen() {
  std::vector<std::string> warnungen;
  const char** abschnitte = nullptr;
  const int anzahl = list_config_sections(&abschnitte);
  for (int a = 0; a < anzahl; a++) {
    const char* abschnitt = abschnitte[a];
    if (!abschnitt || std::strcmp(abschnitt, "[" PICTURE_SECTION "]") == 0 || std::strcmp(abschnitt, PICTURE_SECTION) == 0)
      continue;
    const char** namen = nullptr;
    const int n = list_config_entries(abschnitt, &namen);
    for (int i = 0; i < n; i++) {
      const char* wert = get_config_string(abschnitt, namen[i], "");
      const std::string fehler = pruefeWert(wert);
      if (!fehler.empty()) warnungen.push_back(std::string(abschnitt) + " " + namen[i] + " = " + wert + " " + fehler);
    }
    if (namen) free_config_entries(&namen);
  }
  if (abschnitte) free_config_entries(&abschnitte);
  return warnungen;
}

const char* pictureFile(const char* key) {
  const char* file = get_config_string(PICTURE_SECTION, key, nullptr);
  if (!file || !*file) {
    char message[50];
    std::snprintf(message, sizeof message, "No picture key %s", key);
    fatalError(message);
  }
  return file;
}
