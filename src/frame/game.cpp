// The running game: its objects, the main menu and its choices, and the playing loop of fixed
// 30 logic steps a second with a frame after each pass that stepped.
#include "frame/game.h"

#include "frame/config.h"
#include "frame/fenster.h"
#include "frame/paths.h"
#include "frame/util.h"
#include "gfx/camera.h"
#include "gfx/texte.h"
#include "gui/gui.h"
#include "gui/statistik.h"
#include "gui/menu.h"
#include "gui/unpack.h"
#include "ki/ki.h"
#include "ki/schritt.h"
#include "saves/saves.h"
#include "world/world.h"

#include <allegro.h>

#include <cstring>
#include <iostream>
#include <string>

namespace {

// Arrow keys: Up wins over Down and Right over Left; the two axes are independent. With Shift
// four ordinary steps at once, each kept on the island by the limits.
void scroll(Camera* camera) {
  const int times = shiftGehalten() ? 4 : 1;
  for (int i = 0; i < times; i++) {
    if (key[KEY_UP]) camera->Set_y(2, -1);
    else if (key[KEY_DOWN]) camera->Set_y(2, 1);
    if (key[KEY_RIGHT]) camera->Set_x(4, 1);
    else if (key[KEY_LEFT]) camera->Set_x(4, -1);
  }
}

// The keys added on top of the original controls; each acts once per press.
void extraKeys(LoopState& s, const Spiel& spiel) {
  if (getKeyState(KEY_P) == KEY_PRESSED) setPause(s, !s.pause);
  static const int tempi[3] = {1, 2, 4};
  for (int k = 0; k < 3; k++)
    if (getKeyState(KEY_1 + k) == KEY_PRESSED) setTempo(s, tempi[k]);
  if (getKeyState(KEY_M) == KEY_PRESSED) spiel.gui->Toggle_minimap();
  if (getKeyState(KEY_G) == KEY_PRESSED) spiel.gui->Toggle_diagramme();
  if (getKeyState(KEY_HOME) == KEY_PRESSED) spiel.gui->Zur_heimat();
  if (getKeyState(KEY_F12) == KEY_PRESSED) spiel.gui->Bildschirmfoto();
  if (getKeyState(KEY_W) == KEY_PRESSED) {
    // Diagnostics like Q and K: the residents' work steps so far, against the clock.
    long schritte = 0;
    for (int owner = 1; owner <= 2; owner++)
      if (const Kassenbuch* b = spiel.insel->Get_kassenbuch(owner)) schritte += b->arbeitsschritte;
    std::cout << "work steps: " << schritte << " clock: " << clockCounter.load() << " logic steps: " << s.logicSteps
              << " samples: " << spiel.gui->Get_statistik()->Get_messungen().size() << " speed: " << s.tempo
              << (s.pause ? " paused" : "") << std::endl;
  }
}

// Loading restarts the clock at 0: the saved due times are kept modulo 100, so everything falls
// due within the first 10 seconds. A file that is refused changes nothing, the clock included,
// and the menu stays.
void laden(const char* slot, LoopState& s, const Spiel& spiel) {
  const int uhr = clockCounter.load();
  const int ki = s.aiNeedsRefresh;
  clockCounter = 0;
  s.aiNeedsRefresh = 0;
  std::string grund;
  if (open(spiel.insel, slot, &grund)) {
    s.menu = 0;
    spiel.ki->KIload_from_save();
    if (spiel.camera) spiel.camera->Clock_restarted();
    if (spiel.gui) spiel.gui->Spiel_geladen();
    return;
  }
  clockCounter = uhr;
  s.aiNeedsRefresh = ki;
  s.menu = 1;
  const std::string datei = resolvePath(slot);
  char* titel = nullptr;
  if (spiel.texte) {
    spiel.texte->Set_search_dir("menu");
    titel = spiel.texte->GetString("10190");
    spiel.texte->Reset_search_dir();
  }
  showMessage(titel ? titel : "", datei.c_str(), grund.c_str());
  delete[] titel;
}

}  // namespace

void setPause(LoopState& s, bool pause) {
  if (pause == s.pause) return;
  if (pause) {
    s.pauseUhr = clockCounter.load();
  } else {
    clockCounter = s.pauseUhr;  // the time of the pause does not count
  }
  s.pause = pause;
}

void setTempo(LoopState& s, int tempo) {
  if (tempo != 1 && tempo != 2 && tempo != 4) return;
  if (tempo != s.tempo) setTimerSpeed(tempo);
  s.tempo = tempo;
}

void menuAuswahl(int ergebnis, LoopState& s, const Spiel& spiel) {
  switch (ergebnis) {
    case MENU_PLAY:
      // Time spent in the menu does not count.
      s.menu = 0;
      s.gameover = 0;
      clockCounter = s.clockCounterUpdater_VARIABLE;
      s.aiNeedsRefresh = s.aiNeedsRefresh_VARIABLE;
      break;
    case MENU_LOAD1: laden(SPIELSTAND_1, s, spiel); break;
    case MENU_LOAD2: laden(SPIELSTAND_2, s, spiel); break;
    case MENU_SAVE1:
      speichern(spiel.insel, SPIELSTAND_1, spiel.texte);
      s.menu = 1;
      break;
    case MENU_SAVE2:
      speichern(spiel.insel, SPIELSTAND_2, spiel.texte);
      s.menu = 1;
      break;
    case MENU_QUIT: s.gameover = 1; break;
    case MENU_HELP:
      helpMenu(spiel.texte);
      s.menu = 1;
      break;
    case MENU_GERMAN:
      spiel.texte->SetLanguage(1);
      s.menu = 1;
      break;
    case MENU_ENGLISH:
      spiel.texte->SetLanguage(2);
      s.menu = 1;
      break;
    default: break;  // Escape: the first time it starts the game, later it shows the menu again
  }
}

