// Test support: fake graphics driver, memory screen, pthread mutexes and timer for headless dialogs.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/fake_display.h"

#include "frame/config.h"
#include "frame/interface_clock.h"
#include "frame/paths.h"
#include "frame/util.h"

#include <pthread.h>

#include <algorithm>
#include <fstream>
#include <vector>
#include <sstream>

#include <stdexcept>

namespace {

// Value-reset in each constructor; only its id, names, 800 x 600 size and windowed flag are filled
// in, and `gfx_driver` points at it while a FakeDisplay lives.
GFX_DRIVER fakeDriver;

// Holds every global and system-driver hook the constructor replaces, in the order the
// constructor's brace list fills them, so the destructor can put each one back.
struct Saved {
  GFX_DRIVER* driver;
  BITMAP* screen;
  BITMAP* screenbuffer;
  void* (*create_mutex)(void);
  void (*destroy_mutex)(void*);
  void (*lock_mutex)(void*);
  void (*unlock_mutex)(void*);
  _DRIVER_INFO* (*timer_drivers)(void);
  int (*gui_mouse_x)(void);
  int (*gui_mouse_y)(void);
  int (*gui_mouse_z)(void);
  int (*gui_mouse_b)(void);
} saved;

// `active` enforces one instance at a time; fakeX, fakeY and fakeB are what the replacement
// gui_mouse hooks report.
bool active = false;
int fakeX = 0, fakeY = 0, fakeB = 0;

// The mutex is recursive, so a thread that already holds it may lock it again (each lock still
// needs its unlock); it lives on the heap until dropMutex frees it.
void* makeMutex() {
  auto* m = new pthread_mutex_t;
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(m, &attr);
  pthread_mutexattr_destroy(&attr);
  return m;
}
void dropMutex(void* h) {
  auto* m = static_cast<pthread_mutex_t*>(h);
  pthread_mutex_destroy(m);
  delete m;
}
void lockMutex(void* h) { pthread_mutex_lock(static_cast<pthread_mutex_t*>(h)); }
void unlockMutex(void* h) { pthread_mutex_unlock(static_cast<pthread_mutex_t*>(h)); }

// Offers only the library's pthread timer driver; the all-zero entry ends the list.
_DRIVER_INFO timerList[] = {
    {TIMERDRV_UNIX_PTHREADS, &timerdrv_unix_pthreads, TRUE},
    {0, nullptr, 0},
};
_DRIVER_INFO* timerDrivers() { return timerList; }

// The manual timers: what was installed, with its period and the time it has had since it last ran.
struct Installed {
  // Exactly one of proc and paramProc is set, matching which install hook created the entry.
  void (*proc)();
  void (*paramProc)(void*);
  void* param;
  long period;   // library ticks (TIMERS_PER_SECOND a second)
  // Library ticks gathered since the timer last ran; after a run the remainder below one period is
  // kept for the next advance.
  long long waited;
};
// Kept in install order, which is the order advance runs them in.
std::vector<Installed> installed;
// Milliseconds of manual time, reset to 0 by a manual constructor and handed to the interface
// clock on every advance.
int64_t manualNow = 0;

int manualInit() { return 0; }
void manualExit() { installed.clear(); }
// Installing a proc already present only changes its period and keeps its waited time, so the list
// never holds it twice; 0 reports success.
int manualInstall(void (*proc)(), long speed) {
  for (Installed& t : installed)
    if (t.proc == proc) return t.period = speed, 0;
  installed.push_back({proc, nullptr, nullptr, speed, 0});
  return 0;
}
// Removes every entry for `proc`; an unknown proc leaves the list as it is.
void manualRemove(void (*proc)()) {
  installed.erase(std::remove_if(installed.begin(), installed.end(), [&](const Installed& t) { return t.proc == proc; }),
                  installed.end());
}
// Keyed on the pair: the same proc with another param is a separate timer.
int manualInstallParam(void (*proc)(void*), void* param, long speed) {
  for (Installed& t : installed)
    if (t.paramProc == proc && t.param == param) return t.period = speed, 0;
  installed.push_back({nullptr, proc, param, speed, 0});
  return 0;
}
void manualRemoveParam(void (*proc)(void*), void* param) {
  installed.erase(std::remove_if(installed.begin(), installed.end(),
                                 [&](const Installed& t) { return t.paramProc == proc && t.param == param; }),
                  installed.end());
}
// A rest of the code under test is time passing on the display's clock: its timers run.
void manualRest(unsigned int ms, void (*callback)()) {
  // Each millisecond calls the callback and then advances by 1, so rest(3) calls it three times
  // and runs timers three times; rest(0) lets no time pass.
  for (unsigned int i = 0; i < ms; i++) {
    if (callback) callback();
    FakeDisplay::advance(1);
  }
}

// Id and names first, then the hooks in TIMER_DRIVER's field order; the two unfilled hooks stay
// null.
TIMER_DRIVER manualTimers = {
    AL_ID('M', 'A', 'N', 'U'), "manual timers", "manual timers", "manual timers", manualInit, manualExit,
    manualInstall, manualRemove, manualInstallParam, manualRemoveParam, nullptr, nullptr, manualRest,
};
_DRIVER_INFO manualTimerList[] = {
    {AL_ID('M', 'A', 'N', 'U'), &manualTimers, TRUE},
    {0, nullptr, 0},
};
_DRIVER_INFO* manualTimerDrivers() { return manualTimerList; }
// Remembers the constructor's choice so the destructor knows whether to restore the steady
// interface clock.
bool manual = false;

// The wheel always reads 0; position and buttons come from mouse() and buttons().
int fakeMouseX() { return fakeX; }
int fakeMouseY() { return fakeY; }
int fakeMouseZ() { return 0; }
int fakeMouseB() { return fakeB; }

}  // namespace

