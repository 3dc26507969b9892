// Selecting the settings file and reading picture names from it.
#include "frame/config.h"

#include "frame/paths.h"
#include "frame/util.h"

#include <cstdio>
#include <string>

void selectGameConfig() {
  push_config_state();
  const std::string path = resolvePath(GAME_INI);
  set_config_file(path.c_str());
}

const char* pictureFile(const char* key) {
  const char* file = get_config_string(PICTURE_SECTION, key, nullptr);
  if (!file || !*file) {
    char message[50];
    std::snprintf(message, sizeof message, "No picture key %s", key);
    fatalError(message);
  }
  return file;
}
