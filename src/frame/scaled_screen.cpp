// The enlarged picture: scales of the window, full screen between black bars, the pointer mapped
// back into the back buffer, and the nearest-neighbour copy.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/scaled_screen.h"

#include "frame/config.h"
#include "frame/util.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

#ifdef ALLEGRO_WITH_XWINDOWS
extern "C" void xwin_set_window_name(const char* name, const char* group);
#endif

namespace {

// The window's picture at the time of the copy, made anew when its size or depth changes.
BITMAP* enlarged = nullptr;
std::string startProblem;

int quartersOf(double scale) { return static_cast<int>(std::lround(scale / SCALE_STEP)); }

// The mode the picture is shown in now, and how to come back to it.
struct Mode {
  bool full;
  int depth;
};

// On success fullScreen follows `full` and the screen is cleared to black. On failure why gets the
// reason and fullScreen keeps its value. A window measures GAME_W x GAME_H times windowScale; full
// screen takes the desktop's size.
bool setMode(bool full, int depth, std::string* why) {
#ifdef ALLEGRO_WITH_XWINDOWS
  xwin_set_window_name("vantorra", "vantorra");  // the new window keeps the desktop's tie
#endif
  set_color_depth(depth);
  int w = 0, h = 0;
  if (full) {
    if (get_desktop_resolution(&w, &h) != 0 || w <= 0 || h <= 0) {
      if (why) *why = "the size of the screen is unknown";
      return false;
    }
  } else {
    w = static_cast<int>(std::lround(GAME_W * windowScale));
    h = static_cast<int>(std::lround(GAME_H * windowScale));
  }
  if (set_gfx_mode(full ? GFX_AUTODETECT_FULLSCREEN : GFX_AUTODETECT_WINDOWED, w, h, 0, 0) != 0) {
    if (why) *why = allegro_error[0] ? allegro_error : "the display refused it";
    return false;
  }
  fullScreen = full;
  set_window_title("Vantorra");
  clear_to_color(screen, makecol(0, 0, 0));
  return true;
}

}  // namespace

// Spaces and tabs at both ends and a trailing '\r' are dropped. "auto" in any case sets only
// autoScale. A number must be from 1 to MAX_WINDOW_SCALE and a whole count of steps, so " 2.5\r"
// passes. On failure neither output changes.
bool parseScale(const char* text, double* scale, bool* autoScale) {
  if (!text) return false;
  while (*text == ' ' || *text == '\t') text++;
  std::string t = text;
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) t.pop_back();
  if (strcasecmp(t.c_str(), "auto") == 0) {
    *autoScale = true;
    return true;
  }
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // strtod leaves end at the first unread character, so "2x" fails. The range test is written
  // negated, so it also refuses NaN.
  if (t.empty() || *end || !(v >= 1 && v <= MAX_WINDOW_SCALE)) return false;
  // The tolerance absorbs binary rounding, so a value like 1.75 counts as whole steps.
  if (std::fabs(v / SCALE_STEP - quartersOf(v)) > 1e-9) return false;
  *scale = quartersOf(v) * SCALE_STEP;
  *autoScale = false;
  return true;
}

std::string scaleProblem(const char* text) {
  double scale = 0;
  bool autoScale = false;
  if (parseScale(text, &scale, &autoScale)) return "";
  return "is neither auto nor a scale from 1 to 4 in steps of 0.25; the window takes scale 1";
}

// Grows the step count from 1 while the next step still fits both sides, up to MAX_WINDOW_SCALE,
// so it never goes below scale 1. For 800 x 600 in 1920 x 1040: 5 fits (4000 <= 7680, 3000 <=
// 4160), 6 fits, and 7 needs 4200 > 4160, so the result is 6 steps.
double fittingScale(int areaW, int areaH, int w, int h) {
  int q = quartersOf(1);
  // In whole pixels: a quarter of 800 x 600 is 200 x 150, so every step is exact.
  while (q < quartersOf(MAX_WINDOW_SCALE) && static_cast<long>(w) * (q + 1) <= 4L * areaW &&
         static_cast<long>(h) * (q + 1) <= 4L * areaH)
    q++;
  return q * SCALE_STEP;
}