FakeDisplay::FakeDisplay(Timers timers) {
  // Throws before anything is changed, so a live instance's saved state is never overwritten.
  if (active) throw std::logic_error("one FakeDisplay at a time");
  active = true;
  saved = {gfx_driver,
           screen,
           screenbuffer,
           system_driver->create_mutex,
           system_driver->destroy_mutex,
           system_driver->lock_mutex,
           system_driver->unlock_mutex,
           system_driver->timer_drivers,
           gui_mouse_x,
           gui_mouse_y,
           gui_mouse_z,
           gui_mouse_b};

  system_driver->create_mutex = makeMutex;
  system_driver->destroy_mutex = dropMutex;
  system_driver->lock_mutex = lockMutex;
  system_driver->unlock_mutex = unlockMutex;
  manual = timers == Timers::Manual;
  // With Timers::Manual the interface clock is also set to 0, so it and the manual timers start
  // together.
  system_driver->timer_drivers = manual ? manualTimerDrivers : timerDrivers;
  if (manual) setInterfaceMillis(manualNow = 0);

  fakeDriver = GFX_DRIVER();
  fakeDriver.id = AL_ID('F', 'A', 'K', 'E');
  fakeDriver.name = fakeDriver.desc = fakeDriver.ascii_name = "fake display";
  fakeDriver.w = 800;
  fakeDriver.h = 600;
  fakeDriver.windowed = TRUE;
  gfx_driver = &fakeDriver;
  // Both bitmaps are memory bitmaps cleared to colour 0, so tests start from a black screen and
  // back buffer.
  screen = create_bitmap(800, 600);
  clear_to_color(screen, 0);
  screenbuffer = create_bitmap(800, 600);
  clear_to_color(screenbuffer, 0);

  gui_mouse_x = fakeMouseX;
  gui_mouse_y = fakeMouseY;
  gui_mouse_z = fakeMouseZ;
  gui_mouse_b = fakeMouseB;
  // Starts the pointer at the origin with no buttons, in the fake values and in the library's
  // mouse globals alike.
  mouse(0, 0, 0);
}

