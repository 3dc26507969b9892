// Writing pictures as PNG files: screenshots of the game and the desktop icon.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "frame/files.h"

#include <allegro.h>

// Writes `bmp` (any colour depth) as a compressed 8-bit RGB PNG, or RGBA with the mask colour
// transparent when `maskTransparent` is set, as a file of the given kind. True when the whole
// file was written.
bool save_png(const char* filename, BITMAP* bmp, bool maskTransparent = false, Written kind = Written::Output);