PictureRect fitPicture(int screenW, int screenH, int w, int h) {
  PictureRect r;
  // Compares the aspect ratios by cross-multiplying in long. A 1920 x 1080 screen against 800 x
  // 600 gives 1152000 > 864000, so the picture is 1080 high and 1080 * 800 / 600 = 1440 wide, at x
  // = 240.
  if (static_cast<long>(screenW) * h <= static_cast<long>(screenH) * w) {
    r.w = screenW;  // as wide as the screen: bars above and below
    r.h = static_cast<int>(static_cast<long>(screenW) * h / w);
  } else {
    r.h = screenH;
    r.w = static_cast<int>(static_cast<long>(screenH) * w / h);
  }
  r.x = (screenW - r.w) / 2;
  r.y = (screenH - r.h) / 2;
  return r;
}

// Clamps to 0 through buffer - 1, and returns 0 for empty sizes. Coordinate 960 with offset 240,
// size 1440 and buffer 800 gives 720 * 800 / 1440 = 400.
int toBuffer(int coordinate, int offset, int size, int buffer) {
  if (size <= 0 || buffer <= 0) return 0;
  const long d = coordinate - offset;
  if (d < 0) return 0;
  const long b = d * buffer / size;
  return b >= buffer ? buffer - 1 : static_cast<int>(b);
}

void scaleCopy(BITMAP* from, BITMAP* to) {
  const int depth = bitmap_color_depth(from);
  // The direct copy reads rows through line, so it needs two memory bitmaps of one depth; anything
  // else goes to stretch_blit.
  if (!is_memory_bitmap(from) || !is_memory_bitmap(to) || bitmap_color_depth(to) != depth) {
    stretch_blit(from, to, 0, 0, from->w, from->h, 0, 0, to->w, to->h);
    return;
  }
  // 15-bit pixels take 2 bytes, like 16-bit ones.
  const int bytes = (depth + 7) / 8;
  std::vector<int> column(to->w);
  for (int x = 0; x < to->w; x++) column[x] = toBuffer(x, 0, to->w, from->w);
  int last = -1;
  for (int y = 0; y < to->h; y++) {
    const int sy = toBuffer(y, 0, to->h, from->h);
    // last starts at -1, so the first row is always drawn, and y - 1 is valid whenever a row is
    // copied.
    if (sy == last) {
      // Rows that show the same row of the buffer are copies of the one above.
      std::memcpy(to->line[y], to->line[y - 1], static_cast<size_t>(to->w) * bytes);
      continue;
    }
    last = sy;
    const unsigned char* s = from->line[sy];
    unsigned char* d = to->line[y];
    switch (bytes) {
      case 4:
        for (int x = 0; x < to->w; x++)
          reinterpret_cast<uint32_t*>(d)[x] = reinterpret_cast<const uint32_t*>(s)[column[x]];
        break;
      case 2:
        for (int x = 0; x < to->w; x++)
          reinterpret_cast<uint16_t*>(d)[x] = reinterpret_cast<const uint16_t*>(s)[column[x]];
        break;
      // 8 and 24 bits have no integer type of their width, so they go byte by byte.
      default:
        for (int x = 0; x < to->w; x++) std::memcpy(d + x * bytes, s + column[x] * bytes, bytes);
        break;
    }
  }
}

WindowRequest configuredWindow() {
  WindowRequest r;
  // Runs between push_config_state and pop_config_state, so the configuration selected before is
  // back afterwards.
  push_config_state();
  useSettingsText();
  // An unreadable scale gives 1; full screen is chosen only when vollbild is 1.
  if (!parseScale(get_config_string("fenster", "scale", "1"), &r.scale, &r.autoScale)) r.scale = 1;
  r.fullScreen = rangedSetting("fenster", "vollbild") == 1;
  pop_config_state();
  return r;
}

WindowRequest chosenWindow(const WindowRequest& asked, const WindowRequest& configured) {
  // A scale or auto given by the caller wins over the settings; full screen is used when either
  // asks for it.
  WindowRequest r = asked.scale > 0 || asked.autoScale ? asked : configured;
  r.fullScreen = asked.fullScreen || configured.fullScreen;
  if (r.autoScale) {
    int w = 0, h = 0;
    // Auto becomes the largest scale that fits the work area, or 1 when the area is unknown.
    r.scale = workArea(&w, &h) ? fittingScale(w, h, GAME_W, GAME_H) : 1;
    r.autoScale = false;
  }
  if (r.scale < 1) r.scale = 1;
  return r;
}