void playingPass(LoopState& s, const Spiel& spiel) {
  s.curSkip = 0;
  bool stepped = false;
  while (timerCounter.load() > 0) {
    if (s.pause) {
      clockCounter = s.pauseUhr;  // game time stands still
    } else {
      logicStep(spiel.insel, spiel.ki, s.aiNeedsRefresh);
      s.logicSteps += 1;
      spiel.gui->Schritt_beobachten();
    }
    spiel.gui->DoGameDLG(&s.menu);
    if (getKeyState(KEY_ESC) == KEY_PRESSED) s.menu = -1;
    extraKeys(s, spiel);
    // At a higher speed the steps come faster; the view scrolls at its usual pace.
    if (s.uiTakt++ % s.tempo == 0) scroll(spiel.camera);
    timerCounter -= 1;
    s.curSkip += 1;
    // A backlog beyond 4 steps is dropped: a slow machine runs slower, it does not stall.
    if (s.curSkip > 3) timerCounter = 0;
    stepped = true;
  }
  if (stepped) s.needsRedraw = true;

  if (s.needsRedraw) {
    spiel.gui->Set_tempo(s.tempo, s.pause);
    spiel.gui->DoGraphicStuff();
    s.framesCount += 1;
    if (s.framesCounterUpdater <= clockCounter.load()) {
      s.framesCounterUpdater += 30;
      s.frames = s.framesCount;
      s.framesCount = 0;
    }
    if (key[KEY_F]) spiel.texte->Show_text_0f("", 750, 550, s.frames);
    showWithPointer();
    s.needsRedraw = false;
  } else if (!stepped) {
    rest(1);  // nothing due: give the processor back instead of spinning until the next step
  }
  if (s.pause) clockCounter = s.pauseUhr;
  s.clockCounterUpdater_VARIABLE = clockCounter.load();
  s.aiNeedsRefresh_VARIABLE = s.aiNeedsRefresh;
}

void erzeugeSpielobjekte(Spiel& spiel) {
  spiel.texte = new Texte;
  spiel.insel = new Insel(spiel.texte);
  spiel.camera = new Camera(spiel.insel);
  spiel.gui = new Gui(spiel.texte, spiel.insel, spiel.camera);
  spiel.ki = new KIntelligenz(spiel.insel);
}

void reportScriptMistakes(const Spiel& spiel) {
  const KiMeldungen& m = spiel.ki->Get_meldungen();
  if (m.anzahl() == 0) return;
  spiel.texte->Set_search_dir("menu");
  auto text = [&](const char* num, const char* otherwise) {
    char* t = spiel.texte->GetString(num);
    const std::string s = std::strcmp(t, "fake") != 0 ? t : otherwise;  // a language file from before this text
    delete[] t;
    return s;
  };
  const std::string count = text("10210", "The opponent's script has") + " " + std::to_string(m.anzahl()) + " " +
                            (m.anzahl() == 1 ? text("10211", "mistake:") : text("10212", "mistakes:"));
  std::string first = text("10213", "line") + " " + std::to_string(m.firstLine()) + ": " + m.firstText();
  spiel.texte->Reset_search_dir();
  if (first.size() > 90) first = first.substr(0, 87) + "...";  // the box grows with its longest line
  showMessage(count.c_str(), m.datei().c_str(), first.c_str());
}

int game() {
  LoopState s;
  Spiel spiel;

  selectGameConfig();
  UnpackAllFiles();
  erzeugeSpielobjekte(spiel);
  DeleteUnpackedFiles();
  reportScriptMistakes(spiel);

  while (!s.gameover) {
    clear_to_color(screenbuffer, 0);
    show();
    clear_keybuf();  // keys pressed during play must not act in the menu
    if (s.tempo != 1) setTimerSpeed(1);  // menus, help and credits keep their own pace
    menuAuswahl(mainMenu(spiel.texte), s, spiel);
    if (!s.gameover && s.menu == 0) setTimerSpeed(s.tempo);  // back to the game's speed only to play
    if (s.pause) s.pauseUhr = clockCounter.load();  // a loaded game stays paused at its clock
    spiel.gui->RestartGameDLG();
    timerCounter = 0;  // no backlog of logic steps from the time away
    s.needsRedraw = true;
    s.framesCounterUpdater = clockCounter.load();
    getKeyState(KEY_ESC);  // an Escape still held from the menu is not a new press
    while (!s.gameover && s.menu == 0) playingPass(s, spiel);
  }

  DeleteRestUnpackedFiles();
  pop_config_state();
  delete spiel.insel;
  delete spiel.gui;
  delete spiel.camera;
  delete spiel.ki;
  creditsMenu(spiel.texte);
  delete spiel.texte;
  return 1;
}
