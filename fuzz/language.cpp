// Fuzz target: the language file, with every text number through every output form in both
// languages and both text sections.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "common.h"

#include "frame/util.h"
#include "gfx/texte.h"

#include <allegro.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::string> textNumbers() {
  std::vector<std::string> n = {"", "fake", "0", "99999", "000100", "^"};
  char buf[8];
  for (int i = 10; i <= 420; i += 10) {
    std::snprintf(buf, sizeof buf, "%05d", i);
    n.push_back(buf);
  }
  for (int i = 10010; i <= 10300; i += 10) {
    std::snprintf(buf, sizeof buf, "%05d", i);
    n.push_back(buf);
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  startGameEnvironment();
  screenbuffer = create_bitmap(800, 600);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  // The previous input's texts go back to their file when the override changes: let that happen
  // before the new input is written, or it would be overwritten.
  override_config_file(nullptr);
  writeDataFile("data/language.ini", data, size);
  static const std::vector<std::string> numbers = textNumbers();
  Texte texte;
  for (int sprache = 1; sprache <= 2; sprache++) {
    texte.SetLanguage(sprache);
    for (const char* section : {"info", "menu"}) {
      texte.Set_search_dir(section);
      for (const std::string& n : numbers) {
        for (int form = 1; form <= 6; form++) texte.Anzeigefunktion(n.c_str(), 10, 10, 12.5f, form, screenbuffer);
        texte.Show_text_centred(n.c_str(), screenbuffer);
        delete[] texte.GetString(n.c_str());
      }
      texte.Reset_search_dir();
    }
  }
  return 0;
}