FakeDisplay::~FakeDisplay() {
  // Stops the timers before anything is torn down; with manual timers this runs manualExit, which
  // empties `installed`.
  remove_timer();
  destroy_bitmap(screenbuffer);
  destroy_bitmap(screen);
  screen = saved.screen;
  screenbuffer = saved.screenbuffer;
  gfx_driver = saved.driver;
  system_driver->create_mutex = saved.create_mutex;
  system_driver->destroy_mutex = saved.destroy_mutex;
  system_driver->lock_mutex = saved.lock_mutex;
  system_driver->unlock_mutex = saved.unlock_mutex;
  system_driver->timer_drivers = saved.timer_drivers;
  gui_mouse_x = saved.gui_mouse_x;
  gui_mouse_y = saved.gui_mouse_y;
  gui_mouse_z = saved.gui_mouse_z;
  gui_mouse_b = saved.gui_mouse_b;
  // Leaves the library's mouse globals and the fake values at 0 for whatever runs next.
  mouse(0, 0, 0);
  if (manual) useSteadyInterfaceClock();
  manual = false;
  active = false;
}

void FakeDisplay::advance(int ms) {
  setInterfaceMillis(manualNow += ms);
  // Example: with the library's 1193181 ticks a second, advance(1) adds 1193 ticks and drops the
  // remainder, so a thousand advance(1) calls add 1193000, slightly less than one advance(1000).
  const long long ticks = static_cast<long long>(ms) * TIMERS_PER_SECOND / 1000;
  // A copy: a timer may install or remove timers.
  const std::vector<Installed> now = installed;
  for (const Installed& t : now) {
    // Looks up the live entry for each copied timer: one removed by an earlier callback is
    // skipped, and a period of 0 or less is skipped too, since the loop below would never end.
    auto it = std::find_if(installed.begin(), installed.end(),
                           [&](const Installed& u) { return u.proc == t.proc && u.paramProc == t.paramProc && u.param == t.param; });
    if (it == installed.end() || it->period <= 0) continue;
    it->waited += ticks;
    // Runs as often as the period fits: a 100-tick period with nothing waited runs 11 times on
    // advance(1) and keeps 93 ticks; timers installed during this call are absent from the copy
    // and first run on a later advance.
    while (it->waited >= it->period) {
      it->waited -= it->period;
      if (t.proc) t.proc();
      else t.paramProc(t.param);
      // Looked up again after every run because the callback may have grown the vector
      // (invalidating `it`) or removed itself.
      it = std::find_if(installed.begin(), installed.end(),
                        [&](const Installed& u) { return u.proc == t.proc && u.paramProc == t.paramProc && u.param == t.param; });
      if (it == installed.end()) break;
    }
  }
}

// Sets both the fake values and the library's mouse_x and mouse_y, so code reading either sees the
// same pointer.
void FakeDisplay::mouse(int x, int y, int b) {
  fakeX = x;
  fakeY = y;
  mouse_x = x;
  mouse_y = y;
  buttons(b);
}

// Changes only the buttons; the pointer stays where it is.
void FakeDisplay::buttons(int b) {
  fakeB = b;
  mouse_b = b;
}

