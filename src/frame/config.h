// The game's configuration file: its name, and the lookup of picture file names by key.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "frame/paths.h"

// Section of picture file names.
#define PICTURE_SECTION "bilder"

#include <string>
#include <utility>
#include <vector>

// Makes data//game.ini the current configuration after saving the library's state
// (undo with pop_config_state()).
void selectGameConfig();

// Makes the settings file's text the library's configuration. It is read here, only when it is a
// plain file (a FIFO in its place would hold the start forever): the library never opens it, and
// so never writes it back either. What was wrong reading it goes to `why` when given.
void useSettingsText(std::string* text = nullptr, std::string* why = nullptr);

// Sets `keys` (key, value) of `section` in data//game.ini: the file replaced whole, as the saves
// are, every other line kept as it is. The game's one way of writing its settings. False, with
// the reason in *error, when the file cannot be read or replaced; it then stays as it was.
bool writeSettings(const char* section, const std::vector<std::pair<std::string, std::string>>& keys,
                   std::string* error);

// The file name stored under `key` in section "bilder". A missing key ends the game with a
// message that names the key and the file, and what is wrong with the file when it is not a
// settings file at all: there is no sensible picture to fall back to.
const char* pictureFile(const char* key);

// Why a setting's text does not read as the whole number it seems to say ("" when it does):
// not a number, beyond the int range, or an octal number by a leading 0.
std::string settingProblem(const char* value);
// One line per setting of the selected settings file (outside "bilder") that settingProblem objects
// to, or that lies outside its range: "[section] key = value" and the reason. selectGameConfig
// prints them on standard error.
std::vector<std::string> settingProblems();

// A setting of a few values: the range its value must lie in, and what a missing value or one
// outside the range is taken as.
struct RangedSetting {
  const char* section;
  const char* key;
  int low, high;
  int otherwise;
};
extern const RangedSetting RANGED_SETTINGS[];
extern const int RANGED_SETTING_COUNT;
// A ranged setting of the current configuration (one of RANGED_SETTINGS), its `otherwise` when
// it is missing or out of range.
int rangedSetting(const char* section, const char* key);

// writeSettings for one key.
bool writeSetting(const char* section, const char* key, const std::string& value, std::string* error);
