// The running game: its objects, the main menu and its choices, and the playing loop of fixed
// 30 logic steps a second with a frame after each pass that stepped.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/game.h"

#include "app/keys.h"
#include "app/opponent.h"
#include "app/step.h"
#include "frame/game_folder.h"
#include "frame/paths.h"
#include "frame/scaled_screen.h"
#include "frame/util.h"
#include "frame/window.h"
#include "island/camera.h"
#include "gfx/texte.h"
#include "gui/graphs.h"
#include "gui/ask.h"
#include "gui/guide.h"
#include "gui/gui.h"
#include "gui/menu.h"
#include "gui/new_game.h"
#include "ki/ki.h"
#include "saves/saves.h"
#include "frame/interface_clock.h"
#include "sound/sound.h"

#include <allegro.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// How often the view is taken for its sounds, in milliseconds.
const int64_t VIEW_HEARD_EVERY = 300;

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
  const char* num = std::strcmp(slot, SAVE_SLOT_1) == 0 ? "10020" : std::strcmp(slot, SAVE_SLOT_2) == 0 ? "10040" : "10252";
  const std::string title = words(num);
  objects.texte->Reset_search_dir();
  return trimmed.empty() || std::strcmp(slot, AUTOSAVE_FILE) == 0 ? title : title + " - " + trimmed;
}

// Saving and loading answer in the description panel once play goes on.
void answer(const char* what, const char* slot, const GameObjects& objects) {
  if (!objects.gui || !objects.texte) return;
  TextCache words(objects.texte);
  objects.gui->Message(words(what), slotTitle(slot, objects), false);
}

// A menu text of the language file ("" for a file from before it).
std::string menuWord(const GameObjects& objects, const char* num) {
  if (!objects.texte) return "";
  objects.texte->Set_search_dir("menu");
  TextCache words(objects.texte);
  const std::string s = words(num);
  objects.texte->Reset_search_dir();
  return s;
}

// A load or save that failed, said in the game's own panel over the menu.
void failed(const char* title, const char* slot, const std::string& reason, const GameObjects& objects) {
  notice(objects.texte, menuWord(objects, title), resolvePath(slot), reason);
}

// True when saved; the menu comes back either way.
bool saveSlot(const char* slot, LoopState& s, const GameObjects& objects) {
  std::string reason;
  s.menu = 1;
  if (speichern(objects.insel, slot, objects.texte, &reason)) {
    s.watch.Saved(gameProgress(s, objects));
    answer("00482", slot, objects);
    playEffect(Effect::Saved);
    return true;
  }
  playEffect(Effect::Refusal);
  if (!reason.empty()) failed("10200", slot, reason, objects);
  return false;
}

// Before the game is left by what `action` names (a text): nothing is lost. True when it may be
// left: it was saved (into the slot the player chose) or the player chose to go on without.
bool saveFirst(const char* action, LoopState& s, const GameObjects& objects) {
  if (!s.watch.Unsaved(gameProgress(s, objects))) return true;
  switch (askSaveFirst(objects.texte, action)) {
    case SaveFirst::Slot1: return saveSlot(SAVE_SLOT_1, s, objects);
    case SaveFirst::Slot2: return saveSlot(SAVE_SLOT_2, s, objects);
    case SaveFirst::Discard: return true;
    case SaveFirst::Cancel: break;
  }
  return false;
}

// A loaded game goes on at once; an empty slot cannot be loaded, and a file that is refused
// changes nothing: the menu stays, with the game's panel saying why.
void loadSlot(const char* slot, LoopState& s, const GameObjects& objects) {
  s.menu = 1;
  if (slotInfo(slot).empty || !saveFirst("10242", s, objects)) return;
  std::string reason;
  // A write of the autosave still under way must be done before the file is read.
  if (!s.autosave.Finish(&reason)) std::fprintf(stderr, "vantorra: %s: %s\n", AUTOSAVE_FILE, reason.c_str());
  if (loadGame(objects, slot, s.clock, &reason)) {
    s.menu = 0;
    s.watch.Started(gameProgress(s, objects), s.clock.Now());
    answer("00483", slot, objects);
    s.cues.Reset(*objects.insel);
    playEffect(Effect::Loaded);
    return;
  }
  playEffect(Effect::Refusal);
  failed("10190", slot, reason, objects);
}

// Quit, from the menu or by the window's close button.
void leave(LoopState& s, const GameObjects& objects) {
  const long now = gameProgress(s, objects);
  std::string reason;
  s.autosave.Finish(&reason);
  // With the autosave on, the game is kept there: the next start offers to continue it.
  if (s.watch.On() && !s.watch.Kept(now)) {
    if (writeAutosaveNow(objects.insel, &reason)) {
      s.watch.Autosaved(now, s.clock.Now());
    } else {
      failed("10256", AUTOSAVE_FILE, reason, objects);
    }
  }
  if (s.watch.On() && s.watch.Kept(now)) {
    s.kept = s.watch.Unsaved(now);
    s.gameover = 1;
    return;
  }
  // Without the autosave (or when it could not be written) the player is asked.
  if (saveFirst(s.closing ? "10244" : "10241", s, objects)) {
    s.gameover = 1;
    return;
  }
  s.menu = 1;
}