namespace {

// A colour below 0 paints the whole picture in the mask colour (255, 0, 255).
struct StandIn {
  const char* key;   // key in section "bilder", or nullptr for a fixed file name
  const char* file;  // default file name
  int w, h, colour;
};

// Widths are written as frame count times frame width, e.g. 10 * 64 = 640 pixels for the meadow;
// the two large buttons name the same file, which is simply written twice.
const StandIn VIEW_PICTURES[] = {
    {"wiese_bmp", "data//Wiese.bmp", 10 * 64, 32, STANDIN_MEADOW},
    {"lumberjackshut_bmp", "data//Lumberjackshut.bmp", 32 * 64, 32, STANDIN_LUMBERJACKSHUT},
    {"erzmine_bmp", "data//erzmine.bmp", 64, 32, STANDIN_ERZMINE},
    {"farm_bmp", "data//Farm.bmp", 64, 32, STANDIN_FARM},
    {"haus_bmp", "data//haus.bmp", 64, 32, STANDIN_HAUS},
    {"markthaus_bmp", "data//Markthaus.bmp", 64, 32, STANDIN_MARKTHAUS},
    {"goldmine_bmp", "data//goldmine.bmp", 64, 32, STANDIN_GOLDMINE},
    {"feldweg_bmp", "data//feldweg.bmp", 64, 32, STANDIN_FELDWEG},
    {"besitzer1_bmp", "data//besitzer1.bmp", 8 * 64, 32, -1},
    {"besitzer2_bmp", "data//besitzer2.bmp", 8 * 64, 32, -1},
    {"baumarkierung", "data//baumarkierung.bmp", 64, 32, STANDIN_MARK},
    {"rote_baumarkierung", "data//red_baumarkierung.bmp", 64, 32, STANDIN_RED_MARK},
    {"mouse_abreissen", "data//abreissen.bmp", 6 * 30, 40, STANDIN_AXE},
    {"empty", "data//empty.bmp", 30, 40, -1},
    {"button_BAUEN_", "data//stdbutton.bmp", 160, 40, STANDIN_BUTTON},
    {"button_HAUPTMENU_", "data//stdbutton.bmp", 160, 40, STANDIN_BUTTON},
    {"button_LUMBERJACKSHUT_", "data//icon_lumberjack.bmp", 64, 64, 0x208020},
    {"button_ERZMINE_", "data//icon_erzmine.bmp", 64, 64, 0x707070},
    {"button_FARM_", "data//icon_farm.bmp", 64, 64, 0xC0C020},
    {"button_HAUS_", "data//icon_haus.bmp", 64, 64, 0xA03020},
    {"button_MARKTHAUS_", "data//icon_markthaus.bmp", 64, 64, 0x2030A0},
    {"button_GOLDMINE_", "data//icon_goldmine.bmp", 64, 64, 0xE0B000},
    {"button_FELDWEG_", "data//icon_feldweg.bmp", 64, 64, 0x907050},
    {"button_ABREISSEN_", "data//icon_abreissen.bmp", 64, 64, 0x500000},
    {nullptr, "data//Leiste.bmp", 800, 70, STANDIN_TOP_BAR},
    {nullptr, "data//Baumenu.bmp", 200, 530, STANDIN_SIDE_PANEL},
    {nullptr, "data//Holz.bmp", 32, 32, 0x8B5A2B},
    {nullptr, "data//Eisenerz.bmp", 32, 32, 0x5A5A6A},
    {nullptr, "data//Nahrung.bmp", 32, 32, 0xD2A040},
    {nullptr, "data//Gold.bmp", 32, 32, 0xFFD700},
    {nullptr, "data//inc_button.bmp", 7, 7, STANDIN_LEVER},
    {nullptr, "data//dec_button.bmp", 7, 7, STANDIN_LEVER},
};

// Splits 0xRRGGBB into channels for the current colour depth: 0x30A030 becomes makecol(48, 160,
// 48).
int rgb(int c) { return makecol((c >> 16) & 255, (c >> 8) & 255, c & 255); }

}  // namespace

// Only keyed entries are listed; fixed file names are never read from the configuration.
std::string viewPictureSection() {
  std::string s;
  for (const StandIn& p : VIEW_PICTURES)
    if (p.key) s += std::string(p.key) + " = " + p.file + "\n";
  return s;
}

void writeViewPictures() {
  for (const StandIn& p : VIEW_PICTURES) {
    // Keyed pictures go where the current configuration's section says, so a configuration must
    // already be selected.
    const char* file = p.key ? get_config_string(PICTURE_SECTION, p.key, p.file) : p.file;
    BITMAP* bmp = create_bitmap(p.w, p.h);
    clear_to_color(bmp, p.colour < 0 ? makecol(255, 0, 255) : rgb(p.colour));
    const std::string path = resolvePath(file);
    save_bitmap(path.c_str(), bmp, nullptr);
    destroy_bitmap(bmp);
  }
}

std::string viewGameIni(const std::string& extra) {
  // An unreadable file yields empty text and no [bilder], so the result is just the new section
  // plus `extra`.
  std::ifstream in("data/game.ini");
  std::ostringstream all;
  all << in.rdbuf();
  std::string text = all.str();
  const size_t start = text.find("[bilder]");
  if (start != std::string::npos) {
    // The search starts after `start` and the erase runs through the newline before the next
    // header, so "[a]\nx=1\n[bilder]\np=q\n[c]\n" becomes "[a]\nx=1\n[c]\n"; without a later
    // section everything from [bilder] on goes.
    const size_t end = text.find("\n[", start + 1);
    text.erase(start, end == std::string::npos ? std::string::npos : end + 1 - start);
  }
  return text + "\n[bilder]\n" + viewPictureSection() + extra;
}
