// Maps the game's file names ("data//Holz.bmp", "hilfe\Haus.txt") onto the case-sensitive disk.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

// Path of the settings file, in the spelling the game uses everywhere.
#define GAME_INI "data//game.ini"
// Path of the language file: the texts and the language chosen.
#define LANGUAGE_INI "data//language.ini"

// Turns every run of '/' and '\' into one '/', then looks each part of the path up on disk,
// ignoring letter case where the exact name is missing. Parts that do not exist yet (a file
// about to be written) keep their spelling, so the result also serves as a target for writing.
std::string resolvePath(const std::string& name);

// Only the separator mapping, without looking at the disk.
std::string normalizeSeparators(const std::string& name);
