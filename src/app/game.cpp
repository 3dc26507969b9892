// The running game: its objects, the main menu and its choices, and the playing loop of fixed
// 30 logic steps a second with a frame after each pass that stepped.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/game.h"

#include "app/keys.h"
#include "app/opponent.h"
#include "app/step.h"
#include "frame/game_folder.h"
#include "frame/paths.h"
#include "frame/util.h"
#include "frame/window.h"
#include "island/camera.h"
#include "gfx/texte.h"
#include "gui/graphs.h"
#include "gui/guide.h"
#include "gui/gui.h"
#include "gui/menu.h"
#include "ki/ki.h"
#include "saves/saves.h"

#include <allegro.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Arrow keys: Up wins over Down and Right over Left; the two axes are independent. With Shift
// four ordinary steps at once, each kept on the island by the limits.
void scroll(Camera* camera) {
  const int times = shiftHeld() ? 4 : 1;
  for (int i = 0; i < times; i++) {
    if (keyHeld(KEY_UP)) camera->Set_y(2, -1);
    else if (keyHeld(KEY_DOWN)) camera->Set_y(2, 1);
    if (keyHeld(KEY_RIGHT)) camera->Set_x(4, 1);
    else if (keyHeld(KEY_LEFT)) camera->Set_x(4, -1);
  }
}

// "Spielstand 1 - NAME": the slot as the main menu names it, and the name saved in it.
std::string slotTitle(const char* slot, const GameObjects& objects) {
  char name[SAVE_NAME_SIZE];
  readSaveName(slot, name);
  std::string trimmed = name;
  trimmed.erase(trimmed.find_last_not_of(' ') + 1);
  objects.texte->Set_search_dir("menu");
  TextCache words(objects.texte);
  const std::string title = words(std::strcmp(slot, SAVE_SLOT_1) == 0 ? "10020" : "10040");
  objects.texte->Reset_search_dir();
  return trimmed.empty() ? title : title + " - " + trimmed;
}

// Saving and loading answer in the description panel once play goes on.
void answer(const char* what, const char* slot, const GameObjects& objects) {
  if (!objects.gui || !objects.texte) return;
  TextCache words(objects.texte);
  objects.gui->Message(words(what), slotTitle(slot, objects), false);
}

void saveSlot(const char* slot, LoopState& s, const GameObjects& objects) {
  if (speichern(objects.insel, slot, objects.texte)) answer("00482", slot, objects);
  s.menu = 1;
}

// A loaded game goes on at once; a file that is refused changes nothing, and the menu stays
// with a message that says why.
void loadSlot(const char* slot, LoopState& s, const GameObjects& objects) {
  std::string reason;
  if (loadGame(objects, slot, s.clock, &reason)) {
    s.menu = 0;
    answer("00483", slot, objects);
    return;
  }
  s.menu = 1;
  const std::string file = resolvePath(slot);
  char* title = nullptr;
  if (objects.texte) {
    objects.texte->Set_search_dir("menu");
    title = objects.texte->GetString("10190");
    objects.texte->Reset_search_dir();
  }
  showMessage(title ? title : "", file.c_str(), reason.c_str());
  delete[] title;
}

// A menu text of the language file, or `otherwise` when the file is from before it or has no texts.
std::string menuText(const GameObjects& objects, const char* num, const char* otherwise) {
  objects.texte->Set_search_dir("menu");
  char* t = objects.texte->GetString(num);
  const std::string s = std::strcmp(t, "fake") != 0 ? t : otherwise;
  delete[] t;
  objects.texte->Reset_search_dir();
  return s;
}

// The language shows at once; a file that cannot keep it is said in the game, as a failed save is.
void chooseLanguage(int language, const GameObjects& objects) {
  std::string reason;
  if (objects.texte->SetLanguage(language, &reason)) return;
  showMessage(menuText(objects, "10220", "The language is not kept:").c_str(), resolvePath(LANGUAGE_INI).c_str(),
              reason.c_str());
}

}  // namespace

void reportStartNotes(const GameObjects& objects) {
  std::vector<std::string> notes = gameFolderNotes();
  if (!objects.texte->LanguageProblem().empty()) notes.push_back(std::string(LANGUAGE_INI) + ": " + objects.texte->LanguageProblem());
  const std::string title = menuText(objects, "10221", "The game's files:");
  for (const std::string& n : notes) {
    const size_t cut = n.find(": ");  // "FILE: why" on two lines
    const std::string file = n.substr(0, cut), why = cut == std::string::npos ? "" : n.substr(cut + 2);
    showMessage(title.c_str(), file.c_str(), why.c_str());
  }
}

