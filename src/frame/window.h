// The larger window: the back buffer stays 800 x 600 and is shown enlarged pixel for pixel;
// the mouse is read in back-buffer coordinates; dialogs run in the back buffer.
#pragma once

#include <allegro.h>

#include <functional>
#include <string>

// How many times larger than the back buffer the window is (1, the default, 2 or 3).
extern int windowScale;
// The scale asked for with --scale (0: none given, then game.ini decides).
extern int requestedScale;
const int MAX_WINDOW_SCALE = 3;

// "--scale N" or "--scale=N" among the arguments: N, 0 when not given, -1 with a message in
// `error` when N is not a scale from 1 to MAX_WINDOW_SCALE or an argument is neither that nor
// "--data DIR" / "--data=DIR" (read by the game folder's setup).
int scaleFromArgs(int argc, char** argv, std::string* error);
// Section "fenster", key "scale" of data//game.ini; 1 when missing or out of range.
int configuredScale();

// The mouse pointer in back-buffer coordinates: the window's divided by the scale.
int mouseX();
int mouseY();
// Points the dialog manager's mouse functions at mouseX and mouseY (scaled windows only).
void installScaledMouseHooks();

// Copies the back buffer to the screen with the mouse pointer drawn into it for this copy only.
void showWithPointer();

// A dialog run in the back buffer and shown enlarged (scaled windows): like doDialog. A dialog
// that was centred on the large screen is centred on the back buffer instead.
int runScaledDialog(DIALOG* dialog, int focus, const std::function<void()>& pass);
// The message box of a scaled window: three lines and OK, in the back buffer.
void scaledMessage(const char* line1, const char* line2, const char* line3);
