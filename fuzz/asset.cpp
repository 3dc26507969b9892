// Fuzz target: a picture as the game gets it: a packed asset file unpacked, or a plain BMP or TGA
// file; checked, loaded, cut into frames and drawn as a sprite.
#include "gemeinsam.h"

#include "frame/bilddatei.h"
#include "frame/paths.h"
#include "frame/util.h"
#include "gfx/graphics.h"
#include "gui/unpack.h"

#include <allegro.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  starteSpielumgebung();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first byte picks the kind of file, the second the frames of the strip.
  const int art = data[0] % 3;
  const int bilder = 1 + data[1] % 40;
  const char* datei = art == 2 ? "data//fuzz.tga" : "data//fuzz.bmp";
  if (art == 0) {
    schreibeDatei("data/fuzz.ani", data + 2, size - 2);
    if (!entpacke("fuzz", false)) return 0;
  } else {
    schreibeDatei(resolvePath(datei), data + 2, size - 2);
  }

  BITMAP* bild = ladeBilddatei(resolvePath(datei));
  if (!bild) return 0;
  BITMAP* ziel = create_bitmap(128, 96);
  blit(bild, ziel, 0, 0, 0, 0, bild->w, bild->h);
  masked_blit(bild, ziel, 0, 0, 3, 5, bild->w, bild->h);
  destroy_bitmap(bild);

  // The game's path for a strip: it must load what the check let through.
  Image strip(datei, bilder);
  Animation ani(&strip, &strip, &strip);
  ani.Set_count();
  for (int i = 0; i <= bilder; i++) {
    strip.Draw(ziel, 40, 60, i);
    strip.Draw_ani(ziel, 40, 60, i);
    clockCounter = i;
    ani.Tick();
    ani.Render(ziel, 10, 50);
  }
  clockCounter = 0;
  destroy_bitmap(ziel);
  return 0;
}
