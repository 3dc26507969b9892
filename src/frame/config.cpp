// Selecting the settings file and reading picture names from it.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/config.h"

#include "frame/files.h"
#include "frame/inifile.h"
#include "frame/paths.h"
#include "frame/scaled_screen.h"
#include "frame/util.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <string>

namespace {

// What is wrong with the settings file as a whole ("" when nothing), found when it is selected:
// a missing picture key then says why.
std::string fileProblem;
// The settings file's text as selected.
std::string settingsText;

const RangedSetting* rangedRow(const char* section, const char* key) {
  for (int i = 0; i < RANGED_SETTING_COUNT; i++)
    if (strcasecmp(RANGED_SETTINGS[i].section, section) == 0 && strcasecmp(RANGED_SETTINGS[i].key, key) == 0)
      return &RANGED_SETTINGS[i];
  return nullptr;
}

}  // namespace

// clang-format off
const RangedSetting RANGED_SETTINGS[] = {
  // section     key                  low high otherwise
  {"fenster",   "vollbild",           0,  1,   0},  // full screen
  {"fenster",   "scrolltempo",        0,  20,  3},  // the view at the window's edge, arrow steps a step
  {"warnungen", "nahrung_knapp",      0,  1,   1},  // each warning: 1 on, 0 off
  {"warnungen", "gold_unter_null",    0,  1,   1},
  {"warnungen", "viele_arbeitslose",  0,  1,   1},
  {"warnungen", "sterbende",          0,  1,   1},
  {"warnungen", "lager_voll",         0,  1,   1},
};
// clang-format on
const int RANGED_SETTING_COUNT = static_cast<int>(sizeof RANGED_SETTINGS / sizeof RANGED_SETTINGS[0]);

int rangedSetting(const char* section, const char* key) {
  const RangedSetting* r = rangedRow(section, key);
  if (!r) return 0;
  const int v = get_config_int(section, key, r->otherwise);
  return v >= r->low && v <= r->high ? v : r->otherwise;
}

bool writeSetting(const char* section, const char* key, const std::string& value, std::string* error) {
  return writeSettings(section, {{key, value}}, error);
}

void useSettingsText(std::string* text, std::string* why) {
  std::string read;
  if (!readWholeFile(resolvePath(GAME_INI), &read, why)) read.clear();
  set_config_data(read.data(), static_cast<int>(read.size()));
  if (text) *text = read;
}

void selectGameConfig() {
  push_config_state();
  std::string why;
  useSettingsText(&settingsText, &why);
  fileProblem = why.empty() ? settingsTextProblem(settingsText) : why;
  if (fileProblem.empty() && keysIn(settingsText, PICTURE_SECTION) == 0)
    fileProblem = "it has no section [" PICTURE_SECTION "] naming the picture files";
  // Settings are written by people: say which of them the game cannot read as they are meant.
  for (const std::string& w : settingProblems()) std::fprintf(stderr, "vantorra: %s: %s\n", GAME_INI, w.c_str());
}

bool writeSettings(const char* section, const std::vector<std::pair<std::string, std::string>>& keys,
                   std::string* error) {
  const std::string file = resolvePath(GAME_INI);
  std::string text;
  if (!readWholeFile(file, &text, error)) return false;
  for (const auto& k : keys) text = withKey(text, section, k.first, k.second);
  return replaceFile(file, text, error, Written::Settings);
}

std::string settingProblem(const char* value) {
  const char* p = value;
  while (*p == ' ' || *p == '\t') p++;
  errno = 0;
  char* end = nullptr;
  const long got = std::strtol(p, &end, 0);  // as the library reads a number
  const bool overflowed = errno == ERANGE || got > INT_MAX || got < INT_MIN;
  // The library hands the long on as an int: beyond the int range it wraps.
  const std::string readsAs = std::to_string(static_cast<int>(static_cast<unsigned long>(got) & 0xFFFFFFFFUL));
  while (end && (*end == ' ' || *end == '\t' || *end == '\r')) end++;
  if (end == p || (end && *end)) return "is not a whole number; it reads as " + readsAs;
  if (overflowed) return "is beyond the range of whole numbers; it reads as " + readsAs;
  const char* digits = (*p == '-' || *p == '+') ? p + 1 : p;
  if (digits[0] == '0' && digits[1] >= '0' && digits[1] <= '9')
    return "starts with 0, which makes it an octal number; it reads as " + readsAs;
  return "";
}

std::vector<std::string> settingProblems() {
  // The file's own lines: the language file, which overrides it, holds texts, not numbers.
  std::vector<std::string> warnings;
  for (const SettingsEntry& e : entriesOf(settingsText)) {
    if (strcasecmp(e.section.c_str(), PICTURE_SECTION) == 0) continue;
    // The opponent is chosen by a name or a file, not a number.
    if (strcasecmp(e.section.c_str(), "ki") == 0 && strcasecmp(e.key.c_str(), "skript") == 0) continue;
    std::string error;
    // The window's scale may also be auto or a quarter step.
    if (strcasecmp(e.section.c_str(), "fenster") == 0 && strcasecmp(e.key.c_str(), "scale") == 0)
      error = scaleProblem(e.value.c_str());
    else
      error = settingProblem(e.value.c_str());
    const RangedSetting* r = rangedRow(e.section.c_str(), e.key.c_str());
    if (error.empty() && r) {
      const long v = std::strtol(e.value.c_str(), nullptr, 0);
      if (v < r->low || v > r->high)
        error = "is outside " + std::to_string(r->low) + " to " + std::to_string(r->high) + "; the game takes " +
                std::to_string(r->otherwise);
    }
    if (!error.empty()) warnings.push_back("[" + e.section + "] " + e.key + " = " + e.value + " " + error);
  }
  return warnings;
}

const char* pictureFile(const char* key) {
  const char* file = get_config_string(PICTURE_SECTION, key, nullptr);
  if (!file || !*file) {
    std::string message = std::string("No picture key ") + key + " in " + GAME_INI;
    if (!fileProblem.empty()) message += ": " + fileProblem;
    fatalError(message.c_str());
  }
  return file;
}
