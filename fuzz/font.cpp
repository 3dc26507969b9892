// Fuzz target: a font datafile: checked, and when the check lets it through, loaded and drawn.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "common.h"

#include "gfx/font_file.h"

#include <allegro.h>

// Runs once before the first input, so the data copy, unpacking and quiet console serve every
// input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  startGameEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte only picks the palette case of the check; the datafile starts at the second
  // byte.
  const bool withPalette = data[0] & 1;
  writeDataFile("data/fuzz.dat", data + 1, size - 1);
  // A non-empty answer is a refusal, and refused files never reach the loader.
  if (!checkFontFile("data/fuzz.dat", withPalette).empty()) return 0;
  DATAFILE* d = load_datafile("data/fuzz.dat");
  if (!d) return 0;
  BITMAP* target = create_bitmap(200, 40);
  char chars[225];
  for (int i = 0; i < 224; i++) chars[i] = static_cast<char>(32 + i);
  chars[224] = 0;
  FONT* f = static_cast<FONT*>(d[0].dat);
  // Starting at x -5 clips the first glyphs at the left edge; -1 draws without a background.
  textout_ex(target, f, chars, -5, 3, makecol(255, 255, 255), -1);
  textout_centre_ex(target, f, "Vantorra \xE4\xF6\xFC\xDF", 100, 20, makecol(255, 0, 0), makecol(0, 0, 0));
  text_length(f, chars);
  text_height(f);
  destroy_bitmap(target);
  unload_datafile(d);
  return 0;
}
