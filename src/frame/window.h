// The larger window: the scale and full screen asked for on the command line, the pointer drawn
// into the enlarged picture, and dialogs and message boxes run in the back buffer.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "frame/util.h"

#include <allegro.h>

#include <functional>
#include <string>

struct WindowRequest;
// "--scale N|auto" or "--scale=N|auto" and "--fullscreen" among the arguments, into `request`;
// false with a message in `error` when N is neither auto nor a scale from 1 to 4 in steps of
// 0.25, or an argument is none of these, "--data DIR" / "--data=DIR" (read by the game folder's
// setup) or "--opponent NAME".
bool windowFromArgs(int argc, char** argv, WindowRequest* request, std::string* error);

// Tells the player something went wrong without ending the game: a message box with the three
// lines in the game window, or standard error when there is no window.
void showMessage(const char* line1, const char* line2, const char* line3);

// Runs a dialog modally on the screen, as the library's do_dialog does, but gives the processor
// back between its polls, and `pass` (when given) runs after each poll. Keys still queued from
// before do not reach it. Returns the index of the object that closed it, -1 for Escape and for
// the window's close button (whose press stays for the game to answer).
int doDialog(DIALOG* dialog, int focus, const std::function<void()>& pass = {});

// Copies the back buffer to the screen with the mouse pointer drawn into it for this copy only.
void showWithPointer();

// A dialog run in the back buffer and shown enlarged (scaled windows): like doDialog. A dialog
// that was centred on the large screen is centred on the back buffer instead.
int runScaledDialog(DIALOG* dialog, int focus, const std::function<void()>& pass);
// The message box of a scaled window: three lines and OK, in the back buffer.
void scaledMessage(const char* line1, const char* line2, const char* line3);
