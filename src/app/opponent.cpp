// Reloading the opponent's script in play and showing its diagnostics in the description panel.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/opponent.h"

#include "app/session.h"
#include "gfx/texte.h"
#include "gui/gui.h"
#include "ki/ki.h"

#include <cstring>
#include <string>

namespace {

// Seconds a script's message stays: long enough to read two lines.
const std::chrono::seconds SCRIPT_MESSAGE_TIME{5};
// Characters of a panel line; a longer text goes on in the second line and is cut there.
const size_t PANEL_LINE = 24;

std::string text(Texte* texte, const char* num, const char* otherwise) {
  if (!texte) return otherwise;
  texte->Set_search_dir("menu");
  char* t = texte->GetString(num);
  const std::string s = t && std::strcmp(t, "fake") != 0 ? t : otherwise;  // a language file from before this text
  delete[] t;
  texte->Reset_search_dir();
  return s;
}

// "FILE:LINE: text" over the panel's two lines, broken at a blank where one is near.
void showInPanel(Gui* gui, const std::string& message, bool error) {
  std::string first = message, second;
  if (message.size() > PANEL_LINE) {
    size_t cut = message.rfind(' ', PANEL_LINE);
    if (cut == std::string::npos || cut < PANEL_LINE / 2) cut = PANEL_LINE;
    first = message.substr(0, cut);
    second = message.substr(cut + (message[cut] == ' ' ? 1 : 0));
    if (second.size() > PANEL_LINE) second = second.substr(0, PANEL_LINE - 3) + "...";  // the whole text is on stderr
  }
  gui->Message(first, second, error, SCRIPT_MESSAGE_TIME);
}

std::string located(const ScriptDiagnostics& d, int line, const std::string& what) {
  return d.file() + ":" + std::to_string(line) + ": " + what;
}

}  // namespace

void reloadOpponent(const GameObjects& objects) {
  if (!objects.opponentFromFile || !objects.gui) return;
  KIntelligenz* ki = objects.ki;
  if (!ki->Reload()) {
    objects.gui->Message(text(objects.texte, "10215", "Cannot read:"), ki->Get_diagnostics().file(), true,
                         SCRIPT_MESSAGE_TIME);
    return;
  }
  ScriptDiagnostics& d = ki->Diagnostics();
  int line = 0;
  std::string what;
  const bool mistakes = d.takeNew(&line, &what);  // the load's messages are summed up here
  const std::string title = text(objects.texte, "10214", "Opponent reloaded:");
  if (!mistakes) objects.gui->Message(title, d.file(), false, SCRIPT_MESSAGE_TIME);
  else objects.gui->Message(title, located(d, d.firstLine(), d.firstText()), true, SCRIPT_MESSAGE_TIME);
}

void showScriptMessages(const GameObjects& objects) {
  if (!objects.gui) return;
  int line = 0;
  std::string what;
  ScriptDiagnostics& d = objects.ki->Diagnostics();
  if (d.takeNew(&line, &what)) showInPanel(objects.gui, located(d, line, what), true);
}
