// Test support: a stand-in display so the dialog manager, timers and the interface run headless.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <allegro.h>

#include <string>

// While alive: a fake 800 x 600 graphics driver with a memory `screen`, pthread mutexes and a
// timer driver in the system driver (init_dialog installs a timer), a memory back buffer in
// `screenbuffer`, and a mouse whose position and buttons the test sets. Everything is put back as
// it was on destruction. One at a time.
//
// The timers run in real time (the library's pthread driver), or, with Timers::Manual, only when
// the test moves time on with advance(): then the library's timers (the dialog manager's wait for
// a double click) and the interface's clock (frame/interface_clock.h) both stand until it does,
// and a test never sleeps to wait for the interface.
class FakeDisplay {
 public:
  enum class Timers { Real, Manual };
  explicit FakeDisplay(Timers timers = Timers::Real);
  ~FakeDisplay();
  FakeDisplay(const FakeDisplay&) = delete;
  FakeDisplay& operator=(const FakeDisplay&) = delete;

  // Moves the pointer and sets the buttons (bit 0 left, bit 1 right) for the game and the
  // dialog manager alike.
  static void mouse(int x, int y, int buttons = 0);
  static void buttons(int b);
  // Timers::Manual: `ms` milliseconds pass: each installed timer runs as often as its period
  // fits into the time since it was installed, and the interface's clock moves on by as much.
  static void advance(int ms);
};

// Lines of section "bilder" (without its header) for the island's, the camera's and the
// interface's pictures, naming stand-in files.
std::string viewPictureSection();

// Writes stand-in pictures for the island's, the camera's and the interface's keys of the current
// configuration and for the interface's fixed file names: plain blocks of the right sizes, each
// in its own colour (see the constants below), so tests can tell them apart on the screen. The
// owner layers are all mask colour, so a field shows the colour of its kind.
void writeViewPictures();

// The game's own settings (data/game.ini of the working directory) with its section "bilder"
// replaced by the stand-in pictures, followed by `extra` (later sections win nothing: keys that
// must change are best given in sections the file lacks).
std::string viewGameIni(const std::string& extra = "");

// Colours of the stand-in pictures (0xRRGGBB).
const int STANDIN_MEADOW = 0x30A030;
const int STANDIN_LUMBERJACKSHUT = 0x105010;
const int STANDIN_ERZMINE = 0x606070;
const int STANDIN_FARM = 0xD0D040;
const int STANDIN_HAUS = 0xB04030;
const int STANDIN_MARKTHAUS = 0x3040B0;
const int STANDIN_GOLDMINE = 0xF0C000;
const int STANDIN_FELDWEG = 0x8A6A4A;
const int STANDIN_MARK = 0x10E0E0;      // build marker
const int STANDIN_RED_MARK = 0xE01010;  // demolition marker
const int STANDIN_AXE = 0x404040;       // the axe strip
const int STANDIN_TOP_BAR = 0x806040;    // top bar background
const int STANDIN_SIDE_PANEL = 0x604830;   // side panel background
const int STANDIN_BUTTON = 0x3050A0;    // the two large buttons
const int STANDIN_LEVER = 0xF0F0F0;     // the eight lever buttons
