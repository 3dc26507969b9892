// Picture files checked before the library's loaders see them: the loaders trust every header.
#pragma once

#include <allegro.h>

#include <string>

// The largest width and height of a picture the game loads.
const int BILD_MAX_SEITE = 4096;

// "" when `path` (already resolved) is a BMP or TGA file that the library can load safely: a
// known type and depth, width and height from 1 to BILD_MAX_SEITE, and all the pixel data the
// header promises present in the file. Otherwise what is wrong, in a few words.
std::string pruefeBilddatei(const std::string& path);

// Loads a picture (`path` already resolved) once it passed the check; nullptr when it did not or
// the library failed, and `grund` then says why.
BITMAP* ladeBilddatei(const std::string& path, std::string* grund = nullptr);
