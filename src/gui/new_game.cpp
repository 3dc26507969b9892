// The new-game dialog: which opponent, which island; and the opponent's name in the player's language.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/new_game.h"

#include "frame/paths.h"
#include "frame/window.h"
#include "gfx/texte.h"
#include "gui/ask.h"
#include "gui/graphs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <random>
#include <strings.h>
#include <sys/stat.h>

namespace {

// The island number as typed; the field takes digits only.
char islandInput[ISLAND_NUMBER_DIGITS + 8];
// The list's names for the dialog manager, which asks for them by index.
std::vector<std::string> listTitles;

// The shipped opponents, in the order of their strength, and their names' texts.
const struct {
  const char* name;
  const char* text;
} SHIPPED[] = {{"gentle", "00723"}, {"standard", "00724"}, {"hard", "00725"}};

// The most scripts the list offers: a folder of thousands must not make a list nobody can use.
const size_t MAX_SCRIPTS = 200;

char* opponentGetter(int index, int* size) {
  if (index < 0) {
    if (size) *size = static_cast<int>(listTitles.size());
    return nullptr;
  }
  return index < static_cast<int>(listTitles.size()) ? const_cast<char*>(listTitles[index].c_str()) : nullptr;
}

// The island's field: digits only; Enter (the keypad's too) starts the game as the button does.
int islandField(int msg, DIALOG* d, int c) {
  if (msg == MSG_CHAR) {
    const int ascii = c & 0xFF;
    const int scancode = c >> 8;
    if (scancode == KEY_ENTER_PAD) c = (KEY_ENTER << 8) | ascii;
    // Printable characters other than digits are not taken; editing keys are.
    if (ascii >= 32 && ascii != 127 && (ascii < '0' || ascii > '9')) return D_USED_CHAR;
  }
  const int ret = d_edit_proc(msg, d, c);
  if (msg == MSG_DRAW) rect(gui_get_screen(), d->x - 3, d->y - 3, d->x + d->w + 2, d->y + d->h + 2, makecol(90, 60, 30));
  return ret;
}

int opponentList(int msg, DIALOG* d, int c) { return d_list_proc(msg, d, c); }

std::string menuWord(Texte* texte, const char* num, bool menu) {
  if (menu) texte->Set_search_dir("menu");
  TextCache words(texte);
  const std::string s = words(num);
  texte->Reset_search_dir();
  return s;
}

}  // namespace

// clang-format off
DIALOG newGameDlg[] = {
  // proc            x    y    w    h    fg bg key flags   d1 d2 dp       dp2      dp3
  {panelProc,        0,   0,   360, 300, 0, 0, 0,  0,      0, 0, nullptr, nullptr, nullptr},
  {panelTextProc,    0,   12,  360, 24,  0, 0, 0,  0,      0, 0, nullptr, nullptr, nullptr},
  {panelTextProc,    20,  50,  100, 20,  0, 0, 0,  0,      0, 0, nullptr, nullptr, nullptr},
  {opponentList,     130, 48,  210, 120, 0, 0, 0,  D_EXIT, 0, 0, (void*)opponentGetter, nullptr, nullptr},
  {panelTextProc,    20,  188, 100, 20,  0, 0, 0,  0,      0, 0, nullptr, nullptr, nullptr},
  {islandField,      136, 190, 120, 16,  0, 0, 0,  D_EXIT, ISLAND_NUMBER_DIGITS, 0, islandInput, nullptr, nullptr},
  {panelButtonProc,  190, 240, 150, 40,  0, 0, 0,  D_EXIT, 0, 0, nullptr, nullptr, nullptr},
  {panelButtonProc,  20,  240, 150, 40,  0, 0, 0,  D_EXIT, 0, 0, nullptr, nullptr, nullptr},
  {nullptr,          0,   0,   0,   0,   0, 0, 0,  0,      0, 0, nullptr, nullptr, nullptr},
};
// clang-format on
static_assert(sizeof(newGameDlg) / sizeof(newGameDlg[0]) == NEW_ENTRIES + 1, "newGameDlg: its entries and the end");

