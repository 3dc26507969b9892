// The game's configuration file: its name, and the lookup of picture file names by key.
#pragma once

// Path of the settings file, in the spelling the game uses everywhere.
#define GAME_INI "data//game.ini"
// Section of picture file names.
#define PICTURE_SECTION "bilder"

// Makes data//game.ini the current configuration after saving the library's state
// (undo with pop_config_state()).
void selectGameConfig();

// The file name stored under `key` in section "bilder". A missing key ends the game with a
// message that names the key: there is no sensible picture to fall back to.
const char* pictureFile(const char* key);
