// Start-up and shutdown of the library, the back buffer, timers, key edges and picture loading.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/util.h"

#include "frame/config.h"

#include "frame/paths.h"
#include "frame/picture_file.h"
#include "frame/scaled_screen.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>

#ifdef ALLEGRO_WITH_XWINDOWS
// Declared by xalleg.h, which would bring all of Xlib's names along with it.
extern "C" void xwin_set_window_name(const char* name, const char* group);
// The library's thread of background work and its reading of the window's input.
#include <allegro/platform/aintunix.h>
#endif

std::atomic<int> timerCounter{0};
std::atomic<int> clockCounter{0};
BITMAP* screenbuffer = nullptr;
BITMAP* screenAlias = nullptr;
double windowScale = 1;
bool fullScreen = false;
WindowRequest requestedWindow;
// True video bitmaps made so far (see videoBitmapsMade).
static int videoBitmaps = 0;
// Logic steps a second of the installed timer (0: no timers, as in headless runs).
static int logicRate = 0;
// How many times as fast the timers were last asked to run.
static int speedFactor = 1;
// Set by the close button's callback, on the library's own thread.
static std::atomic<bool> closePressed{false};

// The loops that wait for the next step sleep on this instead of polling (waitForTick).
static std::mutex tickMutex;
static std::condition_variable tickSignal;
// Ticks of the logic timer so far, whether or not a loop takes them (waitForNextTick).
static std::atomic<unsigned> ticks{0};

void timerCounterUpdater() {
  timerCounter.fetch_add(1);
  ticks.fetch_add(1);
  // The library's timer thread, not a signal handler: it may take the lock. Taking it between
  // the waiter's test and its sleep is what keeps a tick from being missed.
  std::lock_guard<std::mutex> hold(tickMutex);
  tickSignal.notify_all();
}
END_OF_FUNCTION(timerCounterUpdater)

void clockCounterUpdater() { clockCounter.fetch_add(1); }
END_OF_FUNCTION(clockCounterUpdater)

void requestClose() { closePressed = true; }
END_OF_FUNCTION(requestClose)
bool closeRequested() { return closePressed.load(); }
void clearCloseRequest() { closePressed = false; }

int mouseX() {
  if (!pictureScaled()) return mouse_x;
  const PictureRect r = currentPicture();
  return toBuffer(mouse_x, r.x, r.w, screenbuffer ? screenbuffer->w : GAME_W);
}

int mouseY() {
  if (!pictureScaled()) return mouse_y;
  const PictureRect r = currentPicture();
  return toBuffer(mouse_y, r.y, r.h, screenbuffer ? screenbuffer->h : GAME_H);
}

bool pointerInGame() { return fullScreen || mouse_on_screen() != 0; }

// The dialog manager reads the mouse through these; in an enlarged picture they give back-buffer
// coordinates like everything else.
static int scaledGuiMouseX() { return mouseX(); }
static int scaledGuiMouseY() { return mouseY(); }

void useScaledPointer() {
  gui_mouse_x = scaledGuiMouseX;
  gui_mouse_y = scaledGuiMouseY;
}

int videoBitmapsMade() { return videoBitmaps; }

bool haveDisplay() { return gfx_driver != nullptr && screen != nullptr; }

// Under X11 the first "video" bitmap is the visible screen itself; drawing into it would be
// overwritten by the next show(). Such a bitmap is handed back and treated as unavailable.
static BITMAP* try_video_bitmap(int w, int h) {
  if (!haveDisplay()) return nullptr;
  BITMAP* vb = create_video_bitmap(w, h);
  if (vb && is_same_bitmap(vb, screen)) {
    destroy_bitmap(vb);
    return nullptr;
  }
  if (vb) videoBitmaps++;
  return vb;
}

BITMAP* create_offscreen_bitmap(int w, int h) {
  BITMAP* b = try_video_bitmap(w, h);
  if (!b && haveDisplay()) b = create_system_bitmap(w, h);
  if (!b) b = create_bitmap(w, h);
  return b;
}