std::vector<std::string> opponentChoices() {
  std::vector<std::string> choices;
  for (const auto& s : SHIPPED) choices.push_back(s.name);
  std::vector<std::string> scripts;
  const std::string folder = resolvePath("data//Scripts");
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      if (name.size() <= 3 || strcasecmp(name.c_str() + name.size() - 3, ".ki") != 0) continue;
      const std::string stem = name.substr(0, name.size() - 3);
      bool shipped = false;
      for (const auto& s : SHIPPED) shipped = shipped || strcasecmp(stem.c_str(), s.name) == 0;
      struct stat st;
      // Only plain files: a folder or a pipe named *.ki is nothing to play against.
      if (shipped || ::stat((folder + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      scripts.push_back("data/Scripts/" + name);
    }
    closedir(dir);
  }
  std::sort(scripts.begin(), scripts.end());
  if (scripts.size() > MAX_SCRIPTS) scripts.resize(MAX_SCRIPTS);
  choices.insert(choices.end(), scripts.begin(), scripts.end());
  return choices;
}

std::string opponentTitle(TextCache& words, const std::string& opponent) {
  for (const auto& s : SHIPPED)
    if (opponent == s.name) return words(s.text);
  std::string name = opponent.substr(opponent.find_last_of("/\\") == std::string::npos ? 0 : opponent.find_last_of("/\\") + 1);
  if (name.size() > 3 && strcasecmp(name.c_str() + name.size() - 3, ".ki") == 0) name.resize(name.size() - 3);
  return name;
}

bool islandNumber(const char* text, unsigned* island) {
  const size_t n = text ? std::strlen(text) : 0;
  if (n == 0 || n > static_cast<size_t>(ISLAND_NUMBER_DIGITS)) return false;
  unsigned value = 0;
  for (size_t i = 0; i < n; i++) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
  }
  *island = value;
  return true;
}

unsigned randomIslandNumber() {
  std::random_device device;
  return 1 + device() % 999999;
}

bool newGameDialog(Texte* texte, const std::string& current, NewGame* chosen) {
  const std::vector<std::string> choices = opponentChoices();
  texte->Reset_search_dir();
  TextCache words(texte);
  listTitles.clear();
  int selected = 1;  // the standard opponent
  for (size_t i = 0; i < choices.size(); i++) {
    listTitles.push_back(opponentTitle(words, choices[i]));
    if (choices[i] == current) selected = static_cast<int>(i);
  }
  const std::string title = menuWord(texte, "10251", true);
  const std::string opponentLabel = menuWord(texte, "10253", true);
  const std::string islandLabel = menuWord(texte, "10254", true);
  const std::string start = menuWord(texte, "10255", true);
  const std::string cancel = menuWord(texte, "10170", true);
  std::snprintf(islandInput, sizeof islandInput, "%u", randomIslandNumber());

  newGameDlg[NEW_TITLE].dp = const_cast<char*>(title.c_str());
  newGameDlg[NEW_TITLE].dp2 = texte->GetFont(2);
  newGameDlg[NEW_OPPONENT_LABEL].dp = const_cast<char*>(opponentLabel.c_str());
  newGameDlg[NEW_ISLAND_LABEL].dp = const_cast<char*>(islandLabel.c_str());
  newGameDlg[NEW_START].dp = const_cast<char*>(start.c_str());
  newGameDlg[NEW_CANCEL].dp = const_cast<char*>(cancel.c_str());
  newGameDlg[NEW_OPPONENTS].d1 = selected;
  newGameDlg[NEW_OPPONENTS].d2 = std::max(0, selected - 3);  // the chosen one in view
  newGameDlg[NEW_ISLAND].d2 = static_cast<int>(std::strlen(islandInput));
  for (int i = 0; i < NEW_ENTRIES; i++) newGameDlg[i].flags &= ~(D_SELECTED | D_GOTFOCUS | D_GOTMOUSE);
  // The list and the field in the panels' colours.
  const int ink = makecol(30, 20, 10), paper = makecol(255, 250, 235);
  for (int i : {NEW_OPPONENTS, NEW_ISLAND}) {
    newGameDlg[i].fg = ink;
    newGameDlg[i].bg = paper;
  }
  // The middle of the game's 800 x 600, whatever the window's scale.
  const int dx = 400 - newGameDlg[NEW_PANEL].w / 2 - newGameDlg[NEW_PANEL].x;
  const int dy = 300 - newGameDlg[NEW_PANEL].h / 2 - newGameDlg[NEW_PANEL].y;
  for (int i = 0; i < NEW_ENTRIES; i++) {
    newGameDlg[i].x += dx;
    newGameDlg[i].y += dy;
  }

  bool started = false;
  FONT* old = font;
  if (FONT* f = texte->GetFont(1)) font = f;
  for (;;) {
    const int end = doDialog(newGameDlg, NEW_ISLAND);
    if (end != NEW_START && end != NEW_ISLAND && end != NEW_OPPONENTS) break;
    unsigned island = 0;
    // Start with no number in the field does nothing: the player sees the empty field.
    if (!islandNumber(islandInput, &island)) continue;
    const int at = newGameDlg[NEW_OPPONENTS].d1;
    chosen->opponent = choices[at >= 0 && at < static_cast<int>(choices.size()) ? at : 1];
    chosen->island = island;
    started = true;
    break;
  }
  font = old;
  for (int i = 0; i < NEW_ENTRIES; i++) newGameDlg[i].dp2 = nullptr;
  for (int i : {NEW_TITLE, NEW_OPPONENT_LABEL, NEW_ISLAND_LABEL, NEW_START, NEW_CANCEL}) newGameDlg[i].dp = nullptr;
  return started;
}