void menuChoice(int result, LoopState& s, const GameObjects& objects) {
  switch (result) {
    case MENU_PLAY:
      s.menu = 0;
      s.gameover = 0;
      s.clock.Continue();
      break;
    case MENU_LOAD1: loadSlot(SAVE_SLOT_1, s, objects); break;
    case MENU_LOAD2: loadSlot(SAVE_SLOT_2, s, objects); break;
    case MENU_SAVE1: saveSlot(SAVE_SLOT_1, s, objects); break;
    case MENU_SAVE2: saveSlot(SAVE_SLOT_2, s, objects); break;
    case MENU_QUIT: s.gameover = 1; break;
    case MENU_HELP:
      helpMenu(objects.texte);
      s.menu = 1;
      break;
    case MENU_GERMAN:
      chooseLanguage(1, objects);
      s.menu = 1;
      break;
    case MENU_ENGLISH:
      chooseLanguage(2, objects);
      s.menu = 1;
      break;
    default: break;  // Escape: the first time it starts the game, later it shows the menu again
  }
}

void playingPass(LoopState& s, const GameObjects& objects) {
  s.curSkip = 0;
  bool stepped = false;
  while (timerCounter.load() > 0) {
    if (s.clock.Held()) {
      s.clock.Hold();
    } else {
      logicStep(objects.insel, objects.ki, s.clock);
      s.logicSteps += 1;
      objects.gui->Observe_step();
    }
    objects.gui->DoGameDLG(&s.menu);
    // Escape closes an overlay first; without one it opens the main menu.
    if (getKeyState(KEY_ESC) == KEY_PRESSED && !objects.gui->Close_overlay()) s.menu = -1;
    addedKeys(s.clock, s.logicSteps, objects);
    s.clock.Set_overlay(objects.gui->Overlay_open());
    showScriptMessages(objects);
    // At a higher speed the steps come faster; the view scrolls at its usual pace.
    if (s.uiSteps++ % s.clock.Speed() == 0) scroll(objects.camera);
    timerCounter -= 1;
    s.curSkip += 1;
    // A backlog beyond 4 steps is dropped: a slow machine runs slower, it does not stall.
    if (s.curSkip > 3) timerCounter = 0;
    stepped = true;
  }
  if (stepped) s.needsRedraw = true;

  if (s.needsRedraw) {
    objects.gui->Set_speed(s.clock.Speed(), s.clock.Paused());
    objects.gui->DoGraphicStuff();
    s.framesCount += 1;
    if (s.framesCounterUpdater <= s.clock.Now()) {
      s.framesCounterUpdater += 30;
      s.frames = s.framesCount;
      s.framesCount = 0;
    }
    if (keyHeld(KEY_F)) objects.texte->Show_text_0f("", 750, 550, s.frames);
    showWithPointer();
    s.needsRedraw = false;
  } else if (!stepped) {
    waitForTick();  // nothing due: sleep until the next step instead of polling for it
  }
  s.clock.Leave_pass();
}

void reportScriptMistakes(const GameObjects& objects) {
  const ScriptDiagnostics& m = objects.ki->Get_diagnostics();
  if (m.count() == 0) return;
  objects.texte->Set_search_dir("menu");
  auto text = [&](const char* num, const char* otherwise) {
    char* t = objects.texte->GetString(num);
    const std::string s = std::strcmp(t, "fake") != 0 ? t : otherwise;  // a language file from before this text
    delete[] t;
    return s;
  };
  const std::string count = text("10210", "The opponent's script has") + " " + std::to_string(m.count()) + " " +
                            (m.count() == 1 ? text("10211", "mistake:") : text("10212", "mistakes:"));
  std::string first = text("10213", "line") + " " + std::to_string(m.firstLine()) + ": " + m.firstText();
  objects.texte->Reset_search_dir();
  if (first.size() > 90) first = first.substr(0, 87) + "...";  // the box grows with its longest line
  showMessage(count.c_str(), m.file().c_str(), first.c_str());
}

int game(const std::string& opponent) {
  LoopState s;
  GameObjects objects;

  GameStart how;
  how.opponent = opponent;
  how.opponentFromSettings = true;
  startGame(objects, how);
  reportStartNotes(objects);
  reportScriptMistakes(objects);
  // A new game shows where to begin, until the player has once closed the hint.
  if (!startHintDismissed()) objects.gui->Open_start_hint();
  int line;
  std::string shown;
  objects.ki->Diagnostics().takeNew(&line, &shown);  // the box has shown the load's mistakes

  while (!s.gameover) {
    clear_to_color(screenbuffer, 0);
    show();
    clear_keybuf();  // keys pressed during play must not act in the menu
    s.clock.Menu_opened();
    menuChoice(mainMenu(objects.texte), s, objects);
    s.clock.Menu_closed(!s.gameover && s.menu == 0);
    objects.gui->RestartGameDLG();
    timerCounter = 0;  // no backlog of logic steps from the time away
    s.needsRedraw = true;
    s.framesCounterUpdater = s.clock.Now();
    getKeyState(KEY_ESC);  // an Escape still held from the menu is not a new press
    while (!s.gameover && s.menu == 0) playingPass(s, objects);
  }

  endGame(objects);
  creditsMenu(objects.texte);
  delete objects.texte;
  return 1;
}