void init(int w, int h, int fps) {
  srand(static_cast<unsigned>(time(nullptr)));
  // 8-bit text must be chosen before the library starts, or bytes above 127 print as '^'.
  set_uformat(U_ASCII);
#ifdef ALLEGRO_WITH_XWINDOWS
  // The window's class, given before the library makes the window: docks and task bars tie the
  // window to the desktop entry (StartupWMClass) by it, and show the game's own icon.
  xwin_set_window_name("vantorra", "vantorra");
#endif
  if (allegro_init() != 0) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "vantorra: cannot start the game library%s%s (is the display \"%s\" reachable?)\n",
                 allegro_error[0] ? ": " : "", allegro_error, display ? display : "");
    std::exit(1);
  }
  install_keyboard();
  install_mouse();
  install_timer();
  LOCK_FUNCTION(timerCounterUpdater);
  LOCK_FUNCTION(clockCounterUpdater);
  install_int_ex(timerCounterUpdater, 1193181 / (fps > 0 ? fps : 30));
  install_int_ex(clockCounterUpdater, 119318);
  logicRate = fps > 0 ? fps : 30;

  const WindowRequest window = chosenWindow(requestedWindow, configuredWindow());
  windowScale = window.scale;
  std::string why;
  // Full screen when asked; a display that cannot give it leaves the window, and says why.
  if (window.fullScreen && !openFullScreen(&why)) setStartScreenProblem(why);
  if (!fullScreen) {
    const int sw = static_cast<int>(w * windowScale);
    const int sh = static_cast<int>(h * windowScale);
    if (!setGfxMode(GFX_AUTODETECT_WINDOWED, sw, sh) && !setGfxMode(GFX_AUTODETECT_WINDOWED, sw, sh))
      fatalError("Unable to set a graphics mode");
  }
  set_window_title("Vantorra");
  // The close button asks the game to end as Quit does; the window does not just vanish.
  LOCK_FUNCTION(requestClose);
  set_close_button_callback(requestClose);
  if (pictureScaled()) {
    // A larger window: the back buffer keeps the game's size and show() enlarges it.
    useScaledPointer();
    screenbuffer = create_bitmap(w, h);
    if (!screenbuffer) fatalError("Unable to create double buffer");
    clear_to_color(screenbuffer, 0);
    return;
  }

  screenAlias = try_video_bitmap(SCREEN_W, SCREEN_H);
  screenbuffer = try_video_bitmap(SCREEN_W, SCREEN_H);
  if (!screenbuffer) {
    if (screenAlias) destroy_bitmap(screenAlias);
    screenAlias = nullptr;
    screenbuffer = create_system_bitmap(SCREEN_W, SCREEN_H);
    if (!screenbuffer) screenbuffer = create_bitmap(SCREEN_W, SCREEN_H);
    if (!screenbuffer) fatalError("Unable to create double buffer");
  }
  vsync();
}

void done() {
  std::fflush(stdout);
  releaseScaledScreen();  // the console may be a file or a pipe: nothing of the reports stays behind
  if (screenbuffer) destroy_bitmap(screenbuffer);
  screenbuffer = nullptr;
  if (screenAlias) destroy_bitmap(screenAlias);
  screenAlias = nullptr;
}

int setGfxMode(int mode, int width, int height) {
  static const int colorDepths[4] = {32, 32, 16, 16};
  for (int i = 0; i < 4; i++) {
    set_color_depth(colorDepths[i]);
    if (set_gfx_mode(mode, width, height, 0, 0) >= 0) return 1;
    if (set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, width, height, 0, 0) >= 0) return 1;
  }
  return 0;
}

void show() {
  if (pictureScaled()) {
    showScaled();
    return;
  }
  blit(screenbuffer, screen, 0, 0, 0, 0, screenbuffer->w, screenbuffer->h);
}

void setTimerSpeed(int factor) {
  if (factor < 1 || factor == speedFactor) return;
  speedFactor = factor;
  // Only the game's own timers, installed by init(); headless runs have none.
  if (logicRate <= 0) return;
  install_int_ex(timerCounterUpdater, 1193181 / (logicRate * factor));
  install_int_ex(clockCounterUpdater, 119318 / factor);
}

int timerSpeed() { return speedFactor; }

