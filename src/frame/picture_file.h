// Picture files checked before the library's loaders see them: the loaders trust every header.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <allegro.h>

#include <string>

// The largest width and height of a picture the game loads.
const int PICTURE_MAX_SIDE = 4096;

// "" when `path` (already resolved) is a BMP or TGA file that the library can load safely: a
// known type and depth, width and height from 1 to PICTURE_MAX_SIDE, and all the pixel data the
// header promises present in the file. Otherwise what is wrong, in a few words.
std::string checkPictureFile(const std::string& path);

// Loads a picture (`path` already resolved) once it passed the check; nullptr when it did not or
// the library failed, and `reason` then says why.
BITMAP* loadPictureFile(const std::string& path, std::string* reason = nullptr);