PictureRect currentPicture() {
  const int bw = screenbuffer ? screenbuffer->w : GAME_W;
  const int bh = screenbuffer ? screenbuffer->h : GAME_H;
  // Full screen shows the buffer with bars around it; a window shows it at windowScale. Without a
  // buffer the game's size is used.
  if (fullScreen && screen) return fitPicture(SCREEN_W, SCREEN_H, bw, bh);
  PictureRect r;
  r.w = static_cast<int>(std::lround(bw * windowScale));
  r.h = static_cast<int>(std::lround(bh * windowScale));
  return r;
}

void showScaled() {
  const PictureRect r = currentPicture();
  if (r.w <= 0 || r.h <= 0) return;
  if (!enlarged || enlarged->w != r.w || enlarged->h != r.h ||
      bitmap_color_depth(enlarged) != bitmap_color_depth(screenbuffer)) {
    if (enlarged) destroy_bitmap(enlarged);
    enlarged = create_bitmap_ex(bitmap_color_depth(screenbuffer), r.w, r.h);
  }
  // When create_bitmap_ex failed, the buffer is stretched straight onto the screen without bars.
  // enlarged stays null, so the next call tries again.
  if (!enlarged) {
    stretch_blit(screenbuffer, screen, 0, 0, screenbuffer->w, screenbuffer->h, r.x, r.y, r.w, r.h);
    return;
  }
  scaleCopy(screenbuffer, enlarged);
  acquire_screen();
  blit(enlarged, screen, 0, 0, r.x, r.y, r.w, r.h);
  // The bars stay black whatever was on the screen before.
  const int black = makecol(0, 0, 0);
  // The top and bottom bars span the whole width; the side bars cover only the picture's rows, so
  // no two bars overlap.
  if (r.y > 0) rectfill(screen, 0, 0, SCREEN_W - 1, r.y - 1, black);
  if (r.y + r.h < SCREEN_H) rectfill(screen, 0, r.y + r.h, SCREEN_W - 1, SCREEN_H - 1, black);
  if (r.x > 0) rectfill(screen, 0, r.y, r.x - 1, r.y + r.h - 1, black);
  if (r.x + r.w < SCREEN_W) rectfill(screen, r.x + r.w, r.y, SCREEN_W - 1, r.y + r.h - 1, black);
  release_screen();
}

bool openFullScreen(std::string* why) {
  // Tries 32 bits first, then 16; why keeps the last failure's reason.
  for (int depth : {32, 16})
    if (setMode(true, depth, why)) return true;
  return false;
}

// When the mode is already the one asked for, nothing happens. Otherwise the new mode is tried at
// the current depth. If that fails, the old mode is set again, and if that fails too, the program
// ends through fatalError.
bool switchFullScreen(bool on, std::string* why) {
  if (on == fullScreen) return true;
  // No graphics driver: a picture made without the library's window (as the tests make one).
  if (!screen || !screenbuffer || !gfx_driver) {
    if (why) *why = "there is no window";
    return false;
  }
  // A new mode takes the video memory with it; the pictures kept there would be lost.
  if (videoBitmapsMade() > 0 || !is_memory_bitmap(screenbuffer)) {
    if (why) *why = "the pictures are kept in video memory";
    return false;
  }
  // Taken before setMode, which changes fullScreen.
  const Mode before{fullScreen, bitmap_color_depth(screen)};
  if (setMode(on, before.depth, why)) {
    useScaledPointer();
    return true;
  }
  std::string again;
  // Uses a separate string, so why keeps the reason the switch failed.
  if (!setMode(before.full, before.depth, &again)) fatalError(("Unable to set a graphics mode: " + again).c_str());
  useScaledPointer();
  return false;
}

const std::string& startScreenProblem() { return startProblem; }
void setStartScreenProblem(const std::string& why) { startProblem = why; }

void releaseScaledScreen() {
  if (enlarged) destroy_bitmap(enlarged);
  enlarged = nullptr;
}
