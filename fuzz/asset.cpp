// Fuzz target: a picture as the game gets it: a packed asset file unpacked, or a plain BMP or TGA
// file; checked, loaded, cut into frames and drawn as a sprite.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "common.h"

#include "frame/picture_file.h"
#include "frame/paths.h"
#include "frame/util.h"
#include "gfx/graphics.h"
#include "gui/unpack.h"

#include <allegro.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  startGameEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first byte picks the kind of file, the second the frames of the strip.
  const int form = data[0] % 3;
  const int bilder = 1 + data[1] % 40;
  const char* file = form == 2 ? "data//fuzz.tga" : "data//fuzz.bmp";
  if (form == 0) {
    writeDataFile("data/fuzz.ani", data + 2, size - 2);
    if (!unpack("fuzz", false)) return 0;
  } else {
    writeDataFile(resolvePath(file), data + 2, size - 2);
  }

  BITMAP* picture = loadPictureFile(resolvePath(file));
  if (!picture) return 0;
  BITMAP* target = create_bitmap(128, 96);
  blit(picture, target, 0, 0, 0, 0, picture->w, picture->h);
  masked_blit(picture, target, 0, 0, 3, 5, picture->w, picture->h);
  destroy_bitmap(picture);

  // The game's path for a strip: it must load what the check let through.
  Image strip(file, bilder);
  Animation ani(&strip, &strip, &strip);
  ani.Set_count();
  for (int i = 0; i <= bilder; i++) {
    strip.Draw(target, 40, 60, i);
    strip.Draw_ani(target, 40, 60, i);
    clockCounter = i;
    ani.Tick();
    ani.Render(target, 10, 50);
  }
  clockCounter = 0;
  destroy_bitmap(target);
  return 0;
}
