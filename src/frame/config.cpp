// Selecting the settings file and reading picture names from it.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/config.h"

#include "frame/files.h"
#include "frame/inifile.h"
#include "frame/paths.h"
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

}  // namespace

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
    const std::string error = settingProblem(e.value.c_str());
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
