// Start-up, screen, the two timer counters and the small utilities every part of the game uses.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <allegro.h>
#include <atomic>

// Logic-step counter: the timer adds 1 thirty times a second, the game loop takes 1 per step.
extern std::atomic<int> timerCounter;
// Game clock in tenths of a second: the timer adds 1 ten times a second.
extern std::atomic<int> clockCounter;

// Back buffer the size of the screen; everything is drawn here and copied out by show().
extern BITMAP* screenbuffer;
// Screen-sized video bitmap made before the back buffer; nothing draws on it.
extern BITMAP* screenAlias;

// The screen: a top bar 800 x 70, a side panel 200 wide below it, and the map view to its right;
// this is where the map view sits and how large it is.
const int VIEW_LEFT = 200;
const int VIEW_TOP = 70;
const int VIEW_W = 600;
const int VIEW_H = 530;

enum { KEY_UNCHANGED = 0, KEY_PRESSED = 1, KEY_RELEASED = 2 };

void timerCounterUpdater();
void clockCounterUpdater();

void init(int w, int h, int fps);
void done();
int setGfxMode(int mode, int width, int height);
void show();
// The logic and clock timers run `factor` times as fast (1 normal); nothing without timers.
void setTimerSpeed(int factor);
// The factor last given to setTimerSpeed (1 at the start).
int timerSpeed();
[[noreturn]] void fatalError(const char* str);
void syncTimer(std::atomic<int>* timer);
// Sleeps until a logic step is due (timerCounter > 0), woken by the timer instead of polling;
// returns at once when one is due, and after at most 50 ms in any case. Without the game's
// timers (init() not run) it rests 1 ms, as the loops did before.
void waitForTick();
// Sleeps until the logic timer's next tick, taken or not (the dialogs' loops), at most 50 ms;
// without the game's timers it rests 1 ms.
void waitForNextTick();
// Something else than the game's frame drew over the back buffer (a dialog, a clear, a new
// buffer): what a frame keeps there from the last one must be drawn again. The epoch counts it.
void backBufferOverdrawn();
unsigned backBufferEpoch();
// What decides whether a sleeping loop may hold the library's input thread and read the input
// itself on waking: only a threaded X11 window without a sound or music device.
struct InputThread {
  bool windowSystem = false;  // the window is an X11 one
  bool threaded = false;      // the library's background work runs on a thread
  bool sound = false;         // a sound device is open: the thread feeds it
  bool music = false;         // a music device is open
};
bool mayHoldInput(const InputThread& t);
// The keyboard, read in two ways: the edges of a key (getKeyState, each key's last state kept
// in one table) and whether it is down now (keyHeld). Every key the game reads goes through one
// of the two.
int getKeyState(int keycode);
inline bool keyHeld(int keycode) { return keycode >= 0 && keycode < KEY_MAX && key[keycode] != 0; }
// Either Shift key is down (faster scrolling, keeping the building tool).
inline bool shiftHeld() { return keyHeld(KEY_LSHIFT) || keyHeld(KEY_RSHIFT); }
// Either Ctrl key, either Alt key (Alt Gr too) is down.
inline bool ctrlHeld() { return keyHeld(KEY_LCONTROL) || keyHeld(KEY_RCONTROL); }
inline bool altHeld() { return keyHeld(KEY_ALT) || keyHeld(KEY_ALTGR); }
BITMAP* load_video_bitmap(const char* name);

// The game's picture: the back buffer is this large, whatever the window's size.
const int GAME_W = 800;
const int GAME_H = 600;
// How many times larger than the back buffer the window is (1, the default, up to 4 in steps of
// 0.25); init() takes the scale asked for with --scale, else the one of data//game.ini ("auto":
// the largest that fits the screen).
extern double windowScale;
// The picture fills the screen (F11, Alt+Enter, --fullscreen, [fenster] vollbild), fitted
// between black bars; windowScale is then the window's to come back to.
extern bool fullScreen;
// The picture is not shown pixel for pixel at the window's top left: dialogs and message boxes
// then run in the back buffer, and the pointer is mapped back into it.
inline bool pictureScaled() { return fullScreen || windowScale != 1.0; }
// The dialog manager reads the pointer in back-buffer coordinates from now on.
void useScaledPointer();
// The mouse pointer in back-buffer coordinates: the pixel of the picture it is over.
int mouseX();
int mouseY();
// The pointer is over the game: in full screen always, in a window while the window has it.
bool pointerInGame();

// The window's close button: its press is kept until the game answers it (Quit's way out, with
// its question). The library's callback only sets it; tests press it with requestClose.
void requestClose();
bool closeRequested();
void clearCloseRequest();

// True when a real graphics driver is running (a window exists). Off-screen video
// bitmaps, timers and dialogs need one; headless runs (tests, the simulator) have none.
bool haveDisplay();

// Creates an off-screen bitmap that is never the visible screen: a true video bitmap when
// the driver offers one separate from the screen, else a system or memory bitmap.
BITMAP* create_offscreen_bitmap(int w, int h);
// How many true video bitmaps were made; a new screen mode would take them along.
int videoBitmapsMade();