void fatalError(const char* str) {
  std::fflush(stdout);  // what the reports wrote comes out before the end
  // The message box may be unseen (headless runs, a missing xmessage): standard error always gets it.
  std::fprintf(stderr, "vantorra: %s\n", str ? str : "");
  std::fflush(stderr);
  if (haveDisplay()) {
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    allegro_message("%s\n", str ? str : "");
  }
  // A failure must not look like success to whoever started us.
  std::exit(1);
}

static std::atomic<unsigned> overdrawn{0};
void backBufferOverdrawn() { overdrawn.fetch_add(1); }
unsigned backBufferEpoch() { return overdrawn.load(); }

bool mayHoldInput(const InputThread& t) {
  return t.windowSystem && t.threaded && !t.sound && !t.music;
}

// The library reads the window's input on a thread of its own that wakes a thousand times a
// second; on this machine those wake-ups cost as much as drawing the game. While a loop sleeps
// until its next step it holds that thread and reads the input itself on waking: the loop looks
// at the input once a step anyway, and the state it sees is the same. The same thread feeds a
// sound device, so with one open it runs on.
namespace {
class InputHold {
 public:
  InputHold() {
#ifdef ALLEGRO_WITH_XWINDOWS
    InputThread t;
    t.windowSystem = system_driver && system_driver->id == SYSTEM_XWINDOWS;
    t.threaded = _unix_bg_man && _unix_bg_man->multi_threaded;
    t.sound = digi_driver && digi_driver->id != DIGI_NONE;
    t.music = midi_driver && midi_driver->id != MIDI_NONE;
    held = mayHoldInput(t);
    if (held) _unix_bg_man->disable_interrupts();
#endif
  }
  ~InputHold() {
#ifdef ALLEGRO_WITH_XWINDOWS
    if (!held) return;
    _xwin_handle_input();  // what came while we slept, before the loop looks at it
    _unix_bg_man->enable_interrupts();
#endif
  }
  InputHold(const InputHold&) = delete;
  InputHold& operator=(const InputHold&) = delete;

 private:
  bool held = false;
};
}  // namespace

void waitForTick() {
  if (logicRate <= 0) {
    rest(1);  // no timers of the game's own (tests, headless runs): whoever feeds the counter runs on rests
    return;
  }
  InputHold input;
  std::unique_lock<std::mutex> hold(tickMutex);
  // At most a tick and a half at 1x: a counter set by someone else than the timer is seen soon.
  tickSignal.wait_for(hold, std::chrono::milliseconds(50), [] { return timerCounter.load() > 0; });
}

void waitForNextTick() {
  if (logicRate <= 0) {
    rest(1);
    return;
  }
  // The dialogs leave the counter alone, so the tick itself is waited for. The library's thread
  // runs on: it draws the pointer over the menus.
  const unsigned seen = ticks.load();
  std::unique_lock<std::mutex> hold(tickMutex);
  tickSignal.wait_for(hold, std::chrono::milliseconds(50), [seen] { return ticks.load() != seen; });
}

void syncTimer(std::atomic<int>* timer) {
  const int start = timer->load();
  while (timer->load() == start) rest(0);
}

int getKeyState(int keycode) {
  static int keyState[127];
  static int firstTime = 1;
  if (firstTime) {
    firstTime = 0;
    for (int& k : keyState) k = 0;
  }
  if (keycode < 0 || keycode >= 127) return KEY_UNCHANGED;
  if (key[keycode]) {
    if (keyState[keycode] == 0) {
      keyState[keycode] = 1;
      return KEY_PRESSED;
    }
    return KEY_UNCHANGED;
  }
  if (keyState[keycode] == 1) {
    keyState[keycode] = 0;
    return KEY_RELEASED;
  }
  return KEY_UNCHANGED;
}

BITMAP* load_video_bitmap(const char* name) {
  BITMAP* loaded = nullptr;
  std::string reason = "no file name";
  if (name) loaded = loadPictureFile(resolvePath(name), &reason);
  if (!loaded) {
    // The whole name and the reason: a message that cuts the name does not say which file it is.
    const std::string message = std::string("Can't open ") + (name ? name : "(no file name)") + ": " + reason;
    fatalError(message.c_str());
  }
  BITMAP* video = try_video_bitmap(loaded->w, loaded->h);
  if (!video) return loaded;
  blit(loaded, video, 0, 0, 0, 0, loaded->w, loaded->h);
  destroy_bitmap(loaded);
  return video;
}
