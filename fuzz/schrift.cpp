// Fuzz target: a font datafile: checked, and when the check lets it through, loaded and drawn.
#include "gemeinsam.h"

#include "gfx/schriftdatei.h"

#include <allegro.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  starteSpielumgebung();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The low bit of the first byte chooses the palette case; the file is written from the second
  // byte on.
  const bool mitPalette = data[0] & 1;
  schreibeDatei("data/fuzz.dat", data + 1, size - 1);
  // Loading follows only an empty answer, meaning the check found nothing wrong.
  if (!pruefeSchriftdatei("data/fuzz.dat", mitPalette).empty()) return 0;
  DATAFILE* d = load_datafile("data/fuzz.dat");
  if (!d) return 0;
  BITMAP* ziel = create_bitmap(200, 40);
  // Every code from 32 to 255 once, with the terminator in the last slot.
  char zeichen[225];
  for (int i = 0; i < 224; i++) zeichen[i] = static_cast<char>(32 + i);
  zeichen[224] = 0;
  FONT* f = static_cast<FONT*>(d[0].dat);
  textout_ex(ziel, f, zeichen, -5, 3, makecol(255, 255, 255), -1);
  // A centred line over a solid black background, unlike the transparent line above.
  textout_centre_ex(ziel, f, "Vantorra \xE4\xF6\xFC\xDF", 100, 20, makecol(255, 0, 0), makecol(0, 0, 0));
  text_length(f, zeichen);
  text_height(f);
  destroy_bitmap(ziel);
  unload_datafile(d);
  return 0;
}
