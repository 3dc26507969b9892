// The picture on the screen when it is not shown pixel for pixel: the window's scale (auto: the
// largest that fits the work area), full screen with the picture fitted between black bars, the
// pointer mapped back into the back buffer, and the sharp copy that enlarges the picture.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <allegro.h>

#include <string>

// Scales of the window go in quarters, from 1 to MAX_WINDOW_SCALE.
const double SCALE_STEP = 0.25;
const double MAX_WINDOW_SCALE = 4;

// Where the back buffer's picture lies in the window or on the screen, in their pixels.
struct PictureRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// What the command line or the settings ask of the window.
struct WindowRequest {
  double scale = 0;         // 0: none given
  bool autoScale = false;   // "auto": the largest scale that fits the screen
  bool fullScreen = false;  // start in full screen
};

// What the command line asked for (main fills it before init()).
extern WindowRequest requestedWindow;

// "auto" (true, *autoScale set) or a scale from 1 to MAX_WINDOW_SCALE in steps of 0.25 such as
// "1.5" or "2" (true, *scale set); false for anything else.
bool parseScale(const char* text, double* scale, bool* autoScale);
// What is wrong with a scale's text ("" when it is auto or a scale).
std::string scaleProblem(const char* text);

// The largest scale in steps of 0.25, at least 1 and at most MAX_WINDOW_SCALE, at which a
// picture of w x h fits an area of areaW x areaH.
double fittingScale(int areaW, int areaH, int w, int h);
// A picture of w x h as large as a screen of screenW x screenH holds it with its proportions
// kept, in the middle: bars left and right or above and below.
PictureRect fitPicture(int screenW, int screenH, int w, int h);
// The back buffer's pixel (of `buffer` pixels along the axis) that the enlarged copy shows at
// `coordinate` of the window or screen, for a picture spanning `size` pixels from `offset`;
// kept inside the buffer (the bars show its edge). The copy and the pointer both go by it, so
// the pointer always names the pixel it is over.
int toBuffer(int coordinate, int offset, int size, int buffer);
// Copies `from` enlarged to the whole of `to`, nearest neighbour: pixel (x, y) of `to` shows
// pixel (toBuffer(x, 0, to->w, from->w), toBuffer(y, 0, to->h, from->h)) of `from`.
void scaleCopy(BITMAP* from, BITMAP* to);

// The screen's area for windows (without panels, less an allowance for the window's frame when a
// window manager keeps one); false when it cannot be found.
bool workArea(int* w, int* h);

// Section "fenster" of data//game.ini: scale and vollbild, as the settings file says them (a
// wrong value is the default: scale 1, no full screen).
WindowRequest configuredWindow();
// The window the game opens: the command line's wishes before the settings', auto resolved
// against the work area (scale 1 when it is unknown).
WindowRequest chosenWindow(const WindowRequest& asked, const WindowRequest& configured);

// Where the picture lies now (the window's scale, or full screen).
PictureRect currentPicture();
// Copies the back buffer to the screen enlarged, with black bars around it in full screen.
void showScaled();
// Opens full screen at the desktop's size; false with the library's reason when it cannot.
bool openFullScreen(std::string* why);
// Goes into full screen or back into the window at windowScale, keeping the colour depth; false
// with the reason when the display cannot, and the picture stays as it was.
bool switchFullScreen(bool on, std::string* why);
// Why full screen could not be had when the game started ("" when it was not asked or worked).
const std::string& startScreenProblem();
void setStartScreenProblem(const std::string& why);
// The memory the enlarged copy used.
void releaseScaledScreen();
