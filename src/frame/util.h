// Start-up, screen, the two timer counters and the small utilities every part of the game uses.
#pragma once

#include <allegro.h>
#include <atomic>
#include <functional>

// Logic-step counter: the timer adds 1 thirty times a second, the game loop takes 1 per step.
extern std::atomic<int> timerCounter;
// Game clock in tenths of a second: the timer adds 1 ten times a second.
extern std::atomic<int> clockCounter;

// Back buffer the size of the screen; everything is drawn here and copied out by show().
extern BITMAP* screenbuffer;
// Screen-sized video bitmap made before the back buffer; nothing draws on it.
extern BITMAP* screenAlias;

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
int getKeyState(int keycode);
// Either Shift key is down (faster scrolling, keeping the building tool).
inline bool shiftHeld() { return key[KEY_LSHIFT] || key[KEY_RSHIFT]; }
BITMAP* load_video_bitmap(const char* name);

// Tells the player something went wrong without ending the game: a message box with the three
// lines in the game window, or standard error when there is no window.
void showMessage(const char* line1, const char* line2, const char* line3);

// Runs a dialog modally on the screen, as the library's do_dialog does, but gives the processor
// back between its polls, and `pass` (when given) runs after each poll. Keys still queued from
// before do not reach it. Returns the index of the object that closed it, -1 for Escape.
int doDialog(DIALOG* dialog, int focus, const std::function<void()>& pass = {});

// True when a real graphics driver is running (a window exists). Off-screen video
// bitmaps, timers and dialogs need one; headless runs (tests, the simulator) have none.
bool haveDisplay();

// Creates an off-screen bitmap that is never the visible screen: a true video bitmap when
// the driver offers one separate from the screen, else a system or memory bitmap.
BITMAP* create_offscreen_bitmap(int w, int h);