void newGameChoice(LoopState& s, GameObjects& objects) {
  s.menu = 1;
  NewGame chosen;
  if (!newGameDialog(objects.texte, objects.opponent, &chosen) || !saveFirst("10243", s, objects)) return;
  startNewGame(chosen.opponent, chosen.island, s, objects);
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

// The sounds follow the pass: a paused game is quiet, and a few times a second the view is taken
// for the sounds of the surroundings.
void hearPass(LoopState& s, const GameObjects& objects) {
  setScene(s.clock.Paused() ? Scene::Paused : Scene::Playing);
  const int64_t now = interfaceMillis();
  if (now - s.viewHeard >= VIEW_HEARD_EVERY || now < s.viewHeard) {
    s.viewHeard = now;
    if (objects.camera) setViewSounds(viewSoundsOf(objects.camera->Survey()));
  }
  soundStep();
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

long gameProgress(const LoopState& s, const GameObjects& objects) {
  return s.logicSteps + (objects.gui ? objects.gui->Acts() : 0);
}

void menuChoice(int result, LoopState& s, GameObjects& objects) {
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
    case MENU_QUIT: leave(s, objects); break;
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
    case MENU_NEW: newGameChoice(s, objects); break;
    case MENU_CONTINUE: loadSlot(AUTOSAVE_FILE, s, objects); break;
    case MENU_SOUND:
      soundPage(objects.texte);
      s.menu = 1;
      break;
    default: break;  // Escape: the first time it starts the game, later it shows the menu again
  }
}

void menuVisit(LoopState& s, GameObjects& objects) {
  setScene(Scene::Menu);
  s.clock.Menu_opened();
  // A press of the close button in play, or one that closed the menu, is Quit's.
  int choice = s.closing ? MENU_QUIT : mainMenu(objects.texte);
  if (closeRequested()) {
    clearCloseRequest();
    s.closing = true;
    choice = MENU_QUIT;
  }
  menuChoice(choice, s, objects);
  s.closing = false;
  s.clock.Menu_closed(!s.gameover && s.menu == 0);
  objects.gui->RestartGameDLG();
  timerCounter = 0;  // no backlog of logic steps from the time away
  s.needsRedraw = true;
  s.framesCounterUpdater = s.clock.Now();
}

void autosaveInPlay(LoopState& s, const GameObjects& objects) {
  const long now = gameProgress(s, objects);
  std::string reason;
  bool ok = s.autosave.Finish(&reason);
  // Nothing new since the last one: the file on disk is this game already.
  if (ok && !s.watch.Kept(now)) ok = s.autosave.Start(objects.insel, &reason);
  s.watch.Autosaved(now, s.clock.Now());
  if (!ok && objects.gui) objects.gui->Message(menuWord(objects, "10256"), reason, true, std::chrono::seconds(6));
}

void startNewGame(const std::string& opponent, unsigned island, LoopState& s, GameObjects& objects) {
  std::string reason;
  s.autosave.Finish(&reason);
  GameStart how;
  how.window = objects.gui != nullptr;
  how.opponent = opponent;
  how.opponentFromSettings = true;
  // A script that cannot be read leaves the standard opponent; the player is told.
  GameStart probe;
  if (!chooseOpponent(probe, opponent))
    notice(objects.texte, menuWord(objects, "10215"), opponent, menuWord(objects, "10257"));
  newGame(objects, how, island);
  if (objects.texte) reportScriptMistakes(objects);
  int line;
  std::string shown;
  objects.ki->Diagnostics().takeNew(&line, &shown);  // the box has shown the load's mistakes
  // Nothing of the old game's time stays: the clock at 0, no pause, normal speed.
  s.clock.Set_speed(1);
  s.clock = GameClock();
  s.clock.Start();
  s.watch.Started(gameProgress(s, objects), 0);
  s.cues.Reset(*objects.insel);
  s.menu = 0;
  s.gameover = 0;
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
      s.cues.Step(*objects.insel);
    }
    objects.gui->DoGameDLG(&s.menu);
    // Escape closes an overlay or puts the tool away first; without either it opens the main menu.
    if (getKeyState(KEY_ESC) == KEY_PRESSED && !objects.gui->Escape()) s.menu = -1;
    addedKeys(s.clock, s.logicSteps, objects);
    s.clock.Set_overlay(objects.gui->Overlay_open());
    showScriptMessages(objects);
    // At a higher speed the steps come faster; the view scrolls at its usual pace.
    if (s.uiSteps++ % s.clock.Speed() == 0) {
      scroll(objects.camera);
      objects.gui->Scroll_by_pointer();
    }
    timerCounter -= 1;
    s.curSkip += 1;
    // A backlog beyond 4 steps is dropped: a slow machine runs slower, it does not stall.
    if (s.curSkip > 3) timerCounter = 0;
    stepped = true;
  }
  if (stepped) s.needsRedraw = true;
  if (s.watch.Due(s.clock.Now())) autosaveInPlay(s, objects);
  // The window's close button: the menu's Quit answers it, with its question.
  if (closeRequested()) {
    clearCloseRequest();
    s.closing = true;
    s.menu = 1;
  }
  hearPass(s, objects);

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
  if (!startScreenProblem().empty()) objects.gui->Notice("00770", startScreenProblem(), true);
  int line;
  std::string shown;
  objects.ki->Diagnostics().takeNew(&line, &shown);  // the box has shown the load's mistakes
  s.cues.Reset(*objects.insel);

  s.watch = SaveWatch(autosaveMinutes());
  s.watch.Started(0, 0);
  while (!s.gameover) {
    clear_to_color(screenbuffer, 0);
    show();
    clear_keybuf();  // keys pressed during play must not act in the menu
    menuVisit(s, objects);
    getKeyState(KEY_ESC);  // an Escape still held from the menu is not a new press
    while (!s.gameover && s.menu == 0) playingPass(s, objects);
  }

  std::string reason;
  if (!s.autosave.Finish(&reason)) std::fprintf(stderr, "vantorra: %s: %s\n", AUTOSAVE_FILE, reason.c_str());
  endGame(objects);
  creditsMenu(objects.texte, s.kept);
  delete objects.texte;
  return 1;
}
